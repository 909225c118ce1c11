/*
 * Matches a pattern against a subject with an explicit stack of frames. Match pushes the root,
 * then each turn works on the top frame: it runs a terminal, starts the next child, or finishes
 * the frame and leaves its outcome in m_prevSiblingResult for the frame below. PushChild settles
 * simple children on the spot and pushes a frame for the others. Captures go to two lists as the
 * position advances, and a failing frame cuts both back to the sizes it noted. A success moves the
 * capture list into the result, so the state is then used up.
 */
#include "text/peg/MatchState.h"

#include "text/peg/MatchResult.h"
#include "text/peg/ParameterChecker.h"
#include "text/peg/PatternException.h"
#include "text/peg/Peg.h"

namespace VadEvu {

using System::Ref;

MatchState::MatchState(Ref<Pattern> rootPattern, std::shared_ptr<const std::u16string> subject,
                       Ref<System::Object> matchTimeProcessParam)
    : m_rootPattern(std::move(rootPattern)),
      m_subject(std::move(subject)),
      m_matchTimeProcessParam(std::move(matchTimeProcessParam)),
      m_captureList(TakeSpareCaptureList()) {
    const long long perUnit = Peg::StepsPerCodeUnit();
    // The extra unit gives an empty subject a budget too: at 100 steps per unit, a subject of 4
    // units may take 500 steps and an empty one 100.
    m_stepBudget = perUnit * (static_cast<long long>(m_subject->size()) + 1);
}

// After a successful Match the captures belong to the result, whose destructor gives that list
// back; only the moved-from list is left here.
MatchState::~MatchState() { GiveBackCaptureList(std::move(m_captureList)); }

Ref<IMatchResult> MatchState::Match() {
    PushPattern(m_rootPattern.Get(), false);
    while (!m_patternStack.empty()) {
        CountStep();
        // This reference points into the stack, so it must not be used once PushChild or
        // FinishTopFrame has changed the stack.
        PatternStackItem& top = m_patternStack.back();
        Pattern* pattern = top.pattern;
        if (top.currentChild == kBeginPattern) {
            // A terminal has its own frame when it is, for instance, the root or the pattern a
            // dynamic one is bound to; PushChild runs ordinary terminal children itself.
            if (top.isTerminal) {
                const int begin = m_currentPosition;
                const int end = pattern->MatchTerminal(*m_subject, begin);
                if (end >= 0) {
                    RecordTerminalCapture(*pattern, begin, end);
                    m_currentPosition = end;
                }
                FinishTopFrame(end >= 0);
            } else {
                bool isTail = false;
                const int child = pattern->StartMatchChildren(isTail);
                PushChild(child, isTail);
            }
            continue;
        }
        bool isMatch = true;
        bool isTail = true;
        int next;
        // The last child matched but left the position where it began. The pattern then says
        // whether that ends it, and with what outcome in isMatch.
        if (m_prevSiblingResult && m_currentPosition == top.childStartPosition &&
            pattern->EndsOnEmptyAttempt(top.currentChild, isMatch)) {
            next = -1;  // an attempt that consumed nothing would succeed forever
        } else {
            // Set again because EndsOnEmptyAttempt may have written to it before declining.
            isMatch = true;
            next = pattern->MatchNextChild(top.currentChild, m_prevSiblingResult, isMatch, isTail);
        }
        if (next >= 0) {
            PushChild(next, isTail);
            continue;
        }
        if (isMatch) {
            const PatternStackItem frame = top;
            CloseCapture(frame);
            if (frame.style == PatternStyle::MatchTimeMaster) {
                // The index is the list's size when this frame began, so the items from there on
                // were recorded inside it. Their captors run now and the items are dropped, which
                // keeps an enclosing master from running them again. With 2 items at the start and
                // 6 now, items 2 to 5 run and the list returns to 2.
                const auto begin = static_cast<std::size_t>(frame.preCaptorIndex);
                RunMatchTimeCaptures(begin, m_matchTimeCaptureList.size());
                m_matchTimeCaptureList.resize(begin);
                if (pattern->MatchTimeJudger()) {
                    const Ref<IMatchTimeJudger> judger = pattern->MatchTimeJudger();
                    m_lastMatchTimeCaptorEnvironment = nullptr;
                    // The judger sees the whole span of this frame, not that of the last captor
                    // run. The top status entry is this frame's own, as inner frames have popped
                    // theirs.
                    SetLastMatchTimeCapture(m_captorStatusStack.back().startPosition, m_currentPosition);
                    isMatch = judger->IsMatch(*this);
                }
            }
        }
        FinishTopFrame(isMatch);
    }
    // PushPattern adds an entry for a MatchTimeMaster or Rewind frame and FinishTopFrame removes
    // it, so one left over means the two went out of step.
    if (!m_captorStatusStack.empty()) throw PatternImplementException("capture status stack error");
    if (!m_prevSiblingResult) return nullptr;
    return Ref<IMatchResult>(
        new MatchResult(m_subject, std::move(m_captureList), std::move(m_programs), m_currentPosition));
}

// Starts a child of the top frame at the current position. A child settled here leaves its outcome
// in m_prevSiblingResult, and the next turn of Match asks the same top frame how to go on;
// otherwise the new frame runs first. The child's index and start are noted before either, since
// Match needs both afterwards.
void MatchState::PushChild(int childIndex, bool isTail) {
    PatternStackItem& top = m_patternStack.back();
    top.currentChild = childIndex;
    top.childStartPosition = m_currentPosition;
    Pattern* child = top.pattern->GetChild(childIndex);
    if (child->IsTerminal() && child->IsNormal()) {
        // A terminal child is matched at once, without a frame of its own: its frame would record no
        // capture, restore nothing on failure and hand its result straight back to this frame.
        const int begin = m_currentPosition;
        const int end = child->MatchTerminal(*m_subject, begin);
        if (end >= 0) {
            RecordTerminalCapture(*child, begin, end);
            m_currentPosition = end;
        }
        m_prevSiblingResult = end >= 0;
        return;
    }
    if (child->InlineDepth() > 0) {
        // A child that records nothing is matched at once by a native walk of bounded depth: its
        // frames would record nothing, and a failure gives back what it consumed.
        const int end = MatchInline(*child, m_currentPosition);
        if (end >= 0) m_currentPosition = end;
        m_prevSiblingResult = end >= 0;
        return;
    }
    if (child->IsNormal() && !child->Captor() && child->Shape().kind == InlineShape::Kind::Choice) {
        // The leading alternatives that record nothing are tried at once; a choice frame is made
        // only when they fail and a recording alternative is left, and it goes on from that one.
        const int count = child->ChildCount();
        int k = 0;
        for (; k < count; ++k) {
            const Pattern& alternative = *child->GetChild(k);
            // Stops at the first alternative that cannot run inline, even if later ones could:
            // trying those first would break the order of the choice.
            if (alternative.InlineDepth() < 0) break;
            const int end = MatchInline(alternative, m_currentPosition);
            if (end >= 0) {
                m_currentPosition = end;
                m_prevSiblingResult = true;
                return;
            }
        }
        if (k == count) {
            m_prevSiblingResult = false;
            return;
        }
        PushPattern(child, isTail);
        if (k > 0) {
            // Makes the new frame look as if alternative k - 1 had just failed, so Match goes on
            // with alternative k. After two inline failures currentChild is 1 and alternative 2
            // comes next. When k is 0 nothing has been tried, and the frame starts from
            // kBeginPattern as usual.
            m_patternStack.back().currentChild = k - 1;
            m_prevSiblingResult = false;
        }
        return;
    }
    // A child that must begin with a pure terminal that fails here fails at once, without a frame: its
    // frame would record nothing that stays and hand its failure straight back to this frame.
    if (child->IsNormal()) {
        const Pattern* first = child->FirstRequiredTerminal();
        // Only a test: on success the position stays put, and the frame matches this terminal
        // again as part of the child.
        if (first != nullptr && first->MatchTerminal(*m_subject, m_currentPosition) < 0) {
            m_prevSiblingResult = false;
            return;
        }
    }
    PushPattern(child, isTail);
}

void MatchState::CountStep() {
    // Inline programs add to the same m_steps, so one budget covers the whole match. The step that
    // reaches the budget still runs; the next one throws.
    if (++m_steps > m_stepBudget) throw PatternImplementException("match step budget exhausted");
}

int MatchState::MatchInline(const Pattern& pattern, int offset) {
    std::shared_ptr<const InlineProgram> program = pattern.Program();
    // Inside a look-ahead nothing is recorded, so no capture borrows from the program and it need
    // not be kept.
    if (m_rewindLevel != 0) return program->Match(*m_subject, offset, m_steps, m_stepBudget, nullptr);
    // The program is kept even if this attempt fails. Only the last entry is compared, so programs
    // used in turn may appear in the list more than once.
    const int end = program->Match(*m_subject, offset, m_steps, m_stepBudget, &m_captureList);
    // Its captures borrow their captors from it.
    if (m_programs.empty() || m_programs.back() != program) m_programs.push_back(std::move(program));
    return end;
}

// Makes the frame for a pattern at the current position, opens its capture where one is due, and
// replaces the parent's frame when the child is a removable tail.
void MatchState::PushPattern(Pattern* pattern, bool isTail) {
    Pattern* real = pattern;
    PatternStyle style = real->Style();
    if (style == PatternStyle::Dynamic) {
        // One lookup is enough, because SetMatchTimeDynamicPattern refuses to bind a dynamic
        // pattern to another dynamic one.
        const auto found = m_dynamicPatternMap.find(real);
        if (found == m_dynamicPatternMap.end()) throw PatternException("fail to get real value of dynamic pattern");
        real = found->second.Get();
        style = real->Style();
    }
    if (style == PatternStyle::Dynamic) throw PatternImplementException("should not get dynamic pattern here");
    const bool isTerminal = real->IsTerminal();
    if (isTerminal && style != PatternStyle::Normal) {
        throw PatternImplementException("terminal pattern must be Normal style");
    }

    if (style == PatternStyle::MatchTimeMaster) m_captorStatusStack.push_back({style, m_currentPosition});
    // The entry remembers where the look-ahead began, for FinishTopFrame to return to. The level
    // is a count because look-aheads nest; m_captureList takes new items only while it is 0.
    if (style == PatternStyle::Rewind) {
        m_captorStatusStack.push_back({style, m_currentPosition});
        ++m_rewindLevel;
    }
    // Both sizes are taken before the opening item is added, so cutting the lists back to them on
    // failure removes the opening as well.
    const int l1 = static_cast<int>(m_captureList.size());
    const int l2 = static_cast<int>(m_matchTimeCaptureList.size());

    int preCaptorIndex = -1;
    const Ref<ICaptor>& captor = real->Captor();
    // The opening item is made only where it is recorded: most frames have no captor, and copying
    // the captor's reference costs two atomic operations per frame.
    auto opening = [&] { return CaptureItem::Owned(captor, CaptorType::PreProcess, m_currentPosition, 0); };
    switch (style) {
        case PatternStyle::Normal:
            if (captor && !isTerminal && m_rewindLevel == 0) {
                preCaptorIndex = l1;
                m_captureList.push_back(opening());
            }
            break;
        case PatternStyle::MatchTime:
            if (captor && !IsMatchTimeRewindingNow()) {
                preCaptorIndex = l2;
                m_matchTimeCaptureList.push_back(opening());
            }
            break;
        case PatternStyle::MatchTimeMaster:
            // Set even when no opening is recorded, because Match uses it as the start of the
            // items this frame has to run.
            preCaptorIndex = l2;
            if (captor && !IsMatchTimeRewindingNow()) m_matchTimeCaptureList.push_back(opening());
            break;
        default:
            break;
    }

    PatternStackItem frame{real, kBeginPattern,     preCaptorIndex, m_currentPosition, l1,
                           l2,   m_currentPosition, style,          isTerminal};
    // The child takes over the parent's slot, so a chain of tail calls does not deepen the stack.
    // The parent can no longer undo its own part, so its rewind marks pass to the child: a Normal
    // child starting at 9 in place of a parent marked at 5 goes back to 5 on failure.
    if (isTail && !m_patternStack.empty() && m_patternStack.back().CanRemovedAsTail()) {
        const PatternStackItem& parent = m_patternStack.back();
        frame.rewindPosition = parent.rewindPosition;
        frame.rewindCaptorIndex = parent.rewindCaptorIndex;
        frame.rewindMatchTimeCaptorIndex = parent.rewindMatchTimeCaptorIndex;
        m_patternStack.pop_back();
    }

    if (!isTerminal && real->IsProxy()) {
        // Frames start at non-decreasing positions up the stack, so the proxies begun at this
        // position are the last entries.
        for (auto it = m_activeProxies.rbegin(); it != m_activeProxies.rend() && it->position == m_currentPosition;
             ++it) {
            if (it->proxy == real) {
                throw PatternImplementException("proxy reached itself again without consuming input");
            }
        }
        // The slot is the index the frame is about to get, and FinishTopFrame drops the entry once
        // the stack no longer reaches it. A proxy replaced by its tail child shares the child's
        // slot, so it stays active until that child ends.
        m_activeProxies.push_back({real, m_currentPosition, m_patternStack.size()});
    }
    m_patternStack.push_back(frame);
}

// A terminal has no children, so its opening and closing items stand side by side, both with the
// final end.
void MatchState::RecordTerminalCapture(const Pattern& terminal, int begin, int end) {
    if (!terminal.Captor() || m_rewindLevel != 0) return;
    m_captureList.push_back(CaptureItem::Owned(terminal.Captor(), CaptorType::PreProcess, begin, end));
    m_captureList.push_back(CaptureItem::Owned(terminal.Captor(), CaptorType::PostProcess, begin, end));
}

// Adds the closing item for a frame that matched and fills in the end of its opening, which was
// recorded with 0. The tests mirror those in PushPattern, so a frame without an opening gets no
// closing.
void MatchState::CloseCapture(const PatternStackItem& frame) {
    const Pattern& pattern = *frame.pattern;
    if (!pattern.Captor()) return;
    const auto index = static_cast<std::size_t>(frame.preCaptorIndex);
    if (frame.style == PatternStyle::MatchTime || frame.style == PatternStyle::MatchTimeMaster) {
        if (IsMatchTimeRewindingNow() || !frame.HasCapture()) return;
        CaptureItem& opening = m_matchTimeCaptureList[index];
        opening.endPos = m_currentPosition;
        // Adding an item may move the list's storage. The opening's start is read while the new
        // item is built, before that; the reference must not be used afterwards.
        m_matchTimeCaptureList.push_back(
            CaptureItem::Owned(pattern.Captor(), CaptorType::PostProcess, opening.beginPos, m_currentPosition));
    } else if (frame.style == PatternStyle::Normal) {
        if (m_rewindLevel != 0 || !frame.HasCapture()) return;
        CaptureItem& opening = m_captureList[index];
        opening.endPos = m_currentPosition;
        m_captureList.push_back(
            CaptureItem::Owned(pattern.Captor(), CaptorType::PostProcess, opening.beginPos, m_currentPosition));
    }
}

void MatchState::FinishTopFrame(bool result) {
    // Copied because the marks and style are needed after the pop.
    const PatternStackItem frame = m_patternStack.back();
    m_patternStack.pop_back();
    while (!m_activeProxies.empty() && m_activeProxies.back().slot >= m_patternStack.size()) m_activeProxies.pop_back();
    if (!result) {
        m_currentPosition = frame.rewindPosition;
        m_captureList.resize(static_cast<std::size_t>(frame.rewindCaptorIndex));
        m_matchTimeCaptureList.resize(static_cast<std::size_t>(frame.rewindMatchTimeCaptorIndex));
    }
    if (frame.style == PatternStyle::MatchTimeMaster) {
        m_captorStatusStack.pop_back();
    } else if (frame.style == PatternStyle::Rewind) {
        --m_rewindLevel;
        // A look-ahead returns to its start even when it matched, so it consumes nothing.
        m_currentPosition = m_captorStatusStack.back().startPosition;
        m_captorStatusStack.pop_back();
    }
    m_prevSiblingResult = result;
}

void MatchState::RunMatchTimeCaptures(std::size_t begin, std::size_t end) {
    // The replay walks plain pointers into this list, so nothing may add to it or shrink it until
    // the replay returns.
    const CaptureItem* items = m_matchTimeCaptureList.data();
    ReplayCaptures(items + begin, items + end, *this,
                   [this](const CaptureItem& item, const Ref<System::Object>& environment) {
                       SetLastMatchTimeCapture(item.beginPos, item.endPos);
                       m_lastMatchTimeCaptorEnvironment = environment;
                   });
    // Lets go of the last captor's environment, so this state does not keep it alive.
    m_lastMatchTimeCaptorEnvironment = nullptr;
}

Substring MatchState::SubjectRange(int begin, int end) const { return Substring(m_subject, begin, end - begin); }

void MatchState::SetLastMatchTimeCapture(int begin, int end) { m_lastMatchTimeCapture = SubjectRange(begin, end); }

const Substring& MatchState::Capture() const { return m_lastMatchTimeCapture; }

// A binding lasts until another call replaces it: FinishTopFrame restores the position and
// captures of a failed frame, not the bindings.
void MatchState::SetMatchTimeDynamicPattern(const Ref<Pattern>& dynamicPattern, const Ref<Pattern>& realPattern) {
    ParameterChecker::CheckNotNull(dynamicPattern.Get(), 1);
    if (!dynamicPattern->IsDynamic()) throw PatternException("bad param #1 (must be dynamic pattern)");
    ParameterChecker::CheckNotNull(realPattern.Get(), 2);
    if (realPattern->IsDynamic()) throw PatternException("bad param #2 (must not be dynamic pattern)");
    Ref<Pattern>& bound = m_dynamicPatternMap[dynamicPattern.Get()];
    // The replaced pattern is kept because frames hold plain pointers, and one on the stack may
    // still be running it.
    if (bound) m_replacedBindings.push_back(std::move(bound));
    bound = realPattern;
}

}  // namespace VadEvu
