/*
 * Tests the filters that Security::Create makes from a name or a number. Bytes go through a filter
 * in one order: SetParameter where there is a key, then Update for each segment, then Final for
 * the hashes. The random and ARCFour filters change the caller's buffer in place, while the hashes
 * collect what Update sees until Final writes a digest. Results are compared as lower-case hex
 * with published vectors, and also with a second implementation: the key stream class for ARCFour,
 * OpenSSL's HMAC for the keyed hash.
 */
#include <gtest/gtest.h>

#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "NetTestUtil.h"
#include "net/security/ARCFourKeyStream.h"
#include "net/security/ARCFourSecurity.h"
#include "net/security/HMAC_MD5Hash.h"
#include "net/security/MD5Hash.h"
#include "net/security/NullSecurity.h"
#include "net/security/Random.h"
#include "net/security/Security.h"
#include "system/Exception.h"

using nettest::Hex;
using nettest::OctetsOf;
using nettest::ToHex;
using VASK::Common::Octets;
using VASK::Common::Security::ARCFourKeyStream;
using VASK::Common::Security::ARCFourSecurity;
using VASK::Common::Security::HMAC_MD5Hash;
using VASK::Common::Security::MD5Hash;
using VASK::Common::Security::NullSecurity;
using VASK::Common::Security::Security;

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which a signed char above 0x7F would give.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// ToHex puts spaces between bytes and the vectors have none. std::remove moves the kept characters
// to the front and erase cuts off the rest, so "01 02" becomes "0102".
std::string Compact(const Octets& o) {
    std::string hex = Lower(ToHex(o));
    hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
    return hex;
}

