// ImageHeader: see the header.
#include "engine/render/ImageHeader.h"

#include <cstring>

namespace e2d {
namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint16_t bigEndian16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// A 32-bit PNG dimension beyond int is simply too large, not a negative size.
int clampedSide(uint32_t side) {
    return side > 0x7fffffffu ? 0x7fffffff : static_cast<int>(side);
}

// Every chunk (length, type, data, CRC) must lie within the bytes, up to IEND.
// The decoder's reader does not stop at the end of the data: a chunk claiming
// a gigabyte had it checksum a gigabyte of nothing.
bool chunksFit(const uint8_t* bytes, size_t size) {
    size_t at = sizeof PNG_SIGNATURE;
    while (size - at >= 12) {
        const uint32_t length = bigEndian32(bytes + at);
        if (length > size - at - 12) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

void readPng(const uint8_t* bytes, size_t size, ImageHeader& header) {
    // signature, chunk length, "IHDR", width, height
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0 || !chunksFit(bytes, size)) return;
    header.width = clampedSide(bigEndian32(bytes + 16));
    header.height = clampedSide(bigEndian32(bytes + 20));
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 (reserved)
// and CC (arithmetic conditioning) share the range but are not frames.
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length.
bool standsAlone(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

void readJpeg(const uint8_t* bytes, size_t size, ImageHeader& header) {
    size_t at = 2;
    while (at + 1 < size) {
        if (bytes[at] != 0xFF) return;
        const uint8_t marker = bytes[at + 1];
        at += 2;
        if (marker == 0xFF) {
            --at; // fill byte: the next 0xFF starts the marker
            continue;
        }
        if (standsAlone(marker)) continue;
        // The end of the picture or its scan data before any frame: no size to be had.
        if (marker == 0xD9 || marker == 0xDA || at + 2 > size) return;
        const size_t length = bigEndian16(bytes + at);
        if (length < 2) return;
        if (isStartOfFrame(marker)) {
            // length, precision, height, width
            if (length < 7 || at + 7 > size) return;
            header.height = bigEndian16(bytes + at + 3);
            header.width = bigEndian16(bytes + at + 5);
            return;
        }
        at += length;
    }
}

} // namespace

ImageHeader ImageHeader::read(const uint8_t* bytes, size_t size) {
    ImageHeader header;
    if (!bytes) return header;
    if (size >= sizeof PNG_SIGNATURE && std::memcmp(bytes, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0) {
        header.format = Format::PNG;
        readPng(bytes, size, header);
    } else if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        header.format = Format::JPEG;
        readJpeg(bytes, size, header);
    }
    return header;
}

} // namespace e2d
