/*
 * Flattens a pattern tree into steps that refer to one another by index, and matches them by
 * recursion over a subject string. Compilation emits children before their parent, folds one-unit
 * patterns into character classes and joins nested lists. A run starts at the root step, hands
 * offsets down and gets back the end position, or -1 on failure. Captures are recorded in the
 * order they are met, for later replay, and a failing step takes back what it recorded.
 */
#include "ui/peg/InlineProgram.h"

#include <climits>

#include "ui/peg/Pattern.h"
#include "ui/peg/PatternException.h"

namespace VadEvu {

void CharClass::AddRange(char16_t min, char16_t max) {
    if (min > max) return;
    // Units below 128 are bits in two 64-bit words: "A" is 65, so word 1, bit 1. A range that
    // crosses 128 is split, so 97 to 255 sets bits 97 to 127 here and adds 128 to 255 to the high
    // ranges.
    for (char32_t ch = min; ch <= max && ch < 128; ++ch) m_ascii[ch >> 6] |= uint64_t{1} << (ch & 63);
    if (max >= 128) m_high.emplace_back(min < 128 ? char16_t{128} : min, max);
}

bool CharClass::AddClass(const CharClass& other) {
    // An exclusion applies to the whole class, so joining "A less X" with B would wrongly remove X
    // from B as well. The caller must then keep the alternatives apart.
    if (!m_excluded.empty() || !other.m_excluded.empty()) return false;
    m_ascii[0] |= other.m_ascii[0];
    m_ascii[1] |= other.m_ascii[1];
    m_high.insert(m_high.end(), other.m_high.begin(), other.m_high.end());
    return true;
}

bool CharClass::Exclude(const CharClass& other) {
    // Only one level of exclusion is held; on false the class is unchanged and the caller keeps
    // the separate steps.
    if (!m_excluded.empty() || !other.m_excluded.empty()) return false;
    m_excluded.push_back(other);
    return true;
}

namespace {

using Kind = InlineShape::Kind;

}  // namespace

InlineProgram::InlineProgram(const Pattern& root) { m_root = Compile(root); }

// Gives the class that the first unit must belong to for the step to match, or -1 when nothing can
// be said. A repetition with a minimum of 0 may match without consuming, so it has none;
// look-aheads, choices, branches and opaque terminals give -1 as well.
int InlineProgram::FirstClassOf(const Step& step) const {
    const auto firstChild = [&] {
        const int c = m_steps[static_cast<size_t>(m_children[static_cast<size_t>(step.firstChild)])].firstClass;
        return c >= 0 ? c : -1;
    };
    switch (step.op) {
        case Op::Class:
            return step.classIndex;
        case Op::ClassRepeatAtLeast:
        case Op::ClassRepeatInRange:
        case Op::ClassRepeat:
            return step.min >= 1 ? step.classIndex : -1;
        case Op::Sequence:
        case Op::Capture:
            return step.childCount > 0 ? firstChild() : -1;
        case Op::RepeatAtLeast:
        case Op::RepeatInRange:
        case Op::Repeat:
            return step.min >= 1 && step.childCount > 0 ? firstChild() : -1;
        default:
            return -1;
    }
}

int InlineProgram::Compile(const Pattern& pattern) {
    const int index = CompileNode(pattern);
    Step& step = m_steps[static_cast<size_t>(index)];
    if (step.firstClass == kUnknown) step.firstClass = FirstClassOf(step);
    return index;
}

// Adds the captor around what CompileKind made. Since a captured pattern ends up as a Capture step
// and not as a Class, the class merging in CompileKind can never swallow a captor.
int InlineProgram::CompileNode(const Pattern& pattern) {
    const int inner = CompileKind(pattern);
    Step& kind = m_steps[static_cast<size_t>(inner)];
    if (kind.firstClass == kUnknown) kind.firstClass = FirstClassOf(kind);
    // A normal pattern's captor is recorded around it; a look-ahead's is never run.
    if (!pattern.Captor() || !pattern.IsNormal()) return inner;
    Step step;
    // The child's index goes into the shared child list first, because FirstClassOf reads it from
    // there.
    step.op = Op::Capture;
    step.captor = pattern.Captor();
    step.firstChild = static_cast<int>(m_children.size());
    step.childCount = 1;
    m_children.push_back(inner);
    step.firstClass = FirstClassOf(step);
    m_steps.push_back(step);
    return static_cast<int>(m_steps.size()) - 1;
}

int InlineProgram::CompileKind(const Pattern& pattern) {
    const InlineShape shape = pattern.Shape();
    Step step;
    step.min = shape.min;
    step.max = shape.max;
    if (shape.kind == Kind::Terminal) {
        CharClass cls;
        if (pattern.CharClassOf(cls)) {
            step.op = Op::Class;
            step.classIndex = static_cast<int>(m_classes.size());
            m_classes.push_back(std::move(cls));
        } else {
            step.op = Op::Terminal;
            // Kept as a plain pointer, so the pattern must outlive the program.
            step.terminal = &pattern;
        }
        m_steps.push_back(step);
        return static_cast<int>(m_steps.size()) - 1;
    }
    if (shape.kind == Kind::None) throw PatternImplementException("pattern cannot be matched inline");
    // An identity adds no step of its own; its captor, if it has one, is still put around the
    // child by CompileNode.
    if (shape.kind == Kind::Identity) return Compile(*pattern.GetChild(0));

    std::vector<int> kids;
    for (int i = 0; i < pattern.ChildCount(); ++i) kids.push_back(Compile(*pattern.GetChild(i)));
    // These helpers look steps and classes up by index each time, because both vectors can move
    // when they grow.
    auto isClass = [&](int k) { return m_steps[static_cast<size_t>(k)].op == Op::Class; };
    auto classOf = [&](int k) -> CharClass& {
        return m_classes[static_cast<size_t>(m_steps[static_cast<size_t>(k)].classIndex)];
    };
    auto newClassStep = [&](CharClass cls) {
        Step s;
        s.op = Op::Class;
        s.classIndex = static_cast<int>(m_classes.size());
        m_classes.push_back(std::move(cls));
        m_steps.push_back(s);
        return static_cast<int>(m_steps.size()) - 1;
    };

    switch (shape.kind) {
        case Kind::Choice: {
            // A choice of one-unit classes is their union.
            bool all = true;
            for (int k : kids) all = all && isClass(k);
            if (all) {
                CharClass merged;
                bool merges = true;
                // AddClass may refuse halfway; the partly merged class is then dropped and the
                // choice stays a list of alternatives.
                for (int k : kids) merges = merges && merged.AddClass(classOf(k));
                if (merges) return newClassStep(std::move(merged));
            }
            step.op = Op::Choice;
            break;
        }
        case Kind::Sequence: {
            // "Not A, then B" over one-unit classes is B less A.
            if (kids.size() == 2 && m_steps[static_cast<size_t>(kids[0])].op == Op::Not && isClass(kids[1])) {
                // With A as "x" and B as "a" to "z", the two steps become one class of "a" to "z"
                // without "x". That class tests the same single unit and consumes it just as B
                // would.
                const Step& notStep = m_steps[static_cast<size_t>(kids[0])];
                const int inner = m_children[static_cast<size_t>(notStep.firstChild)];
                if (isClass(inner)) {
                    CharClass rest = classOf(kids[1]);
                    if (rest.Exclude(classOf(inner))) return newClassStep(std::move(rest));
                }
            }
            step.op = Op::Sequence;
            break;
        }
        case Kind::RepeatAtLeast:
            step.op = isClass(kids[0]) ? Op::ClassRepeatAtLeast : Op::RepeatAtLeast;
            break;
        case Kind::RepeatInRange:
            step.op = isClass(kids[0]) ? Op::ClassRepeatInRange : Op::RepeatInRange;
            break;
        case Kind::Repeat:
            step.op = isClass(kids[0]) ? Op::ClassRepeat : Op::Repeat;
            break;
        case Kind::Not:
            step.op = Op::Not;
            break;
        case Kind::Predict:
            step.op = Op::Predict;
            break;
        case Kind::Branch:
            step.op = Op::Branch;
            break;
        default:
            throw PatternImplementException("pattern cannot be matched inline");
    }
    if (step.op == Op::ClassRepeatAtLeast || step.op == Op::ClassRepeatInRange || step.op == Op::ClassRepeat) {
        // The repetition tests the class directly, so its loop does not run the child step for
        // each unit.
        step.classIndex = m_steps[static_cast<size_t>(kids[0])].classIndex;
    }
    if (step.op == Op::Sequence || step.op == Op::Choice) {
        // Sequences within a sequence, and choices within a choice, run as one list.
        std::vector<int> flat;
        // A sequence of a and (b, c) becomes a, b, c. One level is enough because the inner list
        // was flattened when it was compiled, and order is kept since a choice takes its first
        // match.
        for (int k : kids) {
            const Step& kid = m_steps[static_cast<size_t>(k)];
            if (kid.op != step.op) {
                flat.push_back(k);
                continue;
            }
            const auto first = m_children.begin() + kid.firstChild;
            flat.insert(flat.end(), first, first + kid.childCount);
        }
        kids = std::move(flat);
    }
    step.firstChild = static_cast<int>(m_children.size());
    step.childCount = static_cast<int>(kids.size());
    m_children.insert(m_children.end(), kids.begin(), kids.end());
    m_steps.push_back(step);
    return static_cast<int>(m_steps.size()) - 1;
}

// One run of the program over a subject.
struct InlineProgram::Run {
    const InlineProgram& program;
    const std::u16string& subject;
    const int size;
    // The caller's counter, so the count can run on across several matches under one budget.
    long long& steps;
    const long long budget;
    // Null when nothing is to be recorded, either at the caller's wish or inside a look-ahead.
    std::vector<CaptureItem>* captures;

