/*
 * Carries two integers, roleid and then localsid, as the body of protocol type 162.
 */
#pragma once
// VASK::GetClientData (type 162): defined by the protocol; the client does not use it.

#include "net/Protocol.h"

namespace VASK {

class GetClientData : public IO::Protocol {
    SYSTEM_TYPE(GetClientData, IO::Protocol, "VASK.GetClientData")
public:
    static constexpr int32_t PROTOCOL_TYPE = 162;
    GetClientData() : Protocol(PROTOCOL_TYPE, 32, 1) {}

    int64_t roleid = 0;
    uint32_t localsid = 0;

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override {
        return os.marshal(roleid).marshal(localsid);
    }
    // Reads in the order marshal writes, the signed 64-bit value before the unsigned 32-bit one;
    // swapping them on one side only would misread both.
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override {
        roleid = os.unmarshal_long();
        localsid = os.unmarshal_uint();
        return os;
    }
    Ref<IO::Protocol> Clone() const override { return MakeRef<GetClientData>(*this); }
};

}  // namespace VASK
