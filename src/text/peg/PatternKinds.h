/*
 * Declares the concrete patterns and the traits by which the matcher and the inline programs
 * choose how to run them. Style, IsTerminal and IsProxy steer the frame-based matcher. Shape and
 * ChildCount decide, through Pattern::InlineDepth, whether a pattern can run inline instead; the
 * class and purity queries let some failures be found early. Kinds that share a child rule inherit
 * it from a base and differ in style, shape or counts. A new kind has to keep these answers in
 * agreement with its MatchTerminal or MatchNextChild, because the different paths rely on them
 * separately.
 */
#pragma once
// The pattern kinds: terminals that match text at an offset, and non-terminals that say which child
// the matcher runs next. Built through Peg or CsPeg, which check the arguments.

#include <string>
#include <vector>

#include "text/peg/Pattern.h"

namespace VadEvu::Implement {

using PatternRef = System::Ref<Pattern>;

// Leaves MatchTerminal to the kinds and turns the child methods into errors. Purity and the class
// queries keep their cautious defaults, so a kind that says nothing is treated as impure and of
// unknown first unit.
class Pattern_TerminalBase : public Pattern {
    SYSTEM_TYPE(Pattern_TerminalBase, Pattern, "VadEvu.Peg+Implement+Pattern_TerminalBase")
public:
    PatternStyle Style() const override { return PatternStyle::Normal; }
    bool IsTerminal() const override { return true; }
    InlineShape Shape() const override { return {InlineShape::Kind::Terminal}; }
    int StartMatchChildren(bool& isTailChild) const override;
    Pattern* GetChild(int index) const override;
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;
};

// For non-terminals of Normal style. A kind with any other style derives from
// Pattern_SpecialNoneTerminalBase, which leaves Style open.
class Pattern_NoneTerminalBase : public Pattern {
    SYSTEM_TYPE(Pattern_NoneTerminalBase, Pattern, "VadEvu.Peg+Implement+Pattern_NoneTerminalBase")
public:
    PatternStyle Style() const override { return PatternStyle::Normal; }
    bool IsTerminal() const override { return false; }
    int MatchTerminal(const std::u16string& subject, int offset) const override;
};

// Leaves Style pure virtual, so each kind below has to state how the matcher should treat its
// frame.
class Pattern_SpecialNoneTerminalBase : public Pattern {
    SYSTEM_TYPE(Pattern_SpecialNoneTerminalBase, Pattern, "VadEvu.Peg+Implement+Pattern_SpecialNoneTerminalBase")
public:
    bool IsTerminal() const override { return false; }
    int MatchTerminal(const std::u16string& subject, int offset) const override;
};

// One child, the inner pattern, in tail position; its result is the child's.
class Pattern_IdentityBase : public Pattern_SpecialNoneTerminalBase {
    SYSTEM_TYPE(Pattern_IdentityBase, Pattern_SpecialNoneTerminalBase, "VadEvu.Peg+Implement+Pattern_IdentityBase")
public:
    explicit Pattern_IdentityBase(PatternRef inner) : m_innerPattern(std::move(inner)) {}
    int StartMatchChildren(bool& isTailChild) const override;
    Pattern* GetChild(int index) const override;
    // Needed for inlining: InlineDepthWithin gives -1 to a non-terminal that reports no children.
    int ChildCount() const override { return 1; }
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;

protected:
    PatternRef m_innerPattern;
};

// Has no first-unit class, since it matches whatever unit comes next, or none.
class Pattern_Empty final : public Pattern_TerminalBase {
    SYSTEM_TYPE(Pattern_Empty, Pattern_TerminalBase, "VadEvu.Peg+Implement+Pattern_Empty")
public:
    bool IsPureTerminal() const override { return true; }
    static const PatternRef& Instance();
    int MatchTerminal(const std::u16string& subject, int offset) const override;
};

// Matches its text exactly, unit by unit. The length decides which class query answers: "a"
// answers CharClassOf, "ab" answers FirstUnitClassOf with 'a', and an empty text answers neither,
// because it does not depend on the next unit.
class Pattern_Plain final : public Pattern_TerminalBase {
    SYSTEM_TYPE(Pattern_Plain, Pattern_TerminalBase, "VadEvu.Peg+Implement+Pattern_Plain")
public:
    bool IsPureTerminal() const override { return true; }
    explicit Pattern_Plain(std::u16string plainString) : m_plainString(std::move(plainString)) {}
    int MatchTerminal(const std::u16string& subject, int offset) const override;
    bool CharClassOf(CharClass& cls) const override {
        // Refuses before touching `cls`, so a caller gathering several patterns into one class
        // gets no stray units from a refusal.
        if (m_plainString.size() != 1) return false;
        cls.AddRange(m_plainString[0], m_plainString[0]);
        return true;
    }
    bool FirstUnitClassOf(CharClass& cls) const override {
        // The one-unit text is left to CharClassOf, which describes the whole match and not just
        // its start.
        if (m_plainString.size() < 2) return false;
        cls.AddRange(m_plainString[0], m_plainString[0]);
        return true;
    }

private:
    std::u16string m_plainString;
};

// Matches a fixed number of UTF-16 code units whatever they are; a surrogate pair counts as two.
class Pattern_Any final : public Pattern_TerminalBase {
    SYSTEM_TYPE(Pattern_Any, Pattern_TerminalBase, "VadEvu.Peg+Implement+Pattern_Any")
public:
    bool IsPureTerminal() const override { return true; }
    explicit Pattern_Any(int characterCount) : m_characterCount(characterCount) {}
    int MatchTerminal(const std::u16string& subject, int offset) const override;
    bool CharClassOf(CharClass& cls) const override {
        // Other counts do not consume exactly one unit, so a class cannot stand for the match.
        if (m_characterCount != 1) return false;
        cls.AddAll();
        return true;
    }

private:
    int m_characterCount;
};

// Matches one code unit between the two bounds, both included. CharClassOf must describe the same
// range as MatchTerminal.
class Pattern_CharRange final : public Pattern_TerminalBase {
    SYSTEM_TYPE(Pattern_CharRange, Pattern_TerminalBase, "VadEvu.Peg+Implement+Pattern_CharRange")
public:
    bool IsPureTerminal() const override { return true; }
    Pattern_CharRange(char16_t min, char16_t max) : m_min(min), m_max(max) {}
    int MatchTerminal(const std::u16string& subject, int offset) const override;
    bool CharClassOf(CharClass& cls) const override {
        cls.AddRange(m_min, m_max);
        return true;
    }

private:
    char16_t m_min;
    char16_t m_max;
};

// Matches one code unit found in the string. Order and duplicates in the string make no difference
// to MatchTerminal.
class Pattern_CharSet final : public Pattern_TerminalBase {
    SYSTEM_TYPE(Pattern_CharSet, Pattern_TerminalBase, "VadEvu.Peg+Implement+Pattern_CharSet")
public:
    bool IsPureTerminal() const override { return true; }
    explicit Pattern_CharSet(std::u16string charSet) : m_charSet(std::move(charSet)) {}
    int MatchTerminal(const std::u16string& subject, int offset) const override;
    bool CharClassOf(CharClass& cls) const override {
        // Each unit goes in as a range of one, so units lying between two members are not let in.
        for (char16_t ch : m_charSet) cls.AddRange(ch, ch);
        return true;
    }

private:
    std::u16string m_charSet;
};

// Hands matching to a caller's function. It stays impure, since the function may have side effects
// and calling it an extra time could change something. It still runs inline, having the terminal
// shape.
class Pattern_CustomTerminal final : public Pattern_TerminalBase {
    SYSTEM_TYPE(Pattern_CustomTerminal, Pattern_TerminalBase, "VadEvu.Peg+Implement+Pattern_CustomTerminal")
public:
    explicit Pattern_CustomTerminal(TerminalPatternMatchFunc isMatchFunc) : m_isMatchFunc(std::move(isMatchFunc)) {}
    int MatchTerminal(const std::u16string& subject, int offset) const override;

private:
    // Must hold a callable: invoking an empty std::function throws std::bad_function_call.
    TerminalPatternMatchFunc m_isMatchFunc;
};

// Matches just what its inner pattern matches. As a separate node it has its own captor, so one
// inner pattern can be captured differently in different places.
class Pattern_Identity final : public Pattern_IdentityBase {
    SYSTEM_TYPE(Pattern_Identity, Pattern_IdentityBase, "VadEvu.Peg+Implement+Pattern_Identity")
public:
    using Pattern_IdentityBase::Pattern_IdentityBase;
    PatternStyle Style() const override { return PatternStyle::Normal; }
    InlineShape Shape() const override { return {InlineShape::Kind::Identity}; }
};

// Look-ahead: succeeds when the inner pattern does, but the Rewind style makes the matcher return
// to the starting position. The frame holding that position is therefore not removed as a tail
// parent.
class Pattern_Predict final : public Pattern_IdentityBase {
    SYSTEM_TYPE(Pattern_Predict, Pattern_IdentityBase, "VadEvu.Peg+Implement+Pattern_Predict")
public:
    using Pattern_IdentityBase::Pattern_IdentityBase;
    PatternStyle Style() const override { return PatternStyle::Rewind; }
    InlineShape Shape() const override { return {InlineShape::Kind::Predict}; }
};

// Keeps the default shape None, so neither it nor a pattern containing it is matched inline; its
// captures need the matcher's frames.
class Pattern_MatchTime final : public Pattern_IdentityBase {
    SYSTEM_TYPE(Pattern_MatchTime, Pattern_IdentityBase, "VadEvu.Peg+Implement+Pattern_MatchTime")
public:
    using Pattern_IdentityBase::Pattern_IdentityBase;
    PatternStyle Style() const override { return PatternStyle::MatchTime; }
};

// Marks the range whose match-time captures run when it matches. Its frame has to outlive the
// child, so CanRemovedAsTail excludes this style. It too has no inline shape.
class Pattern_MatchTimeMaster final : public Pattern_IdentityBase {
    SYSTEM_TYPE(Pattern_MatchTimeMaster, Pattern_IdentityBase, "VadEvu.Peg+Implement+Pattern_MatchTimeMaster")
public:
    using Pattern_IdentityBase::Pattern_IdentityBase;
    PatternStyle Style() const override { return PatternStyle::MatchTimeMaster; }
};

// Negative look-ahead: succeeds where the inner pattern fails and consumes nothing either way. It
// cannot share Pattern_IdentityBase, whose tail child would hand its own result upward without the
// inversion.
class Pattern_Not final : public Pattern_SpecialNoneTerminalBase {
    SYSTEM_TYPE(Pattern_Not, Pattern_SpecialNoneTerminalBase, "VadEvu.Peg+Implement+Pattern_Not")
public:
    explicit Pattern_Not(PatternRef inner) : m_innerPattern(std::move(inner)) {}
    PatternStyle Style() const override { return PatternStyle::Rewind; }
    InlineShape Shape() const override { return {InlineShape::Kind::Not}; }
    int StartMatchChildren(bool& isTailChild) const override;
    Pattern* GetChild(int index) const override;
    int ChildCount() const override { return 1; }
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;

private:
    PatternRef m_innerPattern;
};

// Sequence (all must match, in order) and ordered choice (the first that matches) over a list of
// children; the two-child kinds are the same rule over two.
class Pattern_ListBase : public Pattern_NoneTerminalBase {
    SYSTEM_TYPE(Pattern_ListBase, Pattern_NoneTerminalBase, "VadEvu.Peg+Implement+Pattern_ListBase")
public:
    Pattern_ListBase(std::vector<PatternRef> subPatterns, bool isSequence)
        : m_subPatterns(std::move(subPatterns)), m_isSequence(isSequence) {}
    int StartMatchChildren(bool& isTailChild) const override;
    Pattern* GetChild(int index) const override;
    // The real number of children, so inlining examines each of them; one that cannot run inline
    // keeps the whole list on frames.
    int ChildCount() const override { return static_cast<int>(m_subPatterns.size()); }
    InlineShape Shape() const override {
        return {m_isSequence ? InlineShape::Kind::Sequence : InlineShape::Kind::Choice};
    }
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;
    const Pattern* FirstRequiredTerminal() const override;

private:
    std::vector<PatternRef> m_subPatterns;
    // Also the child result on which the list goes on: true for a sequence, false for a choice.
    bool m_isSequence;
};

class Pattern_Sequence final : public Pattern_ListBase {
    SYSTEM_TYPE(Pattern_Sequence, Pattern_ListBase, "VadEvu.Peg+Implement+Pattern_Sequence")
public:
    Pattern_Sequence(PatternRef first, PatternRef second)
        : Pattern_ListBase({std::move(first), std::move(second)}, true) {}
};

// Takes a ready list, which must not be empty, as matching starts by asking for child 0.
class Pattern_MultiSequence final : public Pattern_ListBase {
    SYSTEM_TYPE(Pattern_MultiSequence, Pattern_ListBase, "VadEvu.Peg+Implement+Pattern_MultiSequence")
public:
    explicit Pattern_MultiSequence(std::vector<PatternRef> subPatterns)
        : Pattern_ListBase(std::move(subPatterns), true) {}
};

// Order matters, because the first match settles the choice: with "a" before "ab", the second is
// never reached, since "a" already matches wherever "ab" would.
class Pattern_OrderedChoice final : public Pattern_ListBase {
    SYSTEM_TYPE(Pattern_OrderedChoice, Pattern_ListBase, "VadEvu.Peg+Implement+Pattern_OrderedChoice")
public:
    Pattern_OrderedChoice(PatternRef first, PatternRef second)
        : Pattern_ListBase({std::move(first), std::move(second)}, false) {}
};

// The same commitment to the first match over a longer list, so put longer alternatives before
// their own prefixes.
class Pattern_MultiOrderedChoice final : public Pattern_ListBase {
    SYSTEM_TYPE(Pattern_MultiOrderedChoice, Pattern_ListBase, "VadEvu.Peg+Implement+Pattern_MultiOrderedChoice")
public:
    explicit Pattern_MultiOrderedChoice(std::vector<PatternRef> subPatterns)
        : Pattern_ListBase(std::move(subPatterns), false) {}
};

// Attempt i is child index i: the inner pattern again.
class Pattern_RepeatBase : public Pattern_NoneTerminalBase {
    SYSTEM_TYPE(Pattern_RepeatBase, Pattern_NoneTerminalBase, "VadEvu.Peg+Implement+Pattern_RepeatBase")
public:
    explicit Pattern_RepeatBase(PatternRef inner) : m_innerPattern(std::move(inner)) {}
    int StartMatchChildren(bool& isTailChild) const override;
    Pattern* GetChild(int index) const override;
    // One distinct child, although attempt indices run past 0; GetChild ignores the index.
    int ChildCount() const override { return 1; }

protected:
    PatternRef m_innerPattern;
};

// Exactly m_count repetitions.
class Pattern_Repeat final : public Pattern_RepeatBase {
    SYSTEM_TYPE(Pattern_Repeat, Pattern_RepeatBase, "VadEvu.Peg+Implement+Pattern_Repeat")
public:
    Pattern_Repeat(PatternRef inner, int count) : Pattern_RepeatBase(std::move(inner)), m_count(count) {}
    // The shape carries the count, as an inline program does not go through MatchNextChild. The
    // two must state the same rule.
    InlineShape Shape() const override { return {InlineShape::Kind::Repeat, m_count}; }
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;

private:
    int m_count;
};

// As many as match, at least m_leastCount. An attempt that succeeds without consuming ends the run
// with a match (it would succeed forever, so any least count is reached).
class Pattern_RepeatAtLeast final : public Pattern_RepeatBase {
    SYSTEM_TYPE(Pattern_RepeatAtLeast, Pattern_RepeatBase, "VadEvu.Peg+Implement+Pattern_RepeatAtLeast")
public:
    Pattern_RepeatAtLeast(PatternRef inner, int leastCount)
        : Pattern_RepeatBase(std::move(inner)), m_leastCount(leastCount) {}
    // Carries the least count; zero makes the pattern optional and repeatable, matching even when
    // the first attempt fails.
    InlineShape Shape() const override { return {InlineShape::Kind::RepeatAtLeast, m_leastCount}; }
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;
    // The matcher asks this after an attempt that consumed nothing. Without it, an inner pattern
    // that matches empty text would be tried again until the step budget ran out.
    bool EndsOnEmptyAttempt(int attempt, bool& isMatch) const override;

private:
    int m_leastCount;
};

// Between min and max repetitions, not followed by one more.
class Pattern_RepeatInRange final : public Pattern_RepeatBase {
    SYSTEM_TYPE(Pattern_RepeatInRange, Pattern_RepeatBase, "VadEvu.Peg+Implement+Pattern_RepeatInRange")
public:
    Pattern_RepeatInRange(PatternRef inner, int minCount, int maxCount)
        : Pattern_RepeatBase(std::move(inner)), m_minCount(minCount), m_maxCount(maxCount) {}
    // Both bounds go into the shape. With 2 and 3, two or three repetitions match, one is too few,
    // and a fourth success fails the pattern. Having a bound, this kind needs no
    // EndsOnEmptyAttempt.
    InlineShape Shape() const override { return {InlineShape::Kind::RepeatInRange, m_minCount, m_maxCount}; }
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;

private:
    int m_minCount;
    int m_maxCount;
};

// Runs the control pattern, then exactly one of the other two according to its result. Unlike an
// ordered choice, it is committed once the control has answered.
class Pattern_Branch final : public Pattern_NoneTerminalBase {
    SYSTEM_TYPE(Pattern_Branch, Pattern_NoneTerminalBase, "VadEvu.Peg+Implement+Pattern_Branch")
public:
    Pattern_Branch(PatternRef control, PatternRef match, PatternRef otherwise)
        : m_controlPattern(std::move(control)), m_matchPattern(std::move(match)), m_elsePattern(std::move(otherwise)) {}
    int StartMatchChildren(bool& isTailChild) const override;
    Pattern* GetChild(int index) const override;
    // Two children run in any one match, but all three are counted, so inlining requires each of
    // them to qualify.
    int ChildCount() const override { return 3; }
    InlineShape Shape() const override { return {InlineShape::Kind::Branch}; }
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;

private:
    PatternRef m_controlPattern;
    PatternRef m_matchPattern;
    PatternRef m_elsePattern;
};

// Stands in for a pattern that is defined later, which is how a grammar refers to itself. It
// reports no children and no shape, so it is never inlined and the depth calculation does not
// follow the cycle.
class Pattern_Proxy final : public Pattern_NoneTerminalBase, public IPatternProxy {
    SYSTEM_TYPE(Pattern_Proxy, Pattern_NoneTerminalBase, "VadEvu.Peg+Implement+Pattern_Proxy")
public:
    int StartMatchChildren(bool& isTailChild) const override;
    Pattern* GetChild(int index) const override;
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;
    // Lets the matcher note the position where each proxy began, and so catch left recursion,
    // where the same proxy comes up again with nothing consumed.
    bool IsProxy() const override { return true; }

    const PatternRef& To() const override { return m_innerPattern; }
    // Need not raise the graph version: kept depths and programs do not look through a proxy, so a
    // new target cannot make them stale.
    void SetTo(PatternRef to) override { m_innerPattern = std::move(to); }
    // The proxy itself as a pattern, for placing in a grammar before or after its target is set.
    PatternRef From() override { return PatternRef(this); }

private:
    PatternRef m_innerPattern;
};

// A placeholder for a pattern bound during the match through SetMatchTimeDynamicPattern.
// MatchState keys bindings by pattern address, so two of these objects are two separate
// placeholders. With no shape and no children, it keeps the patterns containing it off the inline
// path.
class Pattern_Dynamic final : public Pattern_SpecialNoneTerminalBase {
    SYSTEM_TYPE(Pattern_Dynamic, Pattern_SpecialNoneTerminalBase, "VadEvu.Peg+Implement+Pattern_Dynamic")
public:
    PatternStyle Style() const override { return PatternStyle::Dynamic; }
    int StartMatchChildren(bool& isTailChild) const override;
    Pattern* GetChild(int index) const override;
    int MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch, bool& isTailChild) const override;
};

}  // namespace VadEvu::Implement
