#pragma once
// HMAC-MD5 (64-byte block) as a digest filter. SetParameter keys it and starts the inner digest; Update
// feeds the inner digest; Final answers the authentication code. A second message needs a new key set-up.

#include "net/security/MD5Hash.h"

namespace VASK::Common::Security {

class HMAC_MD5Hash : public Security {
    SYSTEM_TYPE(HMAC_MD5Hash, Security, "VASK.Common.Security.HMAC_MD5Hash")
public:
    static constexpr int32_t DIGIT = 4;
    static constexpr int32_t BLOCK_SIZE = 64;
    HMAC_MD5Hash() : Security(DIGIT) {}

    void SetParameter(const Octets& key) override;
    Octets& Update(Octets& buffer) override { return md5hash.Update(buffer); }
    Octets& Final(Octets& digest) override;
    Ref<Security> Clone() const override { return MakeRef<HMAC_MD5Hash>(*this); }

    // The key XOR the outer pad, 64 bytes after key set-up.
    Octets k_opad;
    MD5Hash md5hash;
};

}  // namespace VASK::Common::Security
