#pragma once
// Kestrane::PStringBuilder: a pooled text buffer. Releasing it empties the buffer and keeps its
// storage, so the next user starts empty and appends without allocating.

#include <string>
#include <string_view>

#include "system/Ref.h"
#include "system/Text/StringBuilder.h"
#include "ui/toolkit/richtext/OP_Base.h"

namespace Kestrane {

class PStringBuilder final : public PoolableObject {
    SYSTEM_TYPE(PStringBuilder, PoolableObject, "Kestrane.PStringBuilder")
public:
    Ref<System::Text::StringBuilder> sb = MakeRef<System::Text::StringBuilder>();

    PStringBuilder& Append(char16_t ch) {
        sb->Append(ch);
        return *this;
    }
    PStringBuilder& Append(std::u16string_view text) {
        sb->Append(text);
        return *this;
    }
    PStringBuilder& AppendUtf8(std::string_view text) {
        sb->AppendUtf8(text);
        return *this;
    }
    const std::u16string& Units() const { return sb->Units(); }
    // The text as UTF-8.
    std::string ToString() const override { return sb->ToString(); }
    // The plain buffer.
    operator System::Text::StringBuilder&() const { return *sb; }

    void OnAcquire() override {}
    void OnRelease() override { sb->Clear(); }
};

using OP_PStringBuilder = OP_Of<PStringBuilder>;

}  // namespace Kestrane
