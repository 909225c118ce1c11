/*
 * Pins the message frame (compact type, compact body length, body) and the decoder that cuts
 * frames out of a receive stream. Decode returns null while a frame is incomplete and keeps its
 * bytes, so a caller appends data as it arrives and calls Decode until it gives null. A complete
 * header is checked once, and the stream remembers the result while the body is awaited. Refused
 * headers and unreadable bodies throw from the stream decoder, whereas the stand-alone one logs
 * and returns null. The last test covers how messages are created and copied.
 */
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "net/CommonData.h"
#include "net/ProtocolDefault.h"
#include "net/ProtocolException.h"
#include "net/Stream.h"
#include "net/messages/DirInfo.h"
#include "net/messages/KeepAlive.h"

using nettest::Hex;
using nettest::ToHex;
using VASK::CommonData;
using VASK::Common::Octets;
using VASK::Common::OctetsStream;
using VASK::IO::Protocol;
using VASK::IO::ProtocolException;
using VASK::IO::Stream;

namespace {

// Appends as a socket read would, behind whatever is still unread.
void Feed(Stream& s, const std::string& hex) {
    auto bytes = Hex(hex);
    s.append(bytes.data(), bytes.size());
}

// The marker text keeps a message with its own class from being mistaken for a raw one with an
// empty body. A raw message must have its data set, as decoded ones here do even when the body is
// empty.
std::string BodyOf(const Ref<Protocol>& p) {
    auto data = System::RefAs<CommonData>(p);
    return data ? ToHex(*data->GetData()) : "<not raw>";
}

// Counts the header checks the decoder asks of its session.
class CountingPolicy : public VASK::IO::SessionPolicy {
public:
    // The call is counted even when the answer is a refusal.
    bool StatePolicy(int32_t) override {
        ++stateChecks;
        return allow;
    }
    bool InputPolicy(int32_t, int32_t) override {
        ++inputChecks;
        return true;
    }
    int stateChecks = 0;
    int inputChecks = 0;
    bool allow = true;
};

}  // namespace

TEST(Frame, TypeCodesUseTheUnsignedCompactForm) {
    struct Case {
        int32_t type;
        const char* prefix;
    };
    // Types above 63 need the two-byte form: 7101 is 0x1BBD, and 0x1BBD | 0x8000 = 9B BD. A
    // message without a body still writes its length, 00.
    for (Case c :
         {Case{1, "01"}, Case{34, "22"}, Case{56, "38"}, Case{90, "80 5A"}, Case{162, "80 A2"}, Case{7101, "9B BD"}}) {
        CommonData message(c.type);
        EXPECT_EQ(ToHex(message.Encode()), std::string(c.prefix) + " 00") << c.type;
    }
    EXPECT_EQ(ToHex(VASK::KeepAlive(0).Encode()), "80 5A 01 00");
    EXPECT_EQ(ToHex(VASK::KeepAlive(5).Encode()), "80 5A 01 05");
}

TEST(Frame, RawBodyIsWrittenWhateverItsReadPosition) {
    auto body = MakeRef<OctetsStream>(Octets(Hex("AA BB")));
    // The body is written from its first byte, so both AA and BB go out although one already
    // counts as read.
    body->position(1);
    CommonData message(12345, body);
    EXPECT_EQ(ToHex(message.Encode()), "B0 39 02 AA BB");
}

TEST(Frame, LongBodiesGetTheirLengthInFront) {
    auto body = MakeRef<OctetsStream>();
    body->resize(8192);
    OctetsStream os;
    CommonData(34, body).Encode(os);
    // The length follows the signed compact form, whose two-byte range ends at 8191. The unsigned
    // form would write 8192 as A0 00. The type in front uses the unsigned form, so the two must
    // not be swapped.
    EXPECT_EQ(ToHex(os.array(0, 5)), "22 C0 00 20 00");
    EXPECT_EQ(os.size(), 5 + 8192);
}

TEST(FrameDecoder, WaitsForTheRestOfAKeepAlive) {
    Stream s;
    Feed(s, "80 5A");
    EXPECT_EQ(Protocol::Decode(s), nullptr);
    EXPECT_EQ(s.size(), 2);
    // The type was complete but the length was missing. The position is back at 0, so the next
    // call reads the type again.
    EXPECT_EQ(s.position(), 0);
    Feed(s, "01 00");
    Ref<Protocol> p = Protocol::Decode(s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getProtocolType(), 90);
    EXPECT_EQ(BodyOf(p), "00");
    EXPECT_TRUE(s.eos());
}

