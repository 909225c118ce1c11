/*
 * Relays an item's pointer messages to a scroll view through UIToolkitLinks, only while the item
 * is active and the view alive. The view is either assigned or found from the item's object;
 * mScroll remembers the last choice, so a differing scrollView reveals an outside assignment.
 */
#include "ui/toolkit/dragdrop/UIDragScrollView.h"

#include "ui/toolkit/core/UIToolkitLinks.h"

using VornicEngine::Component;
using VornicEngine::IsAlive;

SYSTEM_TYPE_CREATABLE(UIDragScrollView);

UIDragScrollView::UIDragScrollView() {
    RegisterMessage<&UIDragScrollView::OnPress>("OnPress");
    RegisterMessage<&UIDragScrollView::OnDrag>("OnDrag");
    RegisterMessage<&UIDragScrollView::OnScroll>("OnScroll");
    RegisterMessage<&UIDragScrollView::OnPan>("OnPan");
}

void UIDragScrollView::OnEnable() {
    mTrans = transform();
    if (draggablePanel.Get() != nullptr) {
        scrollView = draggablePanel;
        draggablePanel = {};
    }
    // Before Start the search is left to Start itself.
    if (mStarted && (mAutoFind || !IsAlive(scrollView.Get()))) FindScrollView();
}

void UIDragScrollView::Start() {
    mStarted = true;
    FindScrollView();
}

void UIDragScrollView::FindScrollView() {
    Component* found = UIToolkitLinks::Get().FindScrollView(gameObject());
    // A live view that was assigned is kept; one found automatically is replaced when the search
    // now gives another.
    if (!IsAlive(scrollView.Get()) || (mAutoFind && found != scrollView.Get())) {
        scrollView = Ref<Component>(found);
        mAutoFind = true;
    }
    mScroll = scrollView;
}

void UIDragScrollView::OnDisable() {
    // Ends a held press here, because OnPress forwards nothing once the item is disabled.
    if (mPressed && IsAlive(scrollView.Get()) && !UIToolkitLinks::Get().WrapContentBelow(scrollView.Get())) {
        UIToolkitLinks::Get().ScrollViewPress(scrollView.Get(), false);
        scrollView = {};
    }
}

void UIDragScrollView::OnPress(bool pressed) {
    mPressed = pressed;
    // scrollView was changed from outside since the last search, so the new one is kept and
    // automatic finding stops.
    if (mAutoFind && mScroll.Get() != scrollView.Get()) {
        mScroll = scrollView;
        mAutoFind = false;
    }
    if (IsAlive(scrollView.Get()) && isActiveAndEnabled()) {
        UIToolkitLinks::Get().ScrollViewPress(scrollView.Get(), pressed);
        // Searches again only after the release has reached the old view, so that press and
        // release go to the same one.
        if (!pressed && mAutoFind) {
            scrollView = Ref<Component>(UIToolkitLinks::Get().FindScrollView(gameObject()));
            mScroll = scrollView;
        }
    }
}

void UIDragScrollView::OnDrag(VornicEngine::Vector2 /*delta*/) {
    if (IsAlive(scrollView.Get()) && isActiveAndEnabled()) UIToolkitLinks::Get().ScrollViewDrag(scrollView.Get());
}

void UIDragScrollView::OnScroll(float delta) {
    if (IsAlive(scrollView.Get()) && isActiveAndEnabled())
        UIToolkitLinks::Get().ScrollViewScroll(scrollView.Get(), delta);
}

void UIDragScrollView::OnPan(VornicEngine::Vector2 delta) {
    if (IsAlive(scrollView.Get()) && isActiveAndEnabled()) UIToolkitLinks::Get().ScrollViewPan(scrollView.Get(), delta);
}
