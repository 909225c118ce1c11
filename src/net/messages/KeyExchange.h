#pragma once
// VASK::KeyExchange (type 2): the key-exchange bytes, sent by the server and answered by the client.

#include "net/Protocol.h"

namespace VASK {

class KeyExchange : public IO::Protocol {
    SYSTEM_TYPE(KeyExchange, IO::Protocol, "VASK.KeyExchange")
public:
    static constexpr int32_t PROTOCOL_TYPE = 2;
    KeyExchange() : Protocol(PROTOCOL_TYPE, 32, 101) {}

    Common::Octets nonce;

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override { return os.marshal(nonce); }
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override {
        os.unmarshal(nonce);
        return os;
    }
    Ref<IO::Protocol> Clone() const override { return MakeRef<KeyExchange>(*this); }
};

}  // namespace VASK
