// Fuzzes picture loading from memory through the engine's image loader: any
// bytes decode or are refused with a log line, and what decodes is an RGBA
// picture of the size its header declared, within the loader's limits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    e2d::Image image;
    if (!image.initWithImageData(data, size)) {
        if (!image.isEmpty()) std::abort();
        return 0;
    }
    const e2d::ImageHeader header = e2d::ImageHeader::read(data, size);
    if (!header.withinLimits() || image.getWidth() != header.width || image.getHeight() != header.height ||
        image.getDataLen() != static_cast<size_t>(image.getWidth()) * image.getHeight() * 4) {
        std::fprintf(stderr, "decoded %dx%d from a header of %dx%d\n", image.getWidth(), image.getHeight(),
                     header.width, header.height);
        std::abort();
    }
    return 0;
}
