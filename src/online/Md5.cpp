// Md5: RFC 1321's four rounds over 64-byte blocks, little-endian words.
#include "online/Md5.h"

namespace kt_game_skyrift {

namespace {

// Per-step left rotations, four a round.
constexpr uint32_t SHIFTS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32), written out as the RFC lists them.
constexpr uint32_t SINES[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// bits must be 1 to 31, since shifting a 32-bit value by 32 is undefined; SHIFTS stays within 4 to
// 23. For example, 0x80000001 rotated by 4 gives 0x00000018.
uint32_t rotateLeft(uint32_t value, uint32_t bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Reads exactly 64 bytes and updates state in place. Each block starts from the state the previous
// one left, so blocks must be passed in text order.
void processBlock(const uint8_t* block, uint32_t state[4]) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        // Built by shifts, so the result does not depend on the machine's byte order or alignment:
        // bytes 01 02 03 04 give 0x04030201. The casts keep a high byte from overflowing a signed
        // int when shifted by 24.
        words[i] = uint32_t(block[i * 4]) | (uint32_t(block[i * 4 + 1]) << 8) | (uint32_t(block[i * 4 + 2]) << 16) |
                   (uint32_t(block[i * 4 + 3]) << 24);
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t mixed = 0;
        int word = 0;
        if (i < 16) {
            mixed = (b & c) | (~b & d);
            word = i;
        } else if (i < 32) {
            mixed = (d & b) | (~d & c);
            // Each round uses all sixteen words once, in its own order: here i = 16, 17, 18 pick
            // words 1, 6, 11.
            word = (5 * i + 1) % 16;
        } else if (i < 48) {
            mixed = b ^ c ^ d;
            word = (3 * i + 5) % 16;
        } else {
            mixed = c ^ (b | ~d);
            word = (7 * i) % 16;
        }
        // The sums rely on unsigned wrap-around modulo 2^32. The value is computed before the four
        // variables shift along, because it needs the old a and b.
        const uint32_t next = b + rotateLeft(a + mixed + SINES[i] + words[word], SHIFTS[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Added to the incoming state, not assigned, as the algorithm requires for chaining blocks.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

Md5::Digest Md5::digest(const std::string& text) {
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const size_t length = text.size();
    // For 130 bytes, whole is 128 and rest is 2; for an exact multiple of 64, rest is 0 and the
    // tail is padding only.
    size_t whole = length - length % 64;
    for (size_t at = 0; at < whole; at += 64)
        processBlock(bytes + at, state);
    // The tail, a one bit, zeros, and the length in bits: one or two blocks.
    uint8_t tail[128] = {};
    const size_t rest = length - whole;
    for (size_t i = 0; i < rest; ++i)
        tail[i] = bytes[whole + i];
    tail[rest] = 0x80;
    // The 0x80 byte and the 8 length bytes need 9 bytes after the rest: 55 left over still fit in
    // 64, while 56 need a second block.
    const size_t tailLength = rest < 56 ? 64 : 128;
    // Counted in bits and stored lowest byte first: a 3-byte text gives 24, so tail[56] is 0x18
    // and the seven bytes after it are 0.
    const uint64_t bits = static_cast<uint64_t>(length) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    for (size_t at = 0; at < tailLength; at += 64)
        processBlock(tail + at, state);
    Digest out{};
    for (int i = 0; i < 16; ++i)
        out[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
    return out;
}

std::string Md5::hex(const std::string& text) {
    static const char* const HEX = "0123456789abcdef";
    const Digest bytes = digest(text);
    std::string out;
    out.reserve(32);
    for (uint8_t byte : bytes) {
        // The high half comes first, so byte 0x0a becomes "0a" and the leading zero is kept.
        out += HEX[byte >> 4];
        out += HEX[byte & 0x0f];
    }
    return out;
}

} // namespace kt_game_skyrift
