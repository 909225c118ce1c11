#pragma once
// VASK::MarshalData (type 56): one complete inner frame and the sender's local session id. The game client
// decodes the inner frame as if it had arrived on its own.

#include "net/Protocol.h"

namespace VASK {

class MarshalData : public IO::Protocol {
    SYSTEM_TYPE(MarshalData, IO::Protocol, "VASK.MarshalData")
public:
    static constexpr int32_t PROTOCOL_TYPE = 56;
    MarshalData() : Protocol(PROTOCOL_TYPE, 0x10000, 1) {}

    Common::Octets data;
    uint32_t localsid = 0;

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override {
        return os.marshal(data).marshal(localsid);
    }
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override {
        os.unmarshal(data);
        localsid = os.unmarshal_uint();
        return os;
    }
    Ref<IO::Protocol> Clone() const override { return MakeRef<MarshalData>(*this); }
};

}  // namespace VASK
