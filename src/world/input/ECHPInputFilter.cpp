/*
 * Each tick handles touches first, then keys, then the mouse wheel. The number of tracked touches
 * picks the path: none closes a camera drag, one goes to UpdateOneFinger, two or more to
 * UpdateTwoFingers. m_incameractrl outlives the tick, so a finger left down after a two-finger
 * gesture does nothing until the touch count has been zero. Results leave as gesture calls on
 * MainCamera or as script globals called through CallGlobal, while the home camera's mode decides
 * what a drag means.
 */
#include "world/input/ECHPInputFilter.h"

#include <algorithm>
#include <cmath>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "world/Input2.h"
#include "world/camera/MainCamera.h"
#include "world/entity/ECObjectComponent.h"
#include "world/entity/ECWorldServices.h"
#include "world/input/ECInputCtrl.h"
#include "world/input/ECInputServices.h"

using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using VornicEngine::KeyCode;
using VornicEngine::TouchPhase;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using GESTURE = CECGameCamCtrl::GESTURE_STATE;
using HOME = CECGameCamCtrl::HOME_CAM_OP;

namespace {

// Calls a script global through the bridge; `push` pushes its arguments and returns their count.
template <typename Push>
void CallGlobal(const char* name, Push push) {
    LuaInterface::LuaState* state = LuaInterface::wLua::L;
    lua_State* L = state != nullptr ? state->L() : nullptr;
    // Without a script state the event is dropped silently, so input keeps working before the
    // scripts run.
    if (L == nullptr) return;
    LuaDLL::lua_getglobal(L, name);
    // The function has to lie below its arguments on the stack, so push runs after lua_getglobal;
    // the count it returns must match what it pushed.
    state->Call(push(L));
}

void CallGlobal(const char* name) {
    CallGlobal(name, [](lua_State*) { return 0; });
}

void CallGlobal(const char* name, const Vector3& v) {
    CallGlobal(name, [&](lua_State* L) {
        LuaStatic::WriteVector3ToLua(L, v);
        return 1;
    });
}

// Falls back to the engine's clock while no world services are installed.
float GameTime() {
    return ECWorldServices::Installed() ? ECWorldServices::Current().CurTime() : VornicEngine::Time::time();
}

bool MovingOrStill(TouchPhase phase) { return phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }

bool IsDesktopPlatform() {
    const auto platform = VornicEngine::Application::platform();
    return platform == VornicEngine::RuntimePlatform::WindowsPlayer ||
           platform == VornicEngine::RuntimePlatform::WindowsEditor;
}

}  // namespace

ECHPInputFilter::ECHPInputFilter(ECInputCtrl& ctrl) : ECInputFilter(e_InputFilter_Type::INPUTFILTER_TYPE_HP, ctrl) {}

bool ECHPInputFilter::Tick(float /*fDeltaTime*/) {
    UpdateToHandleInput();
    UpdateKeyboardInput();
    UpdateMouseScrollInput();
    return true;
}

// The limit lies just below 0.7071, so a unit vector always gets a direction. Horizontal is tested
// first: the diagonal (0.707, 0.707) gives 0, not 1. A zero vector gives -1.
int32_t ECHPInputFilter::judgeDir(const Vector2& dir) {
    if (dir.x > 0.7f) return 0;
    if (dir.x < -0.7f) return 2;
    if (dir.y > 0.7f) return 1;
    if (dir.y < -0.7f) return 3;
    return -1;
}

bool ECHPInputFilter::IsGroundLayer(int32_t layer) { return layer == 4 || layer == 8 || layer == 9; }

// Two points at the same pixel, one unit apart in depth, give the ray's direction, and the ray
// starts on the near plane. With no camera, no hit or no collider, the result keeps hit = false.
ECHPInputFilter::Pick ECHPInputFilter::PickAt(const Vector2& screen) {
    Pick pick;
    VornicEngine::Camera* cam = Cam();
    if (cam == nullptr) return pick;
    const Vector3 nearPoint = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, cam->nearClipPlane()));
    const Vector3 farPoint = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, cam->nearClipPlane() + 1.0f));
    VornicEngine::RaycastHit hit;
    if (!VornicEngine::Physics::Raycast(nearPoint, (farPoint - nearPoint).normalized(), hit)) return pick;
    VornicEngine::Collider* collider = hit.collider();
    if (collider == nullptr) return pick;
    pick.hit = true;
    pick.layer = collider->gameObject()->layer();
    pick.point = hit.point;
    // The search goes up the parents, so a collider on a child part still finds its entity. It may
    // be null although hit is true, and callers test for that.
    pick.entity = collider->gameObject()->GetComponentInParent<ECObjectComponent>();
    return pick;
}

