#pragma once
// VASK::ProtocolDefault: the placeholder message of type 0 with no body; `errorType` records the type code
// that could not be served.

#include "net/Protocol.h"

namespace VASK {

class ProtocolDefault : public IO::Protocol {
    SYSTEM_TYPE(ProtocolDefault, IO::Protocol, "VASK.ProtocolDefault")
public:
    ProtocolDefault() : Protocol(0, 16, 0) {}
    explicit ProtocolDefault(int32_t type) : Protocol(0, 16, 0), errorType(type) {}

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override { return os; }
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override { return os; }
    Ref<IO::Protocol> Clone() const override { return MakeRef<ProtocolDefault>(); }

    int32_t errorType = 0;
};

}  // namespace VASK
