/*
 * Turns touches into a unit direction in JoyStickValue and into press and release messages for
 * native listeners and the Lua global OnJoystickPress. A press moves the widgets to the touch, a
 * drag moves the handle and sends the first press message, and Update repeats it while the hold
 * lasts. A release or a disable centres the handle, clears the value and sends the release.
 * Listeners may destroy the joystick, so code that touches members after a message checks a Ref to
 * itself first.
 */
#include "ui/UIJoystick.h"

#include "engine/core/InstantiateMap.h"
#include <cmath>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/tweens/TweenColor.h"

SYSTEM_TYPE_CREATABLE(UIJoystick);

using namespace VornicEngine;
using LuaInterface::LuaDLL;
using LuaInterface::wLua;

namespace {

constexpr float kPressRepeatSeconds = 0.5f;

}  // namespace

UIJoystick::UIJoystick() {
    RegisterMessage<&UIJoystick::OnPress>("OnPress");
    RegisterMessage<&UIJoystick::OnDrag>("OnDrag");
    RegisterMessage<&UIJoystick::OnClick>("OnClick");
}

// Keeps the member and the shared press state equal; write isPressed through here or the two drift
// apart.
void UIJoystick::SetIsPressed(bool value) {
    isPressed = value;
    UIJoystickPressState::IsPressed = value;
}

void UIJoystick::Awake() {
    transform()->SetlocalPosition(Vector3(75, 75, 0));
    userInitTouchPos = Vector3::zero();
    boxCollider = Ref<BoxCollider>(GetComponent<BoxCollider>());
    SetIsPressed(false);
}

void UIJoystick::Start() {
    SetWidgetsAlpha(0.5f);
    StartCoroutine(fadeOutJoystick());
    HideJoystickImmediately();
    SetJoysitckToDefaultValue(true);
}

void UIJoystick::Update() {
    // Needs a drag as well as a hold: a touch that has not moved sends nothing.
    // SendMsgJoystickPress renews the time stamp, which spaces the repeats.
    if (isPressed && bRealMoved && Time::time() - lastPressMsgSend > kPressRepeatSeconds) SendMsgJoystickPress();
}

// Disabling during a hold still sends the release, so listeners are not left with a pressed stick.
void UIJoystick::OnDisable() { ResetJoystickImmediate(); }

void UIJoystick::CallScript(bool pressed) {
    if (wLua::L == nullptr) return;
    lua_State* L = wLua::L->L();
    LuaDLL::lua_getglobal(L, "OnJoystickPress");
    // A game without the function hears nothing; anything else is called and its error logged.
    if (LuaDLL::lua_isnil(L, -1)) {
        // The lookup pushed a value even for a missing global; it has to come off to keep the Lua
        // stack level.
        LuaDLL::lua_pop(L, 1);
        return;
    }
    LuaDLL::lua_pushboolean(L, pressed);
    // One argument, the boolean just pushed above the function.
    wLua::L->Call(1);
}

void UIJoystick::SendMsgJoystickPress() {
    const Ref<UIJoystick> self(this);
    JoystickPress.get().Invoke();
    if (!IsAlive(self)) return;
    CallScript(true);
    if (IsAlive(self)) lastPressMsgSend = Time::time();
}

void UIJoystick::SendMsgJoystickRelease() {
    const Ref<UIJoystick> self(this);
    JoystickRelease.get().Invoke();
    if (IsAlive(self)) CallScript(false);
}

void UIJoystick::SetWidgetsAlpha(float alpha) {
    for (const Ref<UIWidget>& w : widgetsToFade) {
        if (IsAlive(w)) w->Setalpha(alpha);
    }
}

void UIJoystick::HideJoystickImmediately() { SetWidgetsAlpha(0.0f); }

void UIJoystick::SwitchJoyStickMode(bool FixedJoyStick) {
    HideJoystickImmediately();
    SetJoysitckToDefaultValue(FixedJoyStick);
}

void UIJoystick::SetJoysitckToDefaultValue(bool asFixedJoyStick) {
    // With false nothing happens, so SwitchJoyStickMode(false) leaves the widgets at alpha 0.
    if (!asFixedJoyStick) return;
    SetWidgetsAlpha(0.5f);
    ResetJoystickImmediate();
}

void UIJoystick::ResetJoystickImmediate() {
    if (!IsAlive(handle)) return;
    handle->SetlocalPosition(Vector3(0, 0, handle->position().z));
    JoyStickValue = Vector3::zero();
    // The release goes out while isPressed is still true and JoyStickValue already zero. On the
    // OnPress path with a handle, the flag is cleared before the message.
    if (isPressed) {
        const Ref<UIJoystick> self(this);
        SendMsgJoystickRelease();
        if (!IsAlive(self)) return;
    }
    SetIsPressed(false);
}

