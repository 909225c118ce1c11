/*
 * Builds signatures for cloud storage requests. The Signature overloads and SignatureOnce settle
 * the file id and expiry, then SignatureAt receives the current time and a fresh nonce and does
 * the signing. Given the same time and nonce, SignatureAt gives the same result. Empty credentials
 * yield "-1" instead of an exception, so callers have to compare for it.
 */
#include "update/cloud/Sign.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>

#include <cerrno>
#include <vector>

#include "system/Exception.h"
#include "update/cloud/Extension.h"
#include "update/cloud/HttpUtils.h"

namespace Harnfeld::JubApi::Common {

std::string Sign::Base64(const std::string& bytes) {
    // Every started group of 3 bytes takes 4 characters, plus one for the NUL that EVP_EncodeBlock
    // writes: 20 bytes need 28 + 1. The returned n leaves the NUL out.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char*>(out.data()), static_cast<std::size_t>(n));
}

int32_t Sign::Nonce() {
    for (;;) {
        uint32_t value = 0;
        const ssize_t got = ::getrandom(&value, sizeof value, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got != static_cast<ssize_t>(sizeof value))
            throw System::InvalidOperationException("the system's random source is unavailable");
        // Clears the top bit so the value fits a non-negative int32_t. The one value above the
        // range is drawn again, because folding it back would make another nonce twice as likely.
        value &= 0x7FFFFFFFU;
        if (value != 0x7FFFFFFFU) return static_cast<int32_t>(value);  // 0 .. 2147483646, no bias
    }
}

std::string Sign::SignatureAt(int32_t appId, const std::string& secretId, const std::string& secretKey, int64_t expired,
                              int64_t now, int32_t nonce, const std::string& fileId, const std::string& bucketName) {
    if (secretId.empty() || secretKey.empty()) return "-1";
    // Field order and spelling are part of what is signed; any change gives a different signature.
    const std::string text = "a=" + std::to_string(appId) + "&k=" + secretId + "&e=" + std::to_string(expired) +
                             "&t=" + std::to_string(now) + "&r=" + std::to_string(nonce) + "&f=" + fileId +
                             "&b=" + bucketName;
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(EVP_sha1(), secretKey.data(), static_cast<int>(secretKey.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &macLength);
    // The raw 20-byte MAC goes in front of the text and both are encoded together. The explicit
    // length matters because the MAC may contain zero bytes.
    return Base64(std::string(reinterpret_cast<char*>(mac), macLength) + text);
}

std::string Sign::Signature(int32_t appId, const std::string& secretId, const std::string& secretKey, int64_t expired,
                            const std::string& fileId, const std::string& bucketName) {
    // Checked before Nonce(), so empty credentials neither use random bytes nor run into its
    // exception.
    if (secretId.empty() || secretKey.empty()) return "-1";
    return SignatureAt(appId, secretId, secretKey, expired, Extension::UnixTimeSeconds(), Nonce(), fileId, bucketName);
}

std::string Sign::Signature(int32_t appId, const std::string& secretId, const std::string& secretKey, int64_t expired,
                            const std::string& bucketName) {
    return Signature(appId, secretId, secretKey, expired, "", bucketName);
}

std::string Sign::SignatureOnce(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                const std::string& remotePath, const std::string& bucketName) {
    // For appId 100 and bucket pics the id starts with /100/pics, directly followed by the encoded
    // path; no slash is added between them.
    const std::string fileId =
        "/" + std::to_string(appId) + "/" + bucketName + Util::HttpUtils::EncodeRemotePath(remotePath);
    return Signature(appId, secretId, secretKey, 0, fileId, bucketName);
}

}  // namespace Harnfeld::JubApi::Common
