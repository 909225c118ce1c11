#pragma once
// VadEvu::MatchState: one run of the matcher over a subject. It keeps an explicit stack of pattern
// frames (never recursing natively), gives back consumed input by restoring saved positions, undoes
// captures by cutting lists back, removes a finished parent frame when its child is in tail
// position, runs match-time captures when their master matches and records post-match captures for
// MatchResult to replay.
//
// A grammar that cannot make progress is stopped: an unbounded repetition ends at an attempt that
// consumed nothing, a proxy that reaches itself again without consuming raises
// PatternImplementException, and a match that exceeds the step budget (Peg::StepsPerCodeUnit) raises it.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/peg/CaptureItem.h"
#include "text/peg/Pattern.h"

namespace VadEvu {

struct CaptorStatusItem {
    PatternStyle style = PatternStyle::Normal;
    int startPosition = 0;
};

// Runs the captors of `items` in order, each opening pushing what its PreProcess returns as the
// environment of the captures inside it and each closing popping it. `enter(item, environment)`
// points the state at the item and its enclosing environment (null when outermost) before each call.
// The environment reference stays valid for the captor's call. The items do not change while they
// are replayed, and their captors are held (by the item or by the program that recorded it).
template <typename Enter>
void ReplayCaptures(const CaptureItem* begin, const CaptureItem* end, ICaptorState& state, Enter&& enter) {
    static const System::Ref<System::Object> s_none;
    std::vector<System::Ref<System::Object>> environments;
    environments.reserve(8);  // captures rarely nest deeper
    const auto enclosing = [&]() -> const System::Ref<System::Object>& {
        return environments.empty() ? s_none : environments.back();
    };
    for (const CaptureItem* item = begin; item != end; ++item) {
        ICaptor& captor = *item->captor;
        if (item->type == CaptorType::PostProcess) {
            System::Ref<System::Object> child;
            if (!environments.empty()) {
                child = std::move(environments.back());
                environments.pop_back();
            }
            enter(*item, enclosing());
            captor.PostProcess(state, child);
        } else {
            enter(*item, enclosing());
            System::Ref<System::Object> opened = captor.PreProcess(state);
            environments.push_back(std::move(opened));
        }
    }
}

class MatchResult;

class MatchState final : public ICaptorState {
public:
    MatchState(System::Ref<Pattern> rootPattern, std::shared_ptr<const std::u16string> subject,
               System::Ref<System::Object> matchTimeProcessParam);
    ~MatchState() override;
    MatchState(const MatchState&) = delete;
    MatchState& operator=(const MatchState&) = delete;

    // Null when the root did not match at offset 0.
    System::Ref<IMatchResult> Match();

    bool IsRewindingNow() const { return m_rewindLevel > 0; }
    bool IsMatchTimeRewindingNow() const {
        return !m_captorStatusStack.empty() && m_captorStatusStack.back().style == PatternStyle::Rewind;
    }
    int CurrentPosition() const { return m_currentPosition; }
    int CurrentStackLevel() const { return static_cast<int>(m_patternStack.size()) - 1; }

    // ICaptorState, for match-time captors and judges.
    const Substring& Capture() const override;
    const System::Ref<System::Object>& Environment() const override { return m_lastMatchTimeCaptorEnvironment; }
    const System::Ref<System::Object>& ProcessParam() const override { return m_matchTimeProcessParam; }
    void SetMatchTimeDynamicPattern(const System::Ref<Pattern>& dynamicPattern,
                                    const System::Ref<Pattern>& realPattern) override;
    int StackDepth() const override { return static_cast<int>(m_patternStack.size()); }

private:
    static constexpr int kBeginPattern = -1;

    struct PatternStackItem {
        Pattern* pattern = nullptr;  // never a placeholder
        int currentChild = kBeginPattern;
        int preCaptorIndex = -1;
        int rewindPosition = 0;
        int rewindCaptorIndex = 0;
        int rewindMatchTimeCaptorIndex = 0;
        int childStartPosition = 0;                 // where the child being matched started
        PatternStyle style = PatternStyle::Normal;  // the pattern's, read once when pushed
        bool isTerminal = false;

        bool HasCapture() const { return preCaptorIndex >= 0; }
        bool CanRemovedAsTail() const {
            return !HasCapture() && style != PatternStyle::Rewind && style != PatternStyle::MatchTimeMaster;
        }
    };

    // A proxy being matched: it began at `position` in stack slot `slot`.
    struct ActiveProxy {
        const Pattern* proxy;
        int position;
        std::size_t slot;
    };

    // One matcher step against the budget; raises PatternImplementException once it is spent.
    void CountStep();
    // Matches a pattern whose InlineDepth is not negative at `offset` through its inline program
    // (its depth bounds the recursion): the end, or -1 with nothing consumed. Each step of the
    // program counts against the budget.
    int MatchInline(const Pattern& pattern, int offset);
    void PushPattern(Pattern* pattern, bool isTail);
    void PushChild(int childIndex, bool isTail);
    void RecordTerminalCapture(const Pattern& terminal, int begin, int end);
    void CloseCapture(const PatternStackItem& frame);
    void FinishTopFrame(bool result);
    void RunMatchTimeCaptures(std::size_t begin, std::size_t end);
    Substring SubjectRange(int begin, int end) const;
    // Points Capture at the subject from `begin` to `end`.
    void SetLastMatchTimeCapture(int begin, int end);

    System::Ref<System::Object> m_lastMatchTimeCaptorEnvironment;
    Substring m_lastMatchTimeCapture;
    System::Ref<Pattern> m_rootPattern;
    std::shared_ptr<const std::u16string> m_subject;
    System::Ref<System::Object> m_matchTimeProcessParam;
    std::unordered_map<const Pattern*, System::Ref<Pattern>> m_dynamicPatternMap;
    // Patterns a later binding replaced: frames may still point at them.
    std::vector<System::Ref<Pattern>> m_replacedBindings;
    int m_currentPosition = 0;
    bool m_prevSiblingResult = true;
    std::vector<PatternStackItem> m_patternStack;
    std::vector<CaptorStatusItem> m_captorStatusStack;
    std::vector<CaptureItem> m_captureList;
    std::vector<CaptureItem> m_matchTimeCaptureList;
    // The inline programs whose captures m_captureList holds (they lend the captors).
    std::vector<std::shared_ptr<const InlineProgram>> m_programs;
    int m_rewindLevel = 0;
    std::vector<ActiveProxy> m_activeProxies;
    long long m_stepBudget = 0;
    long long m_steps = 0;
};

}  // namespace VadEvu
