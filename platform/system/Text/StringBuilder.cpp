/*
 * Gathers text as UTF-16 code units in one string and turns it into UTF-8 only when asked. The
 * editing methods return the builder itself, so calls can be chained, and both range checks run
 * before the buffer is touched.
 */
#include "system/Text/StringBuilder.h"

#include "system/Exception.h"
#include "system/Text/Utf.h"

namespace System::Text {

StringBuilder& StringBuilder::Append(std::u16string_view text) {
    m_units.append(text);
    return *this;
}

StringBuilder& StringBuilder::Append(std::u16string_view text, std::size_t startIndex, std::size_t length) {
    // Subtracting after the first test keeps the sum from wrapping: 5 units, start 3, length 3
    // fails as 3 > 2.
    if (startIndex > text.size() || length > text.size() - startIndex) {
        throw ArgumentOutOfRangeException("StringBuilder.Append: range outside the text");
    }
    m_units.append(text.substr(startIndex, length));
    return *this;
}

StringBuilder& StringBuilder::Append(char16_t unit) {
    m_units.push_back(unit);
    return *this;
}

StringBuilder& StringBuilder::AppendUtf8(std::string_view utf8) {
    m_units.append(Utf::ToUtf16(utf8));
    return *this;
}

StringBuilder& StringBuilder::Insert(std::size_t index, std::u16string_view text) {
    if (index > m_units.size()) {
        throw ArgumentOutOfRangeException("StringBuilder.Insert: index past the end");
    }
    m_units.insert(index, text);
    return *this;
}

StringBuilder& StringBuilder::Clear() noexcept {
    m_units.clear();
    return *this;
}

std::string StringBuilder::ToString() const { return Utf::ToUtf8(m_units); }

}  // namespace System::Text
