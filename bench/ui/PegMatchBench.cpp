// The pattern matcher beside its anchor, in one run:
// - rewriting a 1 KiB line of colour codes ("[RRGGBB]", "[-]") and words with a replace grammar
//   (match, then replay into a buffer) against a hand-written single-pass scanner that strips the
//   same codes: the matcher's share of the chat conversion's goal of at most 10x;
// - a Sequence chain of 100,000 plain patterns: the frame stack's depth at its end is printed
//   (it stays at a few frames whatever the length).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "support/RatioReporter.h"
#include "system/Text/StringBuilder.h"
#include "text/peg/CsPeg.h"
#include "text/peg/ReplaceCaptor.h"

namespace {

using namespace VadEvu;
using C = CsPeg;
namespace RC = ReplaceCaptor;

std::u16string ColourLine() {
    std::u16string line;
    while (line.size() < 1024) line += u"[FF8800]some words here[-] and ";
    return line;
}

bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

void BM_PegColourRewrite(benchmark::State& state) {
    const Patt hex = C::R(u'0', u'9') | C::R(u'A', u'F') | C::R(u'a', u'f');
    const Patt code = ((u"[" & hex.Repeat(6) & u"]") | C::P(u"[-]")) / RC::Remove(nullptr);
    const Patt grammar = (((code | C::P(1)) * 0) / RC::RemainByDefault(nullptr)) / RC::Root();
    const std::u16string line = ColourLine();
    auto builder = System::MakeRef<System::Text::StringBuilder>();
    const auto sink = RC::Sink(builder);
    for (auto _ : state) {
        builder->Clear();
        grammar.Match(line)->ProcessCapture(sink);
        benchmark::DoNotOptimize(builder->Length());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_PegColourRewrite)->Repetitions(15);

void BM_Anchor_ColourScanner(benchmark::State& state) {
    const std::u16string line = ColourLine();
    std::u16string out;
    for (auto _ : state) {
        out.clear();
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == u'[' && i + 2 < line.size() && line[i + 1] == u'-' && line[i + 2] == u']') {
                i += 3;
                continue;
            }
            if (line[i] == u'[' && i + 7 < line.size() && line[i + 7] == u']') {
                bool all = true;
                for (std::size_t k = 1; k <= 6; ++k) all = all && IsHex(line[i + k]);
                if (all) {
                    i += 8;
                    continue;
                }
            }
            out.push_back(line[i++]);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_Anchor_ColourScanner)->Repetitions(15);

void BM_PegSequenceChain(benchmark::State& state) {
    int depth = -1;
    Peg::PatternRef chain = C::MatchTimeMaster(C::P(u"z") % [&](ICaptorState& s) -> System::Ref<System::Object> {
        depth = s.StackDepth();
        return nullptr;
    });
    const Peg::PatternRef last = chain;
    for (int i = 0; i < 100000; ++i) chain = Peg::Sequence(Peg::Plain(u"a"), chain);
    const std::u16string subject = std::u16string(100000, u'a') + u"z";
    for (auto _ : state) benchmark::DoNotOptimize(chain->Match(subject));
    std::printf("Sequence chain of 100000: frame stack depth at its end %d\n", depth);
    // Release the chain link by link, so its destruction does not recurse.
    while (chain != last) {
        Peg::PatternRef next(chain->GetChild(1));
        chain = next;
    }
}
BENCHMARK(BM_PegSequenceChain)->Iterations(3);

}  // namespace

BENCH_RATIO("BM_PegColourRewrite", "BM_Anchor_ColourScanner", "per byte, goal: at most 10x",
            "a hand-written single-pass scanner stripping the same colour codes");
