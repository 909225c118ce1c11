// A received raw message and its body share one pooled block, and a body that nothing else holds stays in the
// block for the block's next message. These cases keep, read, replace or grow the body in the ways callers and
// scripts do, drop the message, decode more messages (which reuse the blocks), and check that a kept body is
// still valid and unchanged and that every later body reads as a fresh one. Run under AddressSanitizer, a body
// used after its end, or one that is never ended, is reported.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/CommonData.h"
#include "net/OctetsStream.h"
#include "net/Protocol.h"
#include "net/Stream.h"

namespace {

using VASK::CommonData;
using VASK::Common::OctetsStream;

constexpr int32_t kRawType = 0x7E11;  // no message class is registered for it

std::vector<uint8_t> Bytes(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

void AppendFrame(VASK::IO::Stream& stream, const std::vector<uint8_t>& body) {
    OctetsStream frame;
    frame.compact_uint32(static_cast<uint32_t>(kRawType));
    frame.marshal(std::span<const uint8_t>(body));
    stream.append(frame.data(), static_cast<size_t>(frame.size()));
}

Ref<CommonData> DecodeRaw(VASK::IO::Stream& stream) {
    Ref<CommonData> raw = System::RefAs<CommonData>(VASK::IO::Protocol::Decode(stream));
    EXPECT_TRUE(raw) << "a whole raw frame decodes";
    return raw;
}

// A body as a fresh one reads: its own bytes at position 0, zero after them to its capacity.
void ExpectFresh(const OctetsStream& body, const std::vector<uint8_t>& bytes, const std::string& where) {
    EXPECT_EQ(body.array(), bytes) << where;
    EXPECT_EQ(body.position(), 0) << where;
    for (int32_t i = body.size(); i < body.capacity(); ++i) ASSERT_EQ(body.getByte(i), 0) << where << " byte " << i;
}

// Decodes `count` messages of various sizes, checks each, drops them all: the blocks and the bodies in them
// come and go.
void ChurnBlocks(VASK::IO::Stream& stream, int count, uint8_t seed) {
    std::vector<Ref<CommonData>> held;
    for (int i = 0; i < count; ++i) {
        const auto bytes = Bytes(static_cast<size_t>(i % 40), static_cast<uint8_t>(seed + i));
        AppendFrame(stream, bytes);
        held.push_back(DecodeRaw(stream));
        ASSERT_TRUE(held.back());
        ExpectFresh(*held.back()->m_os, bytes, "churned message " + std::to_string(i));
    }
}

TEST(ReceivedData, AKeptBodyOutlivesItsMessageAndLaterBodiesReadFresh) {
    struct Case {
        const char* name;
        size_t size;
        // What is done with the message before it is dropped; returns what stays held after it (or null).
        std::function<Ref<OctetsStream>(CommonData&)> use;
        // What the held body must read once more messages came and went (its bytes, from its position on).
        std::function<void(const Ref<OctetsStream>&, const std::vector<uint8_t>&)> check;
    };
    auto unchanged = [](const Ref<OctetsStream>& kept, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->array(), bytes);
    };
    const Case cases[] = {
        {"nothing kept", 24, [](CommonData&) { return Ref<OctetsStream>(); }, nullptr},
        {"the body kept through GetData", 24, [](CommonData& m) { return m.GetData(); }, unchanged},
        {"the body kept as a copy of m_os", 24, [](CommonData& m) { return m.m_os; }, unchanged},
        {"an empty body kept", 0, [](CommonData& m) { return m.m_os; }, unchanged},
        {"a body of unpooled size kept", 3000, [](CommonData& m) { return m.m_os; }, unchanged},
        {"the body kept after a partial read", 24,
         [](CommonData& m) {
             (void)m.m_os->unmarshal_int();
             return m.m_os;
         },
         [](const Ref<OctetsStream>& kept, const std::vector<uint8_t>& bytes) {
             ASSERT_TRUE(kept);
             EXPECT_EQ(kept->position(), 4) << "the read position stays where the reader left it";
             EXPECT_EQ(kept->array(), bytes);
         }},
        {"a kept copy dropped before the message", 24,
         [](CommonData& m) {
             Ref<OctetsStream> copy = m.m_os;
             copy.Reset();
             return Ref<OctetsStream>();
         },
         nullptr},
        {"the body grown past the pooled sizes by writes", 24,
         [](CommonData& m) {
             for (int i = 0; i < 1000; ++i) m.m_os->marshal_int(i);
             return Ref<OctetsStream>();
         },
         nullptr},
        {"the body grown and kept", 24,
         [](CommonData& m) {
             m.m_os->marshal_int(0x01020304);
             return m.m_os;
         },
         [](const Ref<OctetsStream>& kept, std::vector<uint8_t> bytes) {
             ASSERT_TRUE(kept);
             for (uint8_t b : {1, 2, 3, 4}) bytes.push_back(b);
             EXPECT_EQ(kept->array(), bytes);
         }},
        {"the body replaced by the message's own unmarshal", 24,
         [](CommonData& m) {
             OctetsStream other;
             other.marshal_int(7);
             m.unmarshal(other);
             return Ref<OctetsStream>();
         },
         nullptr},
        {"the body kept and then replaced in its message", 24,
         [](CommonData& m) {
             Ref<OctetsStream> kept = m.m_os;
             m.m_os = MakeRef<OctetsStream>();
             return kept;
         },
         unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VASK::IO::Stream stream;
        ChurnBlocks(stream, 8, 1);  // the blocks below have held bodies before
        const auto bytes = Bytes(c.size, 0x40);
        AppendFrame(stream, bytes);
        Ref<CommonData> message = DecodeRaw(stream);
        ASSERT_TRUE(message);
        ExpectFresh(*message->m_os, bytes, "the message under test");
        Ref<OctetsStream> kept = c.use(*message);
        message.Reset();
        ChurnBlocks(stream, 300, 2);  // more than a thread's stack of blocks
        if (c.check) c.check(kept, bytes);
        if (kept) kept->marshal_int(5);  // still a live stream that can be written
    }
}

// A body handed to another thread outlives its message there; the message is dropped on this thread while the
// other one reads and then drops the body (ThreadSanitizer checks the hand-over of the block).
TEST(ReceivedData, AKeptBodyEndsOnAnotherThread) {
    VASK::IO::Stream stream;
    std::vector<std::vector<uint8_t>> sent;
    std::vector<Ref<CommonData>> messages;
    for (int i = 0; i < 64; ++i) {
        sent.push_back(Bytes(static_cast<size_t>(1 + i % 30), static_cast<uint8_t>(i)));
        AppendFrame(stream, sent.back());
        messages.push_back(DecodeRaw(stream));
        ASSERT_TRUE(messages.back());
    }
    std::vector<Ref<OctetsStream>> bodies;
    for (const auto& m : messages) bodies.push_back(m->m_os);
    std::vector<std::vector<uint8_t>> read(bodies.size());
    std::thread reader([&bodies, &read] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            read[i] = bodies[i]->array();
            bodies[i].Reset();
        }
    });
    messages.clear();
    ChurnBlocks(stream, 100, 3);
    reader.join();
    EXPECT_EQ(read, sent);
}

// More messages dropped at once than the pools keep: the blocks beyond them go back to the allocator with the
// bodies they keep ended (a leak is reported under AddressSanitizer otherwise).
TEST(ReceivedData, BlocksBeyondThePoolsEndTheirBodies) {
    VASK::IO::Stream stream;
    std::vector<Ref<CommonData>> held;
    for (int i = 0; i < 6000; ++i) {
        AppendFrame(stream, Bytes(static_cast<size_t>(i % 50), static_cast<uint8_t>(i)));
        held.push_back(DecodeRaw(stream));
        ASSERT_TRUE(held.back());
    }
    held.clear();
    ChurnBlocks(stream, 6000, 4);
}

}  // namespace
