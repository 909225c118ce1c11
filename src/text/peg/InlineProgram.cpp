#include "text/peg/InlineProgram.h"

#include <bit>
#include <climits>
#include <cstdint>

#include "text/peg/Pattern.h"
#include "text/peg/PatternException.h"

namespace VadEvu {

void CharClass::AddRange(char16_t min, char16_t max) {
    if (min > max) return;
    for (char32_t ch = min; ch <= max && ch < 128; ++ch) m_ascii[ch >> 6] |= uint64_t{1} << (ch & 63);
    if (max >= 128) m_high.emplace_back(min < 128 ? char16_t{128} : min, max);
    RefreshAscii();
}

bool CharClass::AddClass(const CharClass& other) {
    if (!m_excluded.empty() || !other.m_excluded.empty()) return false;
    m_ascii[0] |= other.m_ascii[0];
    m_ascii[1] |= other.m_ascii[1];
    m_high.insert(m_high.end(), other.m_high.begin(), other.m_high.end());
    RefreshAscii();
    return true;
}

bool CharClass::Exclude(const CharClass& other) {
    if (!m_excluded.empty() || !other.m_excluded.empty()) return false;
    m_excluded.push_back(other);
    RefreshAscii();
    return true;
}

void CharClass::RefreshAscii() {
    for (int i = 0; i < 2; ++i) {
        m_asciiIn[i] = m_ascii[i] & ~(m_excluded.empty() ? uint64_t{0} : m_excluded.front().m_ascii[i]);
    }
}

namespace {

using Kind = InlineShape::Kind;

}  // namespace

InlineProgram::InlineProgram(const Pattern& root) {
    m_root = Compile(root);
    Resolve();
}

void InlineProgram::Resolve() {
    m_kidSteps.clear();
    for (int child : m_children) m_kidSteps.push_back(&m_steps[static_cast<size_t>(child)]);
    for (Step& step : m_steps) {
        step.cls = step.classIndex >= 0 ? &m_classes[static_cast<size_t>(step.classIndex)] : nullptr;
        step.first = step.firstClass >= 0 ? &m_classes[static_cast<size_t>(step.firstClass)] : nullptr;
        step.skip = step.skipClass >= 0 ? &m_classes[static_cast<size_t>(step.skipClass)] : nullptr;
        step.kids = m_kidSteps.data() + step.firstChild;
        if (step.cls != nullptr) {
            step.ascii[0] = step.cls->AsciiWord(0);
            step.ascii[1] = step.cls->AsciiWord(1);
        }
    }
    // The choices' candidate masks, once every step's first class is known.
    m_candidates.clear();
    std::vector<size_t> offsets(m_steps.size(), SIZE_MAX);
    for (size_t i = 0; i < m_steps.size(); ++i) {
        const Step& step = m_steps[i];
        if (step.op != Op::Choice || step.childCount > 32) continue;
        offsets[i] = m_candidates.size();
        for (char16_t ch = 0; ch < 128; ++ch) {
            uint32_t mask = 0;
            for (int k = 0; k < step.childCount; ++k) {
                const CharClass* first = step.kids[k]->first;
                if (first == nullptr || first->Has(ch)) mask |= uint32_t{1} << k;
            }
            m_candidates.push_back(mask);
        }
    }
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (offsets[i] != SIZE_MAX) m_steps[i].candidates = m_candidates.data() + offsets[i];
    }
}