void ECHPInputFilter::UpdateToHandleInput() {
    MainCamera* camera = MainCamera::Instance();
    // Both finger handlers dereference MainCamera::Instance() untested, so this check must stay
    // ahead of them.
    if (camera == nullptr) return;
    const int32_t n = Ctrl.TouchCount();
    if (n == 0) {
        m_incameractrl = false;
        // The last count is that of the previous tick, so manual control ends once, on the tick
        // the final finger is gone.
        if (Ctrl.LastTouchCount() > 0) camera->EndManualControl();
    } else if (n >= 2) {
        UpdateTwoFingers();
    } else if (!m_incameractrl) {
        UpdateOneFinger();
    }
}

void ECHPInputFilter::UpdateTwoFingers() {
    MainCamera& camera = *MainCamera::Instance();
    const TouchState& a = Ctrl.Slot(0);
    const TouchState& b = Ctrl.Slot(1);
    const Vector2 aThis = a.ThisTouch.position(), aLast = a.LastTouch.position();
    const Vector2 bThis = b.ThisTouch.position(), bLast = b.LastTouch.position();
    const Vector2 dA = (aThis - aLast).normalized(), dB = (bThis - bLast).normalized();

    if (!ECInputServices::Current().IsJoystickPressed() && MovingOrStill(a.ThisTouch.phase()) &&
        MovingOrStill(b.ThisTouch.phase())) {
        // Fingers moving in the same judged direction are a parallel drag, not a pinch.
        if (judgeDir(dA) != judgeDir(dB)) {
            // Positive when the fingers close in. From 300 to 276 pixels apart, k is 24, above the
            // threshold; on a screen whose longer side is 1920 the camera gets 24 / 1920 = 0.0125,
            // so zoom doesn't depend on resolution.
            const float k = (bLast - aLast).magnitude() - (bThis - aThis).magnitude();
            if (std::fabs(k) > kPinchThreshold) {
                const float screen =
                    static_cast<float>(std::max(VornicEngine::Screen::width(), VornicEngine::Screen::height()));
                camera.OnGestureZoom(GESTURE::CHANGE, k / screen);
            }
        }
        // Set even when no zoom was sent, so lifting one finger doesn't turn the rest of the
        // gesture into a drag or a tap.
        m_incameractrl = true;
    }

    if (camera.GetGameCam().eHomeCam() != HOME::Normal) {
        const float d = Vector2::Dot(dA, dB);
        // The dot product of opposite directions is near -1; -0.87 allows about 30 degrees of
        // deviation.
        if (d > -1.0f && d < -0.87f) {
            const Vector2 between = (bLast - aLast).normalized();
            // The sign of the cross product tells the sense of the twist. With finger a moving up
            // (0, 1) and b to its right (1, 0), it is 0 * 0 - 1 * 1 = -1, so the yaw is negative.
            // Its size comes from finger a's movement alone.
            const float crossZ = dA.x * between.y - dA.y * between.x;
            const float s = crossZ > 0.0f ? 1.0f : -1.0f;
            camera.OnGestureYawPitch(GESTURE::CHANGE, s * (aThis - aLast).magnitude(), 0.0f);
        }
    }
}

