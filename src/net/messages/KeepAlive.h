#pragma once
// VASK::KeepAlive (type 90): the link watch. `Lastsend` is the game time in seconds at which the last
// keep-alive went out (main thread only); `LastReceive` is kept for the scripts and unused.

#include "net/Protocol.h"

namespace VASK {

class KeepAlive : public IO::Protocol {
    SYSTEM_TYPE(KeepAlive, IO::Protocol, "VASK.KeepAlive")
public:
    static constexpr int32_t PROTOCOL_TYPE = 90;
    KeepAlive() : Protocol(PROTOCOL_TYPE, 16, 0) {}
    explicit KeepAlive(int8_t c) : KeepAlive() { code = c; }

    static inline float Lastsend = 0;
    static inline float LastReceive = 0;

    int8_t code = 0;

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override { return os.marshal(code); }
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override {
        code = os.unmarshal_sbyte();
        return os;
    }
    Ref<IO::Protocol> Clone() const override { return MakeRef<KeepAlive>(*this); }
};

}  // namespace VASK
