/*
 * Replays the captures recorded by a finished match through one CaptorState, and refuses the
 * operations that make sense only while matching is still running.
 */
#include "ui/peg/MatchResult.h"

#include "ui/peg/PatternException.h"

namespace VadEvu {

using System::Ref;

void MatchResult::ProcessCapture(const Ref<System::Object>& processParam) {
    CaptorState state;
    state.processParamValue = processParam;
    const CaptureItem* items = m_captorList.data();
    // The callback refills the shared state for each item handed to it; a capture from 2 to 5
    // yields a substring of length 3.
    ReplayCaptures(items, items + m_captorList.size(), state,
                   [&](const CaptureItem& item, Ref<System::Object> environment) {
                       state.captorValue = Substring(m_subject, item.beginPos, item.endPos - item.beginPos);
                       state.environmentValue = std::move(environment);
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
