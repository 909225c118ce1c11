#pragma once
// System::Text::UTF8Encoding: UTF-8, with or without the byte-order mark as its preamble.
// Ill-formed input bytes decode to U+FFFD; unpaired surrogates encode as U+FFFD.

#include "system/Text/Encoding.h"

namespace System::Text {

class UTF8Encoding final : public Encoding {
    SYSTEM_TYPE(UTF8Encoding, Encoding, "System.Text.UTF8Encoding")
public:
    explicit UTF8Encoding(bool encoderShouldEmitUTF8Identifier = false)
        : Encoding(65001, "utf-8"), m_emitIdentifier(encoderShouldEmitUTF8Identifier) {}

    std::vector<uint8_t> GetPreamble() const override;
    std::vector<uint8_t> GetBytes(std::string_view text) const override;
    std::vector<uint8_t> GetBytes(std::u16string_view chars) const override;
    std::string GetString(std::span<const uint8_t> bytes) const override;
    std::u16string GetChars(std::span<const uint8_t> bytes) const override;
    using Encoding::GetString;

private:
    bool m_emitIdentifier;
};

}  // namespace System::Text
