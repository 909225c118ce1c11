/*
 * Decides whether a pattern can run as one inline program, builds and keeps that program, and
 * starts matches through Peg. Depth and program are each kept with the graph version they were
 * made under, so setting a captor or judge on one pattern makes the kept results of all patterns
 * stale.
 */
#include "text/peg/Pattern.h"

#include "text/peg/Peg.h"

namespace VadEvu {

using System::Ref;

namespace {

// Distinct from -1: -1 rules a pattern out for good under this graph version, while -2 only says
// it does not fit the room asked about.
constexpr int kTooDeep = -2;

}  // namespace

int Pattern::InlineDepthWithin(int room) const {
    // A kept depth is still measured against this caller's room: depth 5 asked with room 3 gives
    // kTooDeep.
    if (m_inlineVersion == s_graphVersion) return m_inlineDepth > room ? kTooDeep : m_inlineDepth;
    int depth = -1;
    const PatternStyle style = Style();
    if (IsTerminal()) {
        depth = 0;
    } else if ((style == PatternStyle::Normal || style == PatternStyle::Rewind) && !IsProxy() && !m_matchTimeJudger &&
               ChildCount() > 0 && Shape().kind != InlineShape::Kind::None) {
        // A non-terminal needs at least one level below it. Returning before the store leaves the
        // depth open for a later call with more room.
        if (room == 0) return kTooDeep;
        int deepest = 0;
        bool tooDeep = false;
        for (int i = 0; i < ChildCount() && deepest >= 0; ++i) {
            const Pattern* child = GetChild(i);
            const int d = child != nullptr ? child->InlineDepthWithin(room - 1) : -1;
            if (d == kTooDeep) {
                // The loop goes on, because a later child may still be ruled out for good, and
                // that answer can be kept.
                tooDeep = true;
            } else if (d < 0) {
                deepest = -1;
            } else if (d > deepest) {
                deepest = d;
            }
        }
        if (deepest < 0) {
            depth = -1;
        } else if (tooDeep) {
            // Deeper than this room: known only when the room was the whole allowance.
            if (room < kMaxInlineDepth) return kTooDeep;
            // At the full allowance of 24 no caller can offer more room, so too deep becomes a
            // lasting -1.
            depth = -1;
        } else {
            depth = deepest + 1;
        }
    }
    m_inlineVersion = s_graphVersion;
    m_inlineDepth = depth;
    return depth > room ? kTooDeep : depth;
}

std::shared_ptr<const InlineProgram> Pattern::Program() const {
    if (!m_program || m_programVersion != s_graphVersion) {
        m_program = std::make_shared<const InlineProgram>(*this);
        m_programVersion = s_graphVersion;
    }
    return m_program;
}

Ref<IMatchResult> Pattern::Match(const std::u16string& subject) { return Match(subject, nullptr); }

Ref<IMatchResult> Pattern::Match(const std::u16string& subject, const Ref<System::Object>& matchTimeProcessParam) {
    return Peg::Match(Ref<Pattern>(this), subject, matchTimeProcessParam);
}

}  // namespace VadEvu
