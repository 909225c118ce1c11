#pragma once
// A console reporter that keeps the fastest repetition of every benchmark and prints a figure over its anchor
// from the same run, so the ratio shares the machine's load of that moment.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace BenchSupport {

class FastestRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) continue;
            const std::string& name = run.run_name.function_name;
            const double t = run.GetAdjustedRealTime();
            auto it = m_best.find(name);
            if (it == m_best.end() || t < it->second) m_best[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "figure / anchor = N.NNNx" with an optional unit after the ratio; nothing when either did not run.
    void Ratio(const char* figure, const char* anchor, const char* unit = "") const {
        const auto f = m_best.find(figure);
        const auto a = m_best.find(anchor);
        if (f == m_best.end() || a == m_best.end()) return;
        std::printf("%-32s / %-26s = %.3fx%s%s (fastest runs)\n", figure, anchor, f->second / a->second,
                    *unit != '\0' ? " " : "", unit);
    }

private:
    std::map<std::string, double> m_best;
};

}  // namespace BenchSupport
