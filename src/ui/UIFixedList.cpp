/*
 * Keeps a grid of items as the direct children of its transform, where the child order is the item
 * index. Awake sets the first count from rowCount and colCount; the first change of count runs
 * Init, which picks the template and hides what is there. After that setItemCount shows, hides or
 * clones children to match. Activating an item can run scripts that destroy the list, so the loops
 * that show items check for it after each step.
 */
#include "ui/UIFixedList.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "ui/ListItemEvents.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIFixedList);
SYSTEM_TYPE_CREATABLE(UIFixedList::UIFixedListItem);
SYSTEM_TYPE_CREATABLE(UIFixedList::UIFixedListEventListener);

using namespace VornicEngine;
using ListItemEvents::RunItemHandlers;

void UIFixedList::Awake() {
    // Multiplied in 64 bits, so large settings cannot overflow: 70000 x 70000 is clamped to
    // INT32_MAX, and a negative product to 0.
    const int64_t count = static_cast<int64_t>(rowCount) * colCount;
    setItemCount(static_cast<int32_t>(std::clamp<int64_t>(count, 0, INT32_MAX)));
}

void UIFixedList::Init() {
    // Set before the child test, so the template is looked for only once, even when there is none.
    bInit = true;
    Transform* me = transform();
    if (me->childCount() == 0) return;
    mTemplate = Ref<GameObject>(me->GetChild(0)->gameObject());
    FeskTools::AddMissingComponent<UIFixedListItem>(mTemplate.get().Get())->mItemIndex = 0;
    for (int32_t i = 0; i < me->childCount(); ++i) me->GetChild(i)->gameObject()->SetActive(false);
}

void UIFixedList::setItemCount(int32_t count) {
    if (count < 0) count = 0;
    // The count starts at 0, so a first call with 0 returns here without running Init and leaves
    // the children as they are.
    if (count == mItemCount) return;
    const Ref<UIFixedList> self(this);
    if (!bInit) Init();
    // A list that had no child at its first count stays empty.
    if (!IsAlive(mTemplate)) return;
    Transform* me = transform();
    const int32_t existing = me->childCount();
    if (count < 1) {
        for (int32_t i = 0; i < existing; ++i) me->GetChild(i)->gameObject()->SetActive(false);
    } else if (count > existing) {
        // The existing children, the template among them, are activated before any cloning, so the
        // clones are made from an active object.
        for (int32_t i = 0; i < existing; ++i) {
            me->GetChild(i)->gameObject()->SetActive(true);
            if (!IsAlive(self)) return;
        }
        // At least 1, as it divides the index below.
        const int32_t perRow = std::max(colCount, 1);
        const Vector3 origin = mTemplate->transform()->localPosition();
        for (int32_t n = existing; n < count; ++n) {
            if (!IsAlive(mTemplate)) return;
            Ref<GameObject> clone = Object::Instantiate(mTemplate.get().Get());
            clone->Setname(mTemplate->name());
            Transform* t = clone->transform();
            t->SetParent(me, false);
            // The clone carries the template's index 0, which is replaced by its own.
            FeskTools::AddMissingComponent<UIFixedListItem>(clone.Get())->mItemIndex = n;
            // rowGap widens the step along x and colGap the one along y. With the default sizes
            // and 3 a row, item 4 is in column 1 of row 1: 30 right of the template and 20 below
            // it.
            const float x = origin.x + static_cast<float>(itemWidth + rowGap) * static_cast<float>(n % perRow);
            const float y = origin.y - static_cast<float>(itemHeight + colGap) * static_cast<float>(n / perRow);
            t->SetlocalPosition(Vector3(x, y, 0));
            t->SetlocalScale(Vector3::one());
            if (!IsAlive(self)) return;
        }
    } else {
        // This also serves growth within the items already made: with 12 made and 5 shown, a count
        // of 8 shows items 0 to 7 without cloning.
        for (int32_t i = 0; i < existing; ++i) {
            me->GetChild(i)->gameObject()->SetActive(i < count);
            if (!IsAlive(self)) return;
        }
    }
    mItemCount = count;
}

// Checked against the children and not the current count, so it can return a hidden item.
GameObject* UIFixedList::getItem(int32_t index) const {
    Transform* me = transform();
    if (index < 0 || index >= me->childCount()) return nullptr;
    return me->GetChild(index)->gameObject();
}

void UIFixedList::_onClick(GameObject* go) { RunItemHandlers(Ref<UIFixedList>(this), onClick.get(), go); }

void UIFixedList::_onPress(GameObject* go, bool state) {
    RunItemHandlers(Ref<UIFixedList>(this), onPress.get(), go, state);
}

void UIFixedList::_onDoubleClick(GameObject* go) { RunItemHandlers(Ref<UIFixedList>(this), onDoubleClick.get(), go); }

void UIFixedList::UIFixedListEventListener::Start() {
    // Tested once, at Start: if the list is not alive by then, setting mUIFixedList later connects
    // nothing.
    if (IsAlive(mUIFixedList)) ListItemEvents::ForwardItemEvents(*this, mUIFixedList);
}
