#pragma once
// The one reporter of every benchmark binary: it prints the usual table and keeps one figure per
// benchmark, then each figure over its anchor from the same run, so the ratio shares the machine's
// load of that moment. Which figure stands for a benchmark is chosen by argument: the fastest
// repetition (the least disturbed by other load) or the median of the repetitions (a benchmark run
// once is its own median). A ratio of a figure sampled rather than timed (user CPU time, which the
// kernel charges by the tick) can instead be declared over the means of the repetitions
// (BENCH_RATIO_OF_MEANS): a sample count's lowest repetition is its luckiest draw, not its least
// disturbed run, while the mean over all repetitions estimates it alike on both sides. Where both runs
// count bytes or items per second, the ratio compares the
// time per byte or item, else the time per iteration. A benchmark run with arguments is named with
// them, as "BM_Frame/10000".
//
// A benchmark file declares its ratios with BENCH_RATIO (and, where needed, BENCH_SETTINGS and
// BENCH_AFTER_RUN); the shared main (BenchMain.cpp) runs the benchmarks and prints them. On the
// command line, --ratio_of=min or --ratio_of=median overrides the binary's choice (not a ratio of means).
//
// A ratio whose figure or anchor has no time still prints its line, with its goal, so that a missing
// figure shows: "failed" (a repetition stopped with an error), "not run" (left out by the benchmark
// filter), or "no such benchmark" (the name matches no benchmark of the program, which is also
// written to the error stream). The program then ends with a failure (BenchMain.cpp), as it does
// when any benchmark failed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace BenchSupport {

enum class Pick { Fastest, Median };

struct RatioLine {
    std::string figure;
    std::string anchor;
    std::string note;        // printed after the ratio, e.g. the unit or the goal
    std::string anchorDoes;  // what the anchor does, in one line printed under the ratio (may be empty)
    bool ofMeans = false;    // over the means of the repetitions, whatever the binary's pick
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
            m_ran.insert(name);
            if (run.error_occurred) {
                // One failed repetition makes the figure untrustworthy: it stays failed.
                m_failed.emplace(name, run.error_message);
                continue;
            }
            if (run.run_type == Run::RT_Aggregate) {
                aggregates.push_back(run);
                if (run.aggregate_name == "mean") m_means[name] = MeanOf(run, name);
                if (m_pick == Pick::Median && run.aggregate_name == "median") {
                    m_figures[name] = Of(run);
                    m_fromMedian[name] = true;
                }
                continue;
            }
            const Figure figure = Of(run);
            if (std::isfinite(figure.time) && figure.time > 0)
                m_perIteration[name] = {figure.bytesPerSecond * figure.time, figure.itemsPerSecond * figure.time};
            auto it = m_figures.find(name);
            if (m_fromMedian[name]) continue;
            if (it == m_figures.end() || figure.time < it->second.time) m_figures[name] = figure;
        }
        // With repetitions the table shows their aggregates only.
        ConsoleReporter::ReportRuns(aggregates.empty() ? runs : aggregates);
    }

    // Prints "figure / anchor = N.NNNx (fastest runs) note", or in place of the ratio why there is
    // none; then the anchor's description. Returns false when a benchmark of the line failed or does
    // not exist (a figure the filter left out is no failure).
    bool Ratio(const RatioLine& line) const {
        const Absence figureMissing = Missing(line.figure, line.ofMeans);
        const Absence anchorMissing = Missing(line.anchor, line.ofMeans);
        const char* tail = line.note.empty() ? "" : " ";
        if (!figureMissing.why.empty() || !anchorMissing.why.empty()) {
            std::string why = figureMissing.why;
            if (!anchorMissing.why.empty()) why += (why.empty() ? "" : "; ") + anchorMissing.why;
            if (!figureMissing.fault && !anchorMissing.fault && !figureMissing.why.empty() &&
                !anchorMissing.why.empty()) {
                why = "not run (both left out by the filter)";
            }
            std::printf("%-34s / %-30s = %s%s%s\n", line.figure.c_str(), line.anchor.c_str(), why.c_str(), tail,
                        line.note.c_str());
            PrintAnchor(line);
            return !figureMissing.fault && !anchorMissing.fault;
        }
        const Figure& f = FigureOf(line.figure, line.ofMeans);
        const Figure& a = FigureOf(line.anchor, line.ofMeans);
        double ratio = f.time / a.time;
        const char* per = "";
        if (f.bytesPerSecond > 0 && a.bytesPerSecond > 0) {
            ratio = a.bytesPerSecond / f.bytesPerSecond;
            per = ", per byte";
        } else if (f.itemsPerSecond > 0 && a.itemsPerSecond > 0) {
            ratio = a.itemsPerSecond / f.itemsPerSecond;
            per = ", per item";
        }
        const char* of = line.ofMeans ? "means of repetitions" : m_pick == Pick::Fastest ? "fastest runs" : "medians";
        std::printf("%-34s / %-30s = %.3fx (%s%s)%s%s\n", line.figure.c_str(), line.anchor.c_str(), ratio, of, per,
                    tail, line.note.c_str());
        PrintAnchor(line);
        return true;
    }

    // Whether any benchmark of the run failed.
    bool AnyFailed() const { return !m_failed.empty(); }

