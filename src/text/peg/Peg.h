#pragma once
// VadEvu::Peg: the plain constructor functions of the pattern library and its match entry point.
// Every constructor checks its arguments (ParameterChecker) and makes a new pattern, except where
// the shared empty pattern is returned.

#include <memory>
#include <string>
#include <vector>

#include "text/peg/PatternKinds.h"

namespace VadEvu {

class Peg {
public:
    using PatternRef = System::Ref<Pattern>;

    static PatternRef Empty();
    static PatternRef Plain(std::u16string plainString);
    static PatternRef Any(int characterCount);
    static PatternRef CharRange(char16_t min, char16_t max);
    static PatternRef CharSet(std::u16string charSet);
    static PatternRef CustomTerminal(TerminalPatternMatchFunc isMatchFunc);
    static PatternRef Identity(PatternRef inner);
    static PatternRef Identity(PatternRef inner, System::Ref<ICaptor> captor);
    // A count of 0 gives the shared empty pattern.
    static PatternRef Repeat(PatternRef inner, int count);
    static PatternRef RepeatAtLeast(PatternRef inner, int leastCount);
    static PatternRef RepeatInRange(PatternRef inner, int minCount, int maxCount);
    static PatternRef RepeatAtMost(PatternRef inner, int mostCount);
    static PatternRef Sequence(PatternRef first, PatternRef second);
    static PatternRef MultiSequence(std::vector<PatternRef> subPatterns);
    static PatternRef OrderedChoice(PatternRef first, PatternRef second);
    static PatternRef MultiOrderedChoice(std::vector<PatternRef> subPatterns);
    static PatternRef Predict(PatternRef inner);
    static PatternRef Not(PatternRef inner);
    static PatternRef Branch(PatternRef control, PatternRef then, PatternRef otherwise);
    // A proxy for a recursive grammar; its IPatternProxy face sets the target.
    static System::Ref<Implement::Pattern_Proxy> Proxy();
    static PatternRef MatchTimeMaster(PatternRef inner);
    static PatternRef MatchTimeMaster(PatternRef inner, System::Ref<IMatchTimeJudger> judger);
    static PatternRef MatchTimeMaster(PatternRef inner, System::Ref<ICaptor> captor,
                                      System::Ref<IMatchTimeJudger> judger);
    static PatternRef MatchTime(PatternRef inner);
    static PatternRef MatchTime(PatternRef inner, System::Ref<ICaptor> captor);
    static PatternRef Dynamic();

    // Anchored at offset 0, need not reach the end; null when the root does not match.
    static System::Ref<IMatchResult> Match(const PatternRef& rootPattern, const std::u16string& subject,
                                           const System::Ref<System::Object>& matchTimeProcessParam);
    // The same over a subject the caller already shares (the result and its substrings share it
    // too, with no copy made).
    static System::Ref<IMatchResult> Match(const PatternRef& rootPattern, std::shared_ptr<const std::u16string> subject,
                                           const System::Ref<System::Object>& matchTimeProcessParam);

    // The one setting of the step budget: a match may take at most this many matcher steps per code
    // unit of its subject (plus one), after which it raises PatternImplementException. Linear grammars take a
    // few steps per unit; only a runaway (exponentially backtracking) grammar reaches it.
    static constexpr long long kDefaultStepsPerCodeUnit = 4096;
    static long long StepsPerCodeUnit();
    static void SetStepsPerCodeUnit(long long steps);
};

}  // namespace VadEvu