// Splits one touch into press, drag and tap by its phase and HasMoved. Drag and tap both require
// BeginTouch to read as Began.
void ECHPInputFilter::UpdateOneFinger() {
    MainCamera& camera = *MainCamera::Instance();
    CECGameCamCtrl& ctrl = camera.GetGameCam();
    const TouchState& a = Ctrl.Slot(0);
    const TouchPhase phase = a.ThisTouch.phase();

    if (!a.HasMoved && phase == TouchPhase::Began) {
        camera.OnGestureYawPitch(GESTURE::BEGIN, 0.0f, 0.0f);
        if (ctrl.eHomeCam() == HOME::MoveCam && Cam() != nullptr) {
            const Pick pick = PickAt(a.ThisTouch.position());
            // Pressing an entity off the ground layers turns this touch into an object drag;
            // otherwise the drag moves the home camera.
            if (pick.hit && !IsGroundLayer(pick.layer) && pick.entity != nullptr) ctrl.SeteHomeCam(HOME::DragObj);
        }
    } else if (phase != TouchPhase::Began && a.HasMoved && a.BeginTouch.phase() == TouchPhase::Began) {
        const Vector2 delta = a.ThisTouch.position() - a.LastTouch.position();
        // The login camera is tested first, so it takes precedence over the home modes. Its script
        // gets the raw delta, whereas the camera calls below get y negated.
        if (ctrl.IsLoginCam()) {
            CallGlobal("OnLoginDragOne", [&](lua_State* L) {
                LuaDLL::lua_pushnumber(L, delta.x);
                LuaDLL::lua_pushnumber(L, delta.y);
                return 2;
            });
        } else if (ctrl.eHomeCam() == HOME::MoveCam) {
            camera.OnPosOffset(GESTURE::CHANGE, delta.x, -delta.y);
        } else if (ctrl.eHomeCam() == HOME::DragObj) {
            if (Cam() != nullptr) {
                const Pick pick = PickAt(a.ThisTouch.position());
                // The object only follows ground points; a ray stopped by anything else sends
                // nothing this tick.
                if (pick.hit && IsGroundLayer(pick.layer)) CallGlobal("OnHomeDragObj", pick.point);
            }
        } else if (delta.x != 0.0f || delta.y != 0.0f) {
            camera.OnGestureYawPitch(GESTURE::CHANGE, delta.x, -delta.y);
        }
    } else if (Cam() != nullptr && !a.HasMoved && phase == TouchPhase::Ended &&
               a.BeginTouch.phase() == TouchPhase::Began) {
        const Pick pick = PickAt(a.ThisTouch.position());
        const float now = GameTime();
        if (pick.hit && IsGroundLayer(pick.layer)) {
            // Ground taps at 10.0 and 10.3 s are 0.3 s apart, below 0.35, so the second is a
            // double tap. One at 10.6 s is a double tap again, as it is measured from 10.3.
            CallGlobal(now - m_fTouchBeganTime < kDoubleTapWindow ? "OnDblClkGround" : "OnClickGround", pick.point);
        } else if (pick.hit) {
            if (pick.entity != nullptr) pick.entity->OnClick();
            CallGlobal("OnClickObject");
        } else {
            CallGlobal("OnClickNothing");
        }
        // Stamped at release after each tap, whatever it hit, so a tap on an object also starts
        // the window for the next ground tap.
        m_fTouchBeganTime = now;
    }

    // Stays after the chain above so that the release's own drag step still runs in DragObj mode.
    if (ctrl.eHomeCam() == HOME::DragObj && (phase == TouchPhase::Ended || phase == TouchPhase::Canceled))
        ctrl.SeteHomeCam(HOME::MoveCam);
}

void ECHPInputFilter::UpdateKeyboardInput() {
    // Tests for a held key, so zoom repeats each tick; the early return keeps other keys from the
    // scripts meanwhile.
    if (Input2::GetKey(KeyCode::PageUp)) {
        MainCamera::s_OnGestureZoom(GESTURE::CHANGE, -0.1f);
        return;
    }
    if (Input2::GetKey(KeyCode::PageDown)) {
        MainCamera::s_OnGestureZoom(GESTURE::CHANGE, 0.1f);
        return;
    }
    // Zero means no key. At most one code is sent per tick, the first match winning; Escape and U
    // count on Windows only.
    int32_t code = 0;
    if (Input2::GetKeyDown(KeyCode::KeypadMinus))
        code = kKeyKeypadMinus;
    else if (IsDesktopPlatform() && Input2::GetKeyDown(KeyCode::Escape))
        code = kKeyEscape;
    else if (IsDesktopPlatform() && Input2::GetKeyUp(KeyCode::U))
        code = kKeyUReleased;
    if (code == 0) return;
    CallGlobal("OnKeyboard", [&](lua_State* L) {
        LuaDLL::lua_pushinteger(L, code);
        return 1;
    });
}

void ECHPInputFilter::UpdateMouseScrollInput() {
    const float a = Input2::GetAxis("Mouse ScrollWheel");
    // The sign is flipped so that a positive wheel value zooms the same way as Page Up.
    if (a != 0.0f) MainCamera::s_OnGestureZoom(GESTURE::CHANGE, -a);
}
