// Digests through the EVP interface (the low-level MD5 calls are deprecated).
#include "server/crypto/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cassert>
#include <stdexcept>
#include <vector>

namespace skyrift::server::Digest {

namespace {

std::string toHex(const unsigned char* bytes, size_t count) {
    static const char* digits = "0123456789abcdef";
    std::string out(count * 2, '0');
    for (size_t i = 0; i < count; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0x0f];
    }
    return out;
}

std::string digestHex(const EVP_MD* algorithm, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, algorithm, nullptr) != 1) {
        // Only an OpenSSL built without the algorithm gets here; nothing can be signed then.
        throw std::runtime_error("OpenSSL digest failed");
    }
    return toHex(digest, length);
}

void fillRandom(unsigned char* out, size_t count) {
    if (RAND_bytes(out, static_cast<int>(count)) != 1) {
        // A server that cannot draw secure random numbers must not hand out sessions.
        throw std::runtime_error("OpenSSL random generator failed");
    }
}

} // namespace

std::string md5Hex(std::string_view text) {
    return digestHex(EVP_md5(), text);
}

std::string sha256Hex(std::string_view text) {
    return digestHex(EVP_sha256(), text);
}

std::string randomHex(int bytes) {
    assert(bytes > 0 && "randomHex needs a positive byte count");
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes));
    fillRandom(buffer.data(), buffer.size());
    return toHex(buffer.data(), buffer.size());
}

uint32_t randomBelow(uint32_t bound) {
    assert(bound > 0 && "randomBelow needs a positive bound");
    // Rejection sampling keeps every value equally likely.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t value = 0;
    do {
        fillRandom(reinterpret_cast<unsigned char*>(&value), sizeof value);
    } while (value >= limit);
    return value % bound;
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace skyrift::server::Digest
