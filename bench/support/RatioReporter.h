#pragma once
// The one reporter of every benchmark binary: it prints the usual table and keeps one figure per
// benchmark, then each figure over its anchor from the same run, so the ratio shares the machine's
// load of that moment. Which figure stands for a benchmark is chosen by argument: the fastest
// repetition (the least disturbed by other load) or the median of the repetitions (a benchmark run
// once is its own median). Where both runs count bytes or items per second, the ratio compares the
// time per byte or item, else the time per iteration. A benchmark run with arguments is named with
// them, as "BM_Frame/10000".
//
// A benchmark file declares its ratios with BENCH_RATIO (and, where needed, BENCH_SETTINGS and
// BENCH_AFTER_RUN); the shared main (BenchMain.cpp) runs the benchmarks and prints them. On the
// command line, --ratio_of=min or --ratio_of=median overrides the binary's choice.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BenchSupport {

enum class Pick { Fastest, Median };

struct RatioLine {
    std::string figure;
    std::string anchor;
    std::string note;  // printed after the ratio, e.g. the unit or the goal
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(Pick pick) : m_pick(pick) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> aggregates;
        for (const Run& run : runs) {
            // A benchmark with arguments is named with them ("BM_Frame/10000").
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args);
            if (run.run_type == Run::RT_Aggregate) {
                aggregates.push_back(run);
                if (m_pick == Pick::Median && run.aggregate_name == "median") {
                    m_figures[name] = Of(run);
                    m_fromMedian[name] = true;
                }
                continue;
            }
            const Figure figure = Of(run);
            auto it = m_figures.find(name);
            if (m_fromMedian[name]) continue;
            if (it == m_figures.end() || figure.time < it->second.time) m_figures[name] = figure;
        }
        // With repetitions the table shows their aggregates only.
        ConsoleReporter::ReportRuns(aggregates.empty() ? runs : aggregates);
    }

    // Prints "figure / anchor = N.NNNx (fastest runs) note"; nothing when either did not run.
    void Ratio(const RatioLine& line) const {
        const auto f = m_figures.find(line.figure);
        const auto a = m_figures.find(line.anchor);
        if (f == m_figures.end() || a == m_figures.end()) return;
        double ratio = f->second.time / a->second.time;
        const char* per = "";
        if (f->second.bytesPerSecond > 0 && a->second.bytesPerSecond > 0) {
            ratio = a->second.bytesPerSecond / f->second.bytesPerSecond;
            per = ", per byte";
        } else if (f->second.itemsPerSecond > 0 && a->second.itemsPerSecond > 0) {
            ratio = a->second.itemsPerSecond / f->second.itemsPerSecond;
            per = ", per item";
        }
        std::printf("%-34s / %-30s = %.3fx (%s%s)%s%s\n", line.figure.c_str(), line.anchor.c_str(), ratio,
                    m_pick == Pick::Fastest ? "fastest runs" : "medians", per, line.note.empty() ? "" : " ",
                    line.note.c_str());
    }

private:
    struct Figure {
        double time = 0;
        double bytesPerSecond = 0;
        double itemsPerSecond = 0;
    };
    static Figure Of(const Run& run) {
        Figure figure;
        figure.time = run.GetAdjustedRealTime();
        if (auto it = run.counters.find("bytes_per_second"); it != run.counters.end())
            figure.bytesPerSecond = it->second.value;
        if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
            figure.itemsPerSecond = it->second.value;
        return figure;
    }

    Pick m_pick;
    std::map<std::string, Figure> m_figures;
    std::map<std::string, bool> m_fromMedian;
};

// What one binary declares: its ratios, its default pick, whether repetitions of all benchmarks are
// interleaved (so a burst of other load falls on figure and anchor alike), and what runs before and
// after the benchmarks.
struct BinarySettings {
    Pick pick = Pick::Fastest;
    bool interleave = false;
};

inline std::vector<RatioLine>& Ratios() {
    static std::vector<RatioLine> s_ratios;
    return s_ratios;
}
inline BinarySettings& Settings() {
    static BinarySettings s_settings;
    return s_settings;
}
inline std::vector<std::function<void()>>& BeforeRun() {
    static std::vector<std::function<void()>> s_before;
    return s_before;
}
inline std::vector<std::function<void()>>& AfterRun() {
    static std::vector<std::function<void()>> s_after;
    return s_after;
}

struct RatioRegistration {
    RatioRegistration(std::string figure, std::string anchor, std::string note = "") {
        Ratios().push_back({std::move(figure), std::move(anchor), std::move(note)});
    }
};
struct SettingsRegistration {
    SettingsRegistration(Pick pick, bool interleave) { Settings() = {pick, interleave}; }
};
struct BeforeRunRegistration {
    explicit BeforeRunRegistration(std::function<void()> step) { BeforeRun().push_back(std::move(step)); }
};
struct AfterRunRegistration {
    explicit AfterRunRegistration(std::function<void()> step) { AfterRun().push_back(std::move(step)); }
};

}  // namespace BenchSupport

#define BENCH_SUPPORT_JOIN2(a, b) a##b
#define BENCH_SUPPORT_JOIN(a, b) BENCH_SUPPORT_JOIN2(a, b)
// BENCH_RATIO("BM_Figure", "BM_Anchor" [, "note"]): print the figure over its anchor after the run.
#define BENCH_RATIO(...) \
    static const BenchSupport::RatioRegistration BENCH_SUPPORT_JOIN(s_benchRatio, __LINE__) { __VA_ARGS__ }
// BENCH_SETTINGS(pick, interleave): the binary's default pick and whether repetitions are interleaved.
#define BENCH_SETTINGS(pick, interleave) \
    static const BenchSupport::SettingsRegistration BENCH_SUPPORT_JOIN(s_benchSettings, __LINE__) { pick, interleave }
// BENCH_BEFORE_RUN(function): runs once before the benchmarks (a measurement that needs the process
// as it starts, whatever the order or filter of the benchmarks).
#define BENCH_BEFORE_RUN(step) \
    static const BenchSupport::BeforeRunRegistration BENCH_SUPPORT_JOIN(s_benchBeforeRun, __LINE__) { step }
// BENCH_AFTER_RUN(function): runs after the ratios are printed (further figures, clean-up).
#define BENCH_AFTER_RUN(step) \
    static const BenchSupport::AfterRunRegistration BENCH_SUPPORT_JOIN(s_benchAfterRun, __LINE__) { step }
