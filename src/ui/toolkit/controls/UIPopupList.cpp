#include "ui/toolkit/controls/UIPopupList.h"

#include "ui/toolkit/core/RealTime.h"

SYSTEM_TYPE_CREATABLE(UIPopupList);

using namespace VornicEngine;

bool UIPopupList::isOpen() { return current != nullptr && (IsAlive(mChild) || RealTime::time() < mFadeOutComplete); }

void UIPopupList::Close() {
    if (current == nullptr) return;
    current->CloseSelf();
    current = nullptr;
}

void UIPopupList::CloseSelf() {
    if (current != this || !IsAlive(mChild)) return;
    Object::Destroy(mChild.Get());
    mFadeOutComplete = RealTime::time() + 0.1f;
    mChild = nullptr;
    current = nullptr;
}

void UIPopupList::OnDestroy() {
    CloseSelf();
    // The source is often the list's own object: holding it would keep both alive.
    source = nullptr;
    if (current == this) current = nullptr;
}
