#pragma once
// MD5 as a digest filter: Update collects the bytes, Final answers the 16-byte digest of everything
// collected since the last Final and empties the collection. The digest itself is OpenSSL's.

#include "net/security/Security.h"

namespace VASK::Common::Security {

class MD5Hash : public Security {
    SYSTEM_TYPE(MD5Hash, Security, "VASK.Common.Security.MD5Hash")
public:
    static constexpr int32_t DIGIT = 3;
    static constexpr int32_t DIGEST_SIZE = 16;
    MD5Hash() : Security(DIGIT) {}

    Octets& Update(Octets& buffer) override {
        context.append(buffer.data(), static_cast<size_t>(buffer.size()));
        return buffer;
    }
    Octets& Final(Octets& digest) override;
    Ref<Security> Clone() const override { return MakeRef<MD5Hash>(*this); }

    // The digest of the used bytes of `o` as a new buffer; an empty buffer when it cannot be computed.
    static Octets Digest(const Octets& o);
    // The digest of the bytes themselves, without collecting them first.
    static Octets Digest(std::span<const uint8_t> bytes);

    Octets context;
};

}  // namespace VASK::Common::Security