int InlineProgram::FirstClassOf(const Step& step) {
    const auto kid = [&](int i) -> const Step& {
        return m_steps[static_cast<size_t>(m_children[static_cast<size_t>(step.firstChild + i)])];
    };
    const auto firstChild = [&] {
        const int c = kid(0).firstClass;
        return c >= 0 ? c : -1;
    };
    // The union of `classes`, as a class of the program; -1 where one of them excludes units.
    const auto unionOf = [&](const std::vector<int>& classes) {
        CharClass all;
        for (int c : classes) {
            if (!all.AddClass(m_classes[static_cast<size_t>(c)])) return -1;
        }
        m_classes.push_back(std::move(all));
        return static_cast<int>(m_classes.size()) - 1;
    };
    switch (step.op) {
        case Op::Class:
            return step.classIndex;
        case Op::ClassRepeatAtLeast:
        case Op::ClassRepeatInRange:
        case Op::ClassRepeat:
            return step.min >= 1 ? step.classIndex : -1;
        case Op::Capture:
            return step.childCount > 0 ? firstChild() : -1;
        case Op::Sequence: {
            // Leading runs of a class that may be empty and look-aheads over a class consume
            // nothing or units of their class, so the first unit is in theirs or the next step's.
            std::vector<int> classes;
            for (int i = 0; i < step.childCount; ++i) {
                const Step& k = kid(i);
                if (k.firstClass >= 0) {
                    if (classes.empty()) return k.firstClass;
                    classes.push_back(k.firstClass);
                    return unionOf(classes);
                }
                const bool emptyRun =
                    (k.op == Op::ClassRepeatAtLeast || k.op == Op::ClassRepeatInRange || k.op == Op::ClassRepeat) &&
                    k.min == 0;
                if (emptyRun) {
                    classes.push_back(k.classIndex);
                } else if (k.op != Op::NotClass && k.op != Op::PredictClass) {
                    return -1;
                }
            }
            return -1;
        }
        case Op::Choice: {
            // Every alternative must begin with a unit of its class.
            std::vector<int> classes;
            for (int i = 0; i < step.childCount; ++i) {
                if (kid(i).firstClass < 0) return -1;
                classes.push_back(kid(i).firstClass);
            }
            return step.childCount > 0 ? unionOf(classes) : -1;
        }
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

int InlineProgram::CompileNode(const Pattern& pattern) {
    const int inner = CompileKind(pattern);
    Step& kind = m_steps[static_cast<size_t>(inner)];
    if (kind.firstClass == kUnknown) kind.firstClass = FirstClassOf(kind);
    // A normal pattern's captor is recorded around it; a look-ahead's is never run.
    if (!pattern.Captor() || !pattern.IsNormal()) return inner;
    Step step;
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
            step.terminal = &pattern;
            // A terminal whose first unit is known is ruled out by it, as a class is.
            CharClass first;
            if (pattern.FirstUnitClassOf(first)) {
                step.firstClass = static_cast<int>(m_classes.size());
                m_classes.push_back(std::move(first));
            }
        }
        m_steps.push_back(step);
        return static_cast<int>(m_steps.size()) - 1;
    }
    if (shape.kind == Kind::None) throw PatternImplementException("pattern cannot be matched inline");
    if (shape.kind == Kind::Identity) return Compile(*pattern.GetChild(0));

    std::vector<int> kids;
    for (int i = 0; i < pattern.ChildCount(); ++i) kids.push_back(Compile(*pattern.GetChild(i)));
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
                for (int k : kids) merges = merges && merged.AddClass(classOf(k));
                if (merges) return newClassStep(std::move(merged));
            }
            step.op = Op::Choice;
            break;
        }
        case Kind::Sequence: {
            // "Not A, then B" over one-unit classes is B less A.
            if (kids.size() == 2 && m_steps[static_cast<size_t>(kids[0])].op == Op::NotClass && isClass(kids[1])) {
                CharClass rest = classOf(kids[1]);
                if (rest.Exclude(classOf(kids[0]))) return newClassStep(std::move(rest));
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
            step.op = isClass(kids[0]) ? Op::NotClass : Op::Not;
            break;
        case Kind::Predict:
            step.op = isClass(kids[0]) ? Op::PredictClass : Op::Predict;
            break;
        case Kind::Branch:
            step.op = Op::Branch;
            break;
        default:
            throw PatternImplementException("pattern cannot be matched inline");
    }
    if (step.op == Op::ClassRepeatAtLeast || step.op == Op::ClassRepeatInRange || step.op == Op::ClassRepeat ||
        step.op == Op::NotClass || step.op == Op::PredictClass) {
        step.classIndex = m_steps[static_cast<size_t>(kids[0])].classIndex;
    }
    if (step.op == Op::Sequence || step.op == Op::Choice) {
        // Sequences within a sequence, and choices within a choice, run as one list.
        std::vector<int> flat;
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
    if (step.op == Op::RepeatAtLeast) step.skipClass = SkipClassOf(kids[0]);
    step.firstChild = static_cast<int>(m_children.size());
    step.childCount = static_cast<int>(kids.size());
    m_children.insert(m_children.end(), kids.begin(), kids.end());
    m_steps.push_back(step);
    return static_cast<int>(m_steps.size()) - 1;
}

int InlineProgram::SkipClassOf(int choiceIndex) {
    const Step& choice = m_steps[static_cast<size_t>(choiceIndex)];
    if (choice.op != Op::Choice || choice.childCount < 2) return -1;
    const auto kid = [&](int i) -> const Step& {
        return m_steps[static_cast<size_t>(m_children[static_cast<size_t>(choice.firstChild + i)])];
    };
    const Step& last = kid(choice.childCount - 1);
    if (last.op != Op::Class) return -1;
    CharClass others;
    for (int i = 0; i + 1 < choice.childCount; ++i) {
        if (kid(i).firstClass < 0 || !others.AddClass(m_classes[static_cast<size_t>(kid(i).firstClass)])) return -1;
    }
    CharClass only = m_classes[static_cast<size_t>(last.classIndex)];
    if (!only.Exclude(others)) return -1;
    m_classes.push_back(std::move(only));
    return static_cast<int>(m_classes.size()) - 1;
}

// One run of the program over a subject. The one-unit steps (classes, runs of a class, look-aheads
// over a class, terminals) are tested where their parent runs them; only the steps with children
// take a call of their own (Node), whose depth the pattern's inline depth bounds.
struct InlineProgram::Run {
    const std::u16string& subject;
    const char16_t* const units;
    const int size;
    long long steps;  // the caller's count, given back when the run ends
    const long long budget;
    std::vector<CaptureItem>* captures;

    [[noreturn]] static void Exhausted() { throw PatternImplementException("match step budget exhausted"); }
    void Count() {
        if (++steps > budget) Exhausted();
    }

    // A look-ahead's child: matched without recording.
    int Unrecorded(const Step& child, int offset) {
        std::vector<CaptureItem>* kept = captures;
        captures = nullptr;
        const int end = Match(child, offset);
        captures = kept;
        return end;
    }
    // Gives back what was recorded since `mark` and fails.
    int Fail(size_t mark) {
        if (captures != nullptr && captures->size() > mark) captures->resize(mark);
        return -1;
    }
    size_t Mark() const { return captures != nullptr ? captures->size() : size_t{0}; }
    // Whether the step cannot match here: its first test is a class the unit here is not in.
    bool RuledOut(const Step& step, int offset) const {
        return step.first != nullptr && (offset >= size || !step.first->Has(units[offset]));
    }
    // A class step's test, reading the step's own bitmap for a unit below 128.
    static bool StepHas(const Step& s, char16_t ch) {
        return ch < 128 ? ((s.ascii[ch >> 6] >> (ch & 63)) & 1u) != 0 : s.cls->Has(ch);
    }
    bool StepAt(const Step& s, int offset) const { return offset < size && StepHas(s, units[offset]); }

    // The length of the run of class units from `offset`, stopping once it reaches `limit`.
    int ClassRun(const CharClass& cls, int offset, long long limit) const {
        const int stop = static_cast<long long>(size) - offset < limit ? size : offset + static_cast<int>(limit);
        int i = offset;
        while (i < stop && cls.Has(units[i])) ++i;
        return i - offset;
    }
    int StepRun(const Step& s, int offset, long long limit) const {
        const int stop = static_cast<long long>(size) - offset < limit ? size : offset + static_cast<int>(limit);
        int i = offset;
        while (i < stop && StepHas(s, units[i])) ++i;
        return i - offset;
    }

    // Runs a step: one step against the budget, and for a look-ahead over a class its child's too,
    // as when they ran apart. Every step that fails leaves the captures as it found them. The
    // one-unit steps are tested here, in the caller's loop; the others go to Node.
    [[gnu::always_inline]] int Match(const Step& s, int offset) {
        Count();
        switch (s.op) {
            case Op::Terminal:
                // A pure terminal whose first unit is not here cannot match: no call.
                return RuledOut(s, offset) ? -1 : s.terminal->MatchTerminal(subject, offset);
            case Op::Class:
                return StepAt(s, offset) ? offset + 1 : -1;
            case Op::ClassRepeatAtLeast: {
                const int n = StepRun(s, offset, LLONG_MAX);
                return n >= s.min ? offset + n : -1;
            }
            case Op::ClassRepeatInRange: {
                // One more than the most allowed fails the whole repetition.
                const int n = StepRun(s, offset, static_cast<long long>(s.max) + 1);
                return n <= s.max && n >= s.min ? offset + n : -1;
            }
            case Op::ClassRepeat:
                return StepRun(s, offset, s.min) >= s.min ? offset + s.min : -1;
            case Op::NotClass:
                Count();
                return StepAt(s, offset) ? -1 : offset;
            case Op::PredictClass:
                Count();
                return StepAt(s, offset) ? offset : -1;
            case Op::Sequence:
                return Sequence(s, offset);
            case Op::Choice:
                return Choice(s, offset);
            case Op::Capture:
                return Capture(s, offset);
            default:
                return Node(s, offset);
        }
    }

    // The kinds most steps with children are, each a function of its own (smaller than Node, so
    // quicker to enter).
    [[gnu::noinline]] int Sequence(const Step& s, int offset) {
        const Step* const* kids = s.kids;
        const size_t start = Mark();
        int position = offset;
        for (int i = 0; i < s.childCount; ++i) {
            position = Match(*kids[i], position);
            if (position < 0) return Fail(start);
        }
        return position;
    }
    [[gnu::noinline]] int Choice(const Step& s, int offset) {
        const Step* const* kids = s.kids;
        if (s.candidates != nullptr && offset < size && units[offset] < 128) {
            // Only the alternatives whose first class holds this unit, in order.
            for (uint32_t left = s.candidates[units[offset]]; left != 0; left &= left - 1) {
                const int end = Match(*kids[std::countr_zero(left)], offset);
                if (end >= 0) return end;
            }
            return -1;
        }
        for (int i = 0; i < s.childCount; ++i) {
            if (RuledOut(*kids[i], offset)) continue;
            const int end = Match(*kids[i], offset);
            if (end >= 0) return end;
        }
        return -1;
    }

    [[gnu::noinline]] int Capture(const Step& s, int offset) {
        const Step& kid = *s.kids[0];
        if (captures == nullptr) return Match(kid, offset);
        const size_t at = captures->size();
        // A list that records captures mostly records many: it starts with room for 64.
        if (at == captures->capacity() && at < 64) captures->reserve(64);
        captures->push_back(CaptureItem::Borrowed(s.captor.Get(), CaptorType::PreProcess, offset, 0));
        const int end = Match(kid, offset);
        if (end < 0) return Fail(at);
        (*captures)[at].endPos = end;
        captures->push_back(CaptureItem::Borrowed(s.captor.Get(), CaptorType::PostProcess, offset, end));
        return end;
    }

    // The other steps with children.
    [[gnu::noinline]] int Node(const Step& s, int offset) {
        const Step* const* kids = s.kids;
        switch (s.op) {
            case Op::RepeatAtLeast: {
                const size_t start = Mark();
                int position = offset;
                for (long long done = 0;; ++done) {
                    if (s.skip != nullptr) {
                        // As many attempts as the budget allows, each the choice (one step) taking a
                        // unit with its last alternative (one more); past that, the attempt below
                        // raises where it would have.
                        const int n = ClassRun(*s.skip, position, (budget - steps) / 2);
                        if (n > 0) {
                            steps += 2LL * n;
                            position += n;
                            done += n - 1;
                            continue;
                        }
                    }
                    const int end = Match(*kids[0], position);
                    if (end < 0) return done >= s.min ? position : Fail(start);
                    if (end == position) return position;  // an attempt that consumed nothing ends it, matching
                    position = end;
                }
            }
            case Op::RepeatInRange: {
                const size_t start = Mark();
                int position = offset;
                for (long long done = 0;; ++done) {
                    const int end = Match(*kids[0], position);
                    if (end < 0) return done >= s.min ? position : Fail(start);
                    position = end;
                    if (done + 1 > s.max) return Fail(start);
                }
            }
            case Op::Repeat: {
                const size_t start = Mark();
                int position = offset;
                for (int i = 0; i < s.min; ++i) {
                    position = Match(*kids[0], position);
                    if (position < 0) return Fail(start);
                }
                return position;
            }
            case Op::Not:
                return Unrecorded(*kids[0], offset) < 0 ? offset : -1;
            case Op::Predict:
                return Unrecorded(*kids[0], offset) >= 0 ? offset : -1;
            case Op::Branch: {
                const size_t start = Mark();
                const int end = Match(*kids[0], offset);
                if (end < 0) return Match(*kids[2], offset);
                const int then = Match(*kids[1], end);
                return then >= 0 ? then : Fail(start);
            }
            default:
                return -1;
        }
    }
};

int InlineProgram::Match(const std::u16string& subject, int offset, long long& steps, long long budget,
                         std::vector<CaptureItem>* captures) const {
    Run run{subject, subject.data(), static_cast<int>(subject.size()), steps, budget, captures};
    // The count is kept in the run, and given back however the run ends.
    struct GiveBack {
        const Run& run;
        long long& steps;
        ~GiveBack() { steps = run.steps; }
    } giveBack{run, steps};
    return run.Match(m_steps[static_cast<size_t>(m_root)], offset);
}

}  // namespace VadEvu
