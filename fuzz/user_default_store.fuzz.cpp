// Fuzzes the key-value store's file format. Any text parses or is refused;
// and what parses must write out and read back unchanged, or a save made
// from a loaded file would lose the player's values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, e2d::Value> values;
    std::string error;
    if (!e2d::UserDefault::parseStore(text, values, error)) return 0;

    std::string written = e2d::UserDefault::formatStore(values);
    std::map<std::string, e2d::Value> reread;
    if (!e2d::UserDefault::parseStore(written, reread, error)) {
        std::fprintf(stderr, "written store does not read back: %s\n", error.c_str());
        std::abort();
    }
    if (e2d::UserDefault::formatStore(reread) != written) {
        std::fprintf(stderr, "written store reads back different values\n");
        std::abort();
    }
    return 0;
}
