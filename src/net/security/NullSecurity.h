#pragma once
// The null filter: passes every buffer through unchanged.

#include "net/security/Security.h"

namespace VASK::Common::Security {

class NullSecurity : public Security {
    SYSTEM_TYPE(NullSecurity, Security, "VASK.Common.Security.NullSecurity")
public:
    static constexpr int32_t DIGIT = 1;
    NullSecurity() : Security(DIGIT) {}
    // It keeps no state, so the template itself is handed out.
    Ref<Security> Clone() const override { return SharedOrNew<NullSecurity>(); }
};

}  // namespace VASK::Common::Security
