// The input camera's press processing of the pointer being processed (currentTouch): press,
// selection, drag, drop, click, double click and long press. Each event goes to its class-wide
// callback first (when set), then out through Notify.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/input/UIKeyNavigation.h"

using VornicEngine::GameObject;
using VornicEngine::IsAlive;

// A 3D collider decides alone: when one is present, its enabled flag is the answer and a 2D
// collider on the same object is not looked at.
bool UICamera::HasCollider(const GameObject* go) {
    if (!IsAlive(go)) return false;
    if (auto* c = go->GetComponent<VornicEngine::Collider>()) return c->enabled();
    if (auto* c2 = go->GetComponent<VornicEngine::Collider2D>()) return c2->enabled();
    return false;
}

// Runs one press step for currentTouch. With a live pressed object the release goes first, so a
// release and a new press in one step end the old press before the next begins. With nothing held
// the press goes first, so a press and a release in one step still give a complete click.
bool UICamera::ProcessTouch(bool pressed, bool released, bool pressing) {
    if (released) mTooltipTime = 0.0f;
    if (currentTouch == nullptr) return false;
    // Held for the whole step: a handler may drop the record from every list and from currentTouch.
    const Ref<MouseOrTouch> keep = currentTouch;
    MouseOrTouch* touch = keep.Get();

    const bool isMouse = currentScheme() == ControlScheme::Mouse;
    float drag = 4.0f;
    float click = 10.0f;
    float delay = 1.0f;
    bool longPressTooltip = false;
    if (current != nullptr) {
        drag = isMouse ? current->mouseDragThreshold : current->touchDragThreshold;
        click = isMouse ? current->mouseClickThreshold : current->touchClickThreshold;
        delay = current->tooltipDelay;
        longPressTooltip = current->longPressTooltip;
    }
    // Both limits are squared because they are compared with sqrMagnitude. With the default of 4,
    // a total movement of (3, 2) gives 13 against 16 and is no drag yet; (3, 3) gives 18 and is
    // one.
    drag *= drag;
    click *= click;

    if (Live(touch->pressed) != nullptr) {
        if (released) ProcessRelease(isMouse, drag);
        const bool result = ProcessPress(pressed, click, drag, pressing);
        // A hold longer than the tooltip delay gives up its click, whether or not a tooltip is
        // shown. Clearing mTooltipTime keeps the next step from doing this again. currentTouch is
        // compared first because handlers run by ProcessPress may have replaced it.
        if (currentTouch == touch && Live(touch->pressed) != nullptr && touch->deltaTime() > delay &&
            touch->pressed.Get() == touch->current.Get() && mTooltipTime != 0.0f && !touch->dragStarted) {
            mTooltipTime = 0.0f;
            touch->clickNotification = ClickNotification::None;
            if (longPressTooltip) ShowTooltip(touch->pressed.Get());
        }
        return result;
    }
    if (isMouse || pressed || released) {
        const bool result = ProcessPress(pressed, click, drag, pressing);
        if (released) return ProcessRelease(isMouse, drag);
        return result;
    }
    return false;
}

