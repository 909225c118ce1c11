/*
 * Keeps a range inside a shared UTF-16 string; construction and later moves pass the same range
 * check, which the unchecked reads in At rely on.
 */
#include "text/peg/Substring.h"

#include "text/peg/PatternException.h"

namespace VadEvu {

Substring::Substring(std::shared_ptr<const std::u16string> wholeString, int begin, int length)
    : m_wholeString(std::move(wholeString)) {
    MoveTo(begin, length);
}

void Substring::MoveTo(int begin, int length) {
    // Without a string the size is 0, so just the empty range at 0 passes. The sum is taken in 64
    // bits, so two large ints cannot overflow past the check.
    const long long size = m_wholeString ? static_cast<long long>(m_wholeString->size()) : 0;
    if (begin < 0 || length < 0 || static_cast<long long>(begin) + length > size) {
        throw PatternImplementException("invalid range");
    }
    m_begin = begin;
    m_length = length;
}

std::u16string Substring::Value() const {
    if (!m_wholeString) return {};
    return m_wholeString->substr(static_cast<std::size_t>(m_begin), static_cast<std::size_t>(m_length));
}

bool Substring::Equals(const Substring& other) const {
    if (m_length != other.m_length) return false;
    for (int i = 0; i < m_length; ++i) {
        if (At(i) != other.At(i)) return false;
    }
    return true;
}

}  // namespace VadEvu
