#pragma once
// Kestrane::HtSpan: the scope a `span` tag opens: its parent scope, its "id" and a copy of the tag's
// attributes (names compared without regard to case).

#include <string>
#include <string_view>
#include <utility>

#include "system/Ref.h"
#include "ui/toolkit/richtext/HtAttributes.h"

namespace Kestrane {

class HtSpan final : public System::Object {
    SYSTEM_TYPE(HtSpan, System::Object, "Kestrane.HtSpan")
public:
    Ref<HtSpan> m_parent;
    std::u16string m_id;
    HtAttributes m_attributes;

    // Releasing a span nested a hundred thousand deep would release each parent inside the one before
    // it, one native frame per level: the parents only this chain still holds are released one at a
    // time here instead.
    ~HtSpan() override {
        Ref<HtSpan> parent = std::move(m_parent);
        while (parent && parent->RefCount() == 1) parent = std::move(parent->m_parent);
    }

    // The attribute's value, or null.
    const std::u16string* operator[](std::u16string_view key) const { return m_attributes.Get(key); }
    HtSpan* Parent() const { return m_parent.Get(); }
    const std::u16string& Id() const { return m_id; }
    // This span or the nearest ancestor whose id is exactly `id`; null when none.
    HtSpan* FindRecursivelyById(std::u16string_view id) {
        for (HtSpan* s = this; s != nullptr; s = s->m_parent.Get()) {
            if (s->m_id == id) return s;
        }
        return nullptr;
    }
};

}  // namespace Kestrane
