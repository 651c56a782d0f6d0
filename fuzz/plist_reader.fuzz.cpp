// Fuzzes the XML property-list reader: any bytes either parse into a value or
// are refused with a reason; a crash, a hang or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/PlistReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    e2d::Value out;
    std::string error;
    // No terminator is added: the reader must keep within `size` bytes.
    (void)e2d::PlistReader::parse(reinterpret_cast<const char*>(data), size, out, error);
    return 0;
}
