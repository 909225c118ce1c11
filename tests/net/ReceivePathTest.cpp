#include <gtest/gtest.h>

#include <random>

#include "NetTestUtil.h"
#include "net/CommonData.h"
#include "net/Stream.h"
#include "net/messages/GameDataSend.h"
#include "net/messages/KeepAlive.h"
#include "net/security/Security.h"

using VASK::Common::Octets;
using VASK::Common::OctetsStream;
using VASK::Common::Security::Security;
using VASK::IO::Protocol;

// The road of one message on the client: the server compresses (and may encrypt) each frame it sends and
// flushes; TCP delivers the bytes in arbitrary segments; the session runs each segment through its input filter,
// appends the result to its receive stream and decodes every complete frame.
TEST(ReceivePath, FilteredFramesInArbitrarySegmentsComeOutWhole) {
    struct Case {
        const char* sender;
        const char* receiver;
        uint32_t seed;
    };
    for (Case c : {Case{"COMPRESSARCFOURSECURITY", "DECOMPRESSARCFOURSECURITY", 1},
                   Case{"COMPRESSARCFOURSECURITY", "DECOMPRESSARCFOURSECURITY", 2}}) {
        std::mt19937 rng(c.seed);
        Ref<Security> out = Security::Create(c.sender);
        Ref<Security> in = Security::Create(c.receiver);
        out->SetParameter(Octets("k"));
        in->SetParameter(Octets("k"));

        std::vector<std::string> sent;
        std::vector<uint8_t> wire;
        for (int i = 0; i < 300; ++i) {
            OctetsStream frame;
            if (i % 7 == 0) {
                VASK::KeepAlive(static_cast<int8_t>(i)).Encode(frame);
                sent.push_back("90:" + nettest::ToHex(std::vector<uint8_t>{static_cast<uint8_t>(i)}));
            } else {
                VASK::GameDataSend data;
                std::vector<uint8_t> payload(1 + rng() % 3000, static_cast<uint8_t>(i));
                for (size_t k = 0; k < payload.size(); k += 5) payload[k] = static_cast<uint8_t>(rng());
                data.data = Octets(payload);
                data.Encode(frame);
                OctetsStream body;
                data.marshal(body);
                sent.push_back("34:" + nettest::ToHex(body));
            }
            out->Update(frame);  // compressed and flushed per frame, then encrypted
            wire.insert(wire.end(), frame.data(), frame.data() + frame.size());
        }

        VASK::IO::Stream receive;
        std::vector<std::string> got;
        size_t at = 0;
        while (at < wire.size()) {
            size_t n = std::min(wire.size() - at, static_cast<size_t>(1 + rng() % 1500));
            Octets segment(std::span<const uint8_t>(wire.data() + at, n));
            at += n;
            in->Update(segment);
            receive.append(segment.data(), static_cast<size_t>(segment.size()));
            while (Ref<Protocol> p = Protocol::Decode(receive)) {
                got.push_back(std::to_string(p->type) + ":" +
                              nettest::ToHex(*System::RefAs<VASK::CommonData>(p)->GetData()));
            }
        }
        EXPECT_EQ(got, sent) << "seed " << c.seed;
        EXPECT_TRUE(receive.eos());
    }
}
