#pragma once
// System::Text::StringBuilder: a growable buffer of UTF-16 code units, the text a rewriter or a
// printer builds piece by piece. UTF-8 goes in and out through Utf, so bad input becomes U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

#include "system/Object.h"

namespace System::Text {

class StringBuilder final : public Object {
    SYSTEM_TYPE(StringBuilder, Object, "System.Text.StringBuilder")
public:
    StringBuilder() = default;
    explicit StringBuilder(std::u16string_view text) : m_units(text) {}

    std::size_t Length() const noexcept { return m_units.size(); }
    StringBuilder& Append(std::u16string_view text);
    // `length` units of `text` from `startIndex`; a range past the end of `text` raises
    // ArgumentOutOfRangeException and appends nothing.
    StringBuilder& Append(std::u16string_view text, std::size_t startIndex, std::size_t length);
    StringBuilder& Append(char16_t unit);
    StringBuilder& AppendUtf8(std::string_view utf8);
    // Inserts before unit `index`; an index past the end raises ArgumentOutOfRangeException.
    StringBuilder& Insert(std::size_t index, std::u16string_view text);
    StringBuilder& Clear() noexcept;
    // Room for at least `capacity` units without growing again; the text is unchanged.
    void EnsureCapacity(std::size_t capacity) { m_units.reserve(capacity); }
    std::size_t Capacity() const noexcept { return m_units.capacity(); }

    const std::u16string& Units() const noexcept { return m_units; }
    // The text as UTF-8 (unpaired surrogates become U+FFFD).
    std::string ToString() const override;

private:
    std::u16string m_units;
};

}  // namespace System::Text
