// UTF-8 to UTF-16 conversion of 1 MiB of mixed text, beside its anchor: memcpy of the same bytes.
// After the run, each figure is printed as a ratio to the anchor.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/RatioReporter.h"
#include "system/Text/Utf.h"

namespace {

// Builds two texts of about 1 MiB once, one mixed and one pure ASCII, and times UTF-8/UTF-16
// conversions and a length count over them. Every benchmark fetches its input before its timed
// loop and reports the UTF-8 bytes it covered, so RatioReporter compares time per byte rather than
// per iteration. The ratios declared at the end refer to the benchmarks by their registered names,
// so a rename must be made in both places.
constexpr std::size_t kSize = 1 << 20;

// Chat- and UI-like text: mostly ASCII with Chinese, accented letters and emoji mixed in.
std::string MixedText(bool asciiOnly) {
    const char* pieces[] = {
        "[Guild] Liora: meet at the east gate in 5 minutes, bring potions! ",
        "\xE9\x98\x9F\xE4\xBC\x8D\xE9\x9B\x86\xE5\x90\x88\xEF\xBC\x8C\xE5\x87\x86\xE5\xA4\x87\xE5\x87\xBA\xE5\x8F\x91",
        " caf\xC3\xA9 na\xC3\xAFve ",
        "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89 ",
        "HP 1024/2048 MP 77/300 ",
    };
    std::string text;
    // The loop stops at the first piece that reaches kSize, so it overshoots by less than one
    // piece (the longest is 66 bytes); the 128 spare bytes avoid a reallocation.
    text.reserve(kSize + 128);
    for (std::size_t i = 0; text.size() < kSize; ++i) text += asciiOnly ? pieces[0] : pieces[i % std::size(pieces)];
    // Cut at a character boundary so the text stays well-formed.
    std::size_t cut = kSize;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // The byte at `cut` starts a character and is dropped with the rest, so mixed text may end up
    // to 3 bytes short of kSize, while ASCII text is exactly 1048576 bytes.
    text.resize(cut);
    return text;
}

// The first call builds both texts, whichever is asked for; the references stay valid until exit.
const std::string& Text(bool asciiOnly) {
    static const std::string mixed = MixedText(false);
    static const std::string ascii = MixedText(true);
    return asciiOnly ? ascii : mixed;
}

void BM_Anchor_Memcpy(benchmark::State& state) {
    const std::string& text = Text(false);
    // Allocated once outside the loop, whereas the conversions below create their result string in
    // each iteration, so their ratios include that cost.
    std::vector<char> out(text.size());
    for (auto _ : state) {
        std::memcpy(out.data(), text.data(), text.size());
        benchmark::DoNotOptimize(out.data());
        // Makes the copied bytes count as observed, so the compiler can't drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Utf8ToUtf16_Mixed(benchmark::State& state) {
    const std::string& text = Text(false);
    for (auto _ : state) {
        std::u16string units = System::Text::Utf::ToUtf16(text);
        benchmark::DoNotOptimize(units.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Utf8ToUtf16_Ascii(benchmark::State& state) {
    const std::string& text = Text(true);
    for (auto _ : state) {
        std::u16string units = System::Text::Utf::ToUtf16(text);
        benchmark::DoNotOptimize(units.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Utf16Length_Mixed(benchmark::State& state) {
    const std::string& text = Text(false);
    for (auto _ : state) benchmark::DoNotOptimize(System::Text::Utf::Utf16Length(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Utf16ToUtf8_Mixed(benchmark::State& state) {
    const std::u16string units = System::Text::Utf::ToUtf16(Text(false));
    for (auto _ : state) {
        std::string bytes = System::Text::Utf::ToUtf8(units);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Counts the UTF-8 size, not the UTF-16 units read, to keep the same per-byte basis as the
    // anchor.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text(false).size()));
}

BENCHMARK(BM_Anchor_Memcpy)->Repetitions(5);
BENCHMARK(BM_Utf8ToUtf16_Mixed)->Repetitions(5);
BENCHMARK(BM_Utf8ToUtf16_Ascii)->Repetitions(5);
BENCHMARK(BM_Utf16Length_Mixed)->Repetitions(5);
BENCHMARK(BM_Utf16ToUtf8_Mixed)->Repetitions(5);

// Each conversion over the anchor, memcpy of the same 1 MiB.
BENCH_RATIO("BM_Utf8ToUtf16_Mixed", "BM_Anchor_Memcpy", "(no goal set)");
BENCH_RATIO("BM_Utf8ToUtf16_Ascii", "BM_Anchor_Memcpy", "(no goal set)");
BENCH_RATIO("BM_Utf16Length_Mixed", "BM_Anchor_Memcpy", "(no goal set)");
BENCH_RATIO("BM_Utf16ToUtf8_Mixed", "BM_Anchor_Memcpy", "(no goal set)");

}  // namespace
