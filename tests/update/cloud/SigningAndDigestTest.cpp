// The cloud request pieces that must match the service: the running SHA-1 and its chaining state,
// the signature byte for byte (checked again by the test server's own HMAC), Unix time, file digests,
// remote paths and the URL escaping table.
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <random>
#include <set>

#include "DigestText.h"
#include "support/TempDir.h"
#include "engine/core/Clock.h"
#include "support/LoopbackHttpServer.h"
#include "update/cloud/Extension.h"
#include "update/cloud/HttpUtils.h"
#include "update/cloud/JubSha1Pure.h"
#include "update/cloud/SHA1.h"
#include "update/cloud/Sign.h"

namespace {

using Harnfeld::JubApi::Common::Extension;
using Harnfeld::JubApi::Common::JubSha1Pure;
using Harnfeld::JubApi::Common::Sign;
using Harnfeld::JubApi::Util::HttpUtils;

// Byte i holds i modulo 256, so index 256 is 0 again. The content is fixed, which is what lets the
// chaining states below be written as literals.
std::string Counting(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i & 0xFF);
    return bytes;
}

class RunningSha1 : public ::testing::TestWithParam<bool> {
protected:
    // The switch is static, so it holds for the whole process and not for one hash object;
    // TearDown sets it back to false, or later tests would run on the forced path too.
    void SetUp() override { JubSha1Pure::ForcePortable(GetParam()); }
    void TearDown() override { JubSha1Pure::ForcePortable(false); }
};

// SHA-1 pads with one byte and an eight-byte length up to a multiple of 64. 55 bytes just fit one
// block (55 + 1 + 8 = 64) and 56 need a second; 119 and 120 are the same pair one block later.
TEST_P(RunningSha1, MatchesOpenSslForEveryPaddingCaseAndChunking) {
    std::mt19937 random(1);
    for (std::size_t size : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 1000, 100003}) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        JubSha1Pure whole;
        // HashCore takes the start of the buffer, an offset into it and a count; the base pointer
        // stays the same when the data goes in by pieces.
        whole.HashCore(reinterpret_cast<const uint8_t*>(bytes.data()), 0, static_cast<int64_t>(size));
        EXPECT_EQ(whole.FinalHex(), DigestText::Sha1(bytes)) << size;

        JubSha1Pure pieces;
        std::size_t at = 0;
        while (at < size) {
            // Pieces are 0 to 149 bytes long, so they cross block borders at odd places and some
            // may be empty. An empty one only repeats the loop. For size 0 the loop is skipped and
            // FinalHex runs with no HashCore before it.
            const std::size_t n = std::min<std::size_t>(size - at, random() % 150);
            pieces.HashCore(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int64_t>(at),
                            static_cast<int64_t>(n));
            at += n;
        }
        EXPECT_EQ(pieces.FinalHex(), DigestText::Sha1(bytes)) << size << " in pieces";
    }
}

TEST_P(RunningSha1, ChainingStateCoversOnlyWholeBlocks) {
    const std::string bytes = Counting(1024);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    JubSha1Pure hash;
    // A new hash shows SHA-1's five standard start words, each with its lowest byte first:
    // 0x67452301 reads 01234567.
    EXPECT_EQ(hash.GetDigest(), "0123456789abcdeffedcba9876543210f0e1d2c3");
    hash.HashCore(data, 0, 63);
    EXPECT_EQ(hash.GetDigest(), "0123456789abcdeffedcba9876543210f0e1d2c3") << "pending bytes are left out";
    // The 64th byte completes the first block, and only now does the state move.
    hash.HashCore(data, 63, 1);
    EXPECT_EQ(hash.GetDigest(), "7b75acb9257929bc7472222e942f8706a156eacb");
    hash.HashCore(data, 64, 100);  // one more whole block and 36 pending bytes
    EXPECT_EQ(hash.GetDigest(), "beac2be0e7f8f112dc4d8602746b63e8e00d46aa");
    // The 36 pending bytes and these 860 make 896, exactly 14 blocks. The right final digest also
    // shows that the GetDigest calls in between did not disturb the running hash.
    hash.HashCore(data, 164, 1024 - 164);
    EXPECT_EQ(hash.FinalHex(), DigestText::Sha1(bytes));
}

