// EmbeddedImageData: base64 decoding and zlib/gzip inflation of embedded textures.
#include "engine/particle/EmbeddedImageData.h"

#include <zlib.h>

#include "engine/base/Log.h"

namespace e2d {

namespace {

// Turns embedded texture text into image bytes in up to two stages. decode first runs
// decodeBase64, then looks at the leading two bytes: if they look like a gzip or zlib header the
// data goes through inflate, otherwise it is returned unchanged. Each failure ends in an empty
// vector, with a log line from decode. Nothing is kept between calls.
constexpr const char* TAG = "particle";

// Accepts the standard and the URL-friendly alphabet, even mixed in one text, since '-' and '_'
// share the values of '+' and '/'. Other characters give -1.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A zlib header has 8 in the low four bits of its first byte, and its first two bytes, read as one
// big-endian number, divide by 31: 0x78 0x9c is 30876, or 31 * 996. A PNG file starts with 0x89,
// whose low bits are 9, so it is passed over.
bool looksCompressed(const std::vector<uint8_t>& data) {
    if (data.size() < 2) {
        return false;
    }
    bool gzip = data[0] == 0x1f && data[1] == 0x8b;
    bool zlib = (data[0] & 0x0f) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    return gzip || zlib;
}

} // namespace

std::vector<uint8_t> EmbeddedImageData::decodeBase64(const std::string& text, bool* ok) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            padded = true;
            continue;
        }
        int digit = base64Digit(c);
        // Padding may only be followed by more padding or whitespace; a digit after '=' makes the
        // whole text malformed.
        if (digit < 0 || padded) {
            if (ok) *ok = false;
            return {};
        }
        // Each digit adds six bits, and a byte leaves once eight are waiting. For "TQ==" the
        // digits 19 and 16 make 1232 with 12 bits; shifting right by 4 gives 77, and the last 4
        // bits are dropped.
        bits = (bits << 6) | static_cast<unsigned>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xff));
        }
    }
    if (ok) *ok = true;
    return out;
}

bool EmbeddedImageData::inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out) {
    out.clear();
    z_stream stream{};
    // 15 window bits + 32: accept either a zlib or a gzip header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
        // Input is used up and the chunk was not filled, so zlib has no more output to give and
        // the end marker never came. A full chunk instead means another round, as output may still
        // be pending.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR; // truncated stream
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        // Drops the chunks already appended, so a caller never sees part of an image.
        out.clear();
        return false;
    }
    return true;
}

std::vector<uint8_t> EmbeddedImageData::decode(const std::string& base64Text) {
    bool ok = false;
    std::vector<uint8_t> raw = decodeBase64(base64Text, &ok);
    if (!ok || raw.empty()) {
        logTagged(TAG, "embedded texture is not valid base64");
        return {};
    }
    if (!looksCompressed(raw)) {
        return raw;
    }
    std::vector<uint8_t> image;
    if (!inflate(raw, image)) {
        logTagged(TAG, "embedded texture does not inflate");
        return {};
    }
    return image;
}

} // namespace e2d
