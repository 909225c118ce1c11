#pragma once
// VadEvu::InlineProgram: a pattern without match-time parts (Pattern::InlineDepth() >= 0) flattened
// into a small array of steps that one native routine runs, so the matcher takes it in one call
// instead of frames and virtual calls per node. Its captures are recorded as the frames would record
// them, and given back where a part fails. Each pattern kind describes itself through Pattern::Shape;
// one-unit patterns (a single character, a range, a set, any one unit, a choice of these, or "not
// A, then B" over them) become one character-class test, and a repetition of a class one loop. The
// result is the pattern's own: the same end, the same custom terminals called in the same order.
// Built once per pattern and kept until the pattern graph changes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "system/Ref.h"
#include "text/peg/CaptureItem.h"

namespace VadEvu {

class Pattern;

// A set of UTF-16 code units: a bitmap below 128 and ranges above, less an excluded set.
class CharClass {
public:
    void AddRange(char16_t min, char16_t max);
    void AddAll() { AddRange(0, 0xFFFF); }
    // Adds every unit of `other`; false (nothing changed) when either excludes units.
    bool AddClass(const CharClass& other);
    // Takes `other` out: a unit of this class is then in it only when `other` lacks it. False
    // (nothing changed) when either already excludes units.
    bool Exclude(const CharClass& other);

    bool Has(char16_t ch) const {
        if (ch < 128) return (m_asciiIn[ch >> 6] >> (ch & 63)) & 1u;
        if (!Includes(ch)) return false;
        return m_excluded.empty() || !m_excluded.front().Includes(ch);
    }

    // The units below 128 that Has accepts, as two words of a bitmap.
    uint64_t AsciiWord(int index) const { return m_asciiIn[index]; }

private:
    void RefreshAscii();
    bool Includes(char16_t ch) const {
        if (ch < 128) return (m_ascii[ch >> 6] >> (ch & 63)) & 1u;
        for (const auto& [min, max] : m_high) {
            if (min <= ch && ch <= max) return true;
        }
        return false;
    }

    uint64_t m_ascii[2] = {0, 0};
    // The units below 128 in the class once the excluded set is taken out: Has reads these alone.
    uint64_t m_asciiIn[2] = {0, 0};
    std::vector<std::pair<char16_t, char16_t>> m_high;
    // At most one entry: the class taken out (a vector, for the type is incomplete here).
    std::vector<CharClass> m_excluded;
};

// How a pattern kind takes part in an inline program.
struct InlineShape {
    enum class Kind {
        None,           // not run inline
        Terminal,       // MatchTerminal
        Sequence,       // every child in order
        Choice,         // the first child that matches
        RepeatAtLeast,  // `min` or more, ending at an attempt that consumed nothing
        RepeatInRange,  // `min` to `max`, and not one more
        Repeat,         // exactly `min`
        Not,            // the child does not match here; consumes nothing
        Predict,        // the child matches here; consumes nothing
        Identity,       // the child
        Branch,         // child 0, then child 1 where it matched, else child 2 where it began
    };
    Kind kind = Kind::None;
    int min = 0;
    int max = 0;
};

class InlineProgram {
public:
    // `root` must have InlineDepth() >= 0.
    explicit InlineProgram(const Pattern& root);
    // Its steps point into its own tables.
    InlineProgram(const InlineProgram&) = delete;
    InlineProgram& operator=(const InlineProgram&) = delete;

    // The end of the match at `offset`, or -1. Each step run counts against `steps`; once it passes
    // `budget`, PatternImplementException "match step budget exhausted" is raised. Captures go to
    // `captures` (none when null, as inside a look-ahead), their captors borrowed from this program
    // (whoever replays them holds it); a failure leaves it as it was.
    int Match(const std::u16string& subject, int offset, long long& steps, long long budget,
              std::vector<CaptureItem>* captures) const;

private:
    enum class Op {
        Terminal,
        Class,
        ClassRepeatAtLeast,
        ClassRepeatInRange,
        ClassRepeat,
        Sequence,
        Choice,
        RepeatAtLeast,
        RepeatInRange,
        Repeat,
        Not,
        Predict,
        Branch,
        Capture,
        // A look-ahead over one class: the two steps "Not"/"Predict" and "Class" as one test.
        NotClass,
        PredictClass,
    };
    struct Step {
        Op op = Op::Terminal;
        const Pattern* terminal = nullptr;
        int classIndex = -1;
        int min = 0;
        int max = 0;
        int firstChild = 0;  // into m_children
        int childCount = 0;
        System::Ref<ICaptor> captor;  // Capture: recorded around its one child
        // The class the unit at the start must be in for the step to match, when its first test is
        // that class (a step ruled out by it calls nothing): an index into m_classes, or -1.
        int firstClass = kUnknown;
        // RepeatAtLeast of a choice whose last alternative is one class and whose others each
        // begin with a class: the units only that last alternative can take, which a run of the
        // repetition takes in one loop (each as the choice and its class would, two steps a unit).
        int skipClass = -1;
        // Resolved once the program is complete: the step's class, its first class, its skip class
        // and its children, so a run reads them without indexing.
        const CharClass* cls = nullptr;
        const CharClass* first = nullptr;
        const CharClass* skip = nullptr;
        const Step* const* kids = nullptr;
        // The step's class below 128, kept in the step so a test of an ASCII unit reads no more.
        uint64_t ascii[2] = {0, 0};
        // A choice of at most 32 alternatives: for each unit below 128, the alternatives its first
        // class does not rule out there (bit i for alternative i), so a choice tries only those.
        const uint32_t* candidates = nullptr;
    };
    static constexpr int kUnknown = -2;

    int Compile(const Pattern& pattern);
    int CompileNode(const Pattern& pattern);
    int CompileKind(const Pattern& pattern);
    int FirstClassOf(const Step& step);
    int SkipClassOf(int choiceIndex);
    void Resolve();
    struct Run;

    std::vector<Step> m_steps;
    int m_root = 0;
    std::vector<int> m_children;
    std::vector<CharClass> m_classes;
    std::vector<const Step*> m_kidSteps;  // m_children as step addresses
    std::vector<uint32_t> m_candidates;   // 128 masks for each choice that has them
};

}  // namespace VadEvu
