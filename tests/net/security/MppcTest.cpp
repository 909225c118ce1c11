/*
 * Tests the MPPC compressor and decompressor, first against exact bytes, then against each other,
 * and last as Security filters combined with RC4. Both sides work in place: Update and Final
 * replace the contents of the Octets they are given with their output. Both also keep a history of
 * 8192 bytes between calls, so one Compress and one Decompress form a pair that must see the same
 * stream in the same order. Final ends its output with an end marker, while Update may hold input
 * back. GameLikeBytes supplies seeded data, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "NetTestUtil.h"
#include "net/security/Compress.h"
#include "net/security/CompressARCFourSecurity.h"
#include "net/security/Decompress.h"
#include "net/security/DecompressARCFourSecurity.h"
#include "net/security/Security.h"
#include "system/Exception.h"

using nettest::Hex;
using nettest::OctetsOf;
using nettest::ToHex;
using VASK::Common::Octets;
using VASK::Common::Security::Compress;
using VASK::Common::Security::Decompress;
using VASK::Common::Security::Security;

namespace {

Octets Text(const std::string& s) {
    return Octets(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

std::string CompressHex(const Octets& input) {
    Compress c;
    // Final overwrites its argument, so it gets a copy and the caller can still print the input.
    Octets o = input;
    return ToHex(c.Final(o));
}

// A mix that compresses: repeated records with varying fields, some noise, runs.
std::vector<uint8_t> GameLikeBytes(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> out;
    while (out.size() < size) {
        switch (rng() % 4) {
            case 0: {
                const char* text = "OnObjectMove id=1000234 pos=(12.5,0,88.25) ";
                out.insert(out.end(), text, text + std::char_traits<char>::length(text));
                break;
            }
            case 1:
                for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(rng()));
                break;
            case 2:
                out.insert(out.end(), 1 + rng() % 300, static_cast<uint8_t>(rng()));
                break;
            default:
                for (int i = 0; i < 24; ++i) out.push_back(static_cast<uint8_t>(i * 3));
        }
    }
    // The last record usually overshoots, so the surplus is cut to give exactly `size` bytes.
    out.resize(size);
    return out;
}

}  // namespace

// Bytes below 80 are written as they are in 8 bits; higher ones as 10 and their low 7 bits, so C1
// becomes 10 1000001. The end marker is 1111 000000, padded with zeros to a full byte. In "abcabc"
// the second half is a copy: 1111 000011 for offset 3, then 0 for length 3. With the marker behind
// it, that gives F0 DE 00.
TEST(MppcCompress, PublishedShapes) {
    struct Case {
        Octets input;
        const char* output;
    };
    const Case cases[] = {
        {OctetsOf("41"), "41 F0 00"},
        {OctetsOf("C1"), "A0 F8 00"},
        {Text("abcabc"), "61 62 63 F0 DE 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompressHex(c.input), c.output) << ToHex(c.input);
}

// 8192 bytes fill the history exactly. The output then closes with a marker that starts on a byte
// boundary, and both counters are back at 0, ready for the next buffer.
TEST(MppcCompress, FullHistoryEndsWithTheEmptyBlock) {
    std::vector<uint8_t> bytes = GameLikeBytes(8192, 1);
    Compress c;
    Octets o(bytes);
    c.Final(o);
    ASSERT_GE(o.size(), 2);
    EXPECT_EQ(ToHex(o.array(o.size() - 2, 2)), "F0 00");
    EXPECT_EQ(c.histptr, 0u);
    EXPECT_EQ(c.legacy_in, 0u);
}

TEST(MppcCompress, NothingInNothingOut) {
    Compress c;
    Octets empty;
    EXPECT_EQ(c.Final(empty).size(), 0);
    // Update keeps a short buffer waiting in the history; Final then flushes it.
    Octets some = Text("abc");
    EXPECT_EQ(c.Update(some).size(), 0);
    EXPECT_EQ(c.legacy_in, 3u);
    Octets none;
    // Final has no new input here but still writes the three waiting bytes and the marker. Only
    // when nothing is waiting does empty input give empty output.
    EXPECT_EQ(ToHex(c.Final(none)), "61 62 63 F0 00");
}

TEST(MppcCompress, LongMatchesAndFarOffsetsDecodeBack) {
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> far = GameLikeBytes(400, 2);
    std::vector<uint8_t> farRepeat = far;
    farRepeat.insert(farRepeat.end(), far.begin(), far.end());  // offset 400: the 13-bit offset form
    std::vector<uint8_t> mid(100, 0);
    // The 100 values all differ, so no copy is possible before the second half, and there the only
    // source is 100 bytes back.
    for (size_t i = 0; i < mid.size(); ++i) mid[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> midRepeat = mid;
    midRepeat.insert(midRepeat.end(), mid.begin(), mid.end());  // offset 100: the 8-bit offset form
    const Case cases[] = {
        {"run of 5000", std::vector<uint8_t>(5000, 0x7A)},
        {"offset 400", farRepeat},
        {"offset 100", midRepeat},
        {"high bytes", std::vector<uint8_t>(9, 0xFF)},
    };
    for (const auto& c : cases) {
        Compress comp;
        Decompress dec;
        Octets o(c.bytes);
        comp.Final(o);
        // Shows that copies were really used. Nine FF literals would take 81 bits, more than the
        // 72 that went in.
        EXPECT_LT(o.size(), static_cast<int32_t>(c.bytes.size())) << c.name;
        dec.Update(o);
        EXPECT_EQ(o.array(), c.bytes) << c.name;
    }
}

// The first call returns 41 but still holds its input, with the end marker not yet passed. The
// second call has to get over that marker before it can return 42.
TEST(MppcDecompress, KeepsTheEndOfBlockForTheNextCall) {
    Decompress d;
    Octets first = OctetsOf("41 F0 00");
    EXPECT_EQ(ToHex(d.Update(first)), "41");
    EXPECT_EQ(d.legacy_in.size(), 3);
    EXPECT_EQ(d.l, 8u);
    Octets second = OctetsOf("42 F0 00");
    EXPECT_EQ(ToHex(d.Update(second)), "42");
}

TEST(MppcDecompress, ByteByByteEqualsWhole) {
    // 30000 bytes fill the history three times over, so the single-byte feed also crosses restarts
    // and splits codes in the middle.
    std::vector<uint8_t> plain = GameLikeBytes(30000, 3);
    Compress c;
    Octets packed(plain);
    c.Final(packed);
    Decompress whole;
    Octets all = packed;
    whole.Update(all);
    EXPECT_EQ(all.array(), plain);
    Decompress single;
    std::vector<uint8_t> out;
    for (int32_t i = 0; i < packed.size(); ++i) {
        Octets one(std::vector<uint8_t>{packed.data()[i]});
        single.Update(one);
        out.insert(out.end(), one.data(), one.data() + one.size());
    }
    EXPECT_EQ(out, plain);
}

TEST(MppcRoundTrip, BufferSequencesAcrossHistoryRestarts) {
    struct Case {
        uint32_t seed;
        size_t maxBuffer;
        size_t total;
    };
    for (Case c : {Case{4, 1, 300}, Case{5, 100, 40000}, Case{6, 9000, 60000}, Case{7, 20000, 100000}}) {
        std::mt19937 rng(c.seed);
        // The pair lives through all segments of a case, so copies may reach back into earlier
        // segments.
        Compress comp;
        Decompress dec;
        std::vector<uint8_t> sent, received;
        size_t restarts = 0;
        while (sent.size() < c.total) {
            std::vector<uint8_t> segment = GameLikeBytes(1 + rng() % c.maxBuffer, rng());
            sent.insert(sent.end(), segment.begin(), segment.end());
            uint32_t before = comp.histptr;
            Octets o(segment);
            comp.Final(o);
            // A smaller histptr shows a restart, but a long segment can wrap and still end higher:
            // from 100, 9000 bytes lead to 908. Segments of 8192 or more therefore count by their
            // size.
            if (comp.histptr < before || segment.size() >= 8192) ++restarts;
            // The wire splits the compressed bytes anywhere.
            int32_t at = 0;
            while (at < o.size()) {
                int32_t n = std::min<int32_t>(o.size() - at, 1 + static_cast<int32_t>(rng() % 700));
                Octets chunk(o, at, n);
                dec.Update(chunk);
                received.insert(received.end(), chunk.data(), chunk.data() + chunk.size());
                at += n;
            }
            // All data of a flush is out once its last byte has arrived.
            EXPECT_EQ(received.size(), sent.size()) << "seed " << c.seed;
        }
        EXPECT_EQ(received, sent) << "seed " << c.seed;
        // The 300-byte case never fills the history, so no restart can be expected of it.
        if (c.total >= 40000) {
            EXPECT_GT(restarts, 0u) << "seed " << c.seed;
        }
    }
}

TEST(MppcDecompress, DecodingErrors) {
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
        bool indexError;  // otherwise a format error
    };
    // 1111 000001 then length 3 (0): a copy from offset 1 with nothing in the history.
    // 1111 000001 then twelve ones: an invalid length code.
    const Case cases[] = {
        {"copy before the history start", Hex("F0 40 00 00"), true},
        {"invalid length code", Hex("F0 7F FF 80 00 00"), false},
    };
    for (const auto& c : cases) {
        Decompress d;
        Octets o(c.input);
        // A copy reaching before the history start is an index error; a code with no meaning is a
        // format error.
        if (c.indexError) {
            EXPECT_THROW(d.Update(o), System::IndexOutOfRangeException) << c.name;
        } else {
            EXPECT_THROW(d.Update(o), System::FormatException) << c.name;
        }
    }
}

TEST(MppcDecompress, WritingPastTheHistoryEndIsAnError) {
    struct Case {
        const char* name;
        uint32_t histptr;
        const char* input;
    };
    const Case cases[] = {
        {"literal into a full history", 8192, "41 00 00"},
        {"copy of 3 running past the end", 8190, "F0 40 00 00"},  // 1111 000001, length 0 -> 3
    };
    for (const auto& c : cases) {
        Decompress d;
        // Set by hand, because Compress restarts at the end of the history and so does not produce
        // such a stream. Valid positions end at 8191: the literal would land on 8192, and a copy
        // of 3 from 8190 would put its third byte there.
        d.histptr = c.histptr;
        Octets o = OctetsOf(c.input);
        EXPECT_THROW(d.Update(o), System::IndexOutOfRangeException) << c.name;
    }
}

TEST(MppcFilters, CompressAndDecompressWithRc4) {
    Ref<Security> out = Security::Create("COMPRESSARCFOURSECURITY");
    Ref<Security> in = Security::Create("DECOMPRESSARCFOURSECURITY");
    out->SetParameter(Text("session key"));
    in->SetParameter(Text("session key"));
    for (uint32_t seed : {10u, 11u, 12u}) {
        // The sizes are 10500, 11500 and 12500, each more than one history. Cipher and history
        // state run on from buffer to buffer, so both filters must process them in the same order.
        std::vector<uint8_t> plain = GameLikeBytes(500 + seed * 1000, seed);
        Octets o(plain);
        out->Update(o);
        in->Update(o);
        EXPECT_EQ(o.array(), plain) << seed;
    }
    // The plain decompression filter ignores its key.
    Ref<Security> plainIn = Security::Create("DECOMPRESSSECURITY");
    plainIn->SetParameter(Octets());
    // Two blocks in one buffer: decoding has to continue past the first marker.
    Octets packed = OctetsOf("41 F0 00 42 F0 00");
    EXPECT_EQ(ToHex(plainIn->Update(packed)), "41 42");
    // A copy carries the whole state on.
    Ref<Security> copy = plainIn->Clone();
    Octets a = OctetsOf("43 F0 00"), b = OctetsOf("43 F0 00");
    // The original goes first: if the two shared their state, this call would change it before the
    // copy's turn.
    plainIn->Update(a);
    copy->Update(b);
    EXPECT_EQ(ToHex(a), ToHex(b));
}
