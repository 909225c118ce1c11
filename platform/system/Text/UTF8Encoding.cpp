/*
 * Passes bytes and text through Utf, which puts U+FFFD in place of ill-formed input, so these
 * conversions substitute rather than fail.
 */
#include "system/Text/UTF8Encoding.h"

#include "system/Text/Utf.h"

namespace System::Text {
namespace {

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Borrows the span's storage without copying, so the view must not outlive it.
std::string_view TextOf(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::vector<uint8_t> UTF8Encoding::GetPreamble() const {
    if (!m_emitIdentifier) return {};
    return {0xEF, 0xBB, 0xBF};
}

// No UTF-16 step is needed: well-formed text keeps its bytes.
std::vector<uint8_t> UTF8Encoding::GetBytes(std::string_view text) const { return BytesOf(Utf::Sanitize(text)); }

std::vector<uint8_t> UTF8Encoding::GetBytes(std::u16string_view chars) const { return BytesOf(Utf::ToUtf8(chars)); }

std::string UTF8Encoding::GetString(std::span<const uint8_t> bytes) const { return Utf::Sanitize(TextOf(bytes)); }

std::u16string UTF8Encoding::GetChars(std::span<const uint8_t> bytes) const { return Utf::ToUtf16(TextOf(bytes)); }

}  // namespace System::Text
