/*
 * Gives each pattern kind its matching rule, without touching the matcher's state. Terminals
 * return an end offset, or -1 for no match. Non-terminals are driven from outside:
 * StartMatchChildren names the first child, GetChild supplies it, and MatchNextChild takes its
 * result and either names another child or returns -1 with `isMatch` set. The tail flag tells the
 * matcher that the child's result will be the parent's own, so the parent's frame may go early.
 */
#include "text/peg/PatternKinds.h"

#include "text/peg/PatternException.h"

namespace VadEvu::Implement {

namespace {

// Reaching this is a broken invariant of the library, not misuse by a caller, hence
// PatternImplementException. Being noreturn, it lets the int and pointer stubs below have no
// return statement.
[[noreturn]] void ShouldNotCall() { throw PatternImplementException("should not call this function"); }
[[noreturn]] void ShouldNotCallOnDynamic() {
    throw PatternImplementException("should not call this method on Dynamic style pattern");
}

// Signed, so that length minus offset can be compared with int counts without unsigned
// wrap-around.
int SubjectLength(const std::u16string& subject) { return static_cast<int>(subject.size()); }

}  // namespace

int Pattern_TerminalBase::StartMatchChildren(bool&) const { ShouldNotCall(); }
Pattern* Pattern_TerminalBase::GetChild(int) const { ShouldNotCall(); }
int Pattern_TerminalBase::MatchNextChild(int, bool, bool&, bool&) const { ShouldNotCall(); }
int Pattern_NoneTerminalBase::MatchTerminal(const std::u16string&, int) const { ShouldNotCall(); }
int Pattern_SpecialNoneTerminalBase::MatchTerminal(const std::u16string&, int) const { ShouldNotCall(); }

int Pattern_IdentityBase::StartMatchChildren(bool& isTailChild) const {
    // Tail holds for look-ahead and match-time master kinds too; MatchState keeps their frames
    // anyway, by style, through CanRemovedAsTail.
    isTailChild = true;
    return 0;
}
Pattern* Pattern_IdentityBase::GetChild(int) const { return m_innerPattern.Get(); }
int Pattern_IdentityBase::MatchNextChild(int, bool previousMatchResult, bool& isMatch, bool&) const {
    isMatch = previousMatchResult;
    return -1;
}

// One object shared by its users, created on first call. A captor set on it would show in each
// grammar that uses it.
const PatternRef& Pattern_Empty::Instance() {
    static const PatternRef s_instance(new Pattern_Empty());
    return s_instance;
}
// Succeeds at the end of the subject as well, consuming nothing.
int Pattern_Empty::MatchTerminal(const std::u16string&, int offset) const { return offset; }

int Pattern_Plain::MatchTerminal(const std::u16string& subject, int offset) const {
    const int length = static_cast<int>(m_plainString.size());
    // Must come before compare, which throws when the start position lies past the end of the
    // string.
    if (length > SubjectLength(subject) - offset) return -1;
    return subject.compare(static_cast<std::size_t>(offset), m_plainString.size(), m_plainString) == 0 ? offset + length
                                                                                                       : -1;
}

int Pattern_Any::MatchTerminal(const std::u16string& subject, int offset) const {
    // Written as a subtraction so that a large count cannot overflow: count 3 at offset 4 of a
    // 6-unit subject tests 3 <= 2 and fails.
    return m_characterCount <= SubjectLength(subject) - offset ? offset + m_characterCount : -1;
}

int Pattern_CharRange::MatchTerminal(const std::u16string& subject, int offset) const {
    if (offset >= SubjectLength(subject)) return -1;
    const char16_t c = subject[static_cast<std::size_t>(offset)];
    return m_min <= c && c <= m_max ? offset + 1 : -1;
}

int Pattern_CharSet::MatchTerminal(const std::u16string& subject, int offset) const {
    if (offset >= SubjectLength(subject)) return -1;
    // Compares one UTF-16 code unit, so a character stored as a surrogate pair is seen as two
    // separate units.
    return m_charSet.find(subject[static_cast<std::size_t>(offset)]) != std::u16string::npos ? offset + 1 : -1;
}

int Pattern_CustomTerminal::MatchTerminal(const std::u16string& subject, int offset) const {
    const int end = m_isMatchFunc(subject, offset);
    // Folds each negative answer into -1. An end equal to `offset` is a valid empty match; only a
    // step backward raises.
    if (end < 0) return -1;
    if (end < offset) throw PatternException("reading cursor must not move backward");
    return end;
}

int Pattern_Not::StartMatchChildren(bool& isTailChild) const {
    // Not a tail child: the child's result has to be inverted, so this frame must still be there
    // when the child finishes.
    isTailChild = false;
    return 0;
}
Pattern* Pattern_Not::GetChild(int) const { return m_innerPattern.Get(); }
int Pattern_Not::MatchNextChild(int, bool previousMatchResult, bool& isMatch, bool&) const {
    isMatch = !previousMatchResult;
    return -1;
}

int Pattern_ListBase::StartMatchChildren(bool& isTailChild) const {
    // With a single child the first is also the last, and its result is the list's.
    isTailChild = m_subPatterns.size() == 1;
    return 0;
}
// The index is not range-checked and matching starts at child 0, so the list must hold at least
// one pattern.
Pattern* Pattern_ListBase::GetChild(int index) const { return m_subPatterns[static_cast<std::size_t>(index)].Get(); }
int Pattern_ListBase::MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch,
                                     bool& isTailChild) const {
    // A sequence goes on while children match; a choice goes on while they fail.
    if (previousMatchResult != m_isSequence) {
        isMatch = previousMatchResult;
        return -1;
    }
    const int next = previousChild + 1;
    const int count = static_cast<int>(m_subPatterns.size());
    if (next >= count) {
        // Running out of children ends both kinds with the last result: a sequence gets here on
        // true, so all matched; a choice gets here on false, so none did.
        isMatch = previousMatchResult;
        return -1;
    }
    isTailChild = next == count - 1;
    return next;
}

