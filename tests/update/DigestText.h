/*
 * Md5 and Sha1 each hash a whole string in one call and turn the raw digest into text through Hex,
 * while RandomBytes supplies input that a seed makes repeatable.
 */
#pragma once
// Test data and OpenSSL's digests of it as lower-case hexadecimal text, the reference the updater's
// own digests are checked against.

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <random>
#include <string>

namespace DigestText {

// The high four bits come first, so the byte 0x2f gives "2f".
inline std::string Hex(const unsigned char* bytes, std::size_t count) {
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 15];
    }
    return text;
}

inline std::string Md5(const std::string& bytes) {
    // The buffer fits the longest EVP digest; length receives the part MD5 really fills, 16 bytes.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    return Hex(digest, length);
}

inline std::string Sha1(const std::string& bytes) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    ::SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return Hex(digest, sizeof digest);
}

inline std::string RandomBytes(std::size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // The cast keeps the low eight bits of each draw.
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

}  // namespace DigestText
