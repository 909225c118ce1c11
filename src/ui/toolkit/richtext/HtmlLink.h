#pragma once
// Kestrane::HtmlLink: one link an `a` tag opens: its href, an id unique within one layout, and the
// labels the toolkit device drew for it (tinted together). Links are pooled with the layout.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "system/Ref.h"
#include "ui/toolkit/richtext/OP_Base.h"

namespace Kestrane {

class HtmlLink final : public PoolableObject {
    SYSTEM_TYPE(HtmlLink, PoolableObject, "Kestrane.HtmlLink")
public:
    std::u16string linkText;
    int64_t linkID = 0;
    std::vector<Ref<VornicEngine::GameObject>> labelList;

    void OnAcquire() override {}
    void OnRelease() override {
        linkText.clear();
        linkID = 0;
        labelList.clear();
    }
};

using OP_HtmlLink = OP_Of<HtmlLink>;

}  // namespace Kestrane
