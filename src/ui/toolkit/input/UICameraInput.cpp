// The input camera's pointer readers: the touches of the frame, or the three mouse buttons and the
// hover. Each pointer's record is updated, raycast and handed to the press processing; pointers
// whose press lies on an object enter the touch-hit list.

#include "engine/input/Input.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/RealTime.h"

using VornicEngine::GameObject;
using VornicEngine::Input;
using VornicEngine::IsAlive;
using VornicEngine::TouchPhase;

namespace {

// A mouse movement counts when its squared length exceeds this (square pixels).
constexpr float kMouseMoveEpsilon = 0.001f;
// An idle mouse is raycast again after this many seconds.
constexpr float kIdleRaycastInterval = 0.02f;

UICamera::Touch EngineTouch(int32_t index) {
    const VornicEngine::Touch t = Input::GetTouch(index);
    return {t.fingerId, t.phase, t.position, t.tapCount};
}

// The script call of the first touch or a mouse press, before the UI sees it.
void CallClickScript(const VornicEngine::Vector2& pos) {
    if (UICamera::onClickScript) UICamera::onClickScript(pos);
}

}  // namespace

void UICamera::ProcessTouches() {
    const int32_t count = GetInputTouchCount ? GetInputTouchCount() : Input::touchCount();
    const bool multi = current == nullptr || current->allowMultiTouch;
    for (int32_t i = 0; i < count; ++i) {
        if (!multi && i > 0) break;
        const Touch touch = GetInputTouch ? GetInputTouch(i) : EngineTouch(i);
        if (touch.phase == TouchPhase::Began && i == 0) CallClickScript(touch.position);

        currentTouchID = multi ? touch.fingerId : 1;
        // Held here: a handler may drop the record from every list (and from currentTouch).
        const Ref<MouseOrTouch> held(GetTouch(currentTouchID, true));
        if (!held) continue;  // a replaced reader that gives no record
        currentTouch = held;
        MouseOrTouch* record = held.Get();

        const bool pressed = touch.phase == TouchPhase::Began || record->touchBegan;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        record->touchBegan = false;
        record->delta = touch.position - record->pos;
        record->pos = touch.position;

        SetcurrentKey(KeyCode::None);
        Raycast(record);

        if (pressed) {
            record->pressedCam = currentCamera;
        } else if (IsAlive(record->pressed.Get())) {
            currentCamera = record->pressedCam;
        }
        if (touch.tapCount > 1) record->clickTime = RealTime::time();

        if (ProcessTouch(pressed, released, touch.phase == TouchPhase::Stationary)) {
            mUIHitList.push_back(currentTouchID);
        }
        // The record may be gone after this: the release removes it.
        record->last = {};
        if (released) RemoveTouch(currentTouchID);
        currentTouch = nullptr;
    }

    if (count == 0) {
        if (mUsingTouchEvents) {
            // The mouse may be emulated from the touch that just ended: skip it for one pass.
            mUsingTouchEvents = false;
        } else if (current == nullptr || current->useMouse) {
            ProcessMouse();
        }
    } else {
        mUsingTouchEvents = true;
    }
}

void UICamera::ProcessMouse() {
    bool anyPressed = false;
    bool justPressed = false;
    for (int32_t b = 0; b < 3; ++b) {
        const KeyCode key = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + b);
        if (Input::GetMouseButtonDown(b)) {
            SetcurrentKey(key);
            CallClickScript(mMouse[b]->pos);
            anyPressed = true;
            justPressed = true;
        } else if (Input::GetMouseButton(b)) {
            SetcurrentKey(key);
            anyPressed = true;
        }
    }
    if (currentScheme() == ControlScheme::Touch) return;

    const Ref<MouseOrTouch> firstRecord = mMouse[0];
    MouseOrTouch& first = *firstRecord;
    currentTouch = firstRecord;
    const VornicEngine::Vector3 mouse = Input::mousePosition();
    const Vector2 pos{mouse.x, mouse.y};
    if (first.ignoreDelta == 0) {
        first.delta = pos - first.pos;
    } else {
        --first.ignoreDelta;
        first.delta = Vector2::zero();
    }
    first.pos = pos;
    mLastPos = pos;

    const float moved2 = first.delta.sqrMagnitude();
    bool posChanged = false;
    if (currentScheme() != ControlScheme::Mouse) {
        if (moved2 < kMouseMoveEpsilon) {
            currentTouch = nullptr;
            return;
        }
        SetcurrentKey(KeyCode::Mouse0);
        posChanged = true;
    } else if (moved2 > kMouseMoveEpsilon) {
        posChanged = true;
    }

    for (int32_t b = 1; b < 3; ++b) {
        mMouse[b]->pos = first.pos;
        mMouse[b]->delta = first.delta;
    }

    const float now = RealTime::time();
    if (anyPressed || posChanged || (current != nullptr && current->mNextRaycast < now)) {
        if (current != nullptr) current->mNextRaycast = now + kIdleRaycastInterval;
        Raycast(&first);
        for (int32_t b = 1; b < 3; ++b) mMouse[b]->current = first.current;
    }

    const bool highlightChanged = first.last.Get() != first.current.Get();
    const bool wasPressed = IsAlive(first.pressed.Get());
    if (!wasPressed) SethoveredObject(IsAlive(first.current.Get()) ? first.current.Get() : nullptr);

    currentTouchID = -1;
    if (highlightChanged) SetcurrentKey(KeyCode::Mouse0);

    const float delay = current != nullptr ? current->tooltipDelay : 1.0f;
    const bool sticky = current == nullptr || current->stickyTooltip;
    if (!anyPressed && posChanged && (!sticky || highlightChanged)) {
        if (mTooltipTime != 0.0f) {
            mTooltipTime = now + delay;
        } else if (mTooltip.Get() != nullptr) {
            ShowTooltip(nullptr);
        }
    }

    if (posChanged && onMouseMove) {
        onMouseMove(first.delta);
        currentTouch = nullptr;
    }

    if (highlightChanged && (justPressed || (wasPressed && !anyPressed))) SethoveredObject(nullptr);

    for (int32_t b = 0; b < 3; ++b) {
        const bool down = Input::GetMouseButtonDown(b);
        const bool up = Input::GetMouseButtonUp(b);
        const bool held = Input::GetMouseButton(b);
        currentTouch = mMouse[b];
        currentTouchID = -1 - b;
        SetcurrentKey(static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + b));
        if (down) {
            currentTouch->pressedCam = currentCamera;
            currentTouch->pressTime = RealTime::time();
        } else if (IsAlive(currentTouch->pressed.Get())) {
            currentCamera = currentTouch->pressedCam;
        }
        if (ProcessTouch(down, up, held)) mUIHitList.push_back(currentTouchID);
    }

    if (!anyPressed && highlightChanged) {
        currentTouch = firstRecord;
        mTooltipTime = RealTime::time() + delay;
        currentTouchID = -1;
        SetcurrentKey(KeyCode::Mouse0);
        SethoveredObject(IsAlive(first.current.Get()) ? first.current.Get() : nullptr);
    }

    currentTouch = nullptr;
    first.last = first.current;
    for (int32_t b = 1; b < 3; ++b) mMouse[b]->last = first.last;
}
