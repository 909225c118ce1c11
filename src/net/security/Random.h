#pragma once
// The random source: Update overwrites the buffer's storage with bytes from the operating system's
// cryptographic generator (getrandom), keeping its size, so the used bytes come out random.

#include "net/security/Security.h"

namespace VASK::Common::Security {

class Random : public Security {
    SYSTEM_TYPE(Random, Security, "VASK.Common.Security.Random")
public:
    static constexpr int32_t DIGIT = 0;
    Random() : Security(DIGIT) {}
    // Raises System::SystemException when the generator cannot deliver.
    Octets& Update(Octets& buffer) override;
    Ref<Security> Clone() const override { return SharedOrNew<Random>(); }

    static void Fill(uint8_t* data, size_t size);
};

}  // namespace VASK::Common::Security
