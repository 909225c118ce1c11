// Pack-file reads beside their anchors:
//   AFileStream, 1 MiB stored file in 4 KiB reads   vs  read(2) of the same bytes from a plain file
//   af_ReadFileAllBytes of a 1 MiB compressed file   vs  read(2) of the compressed bytes + zlib uncompress
// Each pair runs in this binary; the ratio is printed after the runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/RatioReporter.h"
#include "assets/AFileStream.h"
#include "assets/AFileWrapper.h"
#include "native/pack/PackWriter.h"

namespace {

// One pass over the file takes 256 chunk reads (1,048,576 / 4,096) and one more that returns 0 at
// the end.
constexpr size_t kFileSize = 1 << 20;
constexpr size_t kChunk = 4096;

// Owns the temporary directory with the pack and the two plain anchor files. The same noise and
// text bytes go into both the pack and the plain files, so each benchmark and its anchor deliver
// equal content.
struct Fixture {
    std::filesystem::path dir;
    std::string plainFile;
    std::string compressedFile;  // the zlib bytes alone, for the anchor
    size_t compressedSize = 0;

    Fixture() {
        // The process id in the name keeps two runs at the same time out of one directory, which
        // the destructor deletes whole.
        dir = std::filesystem::temp_directory_path() / ("bench-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The fixed seed gives the same bytes on every run. Noise and text draw from this one
        // generator in turn, so changing how much noise is drawn also changes the text and its
        // compressed size.
        std::mt19937 random(7);
        std::vector<uint8_t> noise(kFileSize);
        for (auto& b : noise) b = static_cast<uint8_t>(random());
        // Text-like data that compresses about as well as scripts and tables do.
        static const char* kWords[] = {"local ", "function ", "return ", "end\n", "self.", "if ",
                                       "then ",  "nil",       "= ",      "(",     ")",     ", ",
                                       "true",   "false",     "name",    "value", "index", "\n"};
        std::vector<uint8_t> text;
        // The last word or digit can carry the text past kFileSize, so the loop only guarantees a
        // minimum and the resize below cuts the excess.
        while (text.size() < kFileSize) {
            const char* w = kWords[random() % std::size(kWords)];
            text.insert(text.end(), w, w + std::char_traits<char>::length(w));
            if (random() % 7 == 0) text.push_back(static_cast<uint8_t>('0' + random() % 10));
        }
        text.resize(kFileSize);

        VelmoraPack::PackWriter writer((dir / "bench.png").string());
        writer.Add("before.bin", std::vector<uint8_t>(1000, 1), VelmoraPack::Method::Stored);
        writer.Add("stored.bin", noise, VelmoraPack::Method::Stored);
        writer.Add("text.lua", text, VelmoraPack::Method::Compressed);
        writer.Finish();
        // Index 2 is text.lua, the third entry added, so adding another entry before it would need
        // a new index here. The size becomes the length of the anchor's input buffer and has to
        // match the length of text.z written below.
        compressedSize = writer.Entries()[2].storedSize;

        plainFile = (dir / "plain.bin").string();
        std::ofstream(plainFile, std::ios::binary).write(reinterpret_cast<const char*>(noise.data()), kFileSize);
        // On input, bound is the capacity of the buffer; compress2 replaces it with the real
        // compressed length, which is why the write below uses bound and not zipped.size().
        uLongf bound = compressBound(kFileSize);
        std::vector<uint8_t> zipped(bound);
        compress2(zipped.data(), &bound, text.data(), kFileSize, 9);
        compressedFile = (dir / "text.z").string();
        std::ofstream(compressedFile, std::ios::binary).write(reinterpret_cast<const char*>(zipped.data()), bound);

        // The layer is set up on the directory before the pack is opened in it by its bare file
        // name. The benchmarks then address an entry as bench/ followed by the name given to Add.
        AFileWrapper::exp_af_Finalize();
        AFileWrapper::af_InitPackageLayer(0, dir.string(), false);
        AFileWrapper::af_OpenFilePackage(0, "bench.png", "Bench");
    }
    ~Fixture() {
        // The package layer is shut down first, before the directory that holds its pack file is
        // removed.
        AFileWrapper::exp_af_Finalize();
        std::filesystem::remove_all(dir);
    }
};

// The fixture is built on the first call and shared by the benchmarks. Each calls this before its
// timing loop, so writing and compressing the files is never measured.
Fixture& Data() {
    static Fixture s_fixture;
    return s_fixture;
}

void BM_AFileStream_Stored4K(benchmark::State& state) {
    Fixture& f = Data();
    std::vector<uint8_t> buffer(kChunk);
    for (auto _ : state) {
        // Opening and disposing of the stream belong to the measured work, as open and close do in
        // the anchor.
        Ref<AFileStream> stream = AFileStream::Open("bench/stored.bin");
        size_t total = 0;
        // Zero or a negative result ends the loop, so a failed read shows up below as a total
        // short of kFileSize.
        for (int32_t got; (got = stream->Read(std::span<uint8_t>(buffer))) > 0;) total += static_cast<size_t>(got);
        stream->Dispose();
        if (total != kFileSize) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    (void)f;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void BM_Anchor_Read2_4K(benchmark::State& state) {
    Fixture& f = Data();
    std::vector<uint8_t> buffer(kChunk);
    for (auto _ : state) {
        const int fd = ::open(f.plainFile.c_str(), O_RDONLY | O_CLOEXEC);
        size_t total = 0;
        for (ssize_t got; (got = ::read(fd, buffer.data(), kChunk)) > 0;) total += static_cast<size_t>(got);
        ::close(fd);
        if (total != kFileSize) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void BM_ReadFileAllBytes_Compressed(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        uint8_t* data = nullptr;
        int32_t length = 0;
        const bool ok = AFileWrapper::af_ReadFileAllBytes("bench/text.lua", data, length);
        benchmark::DoNotOptimize(data);
        // Releasing the buffer is timed too, matching the anchor, whose output buffer is freed at
        // the end of each iteration.
        AFileWrapper::exp_af_ReleaseFileBuffer(data);
        if (!ok || static_cast<size_t>(length) != kFileSize) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void BM_Anchor_ReadAndUncompress(benchmark::State& state) {
    Fixture& f = Data();
    // Sized once outside the loop, so allocating the input buffer is not part of the anchor's
    // time.
    std::vector<uint8_t> zipped(f.compressedSize);
    for (auto _ : state) {
        const int fd = ::open(f.compressedFile.c_str(), O_RDONLY | O_CLOEXEC);
        size_t at = 0;
        // A read may return fewer bytes than asked for, so each one continues at the offset
        // reached so far. The loop stops when the buffer is full, at the end of the file or on an
        // error.
        for (ssize_t got; at < zipped.size() && (got = ::read(fd, zipped.data() + at, zipped.size() - at)) > 0;) {
            at += static_cast<size_t>(got);
        }
        ::close(fd);
        // A fresh, uninitialised output buffer each time, as a whole-file read must hand one out.
        std::unique_ptr<uint8_t[]> out(new uint8_t[kFileSize]);
        // Reset in every iteration because uncompress reads it as the output capacity and
        // overwrites it with the length produced.
        uLongf produced = kFileSize;
        const int rc = uncompress(out.get(), &produced, zipped.data(), static_cast<uLong>(at));
        benchmark::DoNotOptimize(out.get());
        if (rc != Z_OK || produced != kFileSize) state.SkipWithError("uncompress failed");
    }
    // The rate counts the uncompressed bytes, as in the benchmark this anchors, so the two figures
    // compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

BENCHMARK(BM_AFileStream_Stored4K)->Repetitions(15);
BENCHMARK(BM_Anchor_Read2_4K)->Repetitions(15);
BENCHMARK(BM_ReadFileAllBytes_Compressed)->Repetitions(15);
BENCHMARK(BM_Anchor_ReadAndUncompress)->Repetitions(15);

// Repetitions of figure and anchor are interleaved, so a burst of other load on the machine falls
// on both alike.
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCH_RATIO("BM_AFileStream_Stored4K", "BM_Anchor_Read2_4K", "goal <= 1.10x");
BENCH_RATIO("BM_ReadFileAllBytes_Compressed", "BM_Anchor_ReadAndUncompress", "goal <= 1.10x");

}  // namespace