private:
    struct Figure {
        double time = 0;  // seconds per iteration, whatever unit the benchmark reports in
        double bytesPerSecond = 0;
        double itemsPerSecond = 0;
    };
    // The bytes and items of one iteration, from a repetition that measured a time.
    struct PerIteration {
        double bytes = 0;
        double items = 0;
    };
    // The benchmark's figure: its mean over the repetitions when asked (a benchmark run once is its own
    // mean), else the binary's pick.
    const Figure& FigureOf(const std::string& name, bool ofMeans) const {
        if (ofMeans) {
            if (auto it = m_means.find(name); it != m_means.end()) return it->second;
        }
        return m_figures.at(name);
    }
    // The mean repetition: its time the mean time, its rates the bytes or items of an iteration over that
    // time (the aggregate's own rates are means of each repetition's rate, which its fastest one sways).
    Figure MeanOf(const Run& run, const std::string& name) const {
        Figure mean = Of(run);
        const auto it = m_perIteration.find(name);
        const PerIteration one = it != m_perIteration.end() ? it->second : PerIteration{};
        mean.bytesPerSecond = mean.time > 0 && std::isfinite(one.bytes) ? one.bytes / mean.time : 0;
        mean.itemsPerSecond = mean.time > 0 && std::isfinite(one.items) ? one.items / mean.time : 0;
        return mean;
    }
    static Figure Of(const Run& run) {
        Figure figure;
        figure.time = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (auto it = run.counters.find("bytes_per_second"); it != run.counters.end())
            figure.bytesPerSecond = it->second.value;
        if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
            figure.itemsPerSecond = it->second.value;
        return figure;
    }

    // The anchor's description; a line that says nothing of its anchor, not even in its note, shows it.
    static void PrintAnchor(const RatioLine& line) {
        if (!line.anchorDoes.empty()) {
            std::printf("    anchor: %s\n", line.anchorDoes.c_str());
        } else if (line.note.find("anchor") == std::string::npos) {
            std::printf("    anchor: (not described)\n");
        }
    }

    // Whether the benchmark filter of this run selects `name` (the library's rule: an extended regular
    // expression searched for in the name; a leading '-' selects what it does not match).
    static bool IsSelected(const std::string& name) {
        std::string filter = benchmark::GetBenchmarkFilter();
        if (filter.empty() || filter == "all") return true;
        const bool negative = filter[0] == '-';
        if (negative) filter.erase(0, 1);
        try {
            return std::regex_search(name, std::regex(filter, std::regex::extended)) != negative;
        } catch (const std::regex_error&) {
            return true;
        }
    }

    // Why a benchmark has no figure (empty when it has one), and whether that is a fault of the run.
    struct Absence {
        std::string why;
        bool fault = false;
    };
    // Over means, one repetition that measured nothing (no tick fell in it) leaves the mean standing.
    Absence Missing(const std::string& name, bool ofMeans) const {
        if (auto it = m_failed.find(name); it != m_failed.end()) return {name + " failed: " + it->second, true};
        if (auto it = m_means.find(name); ofMeans && it != m_means.end()) {
            if (std::isfinite(it->second.time) && it->second.time > 0) return {};
            return {name + " failed: no time measured", true};
        }
        if (auto it = m_figures.find(name); it != m_figures.end()) {
            if (std::isfinite(it->second.time) && it->second.time > 0) return {};
            return {name + " failed: no time measured", true};
        }
        if (m_ran.count(name) > 0) return {name + " failed: no repetition finished", true};
        if (!IsSelected(name)) return {name + " not run (left out by the filter)", false};
        std::fprintf(stderr, "bench: a ratio names %s, which is no benchmark of this program\n", name.c_str());
        return {name + ": no such benchmark", true};
    }

    Pick m_pick;
    std::map<std::string, Figure> m_figures;
    std::map<std::string, bool> m_fromMedian;
    std::map<std::string, Figure> m_means;  // benchmark -> the mean of its repetitions
    std::map<std::string, PerIteration> m_perIteration;
    std::set<std::string> m_ran;                  // every benchmark that reported a run
    std::map<std::string, std::string> m_failed;  // benchmark -> its first error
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
    RatioRegistration(std::string figure, std::string anchor, std::string note = "", std::string anchorDoes = "") {
        Ratios().push_back({std::move(figure), std::move(anchor), std::move(note), std::move(anchorDoes)});
    }
};
struct MeansRatioRegistration {
    MeansRatioRegistration(std::string figure, std::string anchor, std::string note = "", std::string anchorDoes = "") {
        Ratios().push_back({std::move(figure), std::move(anchor), std::move(note), std::move(anchorDoes), true});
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
// BENCH_RATIO("BM_Figure", "BM_Anchor" [, "note" [, "what the anchor does"]]): print the figure over its
// anchor after the run, and under it the anchor's one-line description.
#define BENCH_RATIO(...) \
    static const BenchSupport::RatioRegistration BENCH_SUPPORT_JOIN(s_benchRatio, __LINE__) { __VA_ARGS__ }
// BENCH_RATIO_OF_MEANS(...): the same over the means of the figure's and the anchor's repetitions, for a
// figure the kernel samples (user CPU time) rather than one timed.
#define BENCH_RATIO_OF_MEANS(...) \
    static const BenchSupport::MeansRatioRegistration BENCH_SUPPORT_JOIN(s_benchMeansRatio, __LINE__) { __VA_ARGS__ }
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