// Sends no message itself; OnPress does that afterwards. The coroutine is started only on an
// active, enabled component.
void UIJoystick::ResetJoystick() {
    if (IsAlive(handle)) handle->SetlocalPosition(Vector3(0, 0, handle->position().z));
    JoyStickValue = Vector3::zero();
    SetIsPressed(false);
    if (isActiveAndEnabled()) StartCoroutine(fadeOutJoystick());
}

void UIJoystick::Disable() { gameObject()->SetActive(false); }

// On false, point is left untouched, so callers keep their former position. The result is the
// start of the camera ray through the last touch, flattened to z 0.
bool UIJoystick::TouchPoint(Vector3& point) {
    Camera* camera = UICamera::currentCamera.Get();
    if (!IsAlive(camera)) return false;
    const Vector2 touch = UICamera::lastTouchPosition();
    const Vector3 p = camera->ScreenPointToRay(Vector3(touch.x, touch.y, 0)).GetPoint(0);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    point = Vector3(p.x, p.y, 0);
    return true;
}

void UIJoystick::TweenWidgetsOpaque(float duration, bool easeIn) {
    for (const Ref<UIWidget>& w : widgetsToFade) {
        if (!IsAlive(w)) continue;
        // Only alpha is changed; the tween keeps each widget's own colour.
        Color opaque = w->color();
        opaque.a = 1.0f;
        if (TweenColor* tween = TweenColor::Begin(w->gameObject(), duration, opaque)) {
            tween->method = easeIn ? UITweener::Method::EaseIn : UITweener::Method::EaseOut;
        }
    }
}

void UIJoystick::OnPress(bool pressed) {
    const Ref<UIJoystick> self(this);
    SetIsPressed(true);
    if (IsAlive(handle) && pressed) {
        // Cancels a delayed fade still waiting from Start or an earlier release, so that it does
        // not start a tween during this hold.
        StopAllCoroutines();
        Vector3 p;
        if (TouchPoint(p)) userInitTouchPos = p;
        TweenWidgetsOpaque(0.1f, true);
        for (const Ref<UIWidget>& w : widgetsToFade) {
            if (IsAlive(w)) w->transform()->Setposition(userInitTouchPos);
        }
        UpdateJoyStickPos();
    } else if (IsAlive(handle)) {
        // Saved before ResetJoystick zeroes the value, so release listeners can still read the
        // last direction.
        LastJoyStickValue = JoyStickValue.get();
        ResetJoystick();
        SendMsgJoystickRelease();
    } else if (!pressed) {
        // Without a handle a release still ends the hold.
        SetIsPressed(false);
        SendMsgJoystickRelease();
    }
    // The next hold has to be dragged again before it sends press messages.
    if (IsAlive(self)) bRealMoved = false;
}

void UIJoystick::OnDrag(Vector2 /*delta*/) {
    const bool wasMoved = bRealMoved;
    bRealMoved = true;
    // The position is updated before the first press message, so its listeners read the new
    // direction. Later drags send nothing; Update times the repeats.
    UpdateJoyStickPos();
    if (!wasMoved && isPressed) SendMsgJoystickPress();
}

void UIJoystick::UpdateJoyStickPos() {
    if (!IsAlive(handle)) return;
    Vector3 p;
    if (!TouchPoint(p)) return;
    const Vector3 d = p - userInitTouchPos.get();
    const Vector3 at = userInitTouchPos.get() + d;
    handle->Setposition(Vector3(at.x, at.y, handle->position().z));
    Vector3 local = handle->localPosition();
    if (IsAlive(dir)) {
        // Angle is unsigned, 0 to 180 degrees, so the sign comes from y: a handle straight down
        // gives 90 and turns the arrow to -90.
        const float a = Vector3::Angle(Vector3::right(), local);
        dir->SetlocalEulerAngles(Vector3(0, 0, local.y < 0 ? -a : a));
    }
    // A radius that is no positive number keeps the handle at the centre.
    const float length = local.magnitude();
    if (!(radius > 0.0f)) {
        local = Vector3(0, 0, local.z);
        handle->SetlocalPosition(local);
    } else if (length > radius) {
        // Pulls the handle back onto the circle and keeps its direction: with radius 50, (60, 80)
        // has length 100 and becomes (30, 40).
        local = local * (radius / length);
        handle->SetlocalPosition(local);
    }
    // Normalized, so it holds direction and not how far the handle is pushed: (30, 40) gives (0.6,
    // 0.8).
    JoyStickValue = local.normalized();
}

Routine UIJoystick::fadeOutJoystick() {
    // A negative, infinite or NaN delay counts as 0.
    const float delay = std::isfinite(fadeOutDelay) && fadeOutDelay > 0.0f ? fadeOutDelay : 0.0f;
    co_yield WaitForSeconds{delay};
    TweenWidgetsOpaque(0.5f, false);
}

void UIJoystick::RemapReferences(const InstantiateMap& map) {
    handle = map.Map(handle);
    dir = map.Map(dir);
    JoyStickHandle = map.Map(JoyStickHandle);
    JoyStickbase = map.Map(JoyStickbase);
    for (Ref<UIWidget>& w : widgetsToFade) w = map.Map(w);
}
