/*
 * Replays the captures of a finished match to their captors through a CaptorState that carries the
 * captured text, the enclosing environment and the caller's parameter.
 */
#include "text/peg/MatchResult.h"

#include "text/peg/PatternException.h"

namespace VadEvu {

using System::Ref;

void MatchResult::ProcessCapture(const Ref<System::Object>& processParam) {
    // A captor may drop the caller's last reference to this result: the list it walks stays.
    const Ref<IMatchResult> keep(this);
    CaptorState state;
    state.processParamValue = processParam;
    // Starts as an empty range of the subject. The callback below moves this same object to the
    // item it is given and turns the item's end into a length: an item from 3 to 7 becomes start
    // 3, length 4.
    state.captorValue = Substring(m_subject, 0, 0);
    const CaptureItem* items = m_captorList.data();
    ReplayCaptures(items, items + m_captorList.size(), state,
                   [&](const CaptureItem& item, const Ref<System::Object>& environment) {
                       state.captorValue.MoveTo(item.beginPos, item.endPos - item.beginPos);
                       state.environmentValue = &environment;
                   });
}

std::string MatchResult::ToString() const {
    return "MatchResult {EndPosition = " + std::to_string(m_endPosition) + "}";
}

void CaptorState::SetMatchTimeDynamicPattern(const Ref<Pattern>&, const Ref<Pattern>&) {
    throw PatternException("only match time captor can call this method");
}

int CaptorState::StackDepth() const { throw PatternException("only match time captor can call this method"); }

}  // namespace VadEvu
