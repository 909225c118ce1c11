#include "ui/toolkit/controls/UIPopupList.h"

#include <algorithm>

#include "bridge/BoxedKinds.h"
#include "engine/Collider.h"
#include "engine/Collider2D.h"
#include "engine/SendMessageOptions.h"
#include "system/Boxed.h"
#include "ui/toolkit/UICamera.h"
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

void UIPopupList::OnEnable() {
    // The list's own callbacks replace the legacy receiver.
    if (EventDelegate::IsValid(&onChange.get())) {
        eventReceiver = nullptr;
        functionName.clear();
    }
}

void UIPopupList::Set(const std::string& v, bool notify) {
    if (v == mSelectedItem) return;
    mSelectedItem = v;
    if (mSelectedItem.empty()) return;
    if (notify) TriggerCallbacks();
    mSelectedItem.clear();
}

void UIPopupList::TriggerCallbacks() {
    if (mExecuting.get()) return;  // a callback that sets the value again is ignored
    const Ref<UIPopupList> self(this);  // a callback may destroy the list
    mExecuting = true;
    UIPopupList* const before = current;
    current = this;
    if (mLegacyEvent.get()) {
        const auto legacy = mLegacyEvent.get();
        legacy(mSelectedItem);
    }
    if (UICamera::useGlobalNotify()) UICamera::Notify(gameObject(), "UIPopupListChange", this);
    if (EventDelegate::IsValid(&onChange.get())) {
        EventDelegate::Execute(&onChange.get());
    } else if (IsAlive(eventReceiver) && !functionName.empty()) {
        eventReceiver->SendMessage(functionName, System::Box(mSelectedItem).Get(),
                                   SendMessageOptions::DontRequireReceiver);
    }
    current = before;
    mExecuting = false;
}

System::Object* UIPopupList::data() const {
    const auto at = std::find(items.begin(), items.end(), mSelectedItem);
    if (mSelectedItem.empty() || at == items.end()) return nullptr;
    const size_t index = static_cast<size_t>(at - items.begin());
    return index < itemData.size() ? itemData[index].Get() : nullptr;
}

void UIPopupList::Clear() {
    items.clear();
    itemData.clear();
}

void UIPopupList::AddItem(const std::string& text, Ref<System::Object> rowData) {
    items.push_back(text);
    itemData.push_back(std::move(rowData));
}

void UIPopupList::RemoveItem(const std::string& text) {
    const auto at = std::find(items.begin(), items.end(), text);
    if (at == items.end()) return;
    const auto index = at - items.begin();
    items.erase(at);
    // The data list may be shorter: only an entry that exists is taken out.
    if (static_cast<size_t>(index) < itemData.size()) itemData.erase(itemData.begin() + index);
}

void UIPopupList::RemoveItemByData(const System::Object* rowData) {
    const auto at = std::find_if(itemData.begin(), itemData.end(),
                                 [rowData](const Ref<System::Object>& d) { return d.Get() == rowData; });
    if (at == itemData.end()) return;
    const auto index = at - itemData.begin();
    itemData.erase(at);
    if (static_cast<size_t>(index) < items.size()) items.erase(items.begin() + index);
}

bool UIPopupList::isColliderEnabled() const {
    if (const auto* c = GetComponent<Collider>()) return c->enabled();
    if (const auto* c2 = GetComponent<Collider2D>()) return c2->enabled();
    return false;
}

void UIPopupList::OnDestroy() {
    CloseSelf();
    // The source is often the list's own object: holding it would keep both alive.
    source = nullptr;
    if (current == this) current = nullptr;
}
