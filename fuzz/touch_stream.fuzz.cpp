// Fuzzes reading touch-stream replay files. Any text loads or is refused; what
// loads holds only finite points on the screen, and writes out and reads back
// as the same stream, or a recorded run would not replay as it was flown.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "tools/TouchStream.h"

using kt_game_skyrift::tools::TouchStream;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TouchStream stream;
    if (!stream.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.touches")) {
        if (!stream.events.empty()) std::abort();
        return 0;
    }
    for (const TouchStream::Event& event : stream.events) {
        if (!std::isfinite(event.point.x) || !std::isfinite(event.point.y)) {
            std::fprintf(stderr, "a non-finite touch was accepted at frame %d\n", event.frame);
            std::abort();
        }
    }
    TouchStream reread;
    if (!reread.parse(stream.toText(), "rewritten") || reread.events != stream.events ||
        reread.seed != stream.seed || reread.galaxyId != stream.galaxyId || reread.level != stream.level) {
        std::fprintf(stderr, "a written touch stream does not read back the same\n");
        std::abort();
    }
    return 0;
}
