/*
 * Keeps a fixed set of children around the visible part of a scroll view by moving them a whole
 * run length at a time. Start collects and places the children, wraps them once, and then hooks
 * WrapContent to the panel's clip movement, so scrolling drives everything after that. Collect
 * must have found the panel, the scroll view and the axis before WrapContent can do anything.
 * UpdateItem reports each placement to onInitializeItem with the child's fixed slot and the real
 * index derived from its position.
 */
#include "ui/toolkit/layout/UIWrapContent.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/input/UIScrollViewInput.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIWrapContent);

using namespace VornicEngine;

void UIWrapContent::Start() {
    SortBasedOnScrollMovement();
    WrapContent();
    if (IsAlive(mScroll) && IsAlive(mPanel)) {
        // The panel may outlive this component: the handler holds it weakly.
        mPanel->onClipMove = [self = WeakObject<UIWrapContent>(this)](UIPanel*) {
            if (UIWrapContent* wrap = self.Get()) wrap->WrapContent();
        };
    }
    // Cleared only after the first WrapContent, which therefore also reports the children that did
    // not have to move.
    mFirstTime = false;
}

bool UIWrapContent::CacheScrollView() {
    mTrans = Ref<Transform>(transform());
    mPanel = Ref<UIPanel>(FeskTools::FindInParents<UIPanel>(gameObject()));
    // The scroll view has to sit on the same object as the panel. A view with any other movement
    // than horizontal or vertical returns false below, and Collect then keeps the child list it
    // had.
    mScroll = Ref<UIScrollView>(IsAlive(mPanel) ? mPanel->GetComponent<UIScrollView>() : nullptr);
    if (!IsAlive(mScroll)) return false;
    if (mScroll->movement == UIScrollView::Movement::Horizontal) {
        mHorizontal = true;
    } else if (mScroll->movement == UIScrollView::Movement::Vertical) {
        mHorizontal = false;
    } else {
        return false;
    }
    return true;
}

void UIWrapContent::Collect(bool byName) {
    if (!CacheScrollView()) return;
    std::vector<Transform*> list = UIGrid::Children(OwnTransform(mTrans, *this), hideInactive);
    UIGrid::SortList(list,
                     byName ? &UIGrid::SortByName : (mHorizontal ? &UIGrid::SortHorizontal : &UIGrid::SortVertical));
    mChildren.get().clear();
    for (Transform* t : list) mChildren.get().emplace_back(t);
    ResetChildPositions();
}

void UIWrapContent::SortBasedOnScrollMovement() { Collect(false); }

void UIWrapContent::SortAlphabetically() { Collect(true); }

void UIWrapContent::ResetChildPositions() {
    const float size = static_cast<float>(itemSize);
    for (size_t i = 0; i < mChildren.get().size(); ++i) {
        Transform* t = mChildren.get()[i].Get();
        const float at = static_cast<float>(i) * size;
        // Vertical items run downwards, so with itemSize 100 the third child sits at y -200 and
        // its real index is -2. The other coordinates are reset to 0.
        t->SetlocalPosition(mHorizontal ? Vector3(at, 0, 0) : Vector3(0, -at, 0));
        UpdateItem(t, static_cast<int32_t>(i));
    }
}

void UIWrapContent::WrapContent() {
    if (!IsAlive(mPanel) || !IsAlive(mScroll) || !IsAlive(OwnTransform(mTrans, *this))) return;
    // A copy, because UpdateItem runs a handler that may call one of the sort methods, and those
    // clear and refill mChildren.
    const std::vector<Ref<Transform>> children = mChildren.get();
    const float size = static_cast<float>(itemSize);
    // Half the length of the whole run: 10 children of size 100 give 500. A child 520 past the
    // center is moved back by 1000 and ends at -480, the free place at the other end.
    const float extents = size * static_cast<float>(children.size()) * 0.5f;
    UIPanel::Sides corners = mPanel->worldCorners();
    // The corners are brought into this object's space so that they can be compared with the
    // children's local positions.
    for (Vector3& c : corners) c = mTrans->InverseTransformPoint(c);
    const Vector3 center = Vector3::Lerp(corners[0], corners[2], 0.5f);
    const int axis = mHorizontal ? 0 : 1;
    // The visible range is widened by one item on both sides, so an item is active before it
    // scrolls into view.
    const float lo = corners[0][axis] - size;
    const float hi = corners[2][axis] + size;
    const float clip = mHorizontal ? mPanel->clipOffset().x : mPanel->clipOffset().y;
    const float own = mTrans->localPosition()[axis];
    const UIScrollViewInput* input = UIScrollViewInput::Current();
    bool allWithinRange = true;
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* t = children[i].Get();
        if (!IsAlive(t)) continue;
        float distance = t->localPosition()[axis] - center[axis];
        if (distance < -extents || distance > extents) {
            Vector3 pos = t->localPosition();
            pos[axis] += distance < -extents ? extents * 2.0f : -extents * 2.0f;
            distance = pos[axis] - center[axis];
            const int32_t realIndex = RealIndex(pos[axis]);
            // Vertical real indices fall as the list goes down, so a list of ten entries starting
            // at the top is bounded by minIndex -9 and maxIndex 0.
            if (minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex)) {
                t->SetlocalPosition(pos);
                UpdateItem(t, static_cast<int32_t>(i));
            } else {
                allWithinRange = false;
            }
        } else if (mFirstTime) {
            UpdateItem(t, static_cast<int32_t>(i));
        }
        if (cullContent) {
            // The distance is measured from the view's center, while lo and hi are local
            // coordinates; the clip offset less this object's own position is added before they
            // are compared.
            distance += clip - own;
            // An item that the input reports as pressed keeps its active state, even when it is
            // out of range.
            if (input == nullptr || !input->IsPressed(t->gameObject())) {
                FeskTools::SetActiveSelf(t->gameObject(), distance > lo && distance < hi);
            }
        }
    }
    mScroll->restrictWithinPanel = !allWithinRange;
    mScroll->InvalidateBounds();
}

void UIWrapContent::UpdateItem(Transform* item, int32_t index) {
    if (!onInitializeItem.get()) return;
    const bool vertical = IsAlive(mScroll) && mScroll->movement == UIScrollView::Movement::Vertical;
    const float at = vertical ? item->localPosition().y : item->localPosition().x;
    onInitializeItem.get()(item->gameObject(), index, RealIndex(at));
}

int32_t UIWrapContent::RealIndex(float at) const {
    // Guards the division. Rounding absorbs small float drift: 299.99 with itemSize 100 still
    // gives 3.
    if (itemSize == 0) return 0;
    return Mathf::RoundToInt(at / static_cast<float>(itemSize));
}
