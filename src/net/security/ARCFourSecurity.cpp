/*
 * Applies RC4 to a buffer in place, through OpenSSL where it offers RC4 and otherwise through
 * ARCFourKeyStream, as chosen at compile time. SetParameter must come first: it starts the key
 * stream, and each Apply continues where the last one stopped.
 */
#include "net/security/ARCFourSecurity.h"

#define OPENSSL_SUPPRESS_DEPRECATED  // the low-level RC4 calls are the fast ones
#ifndef OPENSSL_NO_RC4
#include <openssl/rc4.h>
#endif

#include <span>

#include "system/Exception.h"

namespace VASK::Common::Security {

#ifndef OPENSSL_NO_RC4
// 258 words of 4 bytes make 1032 bytes, enough for 256 permutation entries and two indexes.
static_assert(sizeof(RC4_KEY) <= sizeof(uint32_t) * 258 && alignof(RC4_KEY) <= 8,
              "RC4_KEY must fit the filter's key words");

namespace {
RC4_KEY* OpenSslKey(uint32_t* words) { return reinterpret_cast<RC4_KEY*>(words); }
}  // namespace
#endif

bool ARCFourSecurity::UsesOpenSsl() {
#ifndef OPENSSL_NO_RC4
    return true;
#else
    return false;
#endif
}

void ARCFourSecurity::SetParameter(const Octets& key) {
    const int32_t n = key.size();
    // An empty key would make the own key schedule take an index modulo 0.
    if (n <= 0) throw System::IndexOutOfRangeException("ARCFourSecurity: the key is empty");
#ifndef OPENSSL_NO_RC4
    RC4_set_key(OpenSslKey(m_openSslKey), n, key.data());
#else
    m_own.SetKey(std::span<const uint8_t>(key.data(), static_cast<size_t>(n)));
#endif
}

// Calls of 10 and then 20 bytes use the same key stream as one call of 30, so data must pass
// through in order and only once.
void ARCFourSecurity::Apply(uint8_t* data, size_t size) {
    if (size == 0) return;
#ifndef OPENSSL_NO_RC4
    RC4(OpenSslKey(m_openSslKey), size, data, data);
#else
    m_own.Apply(data, size);
#endif
}

}  // namespace VASK::Common::Security
