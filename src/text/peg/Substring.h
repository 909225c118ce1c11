#pragma once
// VadEvu::Substring: a piece of a subject string, by position. It shares the subject, so it stays
// valid after the match that made it is gone.

#include <memory>
#include <string>

namespace VadEvu {

class Substring {
public:
    Substring() = default;
    // Raises PatternImplementException "invalid range" unless 0 <= begin, 0 <= length and
    // begin + length <= the string's length.
    Substring(std::shared_ptr<const std::u16string> wholeString, int begin, int length);

    // Moves to another piece of the same string, under the constructor's range check (a replay
    // points one substring at capture after capture without sharing the string anew each time).
    void MoveTo(int begin, int length);

    const std::shared_ptr<const std::u16string>& WholeString() const noexcept { return m_wholeString; }
    int Begin() const noexcept { return m_begin; }
    int End() const noexcept { return m_begin + m_length; }
    int Length() const noexcept { return m_length; }
    bool HasValue() const noexcept { return m_wholeString != nullptr; }
    std::u16string Value() const;
    char16_t At(int index) const { return (*m_wholeString)[static_cast<std::size_t>(m_begin + index)]; }
    // Same characters in the same order; positions and strings may differ.
    bool Equals(const Substring& other) const;
    std::u16string ToString() const { return Value(); }

private:
    std::shared_ptr<const std::u16string> m_wholeString;
    int m_begin = 0;
    int m_length = 0;
};

}  // namespace VadEvu
