/*
 * Turns the operator and builder syntax of CsPeg into calls on Peg, which creates the patterns; no
 * matching happens here. String and int operands are first made patterns by CsPeg::P and then go
 * through the Patt overload of the same operator. Plain functions are wrapped by Simple or Judge
 * into the captor and judger objects that Peg takes.
 */
#include "text/peg/CsPeg.h"

#include <climits>

namespace VadEvu {

using System::Ref;

namespace {

// Either function may be empty: SimpleCaptor then hands on the parent's environment or skips the
// post-process, so callers pass nullptr for the half they lack.
Ref<ICaptor> Simple(CsPeg::CaptorPreProcessFunc pre, CsPeg::CaptorPostProcessFunc post) {
    return Ref<ICaptor>(new CsPeg::SimpleCaptor(std::move(pre), std::move(post)));
}

// The function must have a target, since SimpleMatchTimeJudger calls it without testing it.
Ref<IMatchTimeJudger> Judge(CsPeg::MatchTimeJudgerFunc judger) {
    return Ref<IMatchTimeJudger>(new CsPeg::SimpleMatchTimeJudger(std::move(judger)));
}

}  // namespace

// The captor goes on a new Identity around m_value, not on m_value itself, so the same pattern
// used elsewhere stays without it.
Patt CsPeg::Patt::Capture(CaptorPreProcessFunc pre, CaptorPostProcessFunc post) const {
    return Peg::Identity(m_value, Simple(std::move(pre), std::move(post)));
}

Patt CsPeg::Patt::MatchTime(CaptorPreProcessFunc pre, CaptorPostProcessFunc post) const {
    return Peg::MatchTime(m_value, Simple(std::move(pre), std::move(post)));
}

// In the inline program the then-pattern starts where the control ended, the otherwise-pattern at
// the original offset. Once the control has matched the choice is final: a failing then-pattern
// fails the branch without trying the other.
Patt CsPeg::PattBranchThen::Else(const Patt& otherwise) const {
    return Peg::Branch(m_controlPattern, m_thenPattern, otherwise);
}
Patt CsPeg::PattBranchThen::Else(std::u16string_view otherwise) const { return Else(P(otherwise)); }
Patt CsPeg::PattBranchThen::Else(int otherwise) const { return Else(P(otherwise)); }
Patt CsPeg::PattBranchThen::Else() const { return Else(P()); }

CsPeg::PattBranchThen CsPeg::PattBranchIf::Then(std::u16string_view then) const { return Then(P(then)); }
CsPeg::PattBranchThen CsPeg::PattBranchIf::Then(int then) const { return Then(P(then)); }
CsPeg::PattBranchThen CsPeg::PattBranchIf::Then() const { return Then(P()); }

Patt CsPeg::MatchTimeMaster(const Patt& inner, Ref<IMatchTimeJudger> judger) {
    return Peg::MatchTimeMaster(inner, std::move(judger));
}
Patt CsPeg::MatchTimeMaster(const Patt& inner, MatchTimeJudgerFunc judger) {
    return Peg::MatchTimeMaster(inner, Judge(std::move(judger)));
}
Patt CsPeg::MatchTimeMaster(const Patt& inner, Ref<ICaptor> captor, Ref<IMatchTimeJudger> judger) {
    return Peg::MatchTimeMaster(inner, std::move(captor), std::move(judger));
}
Patt CsPeg::MatchTimeMaster(const Patt& inner, CaptorPreProcessFunc pre, MatchTimeJudgerFunc judger) {
    return Peg::MatchTimeMaster(inner, Simple(std::move(pre), nullptr), Judge(std::move(judger)));
}
Patt CsPeg::MatchTimeMaster(const Patt& inner, CaptorPreProcessFunc pre, CaptorPostProcessFunc post,
                            MatchTimeJudgerFunc judger) {
    return Peg::MatchTimeMaster(inner, Simple(std::move(pre), std::move(post)), Judge(std::move(judger)));
}

Patt operator&(const Patt& a, const Patt& b) { return Peg::Sequence(a, b); }
Patt operator&(std::u16string_view a, const Patt& b) { return CsPeg::P(a) & b; }
Patt operator&(const Patt& a, std::u16string_view b) { return a & CsPeg::P(b); }
Patt operator&(int a, const Patt& b) { return CsPeg::P(a) & b; }
Patt operator&(const Patt& a, int b) { return a & CsPeg::P(b); }
Patt operator|(const Patt& a, const Patt& b) { return Peg::OrderedChoice(a, b); }
Patt operator|(std::u16string_view a, const Patt& b) { return CsPeg::P(a) | b; }
Patt operator|(const Patt& a, std::u16string_view b) { return a | CsPeg::P(b); }
Patt operator|(int a, const Patt& b) { return CsPeg::P(a) | b; }
Patt operator|(const Patt& a, int b) { return a | CsPeg::P(b); }
// The sign picks the form: p * 0 is zero or more, p * 1 one or more, p * -3 the range 0 to 3.
// INT_MIN has no positive counterpart, so negating it would overflow; INT_MAX stands in as the
// upper bound.
Patt operator*(const Patt& p, int n) {
    if (n >= 0) return Peg::RepeatAtLeast(p, n);
    return Peg::RepeatInRange(p, 0, n == INT_MIN ? INT_MAX : -n);
}
Patt operator~(const Patt& p) { return Peg::Predict(p); }
Patt operator!(const Patt& p) { return Peg::Not(p); }
Patt operator/(const Patt& p, Ref<ICaptor> captor) { return Peg::Identity(p, std::move(captor)); }
Patt operator/(const Patt& p, CsPeg::CaptorPreProcessFunc pre) {
    return Peg::Identity(p, Simple(std::move(pre), nullptr));
}
Patt operator%(const Patt& p, Ref<ICaptor> captor) { return Peg::MatchTime(p, std::move(captor)); }
Patt operator%(const Patt& p, CsPeg::CaptorPreProcessFunc pre) {
    return Peg::MatchTime(p, Simple(std::move(pre), nullptr));
}

}  // namespace VadEvu
