#pragma once
// VadEvu::Pattern: the root of every pattern kind. A pattern is a node of a read-only object graph
// that the matcher (MatchState) walks with its own stack; the kinds say how their children are
// matched one after another through StartMatchChildren/MatchNextChild. The only mutable parts are
// the captor, the judge and a proxy's target.
//
// Patterns are held by Ref. A recursive grammar closes a cycle through a proxy; whoever builds one
// breaks the cycle when dropping the grammar (IPatternProxy::SetTo(nullptr)).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "system/Ref.h"
#include "text/peg/Captor.h"
#include "text/peg/InlineProgram.h"

namespace VadEvu {

enum class PatternStyle { Normal = 0, Rewind = 1, MatchTimeMaster = 2, MatchTime = 3, Dynamic = 4 };

// (subject, offset) -> end offset, or a negative number for no match.
using TerminalPatternMatchFunc = std::function<int(const std::u16string& subject, int offset)>;

class Pattern : public System::Object {
    SYSTEM_TYPE(Pattern, System::Object, "VadEvu.Pattern")
public:
    virtual PatternStyle Style() const = 0;
    virtual bool IsTerminal() const = 0;
    virtual int MatchTerminal(const std::u16string& subject, int offset) const = 0;
    virtual int StartMatchChildren(bool& isTailChild) const = 0;
    virtual Pattern* GetChild(int index) const = 0;
    // How many children GetChild reaches (0 for terminals and placeholders).
    virtual int ChildCount() const { return 0; }
    // How this kind runs in an inline program (None: it never does).
    virtual InlineShape Shape() const { return {}; }
    // For a terminal that matches exactly one code unit, from a set: adds that set and says true.
    virtual bool CharClassOf(CharClass& cls) const {
        (void)cls;
        return false;
    }
    // For a pure terminal of more units whose first unit is always from one set (a plain text of
    // two or more units): adds that set and says true. A match that cannot begin there is ruled out
    // without calling MatchTerminal.
    virtual bool FirstUnitClassOf(CharClass& cls) const {
        (void)cls;
        return false;
    }
    // Called after child `previousChild` finished; the next child's index, or a negative number
    // when this pattern is finished with `isMatch` set to its result.
    virtual int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const = 0;
    // True for the proxy kind, which the matcher watches for reaching itself without consuming.
    virtual bool IsProxy() const { return false; }
    // A terminal without side effects (plain text, any, range, set, empty): matching it again
    // changes nothing.
    virtual bool IsPureTerminal() const { return false; }
    // A pure terminal this pattern cannot match without matching first, at its start (a sequence's
    // first element, followed down); null when there is none. Where it fails, the pattern fails.
    virtual const Pattern* FirstRequiredTerminal() const { return nullptr; }
    // Whether an unbounded repetition stops after attempt `attempt` succeeded without consuming,
    // and with which result; other kinds never stop that way.
    virtual bool EndsOnEmptyAttempt(int attempt, bool& isMatch) const {
        (void)attempt;
        (void)isMatch;
        return false;
    }

    bool IsNormal() const { return Style() == PatternStyle::Normal; }
    bool IsRewind() const { return Style() == PatternStyle::Rewind; }
    bool IsMatchTimeMaster() const { return Style() == PatternStyle::MatchTimeMaster; }
    bool IsMatchTime() const { return Style() == PatternStyle::MatchTime; }
    bool IsDynamic() const { return Style() == PatternStyle::Dynamic; }

    const System::Ref<ICaptor>& Captor() const noexcept { return m_captor; }
    void SetCaptor(System::Ref<ICaptor> captor) {
        m_captor = std::move(captor);
        ++s_graphVersion;
    }
    const System::Ref<IMatchTimeJudger>& MatchTimeJudger() const noexcept { return m_matchTimeJudger; }
    void SetMatchTimeJudger(System::Ref<IMatchTimeJudger> judger) {
        m_matchTimeJudger = std::move(judger);
        ++s_graphVersion;
    }

    // The deepest a pattern may nest and still be matched inline.
    static constexpr int kMaxInlineDepth = 24;
    // Whether the matcher may match this pattern without frames of its own, as one native call
    // (its inline program, which records its captures as frames would): 0 for a terminal; 1 + its
    // deepest child for a normal or look-ahead kind without judge or proxy whose children all
    // qualify (up to kMaxInlineDepth, which bounds the native recursion); -1 otherwise (match-time
    // kinds, placeholders). Worked out on first use and kept until a captor or judge is set anywhere.
    int InlineDepth() const { return InlineDepthWithin(kMaxInlineDepth); }
    // This pattern as an inline program (only where InlineDepth() >= 0), built on first use. The
    // caller holds it while it runs: a captor set meanwhile makes a new one, never frees this one.
    std::shared_ptr<const InlineProgram> Program() const;

    // Anchored at offset 0; null when the pattern does not match there.
    System::Ref<IMatchResult> Match(const std::u16string& subject);
    System::Ref<IMatchResult> Match(const std::u16string& subject,
                                    const System::Ref<System::Object>& matchTimeProcessParam);

private:
    // InlineDepth, or kTooDeep when the pattern nests deeper than `room` (which is then not kept).
    int InlineDepthWithin(int room) const;

    System::Ref<ICaptor> m_captor;
    System::Ref<IMatchTimeJudger> m_matchTimeJudger;
    // Bumped by every captor or judge set: the kept inline depths of older versions are stale.
    static inline uint64_t s_graphVersion = 0;
    mutable uint64_t m_inlineVersion = ~uint64_t{0};
    mutable int m_inlineDepth = -1;
    mutable uint64_t m_programVersion = ~uint64_t{0};
    mutable std::shared_ptr<const InlineProgram> m_program;
};

class IPatternProxy {
public:
    virtual ~IPatternProxy() = default;
    virtual const System::Ref<Pattern>& To() const = 0;
    virtual void SetTo(System::Ref<Pattern> to) = 0;
    virtual System::Ref<Pattern> From() = 0;
};

}  // namespace VadEvu