// Handles a new press, a held pointer that has not moved, and one that drags; click and drag are
// squared limits. Returns true while a live object is held, false when the press landed on
// nothing.
bool UICamera::ProcessPress(bool pressed, float click, float drag, bool pressing) {
    const Ref<MouseOrTouch> keep = currentTouch;
    MouseOrTouch* touch = keep.Get();
    if (touch == nullptr) return false;
    bool result = false;

    if (pressed) {
        if (mTooltip.Get() != nullptr) ShowTooltip(nullptr);
        mTooltipTime = RealTime::time() + (current != nullptr ? current->tooltipDelay : 1.0f);
        touch->pressStarted = true;

        // An object still held from an earlier press gets its OnPress(false) before pressed is
        // overwritten.
        if (GameObject* previous = Live(touch->pressed)) {
            if (onPress) onPress(previous, false);
            Notify(previous, "OnPress", System::Box(false).Get());
        }
        if (currentScheme() == ControlScheme::Mouse && hoveredObject() == nullptr && Live(touch->current) != nullptr) {
            SethoveredObject(touch->current.Get());
        }

        touch->pressed = touch->current;
        touch->dragged = touch->current;
        touch->clickNotification = ClickNotification::BasedOnDelta;
        touch->totalDelta = Vector2::zero();
        touch->dragStarted = false;

        if (GameObject* p = Live(touch->pressed)) {
            if (onPress) onPress(p, true);
            Notify(p, "OnPress", System::Box(true).Get());
        }
        touch->pressTime = RealTime::time();
        touch->longPressStarted = false;
        touch->longPressFinished = false;
        result = Live(touch->pressed) != nullptr;

        // Selection follows the press, also onto nothing: without an object under the pointer,
        // mSelected ends up empty. The input focus is dropped before the old object is told, and
        // set again before the new object's handlers run.
        if (mSelected.Get() != touch->pressed.Get()) {
            mInputFocus = false;
            if (GameObject* old = Live(mSelected)) {
                Notify(old, "OnSelect", System::Box(false).Get());
                if (onSelect) onSelect(old, false);
            }
            mSelected = touch->pressed;
            GameObject* sel = Live(mSelected);
            if (sel != nullptr && sel->GetComponent<UIKeyNavigation>() != nullptr)
                ControllerRecord().current = mSelected;
            if (sel != nullptr) {
                mInputFocus = sel->activeInHierarchy() && UIToolkitLinks::Get().HasTextInput(sel);
                if (onSelect) onSelect(sel, true);
                Notify(sel, "OnSelect", System::Box(true).Get());
            }
        }
    } else if (Live(touch->pressed) == nullptr) {
        result = false;
    } else if (touch->delta == Vector2::zero() && touch->current.Get() == touch->last.Get()) {
        result = true;
    } else {
        // Movement adds up from the press, so slow drags are noticed too. With the limit 4 (16
        // squared), two steps of (3, 0) give 9, then 36: the second starts the drag, and delta
        // becomes the total (6, 0), so the first OnDrag carries the earlier movement as well.
        touch->totalDelta = touch->totalDelta + touch->delta;
        const float mag = touch->totalDelta.sqrMagnitude();
        bool justStarted = false;

        if (!touch->dragStarted && touch->last.Get() != touch->current.Get()) {
            // The pointer left the object before passing the threshold: the drag starts at once.
            touch->dragStarted = true;
            // justStarted stays false on this path: the object just left gets its OnDragOver here,
            // and the block below then sees last and current differ and sends OnDragOut,
            // OnDragOver for the new object and OnDrag.
            touch->delta = touch->totalDelta;
            isDragging = true;
            if (onDragStart) onDragStart(Live(touch->dragged));
            Notify(Live(touch->dragged), "OnDragStart", nullptr);
            if (onDragOver) onDragOver(Live(touch->last), Live(touch->dragged));
            Notify(Live(touch->last), "OnDragOver", Live(touch->dragged));
            isDragging = false;
        } else if (!touch->dragStarted && drag < mag) {
            justStarted = true;
            touch->dragStarted = true;
            touch->delta = touch->totalDelta;
        }

        if (touch->dragStarted) {
            if (mTooltip.Get() != nullptr) ShowTooltip(nullptr);
            isDragging = true;
            const bool isDisabled = touch->clickNotification == ClickNotification::None;
            if (justStarted) {
                if (onDragStart) onDragStart(Live(touch->dragged));
                Notify(Live(touch->dragged), "OnDragStart", nullptr);
                if (onDragOver) onDragOver(Live(touch->current), Live(touch->dragged));
                Notify(Live(touch->current), "OnDragOver", Live(touch->dragged));
            } else if (touch->last.Get() != touch->current.Get()) {
                if (onDragOut) onDragOut(Live(touch->last), Live(touch->dragged));
                Notify(Live(touch->last), "OnDragOut", Live(touch->dragged));
                if (onDragOver) onDragOver(Live(touch->current), Live(touch->dragged));
                Notify(Live(touch->current), "OnDragOver", Live(touch->dragged));
            }
            if (onDrag) onDrag(Live(touch->dragged), touch->delta);
            Notify(Live(touch->dragged), "OnDrag", System::Box(touch->delta).Get());
            // ProcessRelease sends OnDragOut to last, so it must name the object that got the
            // latest OnDragOver.
            touch->last = touch->current;
            isDragging = false;
            if (isDisabled) {
                touch->clickNotification = ClickNotification::None;  // a handler may not revive the click
            } else if (touch->clickNotification == ClickNotification::BasedOnDelta && click < mag) {
                // With the limits 4 and 10, a movement of (8, 0) gives 64: above 16, so it drags,
                // yet below 100, so a release over the same object still clicks. (8, 7) gives 113
                // and loses the click.
                touch->clickNotification = ClickNotification::None;
            }
        }
        result = true;
    }

    // Long press: a held pointer that still counts as a press on its object.
    const bool stillPress =
        touch->dragged.Get() == touch->current.Get() ||
        (currentScheme() != ControlScheme::Controller && touch->clickNotification != ClickNotification::None &&
         touch->totalDelta.sqrMagnitude() < drag);
    // OnLongPress carries false after LongPressFirst and true after LongPressSecond. The flags
    // keep either from repeating within a press, and a late step can send both. The pressed object
    // is tested again before the second because a handler of the first may have let go of it.
    if (pressing && Live(touch->pressed) != nullptr && stillPress) {
        const float now = RealTime::time();
        if (!touch->longPressStarted && touch->pressTime + LongPressFirst < now) {
            Notify(touch->pressed.Get(), "OnLongPress", System::Box(false).Get());
            touch->longPressStarted = true;
        }
        if (!touch->longPressFinished && touch->longPressStarted && touch->pressTime + LongPressSecond < now &&
            Live(touch->pressed) != nullptr) {
            Notify(touch->pressed.Get(), "OnLongPress", System::Box(true).Get());
            touch->longPressFinished = true;
        }
    }
    return result;
}

