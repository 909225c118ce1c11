#pragma once
// VASK::Response (type 3): the client's login answer. `response` carries the account's secret as the peer
// requires it on the wire; it is never logged, and Wipe() clears it (and the identity) from memory.

#include "net/Protocol.h"

namespace VASK {

class Response : public IO::Protocol {
    SYSTEM_TYPE(Response, IO::Protocol, "VASK.Response")
public:
    static constexpr int32_t PROTOCOL_TYPE = 3;
    Response() : Protocol(PROTOCOL_TYPE, 1024, 101) {}

    Common::Octets identity;
    int32_t userid = 0;
    int8_t algo = 0;
    Common::Octets response;
    // One marshalled device record; its used bytes travel as one octets value.
    Common::OctetsStream device_info;

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override;
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override;
    Ref<IO::Protocol> Clone() const override { return MakeRef<Response>(*this); }

    // Overwrites the storage of the secret fields with zeros and empties them.
    void Wipe();
};

}  // namespace VASK
