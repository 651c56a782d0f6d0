// JpegDecoder: libjpeg(-turbo) with RGBA output, errors by longjmp.
#include "engine/render/JpegDecoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>

#include "engine/render/Image.h"

namespace e2d {
namespace {

// libjpeg's fatal errors return here instead of ending the process.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void onFatalError(j_common_ptr info) {
    auto* exit = reinterpret_cast<ErrorExit*>(info->err);
    (*info->err->format_message)(info, exit->message);
    std::longjmp(exit->jump, 1);
}

// Warnings (data cut short, extra bytes) would go to stderr; the picture decodes anyway.
void onMessage(j_common_ptr) {}

void readRows(jpeg_decompress_struct& jpeg, const uint8_t* bytes, size_t size, Image& out) {
    jpeg_mem_src(&jpeg, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&jpeg, TRUE);
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    if (!out.initForOverwrite(static_cast<int>(jpeg.output_width), static_cast<int>(jpeg.output_height))) {
        std::snprintf(reinterpret_cast<ErrorExit*>(jpeg.err)->message, JMSG_LENGTH_MAX,
                      "no room for the pixels");
        std::longjmp(reinterpret_cast<ErrorExit*>(jpeg.err)->jump, 1);
    }
    const size_t stride = static_cast<size_t>(jpeg.output_width) * 4;
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row = out.getData() + jpeg.output_scanline * stride;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
}

} // namespace

bool JpegDecoder::decode(const uint8_t* bytes, size_t size, Image& out, std::string& error) {
    if (!bytes || size == 0) {
        error = "no picture data";
        return false;
    }
    jpeg_decompress_struct jpeg{};
    ErrorExit exit;
    jpeg.err = jpeg_std_error(&exit.manager);
    exit.manager.error_exit = onFatalError;
    exit.manager.output_message = onMessage;
    if (setjmp(exit.jump)) {
        jpeg_destroy_decompress(&jpeg);
        out = Image();
        error = exit.message;
        return false;
    }
    jpeg_create_decompress(&jpeg);
    readRows(jpeg, bytes, size, out);
    jpeg_destroy_decompress(&jpeg);
    return true;
}

} // namespace e2d