// Ends the press in a fixed order: drag events if a drag ran, OnPress(false), hover, then click or
// drop. pressed and dragged are cleared last because the steps before still read them. Returns
// whether a live object was held.
bool UICamera::ProcessRelease(bool isMouse, float drag) {
    const Ref<MouseOrTouch> keep = currentTouch;
    MouseOrTouch* touch = keep.Get();
    if (touch == nullptr) return false;
    touch->pressStarted = false;
    bool result = false;

    if (GameObject* pressedGo = Live(touch->pressed)) {
        if (touch->dragStarted) {
            if (onDragOut) onDragOut(Live(touch->last), Live(touch->dragged));
            Notify(Live(touch->last), "OnDragOut", Live(touch->dragged));
            if (onDragEnd) onDragEnd(Live(touch->dragged));
            Notify(Live(touch->dragged), "OnDragEnd", nullptr);
        }
        if (onPress) onPress(pressedGo, false);
        Notify(pressedGo, "OnPress", System::Box(false).Get());

        if (isMouse && HasCollider(Live(touch->pressed))) {
            GameObject* cur = Live(touch->current);
            if (mHover.Get() == cur && cur != nullptr) {
                if (onHover) onHover(cur, true);
                Notify(cur, "OnHover", System::Box(true).Get());
            } else {
                SethoveredObject(cur);
            }
        }

        // Chooses between click and drop. A mouse or touch that slid onto a neighbour with a
        // squared total of 9 against 16 still lands in the click branch: the neighbour gets no
        // OnDrop, and no OnClick follows because pressed and current differ.
        const bool clickable =
            touch->dragged.Get() == touch->current.Get() ||
            (currentScheme() != ControlScheme::Controller && touch->clickNotification != ClickNotification::None &&
             touch->totalDelta.sqrMagnitude() < drag);
        if (clickable) {
            if (touch->clickNotification != ClickNotification::None && touch->pressed.Get() == touch->current.Get() &&
                Live(touch->pressed) != nullptr) {
                ShowTooltip(nullptr);
                const float now = RealTime::time();
                GameObject* target = touch->pressed.Get();
                if (onClick) onClick(target);
                Notify(target, "OnClick", nullptr);
                // clickTime still holds the previous click here and is overwritten only
                // afterwards. OnClick has already gone out, so a double click arrives as OnClick,
                // OnClick, OnDoubleClick.
                if (touch->clickTime + DoubleClickWindow > now) {
                    if (onDoubleClick) onDoubleClick(target);
                    Notify(target, "OnDoubleClick", nullptr);
                }
                touch->clickTime = now;
            }
        } else if (touch->dragStarted) {
            if (onDrop) onDrop(Live(touch->current), Live(touch->dragged));
            Notify(Live(touch->current), "OnDrop", Live(touch->dragged));
        }
        result = true;
    }
    touch->dragStarted = false;
    touch->pressed = {};
    touch->dragged = {};
    return result;
}
