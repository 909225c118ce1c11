/*
 * Starts a match by handing this pattern and the subject to Peg::Match; the short overload passes
 * a null process parameter.
 */
#include "ui/peg/Pattern.h"

#include "ui/peg/Peg.h"

namespace VadEvu {

using System::Ref;

Ref<IMatchResult> Pattern::Match(const std::u16string& subject) { return Match(subject, nullptr); }

Ref<IMatchResult> Pattern::Match(const std::u16string& subject, const Ref<System::Object>& matchTimeProcessParam) {
    return Peg::Match(Ref<Pattern>(this), subject, matchTimeProcessParam);
}

}  // namespace VadEvu
