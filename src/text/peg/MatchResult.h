#pragma once
// VadEvu::MatchResult: a successful match. It keeps the subject and the post-match captures, and
// replays them, in order, every time ProcessCapture is called.

#include <memory>
#include <string>
#include <vector>

#include "text/peg/MatchState.h"

namespace VadEvu {

class MatchResult final : public IMatchResult {
public:
    MatchResult(std::shared_ptr<const std::u16string> subject, std::vector<CaptureItem> captorList,
                std::vector<std::shared_ptr<const InlineProgram>> programs, int endPosition)
        : m_subject(std::move(subject)),
          m_captorList(std::move(captorList)),
          m_programs(std::move(programs)),
          m_endPosition(endPosition) {}
    ~MatchResult() override { GiveBackCaptureList(std::move(m_captorList)); }
    MatchResult(const MatchResult&) = delete;
    MatchResult& operator=(const MatchResult&) = delete;

    int EndPosition() const override { return m_endPosition; }
    void ProcessCapture(const System::Ref<System::Object>& processParam) override;
    std::string ToString() const override;

private:
    std::shared_ptr<const std::u16string> m_subject;
    std::vector<CaptureItem> m_captorList;
    std::vector<std::shared_ptr<const InlineProgram>> m_programs;  // lend the borrowed captors
    int m_endPosition;
};

// The state post-match captors see; the match-time-only members raise PatternException.
class CaptorState final : public ICaptorState {
public:
    const Substring& Capture() const override { return captorValue; }
    const System::Ref<System::Object>& Environment() const override { return *environmentValue; }
    const System::Ref<System::Object>& ProcessParam() const override { return processParamValue; }
    void SetMatchTimeDynamicPattern(const System::Ref<Pattern>& dynamicPattern,
                                    const System::Ref<Pattern>& realPattern) override;
    int StackDepth() const override;

    Substring captorValue;
    // The enclosing capture's environment, in the replay's own list (ReplayCaptures).
    const System::Ref<System::Object>* environmentValue = nullptr;
    System::Ref<System::Object> processParamValue;
};

}  // namespace VadEvu
