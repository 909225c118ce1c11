#pragma once
// VASK::GameDataSend (type 34): game data. What the client sends holds one game command in its
// little-endian form; what it receives is the server's game data for the scripts.

#include "net/Protocol.h"

namespace VASK {

class Command;

class GameDataSend : public IO::Protocol {
    SYSTEM_TYPE(GameDataSend, IO::Protocol, "VASK.GameDataSend")
public:
    static constexpr int32_t PROTOCOL_TYPE = 34;
    GameDataSend() : Protocol(PROTOCOL_TYPE, 0xFFFF, 1) {}

    Common::Octets data;
    // Not marshalled; nothing sets it.
    const Command* rawCommand = nullptr;

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override { return os.marshal(data); }
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override {
        os.unmarshal(data);
        return os;
    }
    Ref<IO::Protocol> Clone() const override { return MakeRef<GameDataSend>(*this); }
};

}  // namespace VASK
