/*
 * Lets a grammar be written as C++ expressions whose values are patterns. Patt converts implicitly
 * to and from System::Ref<Pattern>, so results of Peg factories and operands of the operators mix
 * freely. Branches are built in stages, through PattBranchIf and PattBranchThen, and PattProxy
 * stands in for a pattern whose target is set later. Functions given as captors or judgers are
 * held by SimpleCaptor and SimpleMatchTimeJudger, which the matcher calls through the ICaptor and
 * IMatchTimeJudger interfaces.
 */
#pragma once
// VadEvu::CsPeg: the compact operator front end over Peg. A Patt wraps a pattern; a string operand
// stands for Plain, an int operand for Any:
//   a & b  sequence           a | b  ordered choice      ~p  and-predicate      !p  not-predicate
//   p * n  n or more (n >= 0), at most -n (n < 0)
//   p / captor, p / pre        post-match captor         p % captor, p % pre   match-time captor
//   If(c).Then(t).Else(e)      branch

#include <functional>
#include <string>
#include <string_view>

#include "text/peg/Peg.h"

namespace VadEvu {

class CsPeg {
public:
    using CaptorPreProcessFunc = std::function<System::Ref<System::Object>(ICaptorState& state)>;
    using CaptorPostProcessFunc =
        std::function<void(ICaptorState& state, const System::Ref<System::Object>& childEnvironment)>;
    using MatchTimeJudgerFunc = std::function<bool(ICaptorState& state)>;

    class Patt {
    public:
        Patt(System::Ref<Pattern> value) : m_value(std::move(value)) {}  // NOLINT: implicit by design
        // Refers to the member itself, so the reference must not outlive this Patt; copy the Ref
        // to keep the pattern.
        const System::Ref<Pattern>& Value() const noexcept { return m_value; }
        operator const System::Ref<Pattern>&() const noexcept { return m_value; }  // NOLINT

        System::Ref<IMatchResult> Match(const std::u16string& subject) const { return m_value->Match(subject); }
        System::Ref<IMatchResult> Match(const std::u16string& subject, const System::Ref<System::Object>& param) const {
            return m_value->Match(subject, param);
        }

        Patt Capture(CaptorPreProcessFunc pre, CaptorPostProcessFunc post) const;
        Patt MatchTime(CaptorPreProcessFunc pre, CaptorPostProcessFunc post) const;
        Patt Repeat(int count) const { return Peg::Repeat(m_value, count); }
        // In the inline program, going past maxCount fails the whole repetition instead of
        // stopping there: with a range of 0 to 1 over the letter a, the subject "aab" fails at
        // offset 0 because a second a follows the first.
        Patt RepeatInRange(int minCount, int maxCount) const { return Peg::RepeatInRange(m_value, minCount, maxCount); }

    private:
        System::Ref<Pattern> m_value;
    };

    // Holds the control and then-patterns until Else supplies the last part. It has no conversion
    // to Patt, so a branch must end in Else; Else() with no argument uses the empty pattern.
    class PattBranchThen {
    public:
        PattBranchThen(Patt control, Patt then)
            : m_controlPattern(std::move(control)), m_thenPattern(std::move(then)) {}
        Patt Else(const Patt& otherwise) const;
        Patt Else(std::u16string_view otherwise) const;
        Patt Else(int otherwise) const;
        Patt Else() const;

    private:
        Patt m_controlPattern;
        Patt m_thenPattern;
    };

    class PattBranchIf {
    public:
        explicit PattBranchIf(Patt control) : m_controlPattern(std::move(control)) {}
        PattBranchThen Then(const Patt& then) const { return PattBranchThen(m_controlPattern, then); }
        PattBranchThen Then(std::u16string_view then) const;
        PattBranchThen Then(int then) const;
        PattBranchThen Then() const;

    private:
        Patt m_controlPattern;
    };

    // Copies share one inner proxy, which is why SetTo can be const and why a target set through
    // one copy applies to the others. A rule can use From() inside its own definition and receive
    // that definition through SetTo afterwards.
    class PattProxy {
    public:
        explicit PattProxy(System::Ref<Implement::Pattern_Proxy> proxy) : m_innerProxy(std::move(proxy)) {}
        Patt To() const { return m_innerProxy->To(); }
        void SetTo(const Patt& to) const { m_innerProxy->SetTo(to.Value()); }
        Patt From() const { return m_innerProxy->From(); }
        // Used as an operand, the proxy stands for From(), the side to embed in other patterns,
        // not for its target.
        operator Patt() const { return From(); }  // NOLINT

    private:
        System::Ref<Implement::Pattern_Proxy> m_innerProxy;
    };

