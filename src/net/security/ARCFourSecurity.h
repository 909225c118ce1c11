#pragma once
// RC4 as a stream filter: one continuous key stream over every buffer of the direction. Where the OpenSSL
// build has RC4, its RC4() does the work (assembly that keeps the state in registers over the whole buffer);
// elsewhere our own ARCFourKeyStream does. Both give the same stream (the tests hold one to the other).

#include <openssl/configuration.h>  // OPENSSL_NO_RC4 where the build lacks RC4

#include <cstdint>

#include "net/security/ARCFourKeyStream.h"
#include "net/security/Security.h"

namespace VASK::Common::Security {

class ARCFourSecurity : public Security {
    SYSTEM_TYPE(ARCFourSecurity, Security, "VASK.Common.Security.ARCFourSecurity")
public:
    static constexpr int32_t DIGIT = 2;
    ARCFourSecurity() : Security(DIGIT) {}

    // Key set-up; an empty key raises System::IndexOutOfRangeException.
    void SetParameter(const Octets& key) override;
    Octets& Update(Octets& buffer) override {
        Apply(buffer.data(), static_cast<size_t>(buffer.size()));
        return buffer;
    }
    Ref<Security> Clone() const override { return MakeRef<ARCFourSecurity>(*this); }

    // XORs the next `size` key-stream bytes into `data`.
    void Apply(uint8_t* data, size_t size);

    // True when OpenSSL's RC4 serves the filter.
    static bool UsesOpenSsl();

private:
#ifndef OPENSSL_NO_RC4
    // OpenSSL's key state (two indices and 256 entries of at most 32 bits), held as plain words so that this
    // header needs no RC4 header; copying the filter copies the stream's position.
    alignas(8) uint32_t m_openSslKey[258]{};
#else
    ARCFourKeyStream m_own;
#endif
};

}  // namespace VASK::Common::Security