INSTANTIATE_TEST_SUITE_P(Paths, RunningSha1, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portable" : "Native"; });

TEST(SignTest, SignatureIsBase64OfHmacAndTextByteForByte) {
    // Both times and the nonce are arguments here, so neither the clock nor the random source
    // plays a part and the whole string can be compared.
    EXPECT_EQ(Sign::SignatureAt(1250000, "AKIDtest", "secretKeyX", 1700000180, 1700000000, 12345, "", "bucket"),
              "2nkmfRvhU4YeLLb9TCnADj7p9NJhPTEyNTAwMDAmaz1BS0lEdGVzdCZlPTE3MDAwMDAxODAmdD0xNzAwMDAwMDAwJnI9MTIzNDUmZj0m"
              "Yj1idWNrZXQ=");
    // An empty id or an empty key gives the text "-1" in place of a signature, not an exception.
    EXPECT_EQ(Sign::Signature(1, "", "key", 5, "b"), "-1");
    EXPECT_EQ(Sign::Signature(1, "id", "", 5, "b"), "-1");
}

TEST(SignTest, OneUseSignatureNamesTheFileAndUsesTheUtcClock) {
    VornicEngine::ManualClock clock;
    // The 999 milliseconds must be dropped and not rounded up: the signed text below has
    // t=1700000000.
    clock.SetUtcNowMilliseconds(1700000000999);
    VornicEngine::ClockService::Scope scope(clock);
    const std::string signature = Sign::SignatureOnce(1250000, "AKIDtest", "secretKeyX", "a b/c.png", "bkt");
    std::string text;
    // The check also hands back the signed text, which the rest of the test takes apart. The nonce
    // differs from run to run, so the text is compared before and after it.
    ASSERT_TRUE(TestSupport::LoopbackHttpServer::CheckSignature(signature, "secretKeyX", &text));
    EXPECT_FALSE(TestSupport::LoopbackHttpServer::CheckSignature(signature, "otherKey"));
    const std::string prefix = "a=1250000&k=AKIDtest&e=0&t=1700000000&r=";
    ASSERT_EQ(text.rfind(prefix, 0), 0U) << text;
    const std::size_t f = text.find("&f=");
    const long nonce = std::stol(text.substr(prefix.size(), f - prefix.size()));
    EXPECT_GE(nonce, 0);
    EXPECT_LE(nonce, 2147483646);
    // The file is named as /appid/bucket/path, with the space escaped as %20 and the slashes kept.
    EXPECT_EQ(text.substr(f), "&f=/1250000/bkt/a%20b/c.png&b=bkt");
}

TEST(SignTest, NoncesComeFromTheSystemSource) {
    std::set<int32_t> seen;
    for (int i = 0; i < 32; ++i) {
        const int32_t nonce = Sign::Nonce();
        EXPECT_GE(nonce, 0);
        EXPECT_LE(nonce, 2147483646);
        seen.insert(nonce);
    }
    // Of 32 draws, 31 or 32 must differ, so a single chance repeat is tolerated.
    EXPECT_GT(seen.size(), 30U);
}

TEST(ExtensionTest, UnixTimeOfUniversalAndLocalDates) {
    const System::DateTime epoch(System::DateTime::UnixEpochTicks, System::DateTimeKind::Utc);
    EXPECT_EQ(Extension::ToUnixTime(epoch), 0);
    // A tick is 100 ns, so 10000 make a millisecond: 15000 ticks are 1.5 ms and give 2, 14999 are
    // 1.4999 ms and give 1.
    EXPECT_EQ(Extension::ToUnixTime(epoch.AddTicks(15000)), 2) << "1.5 ms rounds away from zero";
    EXPECT_EQ(Extension::ToUnixTime(epoch.AddTicks(14999)), 1);
    // 1970-01-01 02:00 local in three zones (the bias is universal minus local time in minutes).
    const std::pair<int32_t, int64_t> zones[] = {
        {-480, -21600000},  // UTC+8: 18:00 UTC the day before
        {300, 25200000},    // UTC-5: 07:00 UTC
        {-840, -43200000},  // UTC+14: 12:00 UTC the day before
    };
    const System::DateTime local(System::DateTime::UnixEpochTicks + 2 * System::DateTime::TicksPerHour,
                                 System::DateTimeKind::Local);
    for (const auto& [bias, unixMs] : zones) {
        VornicEngine::ManualClock clock;
        clock.SetTimeZoneBiasMinutes(bias);
        VornicEngine::ClockService::Scope scope(clock);
        // Universal time is local time plus the bias: 120 - 480 = -360 minutes, or -21600000 ms,
        // and 120 + 300 = 420 minutes, or 25200000 ms.
        EXPECT_EQ(Extension::ToUnixTime(local), unixMs) << bias;
    }
}

TEST(FileSha1Test, DigestsAFileAndGivesEmptyOnFailure) {
    TempDir dir;
    const std::string bytes = Counting(200000);
    const auto file = dir.Write("f.bin", bytes);
    // The path is passed inside double quotes and must still lead to the file.
    EXPECT_EQ(Harnfeld::JubApi::Common::SHA1::GetFileSHA1("\"" + file.string() + "\""), DigestText::Sha1(bytes));
    EXPECT_EQ(Harnfeld::JubApi::Common::SHA1::GetFileSHA1((dir.Path() / "missing").string()), "");
}

TEST(HttpUtilsTest, RemotePathTables) {
    const std::pair<const char*, const char*> standard[] = {
        {"", ""}, {"/", "/"}, {"a/b", "/a/b/"}, {"/a//b/", ""}, {"/a/b?c/", ""}, {"/a/b*/", ""}, {"a", "/a/"},
    };
    // An accepted path gets a slash at both ends. A doubled slash, a question mark or an asterisk
    // makes the result empty, as does an empty input.
    for (const auto& [in, out] : standard) EXPECT_EQ(HttpUtils::StandardizationRemotePath(in), out) << in;
    const std::pair<const char*, const char*> encoded[] = {
        {"/", "/"},    {"a b/c+d", "/a%20b/c%2bd"}, {"/dir/", "/dir/"}, {"", "/"}, {"//x//y", "/x/y"}, {"//", "//"},
        {"///", "//"},
    };
    // Runs of slashes shrink to one and a leading slash is added, but a path of slashes alone
    // keeps two of them. Escapes use lower-case hex.
    for (const auto& [in, out] : encoded) EXPECT_EQ(HttpUtils::EncodeRemotePath(in), out) << in;
}

TEST(HttpUtilsTest, EscapingTable) {
    const std::string special = "&;:<>=?/\\!#%+$,{}|^[]@\"'`";
    ASSERT_EQ(special.size(), 25U);
    for (char c : special) {
        char expected[4];
        std::snprintf(expected, sizeof expected, "%%%02x", static_cast<unsigned char>(c));
        EXPECT_EQ(HttpUtils::EscapeURL(std::string(1, c)), expected) << c;
    }
    // Strings with a zero byte need their length given, or "a\0b" would end after the a. A space
    // becomes a plus here, unlike the %20 of EncodeRemotePath, and a two-byte UTF-8 character is
    // escaped byte by byte.
    const std::pair<std::string, std::string> cases[] = {
        {" ", "+"},
        {"azAZ09-_.*()~", "azAZ09-_.*()~"},
        {std::string("\x1f\x7f", 2), "%1f%7f"},
        {"\xc3\xa9", "%c3%a9"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HttpUtils::EscapeURL(in), out);
}

}  // namespace