TEST(FrameDecoder, ChecksAHeaderOnlyOnce) {
    CountingPolicy policy;
    Stream s(&policy);
    Feed(s, "80 5A 01");
    EXPECT_EQ(Protocol::Decode(s), nullptr);
    EXPECT_EQ(policy.stateChecks, 1);
    // The header passed but its body is missing. The cleared flag and the stored size let the next
    // call skip the policy, which would otherwise be asked again on every partial read.
    EXPECT_FALSE(s.check_policy);
    EXPECT_EQ(s.checked_size, 1);
    Feed(s, "00");
    ASSERT_NE(Protocol::Decode(s), nullptr);
    EXPECT_EQ(policy.stateChecks, 1);
    EXPECT_EQ(policy.inputChecks, 1);
    // Set again once the frame is delivered, so that the next header gets its own check.
    EXPECT_TRUE(s.check_policy);
}

TEST(FrameDecoder, TwoFramesInOneReadThenNothing) {
    Stream s;
    Feed(s, "01 00 22 02 AA BB");
    Ref<Protocol> first = Protocol::Decode(s);
    Ref<Protocol> second = Protocol::Decode(s);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getProtocolType(), 1);
    EXPECT_EQ(BodyOf(first), "");
    EXPECT_EQ(second->getProtocolType(), 34);
    EXPECT_EQ(BodyOf(second), "AA BB");
    // The body is handed over unread, ready for its consumer to start at the first byte.
    EXPECT_EQ(System::RefAs<CommonData>(second)->GetData()->position(), 0);
    EXPECT_EQ(Protocol::Decode(s), nullptr);
}

TEST(FrameDecoder, FrameSplitAtEveryByteDecodesTheSame) {
    // Type 12345 in the four-byte form with three body bytes, then type 90 with one. The encoder
    // would write 12345 as B0 39, so this also shows that the decoder accepts a longer form than
    // necessary.
    const std::vector<uint8_t> wire = Hex("C0 00 30 39 03 01 02 03 80 5A 01 07");
    // Both ends are included: at 0 and at 12 one of the two appends is empty.
    for (size_t split = 0; split <= wire.size(); ++split) {
        Stream s;
        std::vector<std::string> got;
        s.append(wire.data(), split);
        while (Ref<Protocol> p = Protocol::Decode(s)) got.push_back(std::to_string(p->type) + ":" + BodyOf(p));
        s.append(wire.data() + split, wire.size() - split);
        while (Ref<Protocol> p = Protocol::Decode(s)) got.push_back(std::to_string(p->type) + ":" + BodyOf(p));
        EXPECT_EQ(got, (std::vector<std::string>{"12345:01 02 03", "90:07"})) << "split at " << split;
    }
}

TEST(FrameDecoder, LongReceiveStreamDropsConsumedBytes) {
    Stream s;
    // Each frame is 5 + 4096 = 4101 bytes. Four of them consume 16404, which passes the 16384
    // needed for compaction while the fifth is still waiting.
    std::vector<uint8_t> frame = Hex("22 C0 00 10 00");
    frame.resize(5 + 4096, 0x11);
    for (int i = 0; i < 5; ++i) s.append(frame.data(), frame.size());
    int decoded = 0;
    while (Protocol::Decode(s)) ++decoded;
    EXPECT_EQ(decoded, 5);
    EXPECT_LT(s.size(), 5 * static_cast<int32_t>(frame.size()));  // compacted once 16384 bytes were consumed
    EXPECT_TRUE(s.eos());
}

TEST(FrameDecoder, AcceptsEveryBodyABufferCanHold) {
    struct Case {
        const char* header;
        bool refused;
    };
    // Only the capacity limit of a buffer refuses a size. A length above a message type's own size
    // policy is still accepted.
    const Case cases[] = {
        {"22 C0 01 00 01", false},                                  // 65537: above the game data's policy
        {"9B BD C0 00 E2 DB", false},                               // 58075: above the directory reply's
        {"22 E0 40 00 00 00", false},                               // 2^30: the largest buffer
        {"22 E0 40 00 00 01", true},  {"22 E0 FF FF FF FF", true},  // beyond it, or negative as int32
    };
    for (const auto& c : cases) {
        NetLogCapture log;
        Stream s;
        Feed(s, c.header);
        if (c.refused) {
            EXPECT_THROW(Protocol::Decode(s), ProtocolException) << c.header;
            EXPECT_FALSE(log.Empty());
            // rfind with start 0 can match only at the beginning, so this is a prefix test.
            EXPECT_EQ(log.Texts().front().rfind("Protocol Decode CheckPolicy Error: type=", 0), 0u);
        } else {
            const int32_t before = s.capacity();
            EXPECT_EQ(Protocol::Decode(s), nullptr) << c.header;  // accepted, waiting for the body
            EXPECT_EQ(s.capacity(), before) << c.header;          // and nothing reserved for it
        }
    }
}

