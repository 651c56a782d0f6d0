// Hashes and random values for request signatures, sessions and tokens, on
// OpenSSL's libcrypto. Depends on: OpenSSL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skyrift::server::Digest {

// 32 lower-case hexadecimal digits of the MD5 of `text`.
std::string md5Hex(std::string_view text);
// 64 lower-case hexadecimal digits of the SHA-256 of `text`.
std::string sha256Hex(std::string_view text);
// `bytes` bytes from the system's secure generator, in hexadecimal.
std::string randomHex(int bytes);
// A uniform value in [0, bound) from the secure generator; bound must be above 0.
uint32_t randomBelow(uint32_t bound);
// Compares without leaking, through its timing, where the texts first differ.
bool sameText(std::string_view a, std::string_view b);

} // namespace skyrift::server::Digest