// The length comes from the string, not from a terminator, so no trailing zero byte is hashed or
// enciphered and an empty string gives zero bytes.
Octets SecurityText(const std::string& s) {
    return Octets(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

// Runs one complete HMAC on a filter of its own, so no call sees the key or data of another. The
// key must be set before Update, because SetParameter already puts the inner pad into the inner
// hash. Update gets a copy, as filters may change the buffer they are given and data is const.
std::string Hmac(const Octets& key, const Octets& data) {
    Ref<Security> h = Security::Create("HMAC_MD5HASH");
    h->SetParameter(key);
    Octets copy = data;
    h->Update(copy);
    Octets digest;
    h->Final(digest);
    return Compact(digest);
}

}  // namespace

// The names are written in mixed case on purpose: lookup by name must ignore case. Each digit is
// both the number to create by and the value expected in the filter's type field.
TEST(SecurityRegistry, FiltersByNameAndDigit) {
    struct Case {
        const char* name;
        int32_t digit;
        // Null means that the concrete class is not checked; the row then only proves that name
        // and number lead to the same type.
        const System::Type* type;
    };
    const Case cases[] = {
        {"RANDOM", 0, &VASK::Common::Security::Random::StaticType()},
        {"nullsecurity", 1, &NullSecurity::StaticType()},
        {"ArcFourSecurity", 2, &ARCFourSecurity::StaticType()},
        {"md5hash", 3, &MD5Hash::StaticType()},
        {"hmac_md5hash", 4, &HMAC_MD5Hash::StaticType()},
        {"compressarcfoursecurity", 5, nullptr},
        {"decompressarcfoursecurity", 6, nullptr},
        {"decompresssecurity", 7, nullptr},
    };
    for (const auto& c : cases) {
        Ref<Security> byName = Security::Create(c.name);
        Ref<Security> byDigit = Security::Create(c.digit);
        EXPECT_EQ(byName->type, c.digit) << c.name;
        // Type objects are compared by address, so this holds only if both ways give the very same
        // class.
        EXPECT_EQ(&byName->GetType(), &byDigit->GetType()) << c.name;
        if (c.type != nullptr) {
            EXPECT_EQ(&byName->GetType(), c.type) << c.name;
        }
    }
    // Stateful filters are fresh copies; the stateless ones hand out their template.
    EXPECT_NE(Security::Create("ARCFOURSECURITY"), Security::Create("ARCFOURSECURITY"));
    EXPECT_EQ(Security::Create("NULLSECURITY"), Security::Create(1));
    // A stateless filter that no Ref holds is copied, never handed out itself.
    NullSecurity onStack;
    // A Ref to onStack itself would point to an object whose lifetime ends with this scope,
    // whatever the count says, so Clone has to make a new one here.
    Ref<Security> fromStack = onStack.Clone();
    EXPECT_NE(fromStack.Get(), &onStack);
    // Unknown names give a new null filter.
    for (const char* unknown : {"", "NOSUCHFILTER", "8", "-1"}) {
        Ref<Security> f = Security::Create(unknown);
        EXPECT_TRUE(f->Is<NullSecurity>()) << unknown;
        EXPECT_NE(f, Security::Create(1)) << unknown;
    }
}

// Update and Final return the buffer they were given, so their results can be compared directly.
// Final must not write a digest over it, as the hash filters do.
TEST(SecurityRegistry, NullFilterAndBaseFinalLeaveBuffersAlone) {
    Octets o = OctetsOf("01 02");
    Ref<Security> f = Security::Create(1);
    f->SetParameter(o);
    EXPECT_EQ(ToHex(f->Update(o)), "01 02");
    EXPECT_EQ(ToHex(f->Final(o)), "01 02");
}

TEST(RandomFilter, FillsTheBufferKeepingItsSize) {
    Ref<Security> random = Security::Create("RANDOM");
    Octets a(16), b(16);
    a.resize(16);
    b.resize(16);
    random->Update(a);
    random->Update(b);
    EXPECT_EQ(a.size(), 16);
    // Two buffers of 16 uniformly random bytes are equal once in 2^128 tries, so a match means
    // that the filter repeats itself.
    EXPECT_NE(ToHex(a), ToHex(b));
    EXPECT_NE(ToHex(a), ToHex(Octets(std::vector<uint8_t>(16, 0))));
}

// Zero bytes are enciphered because XOR with zero leaves the key stream itself, which is what the
// vectors list.
TEST(ARCFour, PublishedKeyStreams) {
    struct Case {
        const char* key;
        size_t offset;
        const char* stream;
    };
    // Key streams of RFC 6229 at selected offsets.
    const Case cases[] = {
        {"01 02 03 04 05", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"01 02 03 04 05", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"01 02 03 04 05", 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {"01 02 03 04 05", 4096, "ff25b58995996707e51fbdf08b34d875"},
        {"01 02 03 04 05 06 07 08", 0, "97ab8a1bf0afb96132f2f67258da15a8"},
        {"01 02 03 04 05 06 07 08", 16, "8263efdb45c4a18684ef87e6b19e5b09"},
        {"01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
    };
    for (const auto& c : cases) {
        Ref<Security> rc4 = Security::Create("ARCFOURSECURITY");
        rc4->SetParameter(OctetsOf(c.key));
        // The stream cannot be entered in the middle, so the bytes before the offset are produced
        // too. For offset 4096 the buffer has 4112 bytes and only the last 16 are compared.
        Octets zeros(std::vector<uint8_t>(c.offset + 16, 0));
        rc4->Update(zeros);
        EXPECT_EQ(Compact(Octets(zeros, static_cast<int32_t>(c.offset), 16)), c.stream) << c.key << " @" << c.offset;
    }
}

TEST(ARCFour, ClassicPlaintextsAndSplitUpdates) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    // Update works in place: the buffer that held the plaintext holds the ciphertext afterwards.
    for (const auto& c : cases) {
        Ref<Security> whole = Security::Create(2);
        whole->SetParameter(SecurityText(c.key));
        Octets one = SecurityText(c.plain);
        whole->Update(one);
        EXPECT_EQ(Compact(one), c.cipher) << c.key;
    }
    // 3 then 6 bytes equal 9 at once: the key stream carries over.
    Ref<Security> split = Security::Create(2);
    split->SetParameter(SecurityText("Key"));
    Octets first = SecurityText("Pla");
    Octets second = SecurityText("intext");
    split->Update(first);
    split->Update(second);
    EXPECT_EQ(Compact(first) + Compact(second), "bbf316e8d940af0ad3");
    // Segments of every length up to two words give the same stream as one call.
    std::vector<uint8_t> stream(600, 0);
    // The product is cut to a byte: 0, 31, 62 and so on, with 9 * 31 = 279 stored as 23. As 31 is
    // odd, all 256 values appear before the pattern repeats.
    for (size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<uint8_t>(i * 31);
    Ref<Security> reference = Security::Create(2);
    reference->SetParameter(SecurityText("segment key"));
    Octets whole(stream);
    // Only this buffer is enciphered. The vector stays plaintext, since the loop below cuts its
    // segments from it for each length.
    reference->Update(whole);
    for (int32_t segment = 1; segment <= 17; ++segment) {
        Ref<Security> rc4 = Security::Create(2);
        rc4->SetParameter(SecurityText("segment key"));
        std::vector<uint8_t> out;
        for (int32_t at = 0; at < static_cast<int32_t>(stream.size()); at += segment) {
            // The last segment may be short: with segments of 7, 85 full ones cover 595 bytes and
            // the last has 5. Without the minimum it would reach past the end of the vector.
            Octets part(stream, at, std::min<int32_t>(segment, static_cast<int32_t>(stream.size()) - at));
            rc4->Update(part);
            out.insert(out.end(), part.data(), part.data() + part.size());
        }
        EXPECT_EQ(out, whole.array()) << "segments of " << segment;
    }
    // A copy continues from the same point of the stream.
    Ref<Security> copy = split->Clone();
    // Both start from the same text, so equal results mean equal key stream. The original has used
    // 9 bytes by now, 3 and then 6, and the copy must go on at the tenth.
    Octets x = SecurityText("abc"), y = SecurityText("abc");
    split->Update(x);
    copy->Update(y);
    EXPECT_EQ(ToHex(x), ToHex(y));
    // Key setup takes key bytes modulo the key length, which has no meaning for length 0, so an
    // empty key must be refused in SetParameter already.
    EXPECT_THROW(Security::Create(2)->SetParameter(Octets()), System::IndexOutOfRangeException);
}

// Our own key stream is the reference: the filter (OpenSSL's RC4 where present) must give the very same bytes
// for keys of every length, over buffers cut at odd places, and from a copy taken halfway.
TEST(ARCFour, TheFilterMatchesOurOwnKeyStream) {
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing key and
    // round come back on the next run.
    std::mt19937 rng(7);
    // The lengths go from a single byte to 256, the size of the cipher's state, where key setup
    // uses each key byte exactly once.
    for (size_t keyLength : {1u, 5u, 16u, 31u, 256u}) {
        std::vector<uint8_t> key(keyLength);
        for (auto& b : key) b = static_cast<uint8_t>(rng());
        ARCFourKeyStream own;
        own.SetKey(key);
        ARCFourSecurity filter;
        filter.SetParameter(Octets(key));
        Ref<ARCFourSecurity> copy;
        std::vector<std::vector<uint8_t>> inputsAfterCopy, outputsAfterCopy;
        for (int round = 0; round < 40; ++round) {
            // Lengths run from 0 to 69, so an empty buffer is allowed and must not move the
            // stream.
            std::vector<uint8_t> data(rng() % 70);
            for (auto& b : data) b = static_cast<uint8_t>(rng());
            // The input has to be saved before Apply overwrites it; the output is saved after. The
            // two lists therefore match index by index.
            if (copy) inputsAfterCopy.push_back(data);
            std::vector<uint8_t> expected = data;
            own.Apply(expected.data(), expected.size());
            filter.Apply(data.data(), data.size());
            ASSERT_EQ(data, expected) << "key of " << keyLength << " bytes, round " << round;
            if (copy) outputsAfterCopy.push_back(data);
            // Taken at the end of round 20, after that round's bytes. Rounds 21 to 39 are
            // recorded, which gives 19 buffers for the copy to repeat.
            if (round == 20) copy = System::RefAs<ARCFourSecurity>(filter.Clone());
        }
        // The copy taken after round 20 goes on from there, apart from the original.
        for (size_t i = 0; i < inputsAfterCopy.size(); ++i) {
            // The original has finished its 40 rounds by now. If the two shared any state, the
            // copy would start at the wrong point and these bytes would differ.
            copy->Apply(inputsAfterCopy[i].data(), inputsAfterCopy[i].size());
            EXPECT_EQ(inputsAfterCopy[i], outputsAfterCopy[i]) << "key of " << keyLength << " bytes, copy " << i;
        }
    }
    // The published vector through our own key stream alone.
    ARCFourKeyStream own;
    const uint8_t key[] = {1, 2, 3, 4, 5};
    own.SetKey(key);
    std::vector<uint8_t> zeros(16, 0);
    own.Apply(zeros.data(), zeros.size());
    EXPECT_EQ(Compact(Octets(zeros)), "b2396305f03dc027ccc3524a0a1118a8");
}

// Each text is hashed twice, by the static Digest in one call and by the filter in pieces, and
// both must give the published value.
TEST(MD5, Rfc1321Suite) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compact(MD5Hash::Digest(SecurityText(c.text))), c.digest) << c.text;
        // Through the filter, fed in two segments.
        Ref<Security> md5 = Security::Create("MD5HASH");
        std::string text = c.text;
        // The halves may differ in length or be empty: "abc" splits into "a" and "bc", and "" into
        // two empty buffers. The 80-character text gives 40 and 40, so the 64-byte MD5 block is
        // filled only across the two calls.
        Octets a = SecurityText(text.substr(0, text.size() / 2)), b = SecurityText(text.substr(text.size() / 2));
        md5->Update(a);
        md5->Update(b);
        Octets digest;
        EXPECT_EQ(Compact(md5->Final(digest)), c.digest) << c.text;
    }
}

