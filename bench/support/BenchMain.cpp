// The main of every benchmark binary: runs the benchmarks through the one RatioReporter, then prints
// the ratios the binary's files declared; their before-run steps run first, their after-run steps last.

#include <cstring>
#include <string>
#include <vector>

#include "support/RatioReporter.h"

int main(int argc, char** argv) {
    using namespace BenchSupport;
    Pick pick = Settings().pick;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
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
    for (const auto& step : BeforeRun()) step();
    RatioReporter reporter(pick);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const RatioLine& line : Ratios()) reporter.Ratio(line);
    for (const auto& step : AfterRun()) step();
    benchmark::Shutdown();
    return 0;
}
