/*
 * Checks how the protocol messages are laid out in bytes and which malformed bodies they refuse.
 * BodyHex marshals a message into a fresh stream and dumps it, and most layouts are compared with
 * literal hex. RoundTrip also reads the bytes back into a second message, which proves only that
 * reading undoes writing, so the literals are what pin the order and width of fields. The
 * ZlibWrapper test stands apart: it packs a text with zlib directly and unpacks it through the
 * wrapper.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "NetTestUtil.h"
#include "net/CommonData.h"
#include "net/Stream.h"
#include "net/messages/Challenge.h"
#include "net/messages/DeviceInfo.h"
#include "net/messages/DirInfo.h"
#include "net/messages/GameDataSend.h"
#include "net/messages/GetClientData.h"
#include "net/messages/KeepAlive.h"
#include "net/messages/KeyExchange.h"
#include "net/messages/MarshalData.h"
#include "net/messages/Response.h"
#include "net/messages/ZlibWrapper.h"

using nettest::Hex;
using nettest::ToHex;
using VASK::Common::MarshalException;
using VASK::Common::Octets;
using VASK::Common::OctetsStream;
using VASK::IO::Protocol;

namespace {

// Dumps the body alone. The type and length in front of it come from Encode, as in the 80 5A 01
// that precedes KeepAlive's 03 further down.
std::string BodyHex(const Protocol& p) {
    OctetsStream os;
    p.marshal(os);
    return ToHex(os);
}

// Marshals, reads back into a fresh message of the same class and marshals again.
template <typename T>
std::string RoundTrip(const T& message) {
    OctetsStream os;
    message.marshal(os);
    T back;
    back.unmarshal(os);
    // Unread bytes would mean that marshal writes something unmarshal does not take.
    EXPECT_TRUE(os.eos());
    return BodyHex(back);
}

// compressBound gives the worst-case size, so one call is enough; compress then lowers `size` to
// the bytes really written, and the rest is cut off.
std::vector<uint8_t> Deflate(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
    out.resize(size);
    return out;
}

}  // namespace

TEST(Messages, TypesAndPolicies) {
    struct Case {
        Ref<Protocol> message;
        int32_t type, size, prior;
    };
    const Case cases[] = {
        {MakeRef<VASK::Challenge>(), 1, 64, 101},       {MakeRef<VASK::KeyExchange>(), 2, 32, 101},
        {MakeRef<VASK::Response>(), 3, 1024, 101},      {MakeRef<VASK::GameDataSend>(), 34, 0xFFFF, 1},
        {MakeRef<VASK::MarshalData>(), 56, 0x10000, 1}, {MakeRef<VASK::KeepAlive>(), 90, 16, 0},
        {MakeRef<VASK::GetClientData>(), 162, 32, 1},   {MakeRef<VASK::DirInfo>(), 7101, 0x8000, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message->getProtocolType(), c.type);
        EXPECT_EQ(c.message->size_policy, c.size) << c.type;
        EXPECT_EQ(c.message->prior_policy, c.prior) << c.type;
        // Every class of messages can be copied, and the copy writes the same bytes.
        EXPECT_EQ(BodyHex(*c.message->Clone()), BodyHex(*c.message)) << c.type;
    }
}

TEST(Messages, ChallengeWireOrder) {
    VASK::Challenge c;
    c.version = 2;
    c.algo = 1;
    EXPECT_EQ(BodyHex(c), "00 00 00 00 02 00 00 00 01 00 00 00 00");
    // One entry raises the count from 0 to 1 and inserts eight bytes ahead of the algo byte: key
    // 00 00 00 07, then value 00 00 00 64, which is 100.
    c.resource_versions[7] = 100;
    EXPECT_EQ(BodyHex(c), "00 00 00 00 02 00 00 01 00 00 00 07 00 00 00 64 01 00 00 00 00");
    c.nonce = Octets(Hex("AA BB"));
    c.edition = Octets("e1");
    c.server_time = 0x01020304;
    EXPECT_EQ(RoundTrip(c), BodyHex(c));
}

// The body states two entries, 7 -> 100 and 7 -> 101. The second must raise an error instead of
// silently replacing the first.
TEST(Messages, ChallengeRefusesARepeatedResourceKey) {
    OctetsStream os(
        Octets(Hex("00 00 00 00 02 00 00 02 00 00 00 07 00 00 00 64 00 00 00 07 00 00 00 65 01 00 00 00 00")));
    VASK::Challenge c;
    EXPECT_THROW(c.unmarshal(os), System::ArgumentException);
}

TEST(Messages, ResponseCarriesTheDeviceRecordAsOneOctets) {
    VASK::DeviceInfo empty;
    OctetsStream record;
    empty.marshal(record);
    EXPECT_EQ(ToHex(record), ToHex(std::vector<uint8_t>(17, 0)));

    VASK::Response r;
    r.identity = Octets("ab");
    r.algo = 1;
    r.response = Octets(Hex("01 02"));
    r.device_info = record;
    // The record is nested with its own length in front: 11 is 17, followed by the 17 zero bytes
    // of an empty DeviceInfo.
    EXPECT_EQ(BodyHex(r), "02 61 62 00 00 00 00 01 02 01 02 11 " + ToHex(std::vector<uint8_t>(17, 0)));
    EXPECT_EQ(RoundTrip(r), BodyHex(r));

    VASK::DeviceInfo filled;
    filled.appid = Octets("app");
    filled.channel_ext = Octets("x");
    OctetsStream filledRecord;
    filled.marshal(filledRecord);
    // An empty field already costs its length byte, so filling two of them adds only their
    // contents, 3 and 1 bytes.
    EXPECT_EQ(filledRecord.size(), 17 + 3 + 1);
    VASK::DeviceInfo back;
    back.unmarshal(filledRecord);
    EXPECT_EQ(back.appid.getString(), "app");
    EXPECT_EQ(back.channel_ext.getString(), "x");
}

TEST(Messages, ResponseWipeClearsTheSecret) {
    VASK::Response r;
    r.response = Octets("secret");
    r.Wipe();
    EXPECT_EQ(r.response.size(), 0);
    // size() is already 0 here, so the bytes are looked for in buffer(), where old contents could
    // remain behind an empty length. An empty buffer passes too.
    for (uint8_t b : r.response.buffer()) EXPECT_EQ(b, 0);
}

TEST(Messages, LinkMessagesWireForms) {
    VASK::GameDataSend data;
    data.data = Octets(std::vector<uint8_t>(25, 0x33));
    EXPECT_EQ(BodyHex(data).substr(0, 5), "19 33");
    VASK::MarshalData wrapped;
    wrapped.data = VASK::KeepAlive(3).Encode();
    wrapped.localsid = 9;
    // 04 is the length of the wrapped message: type 90 in two bytes with the top bit set (80 5A),
    // body length 01 and body 03. The last four bytes are localsid.
    EXPECT_EQ(BodyHex(wrapped), "04 80 5A 01 03 00 00 00 09");
    EXPECT_EQ(RoundTrip(wrapped), BodyHex(wrapped));
    VASK::GetClientData get;
    get.roleid = -2;
    get.localsid = 1;
    EXPECT_EQ(BodyHex(get), "FF FF FF FF FF FF FF FE 00 00 00 01");
    VASK::KeyExchange key;
    key.nonce = Octets(Hex("01 02 03"));
    EXPECT_EQ(RoundTrip(key), "03 01 02 03");
}

TEST(Messages, DirInfoWireOrderAndDecode) {
    // The fields are set in wire order with the distinct values 1 to 12, so two swapped fields
    // would show in the dump. Three lists come first, then their three lengths, then list and
    // length in pairs.
    VASK::DirInfo d;
    d.serverList = Octets(Hex("01"));
    d.version = Octets(Hex("02"));
    d.patchList = Octets(Hex("03"));
    d.serverListLength = 4;
    d.versionLength = 5;
    d.patchListLength = 6;
    d.patchExp = Octets(Hex("07"));
    d.patchExpLength = 8;
    d.patchSwitch = Octets(Hex("09"));
    d.patchSwitchLength = 10;
    d.extraPackageList = Octets(Hex("0B"));
    d.extraPackageLength = 12;
    EXPECT_EQ(
        BodyHex(d),
        "01 01 01 02 01 03 00 00 00 04 00 00 00 05 00 00 00 06 01 07 00 00 00 08 01 09 00 00 00 0A 01 0B 00 00 00 0C");
    VASK::IO::Stream s;
    // Encode writes the header as well, and Decode has to pick the class from the type it reads
    // there.
    d.Encode(s);
    Ref<Protocol> p = Protocol::Decode(s);
    ASSERT_TRUE(p && p->Is<VASK::DirInfo>());
    EXPECT_EQ(BodyHex(*p), BodyHex(d));
}

TEST(Messages, DirInfoRefusesAnInsaneInflatedLength) {
    VASK::DirInfo d;
    // marshal writes the excessive length without complaint; the limit is enforced on reading.
    d.patchSwitchLength = VASK::DirInfo::MAX_LIST_LENGTH + 1;
    OctetsStream os;
    d.marshal(os);
    VASK::DirInfo back;
    EXPECT_THROW(back.unmarshal(os), MarshalException);
}

TEST(ZlibWrapper, InflatesOrFallsBack) {
    const std::string text = "server list\nline two\n";
    std::vector<uint8_t> packed = Deflate(text);
    auto inflated = ZlibWrapper::uncompress(packed, static_cast<int32_t>(text.size()));
    ASSERT_TRUE(inflated.has_value());
    EXPECT_EQ(std::string(inflated->begin(), inflated->end()), text);

    // A list sent uncompressed with its own size as the stated length is used as it is.
    std::vector<uint8_t> plain(text.begin(), text.end());
    auto asIs = ZlibWrapper::uncompress(plain, static_cast<int32_t>(plain.size()));
    ASSERT_TRUE(asIs.has_value());
    EXPECT_EQ(*asIs, plain);

    // Corrupt and too short: no list. A wrong stated length is not padded into a list either.
    EXPECT_FALSE(ZlibWrapper::uncompress(Hex("78 9C 01"), 50).has_value());
    // The text is 21 bytes, so 61 is stated. It matches neither the inflated size nor the packed
    // size, which compressBound keeps to 34 at most, so the use-as-is fallback cannot apply
    // either.
    EXPECT_FALSE(ZlibWrapper::uncompress(packed, static_cast<int32_t>(text.size() + 40)).has_value());
    EXPECT_FALSE(ZlibWrapper::uncompress(packed, static_cast<int32_t>(VASK::DirInfo::MAX_LIST_LENGTH + 1)).has_value());
}
