#pragma once
// RC4 as a stream filter: one continuous key stream over every buffer of the direction.

#include <array>
#include <cstdint>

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

    // The permutation, one byte value per entry (held as 32-bit words: faster to index and swap).
    std::array<uint32_t, 256> perm{};
    uint8_t index1 = 0;
    uint8_t index2 = 0;
};

}  // namespace VASK::Common::Security
