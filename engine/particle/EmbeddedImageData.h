// EmbeddedImageData: turns a particle definition's embedded texture (base64
// text of a gzip- or zlib-compressed image file) back into the file's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2d {

class EmbeddedImageData {
public:
    // Whitespace in the text is skipped. Empty on malformed base64 or a
    // stream that does not inflate; data that is not compressed at all is
    // returned as decoded, since some tools embed the image file directly.
    static std::vector<uint8_t> decode(const std::string& base64Text);

    static std::vector<uint8_t> decodeBase64(const std::string& text, bool* ok = nullptr);
    // Inflates gzip or zlib data (the header tells which); false when broken.
    static bool inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out);
};

} // namespace e2d
