/*
 * Each Update turns one buffer into a compressed block closed on a byte boundary, then encrypts
 * that block in place.
 */
#pragma once
// MPPC compression followed by RC4, for an output direction.

#include "net/security/ARCFourSecurity.h"
#include "net/security/Compress.h"

namespace VASK::Common::Security {

class CompressARCFourSecurity : public Security {
    SYSTEM_TYPE(CompressARCFourSecurity, Security, "VASK.Common.Security.CompressARCFourSecurity")
public:
    using Compress = ::VASK::Common::Security::Compress;
    static constexpr int32_t DIGIT = 5;
    CompressARCFourSecurity() : Security(DIGIT) {}

    void SetParameter(const Octets& key) override { arc4.SetParameter(key); }
    // Compression comes first because RC4 output has no repeats left to match. An empty buffer
    // with nothing waiting stays empty and uses no key stream.
    Octets& Update(Octets& buffer) override { return arc4.Update(compress.Final(buffer)); }
    Ref<Security> Clone() const override { return MakeRef<CompressARCFourSecurity>(*this); }

    ARCFourSecurity arc4;
    Compress compress;
};

}  // namespace VASK::Common::Security