// Both results are the digest of no bytes at all. The second call passes a buffer that already
// holds the first digest, and those 16 bytes must not count as input.
TEST(MD5, FinalEmptiesTheCollectedBytes) {
    Ref<Security> md5 = Security::Create(3);
    Octets digest;
    EXPECT_EQ(Compact(md5->Final(digest)), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Compact(md5->Final(digest)), "d41d8cd98f00b204e9800998ecf8427e");
}

// Besides short keys the rows have 80-byte ones, longer than the 64-byte MD5 block, which HMAC
// hashes down before padding.
TEST(HMAC_MD5, Rfc2202Suite) {
    struct Case {
        Octets key;
        Octets data;
        const char* mac;
    };
    const Case cases[] = {
        {Octets(std::vector<uint8_t>(16, 0x0b)), SecurityText("Hi There"), "9294727a3638bb1c13f48ef8158bfc9d"},
        {SecurityText("Jefe"), SecurityText("what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738"},
        {Octets(std::vector<uint8_t>(16, 0xaa)), Octets(std::vector<uint8_t>(50, 0xdd)),
         "56be34521d144c88dbb8c733f0e8b3f6"},
        {OctetsOf("01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16 17 18 19"),
         Octets(std::vector<uint8_t>(50, 0xcd)), "697eaf0aca3a3aea3a75164746ffaa79"},
        {Octets(std::vector<uint8_t>(80, 0xaa)), SecurityText("Test Using Larger Than Block-Size Key - Hash Key First"),
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {Octets(std::vector<uint8_t>(80, 0xaa)),
         SecurityText("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
         "6f630fad67cda0ee1fb1f562db3aa53e"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hmac(c.key, c.data), c.mac) << Compact(c.key);
}

// The lengths sit on both sides of the 64-byte block, where the treatment of the key changes, and
// OpenSSL's result is the reference.
TEST(HMAC_MD5, KeysAtTheBlockBoundary) {
    const Octets data = SecurityText("payload");
    for (int32_t length : {0, 63, 64, 65, 100}) {
        std::vector<uint8_t> key(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i) key[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + 1);
        unsigned char expected[16];
        unsigned int size = 0;
        HMAC(EVP_md5(), key.data(), length, data.data(), static_cast<size_t>(data.size()), expected, &size);
        EXPECT_EQ(Hmac(Octets(key), data), Compact(Octets(std::vector<uint8_t>(expected, expected + 16)))) << length;
        // A 65-byte (or longer) key is replaced by its digest; a 64-byte key is not.
        bool replaced = Hmac(Octets(key), data) == Hmac(MD5Hash::Digest(Octets(key)), data);
        // HMAC with a key and HMAC with that key's digest agree only when the filter hashes the
        // key itself. So the comparison must be true for 65 and 100 and false for 0, 63 and 64.
        EXPECT_EQ(replaced, length > 64) << length;
    }
}

// Looks at the state right after SetParameter, before any data. An empty key is padded to 64 zero
// bytes, and zero XOR 0x5C or 0x36 leaves the pad byte; the inner pad must already wait in the
// inner hash.
TEST(HMAC_MD5, EmptyKeyPadsWithTheBarePads) {
    Ref<Security> h = Security::Create(4);
    h->SetParameter(Octets());
    auto* hmac = System::As<HMAC_MD5Hash>(h.Get());
    ASSERT_NE(hmac, nullptr);
    EXPECT_EQ(ToHex(hmac->k_opad), ToHex(std::vector<uint8_t>(64, 0x5C)));
    EXPECT_EQ(ToHex(hmac->md5hash.context), ToHex(std::vector<uint8_t>(64, 0x36)));
}
