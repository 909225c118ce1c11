/*
 * Hashes in a single OpenSSL call over bytes gathered beforehand, so a message stays in memory
 * until Final.
 */
#include "net/security/MD5Hash.h"

#include <openssl/evp.h>

#include "system/Exception.h"

namespace VASK::Common::Security {
namespace {

bool ComputeMd5(const uint8_t* data, size_t size, uint8_t* out) {
    unsigned int length = 0;
    return EVP_Digest(data, size, out, &length, EVP_md5(), nullptr) == 1 && length == MD5Hash::DIGEST_SIZE;
}

}  // namespace

Octets& MD5Hash::Final(Octets& digest) {
    uint8_t out[DIGEST_SIZE];
    // The digest goes to a local array first; on failure the exception leaves both `digest` and
    // the collected bytes as they were.
    if (!ComputeMd5(context.data(), static_cast<size_t>(context.size()), out)) {
        throw System::SystemException("MD5 digest failed");
    }
    digest.replace(std::span<const uint8_t>(out, DIGEST_SIZE));
    context.clear();
    return digest;
}

Octets MD5Hash::Digest(const Octets& o) { return Digest(o.bytes()); }

Octets MD5Hash::Digest(std::span<const uint8_t> bytes) {
    uint8_t out[DIGEST_SIZE];
    // Failure yields an empty buffer here, not the exception that Final raises.
    if (!ComputeMd5(bytes.data(), bytes.size(), out)) return Octets(0);
    return Octets(std::span<const uint8_t>(out, DIGEST_SIZE));
}

}  // namespace VASK::Common::Security