TEST(FrameDecoder, DecodesBodiesLargerThanTheirDeclaredPolicy) {
    // A 65537-byte game-data body arriving in socket-sized pieces.
    std::vector<uint8_t> frame = Hex("22 C0 01 00 01");
    frame.resize(frame.size() + 65537, 0x5A);
    Stream s;
    Ref<Protocol> got;
    // The frame is 65542 bytes, so sixteen pieces leave 6 bytes for a seventeenth. Each earlier
    // call must return null without losing what has arrived.
    for (size_t at = 0; at < frame.size() && !got; at += 4096) {
        s.append(frame.data() + at, std::min<size_t>(4096, frame.size() - at));
        got = Protocol::Decode(s);
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->type, 34);
    EXPECT_EQ(System::RefAs<VASK::CommonData>(got)->GetData()->size(), 65537);

    // A 58075-byte directory reply: a stored server list padded to that size.
    VASK::DirInfo reply;
    // Subtracts the other bytes of the body, leaving 58042 for the list so that the encoded body
    // comes to exactly 58075. A change to the message's fields would change this sum.
    reply.serverList = Octets(std::vector<uint8_t>(58075 - 4 - 5 - 6 * 4, 'x'));
    OctetsStream wire = reply.Encode();
    // Two bytes of type, four of length, then the body.
    ASSERT_EQ(wire.size(), 2 + 4 + 58075);
    Stream d;
    d.append(wire.bytes().data(), wire.size());
    Ref<Protocol> dir = Protocol::Decode(d);
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(dir->type, VASK::DirInfo::PROTOCOL_TYPE);
    EXPECT_TRUE(d.eos());
}

TEST(FrameDecoder, StateRefusalIsAProtocolError) {
    NetLogCapture log;
    CountingPolicy policy;
    policy.allow = false;
    Stream s(&policy);
    Feed(s, "01 00");
    EXPECT_THROW(Protocol::Decode(s), ProtocolException);
    EXPECT_TRUE(log.Has("Protocol Decode CheckPolicy Error: type=1, size=0"));
}

TEST(FrameDecoder, ShortDirectoryReplyIsAProtocolError) {
    NetLogCapture log;
    Stream s;
    Feed(s, "9B BD 02 00 00");  // the body ends after two empty lists
    // The frame is complete by its own length, so running out of bytes inside the body is an error
    // and not a reason to wait for more.
    EXPECT_THROW(Protocol::Decode(s), ProtocolException);
    EXPECT_TRUE(log.Has("Protocol Decode Unmarshal Error: type=7101, size=2"));
}

TEST(StandAloneFrame, DecodesOrGivesNull) {
    NetLogCapture log;
    Ref<Protocol> p = Protocol::DecodeMarshal(Octets(Hex("80 5A 01 09")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(BodyOf(p), "09");
    // The length promises two bytes and one is there. A stand-alone buffer will not grow, so an
    // incomplete frame counts as a failure here, where the stream decoder would wait.
    EXPECT_EQ(Protocol::DecodeMarshal(Octets(Hex("80 5A 02 09"))), nullptr);
    EXPECT_TRUE(log.Has("Protocol decode error, type 90"));
    EXPECT_EQ(Protocol::Decode(Octets(Hex("9B BD 02 00 00"))), nullptr);
    EXPECT_TRUE(log.Has("Protocol decode error, type 7101"));
    EXPECT_EQ(Protocol::Decode(Octets()), nullptr);
    // With an empty buffer no type was ever read, and the log shows 0.
    EXPECT_TRUE(log.Has("Protocol decode error, type 0"));
}

TEST(Protocol, CreateAndCopies) {
    EXPECT_TRUE(Protocol::Create(7101)->Is<VASK::DirInfo>());
    // Each message made from the table is a copy of the registered prototype, never the prototype itself,
    // so filling one in leaves the next one empty.
    Ref<Protocol> first = Protocol::Create(7101);
    System::As<VASK::DirInfo>(first.Get())->serverListLength = 5;
    Ref<Protocol> second = Protocol::Create(7101);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_NE(second.Get(), Protocol::GetStub(7101).Get());
    EXPECT_EQ(System::As<VASK::DirInfo>(second.Get())->serverListLength, 0u);
    // Types without a class of their own, 0 included, become raw messages with the default size
    // policy and priority.
    for (int32_t type : {1, 12345, 0}) {
        Ref<Protocol> p = Protocol::Create(type);
        ASSERT_TRUE(p->Is<CommonData>());
        EXPECT_EQ(p->size_policy, 0x10000);
        EXPECT_EQ(p->PriorPolicy(), 1);
    }
    try {
        CommonData(1).Clone();
        // Reached only if Clone returns normally.
        FAIL() << "CommonData copied";
    } catch (const System::Exception& e) {
        EXPECT_EQ(e.Message(), "CommonData can't Clone");
    }
    VASK::ProtocolDefault placeholder(77);
    // The code passed in is kept as errorType, while the message's own type stays 0.
    EXPECT_EQ(placeholder.type, 0);
    EXPECT_EQ(placeholder.errorType, 77);
    EXPECT_EQ(placeholder.size_policy, 16);
    EXPECT_TRUE(placeholder.Clone()->Is<VASK::ProtocolDefault>());
}
