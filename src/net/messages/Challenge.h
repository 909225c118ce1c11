#pragma once
// VASK::Challenge (type 1): the game server's login challenge.

#include <cstdint>
#include <map>

#include "net/Protocol.h"

namespace VASK {

class Challenge : public IO::Protocol {
    SYSTEM_TYPE(Challenge, IO::Protocol, "VASK.Challenge")
public:
    static constexpr int32_t PROTOCOL_TYPE = 1;
    Challenge() : Protocol(PROTOCOL_TYPE, 64, 101) {}

    Common::Octets nonce;
    uint32_t version = 0;
    Common::Octets res_version;
    Common::Octets edition;
    std::map<int32_t, int32_t> resource_versions;
    int8_t algo = 0;
    uint32_t server_time = 0;

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override;
    // Adds each resource version to the map; a repeated key raises System::ArgumentException.
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override;
    Ref<IO::Protocol> Clone() const override { return MakeRef<Challenge>(*this); }
};

}  // namespace VASK
