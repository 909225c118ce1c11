// Speed of the receive and send paths of the network library, each figure beside its anchor:
// MPPC against zlib level 1 on the same stream of game-data messages flushed per message, RC4 against
// OpenSSL's RC4, marshalling against memcpy. The ratios are printed after the table.

#define OPENSSL_SUPPRESS_DEPRECATED
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rc4.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/RatioReporter.h"
#include "net/CommonData.h"
#include "net/Stream.h"
#include "net/commands/player_move.h"
#include "net/messages/Challenge.h"
#include "net/messages/GameDataSend.h"
#include "net/messages/KeepAlive.h"
#include "net/security/ARCFourSecurity.h"
#include "net/security/Compress.h"
#include "net/security/Decompress.h"

using VASK::Common::Octets;
using VASK::Common::OctetsStream;

namespace {

// A stream of game-data frames as the server sends them: moves of many objects, chat and object lists.
std::vector<std::vector<uint8_t>> GameMessages(size_t totalBytes) {
    // The fixed seed gives each run of the same build the same messages, so compression figures
    // from separate runs can be compared.
    std::mt19937 rng(42);
    std::vector<std::vector<uint8_t>> messages;
    size_t total = 0;
    const char* names[] = {"Aldren", "Bryn", "Cael", "Dorin", "Elowen", "Fenna"};
    // The size is checked before each message, so the last one may overshoot: the result holds at
    // least totalBytes of encoded frames, and none at all for 0.
    while (total < totalBytes) {
        VASK::GameDataSend message;
        std::vector<uint8_t> data;
        switch (rng() % 3) {
            case 0: {  // object moves
                // One payload carries 1 to 8 encoded moves end to end.
                for (int i = 0, n = 1 + rng() % 8; i < n; ++i) {
                    VASK::player_move move;
                    // The raw values 0 to 1999 divided by 4 give coordinates from 0 to 499.75 in
                    // quarter steps, which a float holds exactly.
                    move.pos = {static_cast<float>(rng() % 2000) / 4, 12.5f, static_cast<float>(rng() % 2000) / 4};
                    move.timestamp = static_cast<int32_t>(rng() % 100000);
                    move.flags = static_cast<uint16_t>(rng() % 2 ? 0x0880 : 0x0080);
                    move.move_dir = static_cast<uint16_t>(rng() % 256);
                    move.use_time = 200;
                    move.speed = 256;
                    move.move_stamp = static_cast<uint8_t>(rng());
                    auto bytes = move.Encode();
                    data.insert(data.end(), bytes.begin(), bytes.end());
                }
                break;
            }
            case 1: {  // chat line
                std::string line = std::string(names[rng() % 6]) + ": meet at the north gate after the raid, bring " +
                                   std::to_string(rng() % 50) + " potions";
                data.assign(line.begin(), line.end());
                break;
            }
            default: {  // object list: ids, kinds, hit points
                // 4 to 43 entries of 7 bytes each (four of id, one of kind, then 100 and 0), so a
                // list payload is 28 to 301 bytes long.
                for (int i = 0, n = 4 + rng() % 40; i < n; ++i) {
                    uint32_t id = 0x01000000u + rng() % 5000;
                    // The id goes out low byte first: 0x01000203 becomes 03 02 00 01. Ids in one
                    // list share their top bytes, which gives the compressors repeats to find.
                    for (int b = 0; b < 4; ++b) data.push_back(static_cast<uint8_t>(id >> (8 * b)));
                    data.push_back(static_cast<uint8_t>(rng() % 4));
                    data.push_back(100);
                    data.push_back(0);
                }
            }
        }
        message.data = Octets(data);
        OctetsStream frame;
        message.Encode(frame);
        messages.push_back(frame.array());
        total += frame.size();
    }
    return messages;
}

// Built on the first call and shared from then on, so both compressors work on the same frames.
// The target is 1,048,576 bytes.
const std::vector<std::vector<uint8_t>>& Messages() {
    static const auto s_messages = GameMessages(1 << 20);
    return s_messages;
}

// Counts the frames before compression. The compression and the decompression benchmarks both
// report this number, so their rates do not depend on how small either algorithm packs the stream.
size_t PayloadBytes() {
    size_t n = 0;
    for (const auto& m : Messages()) n += m.size();
    return n;
}

// One compressor runs through all the messages, so a piece may refer back to earlier ones. The
// pieces have to be decompressed in this order, starting with a fresh decompressor.
std::vector<std::vector<uint8_t>> MppcCompressed() {
    VASK::Common::Security::Compress c;
    std::vector<std::vector<uint8_t>> out;
    for (const auto& m : Messages()) {
        Octets o(m);
        c.Final(o);
        out.push_back(o.array());
    }
    return out;
}

std::vector<std::vector<uint8_t>> ZlibCompressed() {
    // Zeroing the struct leaves the allocator fields null, which makes zlib use its own default
    // allocator.
    z_stream z{};
    deflateInit(&z, 1);
    std::vector<std::vector<uint8_t>> out;
    std::vector<uint8_t> buffer(1 << 17);
    for (const auto& m : Messages()) {
        // zlib declares next_in without const by default, but deflate only reads the input, so the
        // shared messages stay unchanged.
        z.next_in = const_cast<Bytef*>(m.data());
        z.avail_in = static_cast<uInt>(m.size());
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        // A sync flush pushes out everything pending and ends on a byte boundary, so the receiver
        // can decode this message at once, while the history is kept for the next one. deflate is
        // called once per message, so the buffer must hold the whole output.
        deflate(&z, Z_SYNC_FLUSH);
        // The space used is the buffer size less what is left: 131,072 - 131,000 would be a
        // 72-byte piece.
        out.emplace_back(buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    }
    deflateEnd(&z);
    return out;
}

void BM_MppcCompress(benchmark::State& state) {
    for (auto _ : state) {
        // A new compressor for each pass makes every iteration start without history and do the
        // same work; its construction is part of the measured time.
        VASK::Common::Security::Compress c;
        for (const auto& m : Messages()) {
            Octets o(m);
            c.Final(o);
            benchmark::DoNotOptimize(o.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadBytes()));
}

void BM_ZlibDeflateLevel1(benchmark::State& state) {
    std::vector<uint8_t> buffer(1 << 17);
    for (auto _ : state) {
        z_stream z{};
        // Setup and teardown of the zlib state are inside the timed loop, to match the compressor
        // that the MPPC side constructs for each pass.
        deflateInit(&z, 1);
        for (const auto& m : Messages()) {
            Octets o(m);  // the same buffer handling as the MPPC side
            z.next_in = o.data();
            z.avail_in = static_cast<uInt>(o.size());
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, Z_SYNC_FLUSH);
            // The output is copied back into the message's own buffer, because the MPPC side also
            // leaves its result there.
            o.replace(std::span<const uint8_t>(buffer.data(), buffer.size() - z.avail_out));
            benchmark::DoNotOptimize(o.data());
        }
        deflateEnd(&z);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadBytes()));
}

void BM_MppcDecompress(benchmark::State& state) {
    // Prepared before the timed loop and kept static, since the library calls this function again
    // for each repetition.
    static const auto packed = MppcCompressed();
    for (auto _ : state) {
        // The packed stream begins with an empty history, so each pass needs a new decompressor;
        // one left over from the last pass would resolve back references against the wrong bytes.
        VASK::Common::Security::Decompress d;
        for (const auto& p : packed) {
            Octets o(p);
            d.Update(o);
            benchmark::DoNotOptimize(o.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadBytes()));
}

void BM_ZlibInflateLevel1(benchmark::State& state) {
    static const auto packed = ZlibCompressed();
    std::vector<uint8_t> buffer(1 << 17);
    for (auto _ : state) {
        z_stream z{};
        inflateInit(&z);
        // The pieces form a single zlib stream and go through one z_stream in order. Each was
        // sync-flushed, so one inflate call can return its whole message, provided the buffer has
        // room for it.
        for (const auto& p : packed) {
            Octets o(p);
            z.next_in = o.data();
            z.avail_in = static_cast<uInt>(o.size());
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            inflate(&z, Z_SYNC_FLUSH);
            o.replace(std::span<const uint8_t>(buffer.data(), buffer.size() - z.avail_out));
            benchmark::DoNotOptimize(o.data());
        }
        inflateEnd(&z);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadBytes()));
}

constexpr size_t kRc4Bytes = 1 << 20;

void BM_Rc4(benchmark::State& state) {
    std::vector<uint8_t> data(kRc4Bytes, 0x5A);
    VASK::Common::Security::ARCFourSecurity rc4;
    // The key is set once, outside the timed loop, so key setup does not count. It is the same
    // 16-byte key as on the OpenSSL side.
    rc4.SetParameter(Octets(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    for (auto _ : state) {
        rc4.Apply(data.data(), data.size());
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRc4Bytes));
}

void BM_OpenSslRc4(benchmark::State& state) {
    std::vector<uint8_t> data(kRc4Bytes, 0x5A);
    const uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    RC4_KEY rc4;
    RC4_set_key(&rc4, 16, key);
    for (auto _ : state) {
        // Input and output are the same buffer, so the data is encrypted in place. RC4 advances
        // the state in rc4, so each iteration continues the key stream; the changing contents do
        // not matter, as RC4 does the same steps for any data.
        RC4(&rc4, data.size(), data.data(), data.data());
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRc4Bytes));
}

// 64 KiB of mixed messages: challenges, keep-alives and game data.
std::vector<Ref<VASK::IO::Protocol>> MessageMix() {
    std::vector<Ref<VASK::IO::Protocol>> mix;
    size_t bytes = 0;
    size_t i = 0;
    while (bytes < 64 * 1024) {
        Ref<VASK::IO::Protocol> p;
        // i is already incremented inside the cases. The first round gives a Challenge, then
        // KeepAlive(2), then 40 + 3 = 43 bytes of value 3.
        switch (i++ % 3) {
            case 0: {
                auto c = MakeRef<VASK::Challenge>();
                c->nonce = Octets(std::vector<uint8_t>(16, 7));
                c->version = 3;
                c->res_version = Octets("1.2.3");
                c->edition = Octets("standard");
                for (int32_t k = 0; k < 4; ++k) c->resource_versions[k] = k * 100;
                p = c;
                break;
            }
            case 1:
                // The cast keeps the low 8 bits, so i = 128 is sent as -128.
                p = MakeRef<VASK::KeepAlive>(static_cast<int8_t>(i));
                break;
            default: {
                auto g = MakeRef<VASK::GameDataSend>();
                // Payloads run from 40 to 239 bytes.
                g->data = Octets(std::vector<uint8_t>(40 + i % 200, static_cast<uint8_t>(i)));
                p = g;
            }
        }
        // The encoded size is what counts towards the 64 KiB. The last message may pass the limit,
        // so the mix is at least 65,536 bytes and its exact size comes from MixBytes.
        bytes += static_cast<size_t>(p->Encode().size());
        mix.push_back(p);
    }
    return mix;
}

size_t MixBytes(const std::vector<Ref<VASK::IO::Protocol>>& mix) {
    size_t n = 0;
    for (const auto& p : mix) n += static_cast<size_t>(p->Encode().size());
    return n;
}

void BM_Marshal(benchmark::State& state) {
    static const auto mix = MessageMix();
    static const size_t bytes = MixBytes(mix);
    OctetsStream os(static_cast<int32_t>(bytes));
    for (auto _ : state) {
        // Without this, each iteration would append another copy of the mix, and the stream would
        // keep growing.
        os.clear();
        for (const auto& p : mix) p->Encode(os);
        benchmark::DoNotOptimize(os.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_Unmarshal(benchmark::State& state) {
    static const auto mix = MessageMix();
    OctetsStream wire;
    // The wire bytes are encoded once, untimed; only decoding and the refill of the stream are
    // measured.
    for (const auto& p : mix) p->Encode(wire);
    const size_t bytes = static_cast<size_t>(wire.size());
    for (auto _ : state) {
        // Decoding uses the stream up until Decode returns null, so each pass fills a new one;
        // that append is part of the measured time.
        VASK::IO::Stream s;
        s.append(wire.data(), bytes);
        // Each frame is decoded and its body read into the message class its type names.
        while (Ref<VASK::IO::Protocol> p = VASK::IO::Protocol::Decode(s)) {
            // Decode hands back a frame whose body is still unparsed bytes. The type comes from p,
            // the bytes from raw, and both are the same object.
            auto raw = System::RefAs<VASK::CommonData>(p);
            OctetsStream& body = *raw->GetData();
            switch (p->type) {
                case VASK::Challenge::PROTOCOL_TYPE: {
                    VASK::Challenge c;
                    c.unmarshal(body);
                    benchmark::DoNotOptimize(c.version);
                    break;
                }
                case VASK::KeepAlive::PROTOCOL_TYPE: {
                    VASK::KeepAlive k;
                    k.unmarshal(body);
                    benchmark::DoNotOptimize(k.code);
                    break;
                }
                // Everything that is neither a Challenge nor a KeepAlive is read as game data.
                // That holds because MessageMix builds just these three classes; a fourth one
                // added there needs its own case here.
                default: {
                    VASK::GameDataSend g;
                    g.unmarshal(body);
                    benchmark::DoNotOptimize(g.data.data());
                }
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_Memcpy64K(benchmark::State& state) {
    std::vector<uint8_t> from(64 * 1024, 1), to(64 * 1024);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the repeated,
        // identical copies.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size()));
}

// The names registered here are the strings that the ratios below refer to, so a renamed function
// has to be renamed there as well.
BENCHMARK(BM_MppcCompress)->Repetitions(5);
BENCHMARK(BM_ZlibDeflateLevel1)->Repetitions(5);
BENCHMARK(BM_MppcDecompress)->Repetitions(5);
BENCHMARK(BM_ZlibInflateLevel1)->Repetitions(5);
BENCHMARK(BM_Rc4)->Repetitions(5);
BENCHMARK(BM_OpenSslRc4)->Repetitions(5);
BENCHMARK(BM_Marshal)->Repetitions(5);
BENCHMARK(BM_Unmarshal)->Repetitions(5);
BENCHMARK(BM_Memcpy64K)->Repetitions(5);

// With repetitions, the median stands for a benchmark; each ratio compares the time per byte.
BENCH_SETTINGS(BenchSupport::Pick::Median, false);
BENCH_RATIO("BM_MppcCompress", "BM_ZlibDeflateLevel1", "MPPC compression (no goal set)");
BENCH_RATIO("BM_MppcDecompress", "BM_ZlibInflateLevel1", "MPPC decompression (no goal set)");
// With a goal of 1.2x, a median of 1.0 ns per byte for OpenSSL would allow up to 1.2 ns here.
BENCH_RATIO("BM_Rc4", "BM_OpenSslRc4", "RC4 (goal: at most 1.2x)");
// The mix is slightly larger than the 65,536 bytes copied by the anchor, which a comparison per
// byte evens out.
BENCH_RATIO("BM_Marshal", "BM_Memcpy64K", "Marshal 64 KiB mix (no goal set)");
BENCH_RATIO("BM_Unmarshal", "BM_Memcpy64K", "Unmarshal 64 KiB mix (no goal set)");

bool OpenSslRefusesEvpRc4() {
    // OpenSSL 3 keeps RC4 in its legacy provider, which is not loaded by default, so it is loaded
    // before the fetch.
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "RC4", nullptr);
    // The answer is taken before the cipher is freed, and the cipher is freed before its provider
    // is unloaded. EVP_CIPHER_free accepts null, so the refused case needs no branch.
    bool refused = cipher == nullptr;
    EVP_CIPHER_free(cipher);
    if (legacy != nullptr) OSSL_PROVIDER_unload(legacy);
    return refused;
}

}  // namespace

BENCH_AFTER_RUN([] {
    std::printf(
        "OpenSSL RC4 anchor: low-level RC4() (EVP \"RC4\" %s)\n",
        OpenSslRefusesEvpRc4() ? "refused even with the legacy provider" : "available through the legacy provider");
    // If a filter left out the compression benchmarks, this call is the first to build the stream.
    std::printf("MPPC stream: %zu game-data frames, %zu bytes\n", Messages().size(), PayloadBytes());
});
