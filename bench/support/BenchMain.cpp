// The main of every benchmark binary: runs the benchmarks through the one RatioReporter, then prints
// the ratios the binary's files declared; their before-run steps run first, their after-run steps last.
// It ends with a failure when a benchmark failed or a ratio names a benchmark the program lacks.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/RatioReporter.h"

int main(int argc, char** argv) {
    using namespace BenchSupport;
    Pick pick = Settings().pick;
    std::vector<char*> args;
    bool listing = false;  // --benchmark_list_tests runs nothing: no ratios, no steps before or after
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_list_tests", 22) == 0) {
            listing = std::strcmp(argv[i] + 22, "=false") != 0 && std::strcmp(argv[i] + 22, "=0") != 0;
        }
        if (std::strcmp(argv[i], "--ratio_of=min") == 0) {
            pick = Pick::Fastest;
        } else if (std::strcmp(argv[i], "--ratio_of=median") == 0) {
            pick = Pick::Median;
        } else {
            args.push_back(argv[i]);
        }
    }
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (Settings().interleave) args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (listing) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    for (const auto& step : BeforeRun()) step();
    RatioReporter reporter(pick);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // Every ratio prints, also one whose benchmark failed or is missing; either fails the program.
    bool whole = !reporter.AnyFailed();
    for (const RatioLine& line : Ratios()) whole = reporter.Ratio(line) && whole;
    for (const auto& step : AfterRun()) step();
    benchmark::Shutdown();
    if (!whole) std::fprintf(stderr, "%s: a benchmark failed or a ratio names no benchmark (see above)\n", argv[0]);
    return whole ? 0 : 1;
}