    // A look-ahead's child: matched without recording.
    int Unrecorded(int index, int offset) {
        std::vector<CaptureItem>* kept = captures;
        captures = nullptr;
        const int end = (*this)(index, offset);
        captures = kept;
        return end;
    }
    // Gives back what was recorded since `mark` and fails.
    int Fail(size_t mark) {
        if (captures != nullptr && captures->size() > mark) captures->resize(mark);
        return -1;
    }
    // Whether the step cannot match here: its first test is a class the unit here is not in.
    bool RuledOut(const InlineProgram::Step& step, int offset) const {
        if (step.firstClass < 0) return false;
        // At the end of the subject there is no unit left, so a step that needs one is ruled out
        // too.
        return offset >= size ||
               !program.m_classes[static_cast<size_t>(step.firstClass)].Has(subject[static_cast<size_t>(offset)]);
    }

    // The length of the run of class units from `offset`, stopping once it reaches `limit`.
    long long ClassRun(const CharClass& cls, int offset, long long limit) const {
        long long n = 0;
        for (int i = offset; i < size && n < limit && cls.Has(subject[static_cast<size_t>(i)]); ++i) ++n;
        return n;
    }

    // Runs a step. Every step that fails leaves the captures as it found them.
    int operator()(int index, int offset) {
        // Counts each step run, look-aheads included. A class repetition is one step however long
        // its run is.
        if (++steps > budget) throw PatternImplementException("match step budget exhausted");
        const InlineProgram::Step& s = program.m_steps[static_cast<size_t>(index)];
        const int* kids = program.m_children.data() + s.firstChild;
        const CharClass* cls = s.classIndex >= 0 ? &program.m_classes[static_cast<size_t>(s.classIndex)] : nullptr;
        const auto mark = [this] { return captures != nullptr ? captures->size() : size_t{0}; };
        switch (s.op) {
            case Op::Terminal:
                return s.terminal->MatchTerminal(subject, offset);
            case Op::Class:
                return offset < size && cls->Has(subject[static_cast<size_t>(offset)]) ? offset + 1 : -1;
            case Op::ClassRepeatAtLeast: {
                const long long n = ClassRun(*cls, offset, LLONG_MAX);
                return n >= s.min ? offset + static_cast<int>(n) : -1;
            }
            case Op::ClassRepeatInRange: {
                // One more than the most allowed fails the whole repetition.
                const long long n = ClassRun(*cls, offset, static_cast<long long>(s.max) + 1);
                return n <= s.max && n >= s.min ? offset + static_cast<int>(n) : -1;
            }
            case Op::ClassRepeat:
                // Counting stops at the wanted number, so further units of the class are left for
                // the next step.
                return ClassRun(*cls, offset, s.min) >= s.min ? offset + s.min : -1;
            case Op::Sequence: {
                // Remembers how many captures there were, because earlier children may have
                // recorded some before a later one fails.
                const size_t start = mark();
                int position = offset;
                for (int i = 0; i < s.childCount; ++i) {
                    position = (*this)(kids[i], position);
                    if (position < 0) return Fail(start);
                }
                return position;
            }
            case Op::Choice:
                // The first alternative that matches is final; later ones are not tried if
                // something after the choice fails. Those ruled out by their first unit cost no
                // step.
                for (int i = 0; i < s.childCount; ++i) {
                    if (RuledOut(program.m_steps[static_cast<size_t>(kids[i])], offset)) continue;
                    const int end = (*this)(kids[i], offset);
                    if (end >= 0) return end;
                }
                return -1;
            case Op::RepeatAtLeast: {
                // With a minimum of 2 and a child matching "ab", "ababa" from 0 succeeds twice,
                // fails at position 4 and returns 4. An attempt that consumes nothing would
                // succeed again without end, so it ends the loop and counts as a match even below
                // the minimum.
                const size_t start = mark();
                int position = offset;
                for (long long done = 0;; ++done) {
                    const int end = (*this)(kids[0], position);
                    if (end < 0) return done >= s.min ? position : Fail(start);
                    if (end == position) return position;  // an attempt that consumed nothing ends it, matching
                    position = end;
                }
            }
            case Op::RepeatInRange: {
                const size_t start = mark();
                int position = offset;
                // Keeps trying past the maximum: with at most 2 and a child matching "ab", the
                // third success on "ababab" fails the whole repetition and drops its captures.
                for (long long done = 0;; ++done) {
                    const int end = (*this)(kids[0], position);
                    if (end < 0) return done >= s.min ? position : Fail(start);
                    position = end;
                    if (done + 1 > s.max) return Fail(start);
                }
            }
            case Op::Repeat: {
                const size_t start = mark();
                int position = offset;
                // The minimum is the exact count here; a further match is not looked for.
                for (int i = 0; i < s.min; ++i) {
                    position = (*this)(kids[0], position);
                    if (position < 0) return Fail(start);
                }
                return position;
            }
            case Op::Not:
                // Both look-aheads return the offset they were given, so they consume nothing.
                return Unrecorded(kids[0], offset) < 0 ? offset : -1;
            case Op::Predict:
                return Unrecorded(kids[0], offset) >= 0 ? offset : -1;
            case Op::Capture: {
                if (captures == nullptr) return (*this)(kids[0], offset);
                // Keeps an index rather than a reference, because nested captures may make the
                // vector move. The opening item goes in before the child runs so that nested items
                // fall between the pair. Its end is filled in afterwards: a capture from 3 to 7
                // leaves an opening and a closing item that both hold 3 and 7.
                const size_t at = captures->size();
                captures->push_back({s.captor, CaptorType::PreProcess, offset, 0});
                const int end = (*this)(kids[0], offset);
                if (end < 0) return Fail(at);
                (*captures)[at].endPos = end;
                captures->push_back({s.captor, CaptorType::PostProcess, offset, end});
                return end;
            }
            case Op::Branch: {
                // The first child is the condition, and what it consumes counts: the second child
                // goes on from its end. Once the condition has matched, a failing second child
                // fails the branch and the third is not tried. If the condition fails, the third
                // starts at the original offset.
                const size_t start = mark();
                const int end = (*this)(kids[0], offset);
                if (end < 0) return (*this)(kids[2], offset);
                const int then = (*this)(kids[1], end);
                return then >= 0 ? then : Fail(start);
            }
        }
        return -1;
    }
};

int InlineProgram::Match(const std::u16string& subject, int offset, long long& steps, long long budget,
                         std::vector<CaptureItem>* captures) const {
    // Returns the end position or -1, and adds the steps taken to the caller's counter; an
    // exhausted budget throws instead.
    Run run{*this, subject, static_cast<int>(subject.size()), steps, budget, captures};
    return run(m_root, offset);
}

}  // namespace VadEvu
