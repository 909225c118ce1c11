#include "ui/peg/MatchResult.h"

#include "ui/peg/PatternException.h"

namespace VadEvu {

using System::Ref;

void MatchResult::ProcessCapture(const Ref<System::Object>& processParam) {
    CaptorState state;
    state.processParamValue = processParam;
    std::vector<Ref<System::Object>> environments;
    for (const CaptureItem& item : m_captorList) {
        state.captorValue = Substring(m_subject, item.beginPos, item.endPos - item.beginPos);
        if (item.type == CaptorType::PostProcess) {
            Ref<System::Object> child;
            if (!environments.empty()) {
                child = std::move(environments.back());
                environments.pop_back();
            }
            state.environmentValue = environments.empty() ? nullptr : environments.back();
            item.captor->PostProcess(state, child);
        } else {
            state.environmentValue = environments.empty() ? nullptr : environments.back();
            environments.push_back(item.captor->PreProcess(state));
        }
    }
}

std::string MatchResult::ToString() const {
    return "MatchResult {EndPosition = " + std::to_string(m_endPosition) + "}";
}

void CaptorState::SetMatchTimeDynamicPattern(const Ref<Pattern>&, const Ref<Pattern>&) {
    throw PatternException("only match time captor can call this method");
}

int CaptorState::StackDepth() const { throw PatternException("only match time captor can call this method"); }

}  // namespace VadEvu
