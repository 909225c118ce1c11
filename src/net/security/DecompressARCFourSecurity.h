/*
 * Decrypts each received segment in place and passes it to the decompressor, which may hold back
 * an unfinished tail for the next call.
 */
#pragma once
// RC4 followed by MPPC decompression, for an input direction.

#include "net/security/ARCFourSecurity.h"
#include "net/security/Decompress.h"

namespace VASK::Common::Security {

class DecompressARCFourSecurity : public Security {
    SYSTEM_TYPE(DecompressARCFourSecurity, Security, "VASK.Common.Security.DecompressARCFourSecurity")
public:
    static constexpr int32_t DIGIT = 6;
    DecompressARCFourSecurity() : Security(DIGIT) {}

    void SetParameter(const Octets& key) override { arc4.SetParameter(key); }
    // The decompressor's kept tail is already decrypted, so each byte uses the key stream once
    // however the segments are cut.
    Octets& Update(Octets& buffer) override { return decompress.Update(arc4.Update(buffer)); }
    Ref<Security> Clone() const override { return MakeRef<DecompressARCFourSecurity>(*this); }

    ARCFourSecurity arc4;
    Decompress decompress;
};

}  // namespace VASK::Common::Security
