#pragma once
// VASK::Common::Security::Security: a stream filter made by name (or digit) from a registry of templates,
// keyed once with SetParameter and then fed buffer after buffer of one direction of one connection. It
// transforms each buffer in place and keeps its state between buffers. The digests collect instead and
// answer in Final.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "net/Octets.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VASK::Common::Security {

class Security : public System::Object {
    SYSTEM_TYPE(Security, System::Object, "VASK.Common.Security.Security")
public:
    explicit Security(int32_t digit) : type(digit) {}

    // The registry: one template per filter, under its name and under its digit.
    static const std::map<std::string, Ref<Security>, std::less<>>& map();
    // The filter registered under the upper-cased name, or a new null filter when there is none.
    static Ref<Security> Create(std::string_view name);
    // Create with the decimal text of `type`.
    static Ref<Security> Create(int32_t type);

    virtual void SetParameter(const Octets&) {}
    virtual void GetParameter(Octets&) {}
    virtual Octets& Update(Octets& buffer) { return buffer; }
    virtual Octets& Final(Octets& digest) { return digest; }
    virtual Ref<Security> Clone() const = 0;

    int32_t type;

protected:
    // For filters without per-stream state: the object itself when a Ref holds it (the registry's
    // templates), a new one otherwise, so that a filter living on the stack is never handed out.
    template <typename Self>
    Ref<Security> SharedOrNew() const {
        if (RefCount() > 0) return Ref<Security>(const_cast<Self*>(static_cast<const Self*>(this)));
        return MakeRef<Self>();
    }
};

}  // namespace VASK::Common::Security