    // Adapts a pair of functions to ICaptor. They live as long as the captor and may run again
    // when a result is replayed, so per-run data belongs in the environment or process parameter
    // rather than in the functions' own captured state.
    class SimpleCaptor final : public ICaptor {
    public:
        SimpleCaptor(CaptorPreProcessFunc pre, CaptorPostProcessFunc post)
            : m_pre(std::move(pre)), m_post(std::move(post)) {}
        // Without a pre-process the parent's environment passes on to the children.
        System::Ref<System::Object> PreProcess(ICaptorState& state) override {
            return m_pre ? m_pre(state) : state.Environment();
        }
        void PostProcess(ICaptorState& state, const System::Ref<System::Object>& childEnvironment) override {
            if (m_post) m_post(state, childEnvironment);
        }

    private:
        CaptorPreProcessFunc m_pre;
        CaptorPostProcessFunc m_post;
    };

    class SimpleMatchTimeJudger final : public IMatchTimeJudger {
    public:
        explicit SimpleMatchTimeJudger(MatchTimeJudgerFunc judger) : m_judger(std::move(judger)) {}
        bool IsMatch(ICaptorState& state) override { return m_judger(state); }

    private:
        MatchTimeJudgerFunc m_judger;
    };

    static Patt P() { return Peg::Empty(); }
    static Patt P(const Patt& pattern) { return pattern; }
    // Copies the text into a string of its own, so the view need only be valid during this call.
    static Patt P(std::u16string_view plain) { return Peg::Plain(std::u16string(plain)); }
    static Patt P(int count) { return Peg::Any(count); }
    static Patt R(char16_t min, char16_t max) { return Peg::CharRange(min, max); }
    static Patt S(std::u16string_view charSet) { return Peg::CharSet(std::u16string(charSet)); }
    static Patt Terminal(TerminalPatternMatchFunc func) { return Peg::CustomTerminal(std::move(func)); }
    static PattBranchIf If(const Patt& control) { return PattBranchIf(control); }
    static PattBranchIf If(std::u16string_view control) { return PattBranchIf(P(control)); }
    static PattBranchIf If(int control) { return PattBranchIf(P(control)); }
    static Patt MatchTimeMaster(const Patt& inner) { return Peg::MatchTimeMaster(inner); }
    static Patt MatchTimeMaster(const Patt& inner, System::Ref<IMatchTimeJudger> judger);
    static Patt MatchTimeMaster(const Patt& inner, MatchTimeJudgerFunc judger);
    static Patt MatchTimeMaster(const Patt& inner, System::Ref<ICaptor> captor, System::Ref<IMatchTimeJudger> judger);
    static Patt MatchTimeMaster(const Patt& inner, CaptorPreProcessFunc pre, MatchTimeJudgerFunc judger);
    static Patt MatchTimeMaster(const Patt& inner, CaptorPreProcessFunc pre, CaptorPostProcessFunc post,
                                MatchTimeJudgerFunc judger);
    static PattProxy Proxy() { return PattProxy(Peg::Proxy()); }
    // The placeholder that a match-time captor binds through
    // ICaptorState::SetMatchTimeDynamicPattern; the binding holds for the rest of that match only.
    static Patt Dynamic() { return Peg::Dynamic(); }
};

using Patt = CsPeg::Patt;

// One operand must already be a pattern, or the built-in operator applies: 1 | 2 | p first
// computes the integer 3 and then means P(3) | p. C++ precedence also holds, so a & b | c groups
// as (a & b) | c.
Patt operator&(const Patt& a, const Patt& b);
Patt operator&(std::u16string_view a, const Patt& b);
Patt operator&(const Patt& a, std::u16string_view b);
Patt operator&(int a, const Patt& b);
Patt operator&(const Patt& a, int b);
Patt operator|(const Patt& a, const Patt& b);
Patt operator|(std::u16string_view a, const Patt& b);
Patt operator|(const Patt& a, std::u16string_view b);
Patt operator|(int a, const Patt& b);
Patt operator|(const Patt& a, int b);
Patt operator*(const Patt& p, int n);
// The inline program runs the operand of ~ and ! with recording switched off, so post-match
// captors inside it are not replayed.
Patt operator~(const Patt& p);
// Builds a pattern; it does not test whether p holds a null reference.
Patt operator!(const Patt& p);
// Binds tighter than & and |, so in a & b / captor the captor sees only the text of b; write (a &
// b) / captor to cover both.
Patt operator/(const Patt& p, System::Ref<ICaptor> captor);
Patt operator/(const Patt& p, CsPeg::CaptorPreProcessFunc pre);
Patt operator%(const Patt& p, System::Ref<ICaptor> captor);
Patt operator%(const Patt& p, CsPeg::CaptorPreProcessFunc pre);

}  // namespace VadEvu
