/*
 * Builds grammar patterns as nodes held by Ref and runs a finished grammar against a string.
 * Factories with a precondition check it first, then move their arguments into a new node and hand
 * it back, mostly as the common pattern type, so results nest as arguments of further calls.
 * Overloads that take a captor or a judger call a plainer overload and attach the extra object to
 * the node it made. Match sets up a fresh MatchState for each call and returns what it produces.
 * The step budget is the one mutable value held here, shared by the whole process.
 */
#include "text/peg/Peg.h"

#include <atomic>

#include "text/peg/MatchState.h"
#include "text/peg/ParameterChecker.h"
#include "text/peg/PatternKinds.h"

namespace VadEvu {

using namespace Implement;
using System::Ref;

namespace {

// Atomic because it is process-wide and one thread may set it while another reads it. The setter
// keeps it at 1 or more.
std::atomic<long long> s_stepsPerCodeUnit{Peg::kDefaultStepsPerCodeUnit};

// Puts the new node into a Ref at once and returns it as the base type, so callers need not know
// the kind. Forwarding lets strings, vectors and refs be moved in rather than copied.
template <typename Kind, typename... Args>
Peg::PatternRef Make(Args&&... args) {
    return Peg::PatternRef(new Kind(std::forward<Args>(args)...));
}

}  // namespace

Peg::PatternRef Peg::Empty() { return Pattern_Empty::Instance(); }

Peg::PatternRef Peg::Plain(std::u16string plainString) { return Make<Pattern_Plain>(std::move(plainString)); }

Peg::PatternRef Peg::Any(int characterCount) {
    // A count of 0 passes and still makes a Pattern_Any; only negative counts are refused.
    ParameterChecker::CheckNotLessThanZero(characterCount, 1);
    return Make<Pattern_Any>(characterCount);
}

Peg::PatternRef Peg::CharRange(char16_t min, char16_t max) { return Make<Pattern_CharRange>(min, max); }

Peg::PatternRef Peg::CharSet(std::u16string charSet) { return Make<Pattern_CharSet>(std::move(charSet)); }

Peg::PatternRef Peg::CustomTerminal(TerminalPatternMatchFunc isMatchFunc) {
    // A std::function is not a pointer, so its emptiness is turned into a null or non-null address
    // for the pointer check.
    ParameterChecker::CheckNotNull(isMatchFunc ? &isMatchFunc : nullptr, 1);
    return Make<Pattern_CustomTerminal>(std::move(isMatchFunc));
}

Peg::PatternRef Peg::Identity(PatternRef inner) {
    ParameterChecker::CheckNotNull(inner.Get(), 1);
    return Make<Pattern_Identity>(std::move(inner));
}

// The captor goes on the new wrapper node, not on the inner pattern, so one inner pattern can be
// wrapped several times with different captors. The one-argument overload checks inner for null.
Peg::PatternRef Peg::Identity(PatternRef inner, Ref<ICaptor> captor) {
    PatternRef pattern = Identity(std::move(inner));
    pattern->SetCaptor(std::move(captor));
    return pattern;
}

Peg::PatternRef Peg::Repeat(PatternRef inner, int count) {
    ParameterChecker::CheckNotNull(inner.Get(), 1);
    // Placed after the null check, so a null inner is refused even when the count is 0, and before
    // the next check, which then has only negative counts left to refuse: 0 gives the empty
    // pattern, -1 fails and 3 makes a node.
    if (count == 0) return Empty();
    ParameterChecker::CheckGreaterThanZero(count, 2);
    return Make<Pattern_Repeat>(std::move(inner), count);
}

Peg::PatternRef Peg::RepeatAtLeast(PatternRef inner, int leastCount) {
    ParameterChecker::CheckNotNull(inner.Get(), 1);
    ParameterChecker::CheckNotLessThanZero(leastCount, 2);
    return Make<Pattern_RepeatAtLeast>(std::move(inner), leastCount);
}

Peg::PatternRef Peg::RepeatInRange(PatternRef inner, int minCount, int maxCount) {
    ParameterChecker::CheckNotNull(inner.Get(), 1);
    ParameterChecker::CheckNotLessThanZero(minCount, 2);
    // The lower bound is already known to be 0 or more, so this also rules out a negative upper
    // bound. Equal bounds pass: 2 and 2 is accepted, 3 and 2 is not.
    ParameterChecker::CheckNotLessThan(maxCount, 3, minCount, 2);
    return Make<Pattern_RepeatInRange>(std::move(inner), minCount, maxCount);
}

Peg::PatternRef Peg::RepeatAtMost(PatternRef inner, int mostCount) {
    return RepeatInRange(std::move(inner), 0, mostCount);
}

Peg::PatternRef Peg::Sequence(PatternRef first, PatternRef second) {
    ParameterChecker::CheckNotNull(first.Get(), 1);
    ParameterChecker::CheckNotNull(second.Get(), 2);
    return Make<Pattern_Sequence>(std::move(first), std::move(second));
}

Peg::PatternRef Peg::MultiSequence(std::vector<PatternRef> subPatterns) {
    ParameterChecker::CheckArrayNotNull(subPatterns, 1);
    // A list with no sub-patterns is refused, not turned into the empty pattern as Repeat does for
    // a count of 0.
    ParameterChecker::CheckArrayNotEmpty(subPatterns, 1);
    return Make<Pattern_MultiSequence>(std::move(subPatterns));
}

Peg::PatternRef Peg::OrderedChoice(PatternRef first, PatternRef second) {
    ParameterChecker::CheckNotNull(first.Get(), 1);
    ParameterChecker::CheckNotNull(second.Get(), 2);
    return Make<Pattern_OrderedChoice>(std::move(first), std::move(second));
}

Peg::PatternRef Peg::MultiOrderedChoice(std::vector<PatternRef> subPatterns) {
    ParameterChecker::CheckArrayNotNull(subPatterns, 1);
    ParameterChecker::CheckArrayNotEmpty(subPatterns, 1);
    return Make<Pattern_MultiOrderedChoice>(std::move(subPatterns));
}

Peg::PatternRef Peg::Predict(PatternRef inner) {
    ParameterChecker::CheckNotNull(inner.Get(), 1);
    return Make<Pattern_Predict>(std::move(inner));
}

Peg::PatternRef Peg::Not(PatternRef inner) {
    ParameterChecker::CheckNotNull(inner.Get(), 1);
    return Make<Pattern_Not>(std::move(inner));
}

Peg::PatternRef Peg::Branch(PatternRef control, PatternRef then, PatternRef otherwise) {
    // All three checks read the arguments before any is moved from; a moved-from ref could no
    // longer be checked.
    ParameterChecker::CheckNotNull(control.Get(), 1);
    ParameterChecker::CheckNotNull(then.Get(), 2);
    ParameterChecker::CheckNotNull(otherwise.Get(), 3);
    return Make<Pattern_Branch>(std::move(control), std::move(then), std::move(otherwise));
}

// Returns the concrete type, unlike the other factories, because the caller still has to set the
// target after building the patterns that refer to the proxy.
Ref<Pattern_Proxy> Peg::Proxy() { return Ref<Pattern_Proxy>(new Pattern_Proxy()); }

Peg::PatternRef Peg::MatchTimeMaster(PatternRef inner) {
    ParameterChecker::CheckNotNull(inner.Get(), 1);
    return Make<Pattern_MatchTimeMaster>(std::move(inner));
}

Peg::PatternRef Peg::MatchTimeMaster(PatternRef inner, Ref<IMatchTimeJudger> judger) {
    PatternRef pattern = MatchTimeMaster(std::move(inner));
    pattern->SetMatchTimeJudger(std::move(judger));
    return pattern;
}

// Each overload adds one object to the node made by the overload below it, so inner is checked
// once, at the bottom of the chain.
Peg::PatternRef Peg::MatchTimeMaster(PatternRef inner, Ref<ICaptor> captor, Ref<IMatchTimeJudger> judger) {
    PatternRef pattern = MatchTimeMaster(std::move(inner), std::move(judger));
    pattern->SetCaptor(std::move(captor));
    return pattern;
}

Peg::PatternRef Peg::MatchTime(PatternRef inner) {
    ParameterChecker::CheckNotNull(inner.Get(), 1);
    return Make<Pattern_MatchTime>(std::move(inner));
}

Peg::PatternRef Peg::MatchTime(PatternRef inner, Ref<ICaptor> captor) {
    PatternRef pattern = MatchTime(std::move(inner));
    pattern->SetCaptor(std::move(captor));
    return pattern;
}

Peg::PatternRef Peg::Dynamic() { return Make<Pattern_Dynamic>(); }

Ref<IMatchResult> Peg::Match(const PatternRef& rootPattern, const std::u16string& subject,
                             const Ref<System::Object>& matchTimeProcessParam) {
    ParameterChecker::CheckNotNull(rootPattern.Get(), 1);
    // Copies the subject into shared storage, so the result does not depend on the caller's string
    // staying alive or unchanged.
    MatchState state(rootPattern, std::make_shared<const std::u16string>(subject), matchTimeProcessParam);
    return state.Match();
}

Ref<IMatchResult> Peg::Match(const PatternRef& rootPattern, std::shared_ptr<const std::u16string> subject,
                             const Ref<System::Object>& matchTimeProcessParam) {
    ParameterChecker::CheckNotNull(rootPattern.Get(), 1);
    ParameterChecker::CheckNotNull(subject.get(), 2);
    MatchState state(rootPattern, std::move(subject), matchTimeProcessParam);
    return state.Match();
}

long long Peg::StepsPerCodeUnit() { return s_stepsPerCodeUnit.load(std::memory_order_relaxed); }

void Peg::SetStepsPerCodeUnit(long long steps) {
    // Values below 1 are stored as 1, so 0 or -5 cannot leave a match without any budget. Relaxed
    // order is enough because no other data is published through this number.
    s_stepsPerCodeUnit.store(steps < 1 ? 1 : steps, std::memory_order_relaxed);
}

}  // namespace VadEvu