namespace {

// The pure terminal `p` needs first, when `p` is matched as a normal child.
const Pattern* RequiredStart(const Pattern* p) {
    // A look-ahead is turned away because its failure need not follow its child's: Not succeeds
    // exactly where its inner pattern fails.
    if (p == nullptr || !p->IsNormal()) return nullptr;
    if (p->IsTerminal()) return p->IsPureTerminal() ? p : nullptr;
    // Kinds that keep the default answer null. That includes the proxy, so this descent does not
    // run round a recursive grammar.
    return p->FirstRequiredTerminal();
}

}  // namespace

const Pattern* Pattern_ListBase::FirstRequiredTerminal() const {
    // A choice requires no particular start: when its first alternative fails, another may match.
    if (!m_isSequence || m_subPatterns.empty()) return nullptr;
    return RequiredStart(m_subPatterns.front().Get());
}

int Pattern_RepeatBase::StartMatchChildren(bool& isTailChild) const {
    isTailChild = false;
    return 0;
}
Pattern* Pattern_RepeatBase::GetChild(int) const { return m_innerPattern.Get(); }

int Pattern_Repeat::MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch,
                                   bool& isTailChild) const {
    isTailChild = false;
    if (!previousMatchResult) {
        isMatch = false;
        return -1;
    }
    // With m_count 3, successes at indices 0 and 1 ask for 1 and 2; after index 2, 3 < 3 is false
    // and the repetition matches.
    if (previousChild + 1 < m_count) return previousChild + 1;
    isMatch = true;
    return -1;
}

int Pattern_RepeatAtLeast::MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch,
                                          bool& isTailChild) const {
    isTailChild = false;
    if (previousMatchResult) return previousChild + 1;
    // The index of the failed attempt equals the number of successes before it. With m_leastCount
    // 2, a failure at index 2 matches and one at index 1 does not.
    isMatch = previousChild >= m_leastCount;
    return -1;
}

bool Pattern_RepeatAtLeast::EndsOnEmptyAttempt(int, bool& isMatch) const {
    // An attempt that matched empty could be repeated any number of times, so the least count is met.
    isMatch = true;
    return true;
}

int Pattern_RepeatInRange::MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch,
                                          bool& isTailChild) const {
    isTailChild = false;
    if (previousMatchResult) {
        // Lets one attempt past the maximum run as a probe. With 1 to 3 repetitions, indices 0 to
        // 3 may be tried: a failure at index 3 gives 3 >= 1, a match, while a success there fails
        // the whole.
        if (previousChild + 1 <= m_maxCount) return previousChild + 1;
        isMatch = false;  // one repetition more than allowed
        return -1;
    }
    isMatch = previousChild >= m_minCount;
    return -1;
}

int Pattern_Branch::StartMatchChildren(bool& isTailChild) const {
    isTailChild = false;
    return 0;
}
Pattern* Pattern_Branch::GetChild(int index) const {
    switch (index) {
        case 0:
            return m_controlPattern.Get();
        case 1:
            return m_matchPattern.Get();
        default:
            return m_elsePattern.Get();
    }
}
int Pattern_Branch::MatchNextChild(int previousChild, bool previousMatchResult, bool& isMatch,
                                   bool& isTailChild) const {
    if (previousChild == 0) {
        // Once the control has decided, the chosen side's result is the branch's. A failing match
        // side does not fall back to the else side.
        isTailChild = true;
        return previousMatchResult ? 1 : 2;
    }
    isMatch = previousMatchResult;
    return -1;
}

int Pattern_Proxy::StartMatchChildren(bool& isTailChild) const {
    // Checked when matching starts, since a proxy is created before its target exists.
    if (m_innerPattern == nullptr) throw PatternException("can not use before set value");
    isTailChild = true;
    return 0;
}
Pattern* Pattern_Proxy::GetChild(int) const { return m_innerPattern.Get(); }
int Pattern_Proxy::MatchNextChild(int, bool previousMatchResult, bool& isMatch, bool&) const {
    isMatch = previousMatchResult;
    return -1;
}

// MatchState's frames never hold a placeholder, so a call to one of these three means that no
// bound pattern was put in its place.
int Pattern_Dynamic::StartMatchChildren(bool&) const { ShouldNotCallOnDynamic(); }
Pattern* Pattern_Dynamic::GetChild(int) const { ShouldNotCallOnDynamic(); }
int Pattern_Dynamic::MatchNextChild(int, bool, bool&, bool&) const { ShouldNotCallOnDynamic(); }

}  // namespace VadEvu::Implement
