#pragma once
// MPPC decompression alone: the client's input filter after the key exchange. The key is ignored.

#include "net/security/Decompress.h"
#include "net/security/Security.h"

namespace VASK::Common::Security {

class DecompressSecurity : public Security {
    SYSTEM_TYPE(DecompressSecurity, Security, "VASK.Common.Security.DecompressSecurity")
public:
    static constexpr int32_t DIGIT = 7;
    DecompressSecurity() : Security(DIGIT) {}

    Octets& Update(Octets& buffer) override { return decompress.Update(buffer); }
    Ref<Security> Clone() const override { return MakeRef<DecompressSecurity>(*this); }

    Decompress decompress;
};

}  // namespace VASK::Common::Security
