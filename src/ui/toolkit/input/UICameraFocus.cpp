// The input camera's focus side: the hovered, selected and navigation objects, the tooltip, the
// input scheme derived from the last key used (with the cursor handling of a scheme change), and
// the keyboard and controller pass.

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/input/UIKeyNavigation.h"

using VornicEngine::Cursor;
using VornicEngine::CursorLockMode;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;

namespace {

// An axis steps navigation beyond this value, and again after the repeat interval.
constexpr float kAxisThreshold = 0.75f;
constexpr float kAxisRepeat = 0.25f;

}  // namespace

// Opened when the hovered or selected object changes outside a pointer's processing: the change is
// then the controller's, and the camera follows the new object's layer.
struct UICamera::ControllerContext {
    // True just for the context that found no current pointer. A nested one, opened by a handler,
    // sees currentTouch already set, stays closed and restores nothing.
    bool open = false;
    UICamera* previous = nullptr;
    ControllerContext() {
        if (currentTouch == nullptr) {
            open = true;
            previous = current;
            currentTouchID = -100;
            currentTouch = Ref<MouseOrTouch>(&ControllerRecord());
        }
    }
    // Makes the camera for the object's layer current, so handlers called afterwards see it. A
    // closed context leaves the pointer's own camera in place, and a layer without a camera
    // changes nothing.
    void Follow(GameObject* go) const {
        if (!open || go == nullptr) return;
        if (UICamera* cam = FindCameraForLayer(go->layer())) {
            current = cam;
            currentCamera = Ref<VornicEngine::Camera>(cam->cachedCamera());
        }
    }
    // Puts back the camera that was current before and derives currentCamera from it again.
    // Emptying currentTouch lets the next change open a context of its own.
    ~ControllerContext() {
        if (!open) return;
        current = previous;
        currentCamera = Ref<VornicEngine::Camera>(previous != nullptr ? previous->cachedCamera() : nullptr);
        currentTouch = nullptr;
        currentTouchID = -100;
    }
};

// The tests run in order: None is touch, and codes above Mouse6 are the controller. A submit key
// keeps the scheme it was pressed in: with submitKey0 set to Return, Return after a joystick
// button stays Controller, while after a mouse click it gives Mouse.
UICamera::ControlScheme UICamera::SchemeOfKey(KeyCode key) {
    const auto code = static_cast<int32_t>(key);
    if (code == 0) return ControlScheme::Touch;
    if (code > static_cast<int32_t>(KeyCode::Mouse6)) return ControlScheme::Controller;
    if (current != nullptr && mLastScheme == ControlScheme::Controller &&
        (key == current->submitKey0 || key == current->submitKey1)) {
        return ControlScheme::Controller;
    }
    return ControlScheme::Mouse;
}

UICamera::ControlScheme UICamera::currentScheme() { return SchemeOfKey(mCurrentKey); }

// Records a representative key as well as the scheme, because currentScheme() is derived from
// mCurrentKey. Storing mLastScheme alone would leave that getter answering from the old key.
void UICamera::SetcurrentScheme(ControlScheme scheme) {
    if (mLastScheme != scheme) {
        switch (scheme) {
            case ControlScheme::Controller:
                SetcurrentKey(KeyCode::JoystickButton0);
                break;
            case ControlScheme::Mouse:
                SetcurrentKey(KeyCode::Mouse0);
                break;
            case ControlScheme::Touch:
                SetcurrentKey(KeyCode::None);
                break;
            default:
                SetcurrentKey(KeyCode::Alpha0);
                break;
        }
    }
    mLastScheme = scheme;
}

void UICamera::SetcurrentKey(KeyCode key) {
    if (mCurrentKey == key) return;
    // Taken before mLastScheme is overwritten. Keys within one scheme stop at the comparison
    // below, so tooltip, cursor and onSchemeChange are touched on a real change of scheme alone.
    const ControlScheme before = mLastScheme;
    mCurrentKey = key;
    mLastScheme = SchemeOfKey(key);
    if (before == mLastScheme) return;
    HideTooltip();
    if (mLastScheme == ControlScheme::Mouse) {
        Cursor::SetlockState(CursorLockMode::None);
        Cursor::Setvisible(true);
    } else if (current != nullptr && current->autoHideCursor) {
        Cursor::Setvisible(false);
        Cursor::SetlockState(CursorLockMode::Locked);
        // Locking can make the reported mouse position jump. ProcessMouse zeroes the delta while
        // this counter runs down, here for two passes; otherwise the jump could count as movement
        // and switch the scheme back to Mouse.
        mMouse[0]->ignoreDelta = 2;
    }
    onSchemeChange.Invoke();
}

// During a drag the answer is the object under the dragging pointer, not mHover. Otherwise a
// destroyed or inactive hover is dropped silently, with no OnHover(false) sent.
GameObject* UICamera::hoveredObject() {
    if (currentTouch != nullptr && currentTouch->dragStarted) return Live(currentTouch->current);
    if (GameObject* h = Live(mHover); h != nullptr && h->activeInHierarchy()) return h;
    mHover = {};
    return nullptr;
}

// Ends the old hover before starting the new one. Setting the same live object, or null over null,
// returns early without messages. The context opens before the first handler runs, so a change
// made outside a pointer's processing is seen as the controller's.
void UICamera::SethoveredObject(GameObject* value) {
    if (mHover.Get() == value && (value == nullptr || IsAlive(value))) return;
    ControllerContext context;
    HideTooltip();
    // With the controller, hover and selection do not stay on separate objects: moving the hover
    // first deselects whatever was selected.
    if (GameObject* sel = Live(mSelected); sel != nullptr && currentScheme() == ControlScheme::Controller) {
        Notify(sel, "OnSelect", System::Box(false).Get());
        if (onSelect) onSelect(sel, false);
        mSelected = {};
    }
    if (GameObject* old = Live(mHover)) {
        Notify(old, "OnHover", System::Box(false).Get());
        if (onHover) onHover(old, false);
    }
    mHover = Ref<GameObject>(value);
    if (currentTouch != nullptr) currentTouch->clickNotification = ClickNotification::None;
    if (value != nullptr) {
        // The navigation target moves just to objects that have a UIKeyNavigation. Hovering any
        // other object leaves the controller's place as it was.
        if (value != ControllerRecord().current.Get() && value->GetComponent<UIKeyNavigation>() != nullptr) {
            ControllerRecord().current = mHover;
        }
        context.Follow(value);
        if (onHover) onHover(value, true);
        Notify(value, "OnHover", System::Box(true).Get());
    }
}

GameObject* UICamera::selectedObject() {
    if (GameObject* s = Live(mSelected); s != nullptr && s->activeInHierarchy()) return s;
    mSelected = {};
    return nullptr;
}

// Selecting the object that is already selected sends no OnSelect, but still makes it the hover
// and the navigation target.
void UICamera::SetselectedObject(GameObject* value) {
    if (mSelected.Get() == value && (value == nullptr || IsAlive(value))) {
        SethoveredObject(value);
        ControllerRecord().current = Ref<GameObject>(value);
        return;
    }
    HideTooltip();
    ControllerContext context;
    // Cleared before the deselect handlers run. It is set again below only if the new object is
    // active and has a text input, and before that object's own handlers are called.
    mInputFocus = false;
    if (GameObject* old = Live(mSelected)) {
        Notify(old, "OnSelect", System::Box(false).Get());
        if (onSelect) onSelect(old, false);
    }
    mSelected = Ref<GameObject>(value);
    if (currentTouch != nullptr) currentTouch->clickNotification = ClickNotification::None;
    if (value != nullptr) {
        if (value->GetComponent<UIKeyNavigation>() != nullptr) ControllerRecord().current = mSelected;
        context.Follow(value);
        mInputFocus = value->activeInHierarchy() && UIToolkitLinks::Get().HasTextInput(value);
        if (onSelect) onSelect(value, true);
        Notify(value, "OnSelect", System::Box(true).Get());
    }
}

// Returns the recorded target while it is alive and active. Failing that, under the controller
// scheme, it picks a new one and hovers it, so this getter can send hover and select messages.
// With no candidate it empties the record and returns null.
GameObject* UICamera::controllerNavigationObject() {
    if (GameObject* c = Live(ControllerRecord().current); c != nullptr && c->activeInHierarchy()) return c;
    if (currentScheme() == ControlScheme::Controller && current != nullptr && current->useController &&
        !ignoreControllerInput) {
        UIKeyNavigation* taken = nullptr;
        const auto& navs = UIKeyNavigation::list;
        for (int32_t i = 0; i < navs.size && taken == nullptr; ++i) {
            UIKeyNavigation* nav = navs.buffer[static_cast<size_t>(i)];
            if (IsAlive(nav) && nav->constraint != UIKeyNavigation::Constraint::Explicit && nav->startsSelected) {
                taken = nav;
            }
        }
        // The fallback to the first non-explicit entry runs only when nothing is hovered. With A
        // plain, B startsSelected and C explicit, the first loop takes B; without B, this one
        // takes A.
        if (taken == nullptr && Live(mHover) == nullptr) {
            for (int32_t i = 0; i < navs.size && taken == nullptr; ++i) {
                UIKeyNavigation* nav = navs.buffer[static_cast<size_t>(i)];
                if (IsAlive(nav) && nav->constraint != UIKeyNavigation::Constraint::Explicit) taken = nav;
            }
        }
        if (taken != nullptr) {
            SethoveredObject(taken->gameObject());
            ControllerRecord().current = mHover;
            // Reads mHover again instead of returning the pick, since a hover handler may have
            // moved the hover or destroyed the object.
            return Live(mHover);
        }
    }
    ControllerRecord().current = {};
    return nullptr;
}

void UICamera::SetcontrollerNavigationObject(GameObject* value) {
    if (GameObject* nav = Live(ControllerRecord().current); nav != nullptr && nav != value) {
        Notify(nav, "OnHover", System::Box(false).Get());
        if (onHover) onHover(nav, false);
        ControllerRecord().current = {};
    }
    SethoveredObject(value);
}

// Passing null hides the shown tooltip. The result tells whether the tooltip's object changed.
bool UICamera::ShowTooltip(GameObject* go) {
    if (mTooltip.Get() == go) return false;
    if (GameObject* old = Live(mTooltip)) {
        if (onTooltip) onTooltip(old, false);
        Notify(old, "OnTooltip", System::Box(false).Get());
    }
    mTooltip = Ref<GameObject>(go);
    // Zero means no tooltip is waiting. ProcessMouse postpones a non-zero time when the mouse
    // moves, but at zero it hides the tooltip on show.
    mTooltipTime = 0.0f;
    if (go != nullptr) {
        if (onTooltip) onTooltip(go, true);
        Notify(go, "OnTooltip", System::Box(true).Get());
    }
    return true;
}

// Turns an axis into single steps: 0.8 gives 1, -0.9 gives -1 and 0.75 gives 0. A step at time
// 10.0 blocks the next until after 10.25. The timer is shared, so a vertical step also holds back
// the horizontal axis in the same pass.
int32_t UICamera::GetDirection(const std::string& axis) {
    const float now = RealTime::time();
    if (mNextEvent < now && !axis.empty()) {
        const float v = GetAxis(axis);
        if (v > kAxisThreshold) {
            SetcurrentKey(KeyCode::JoystickButton0);
            mNextEvent = now + kAxisRepeat;
            return 1;
        }
        if (v < -kAxisThreshold) {
            SetcurrentKey(KeyCode::JoystickButton0);
            mNextEvent = now + kAxisRepeat;
            return -1;
        }
    }
    return 0;
}

// Sets the controller's record as the current pointer for the whole pass, so hover and selection
// changes made inside open no ControllerContext. Submit comes first, then navigation and panning,
// then plain key messages.
void UICamera::ProcessOthers() {
    currentTouchID = -100;
    currentTouch = Ref<MouseOrTouch>(&ControllerRecord());
    if (current == nullptr) {
        currentTouch = nullptr;
        return;
    }
    UICamera& cam = *current;

    bool submitDown = false;
    bool submitUp = false;
    if (cam.submitKey0 != KeyCode::None && GetKeyDown(cam.submitKey0)) {
        SetcurrentKey(cam.submitKey0);
        submitDown = true;
    } else if (cam.submitKey1 != KeyCode::None && GetKeyDown(cam.submitKey1)) {
        SetcurrentKey(cam.submitKey1);
        submitDown = true;
    } else if ((cam.submitKey0 == KeyCode::Return || cam.submitKey1 == KeyCode::Return) &&
               GetKeyDown(KeyCode::KeypadEnter)) {
        // KeypadEnter stands in for Return. A submit key is recorded in its place because
        // SchemeOfKey lets submit keys, not KeypadEnter, keep the controller scheme.
        SetcurrentKey(cam.submitKey0);
        submitDown = true;
    }
    if (cam.submitKey0 != KeyCode::None && GetKeyUp(cam.submitKey0)) {
        SetcurrentKey(cam.submitKey0);
        submitUp = true;
    } else if (cam.submitKey1 != KeyCode::None && GetKeyUp(cam.submitKey1)) {
        SetcurrentKey(cam.submitKey1);
        submitUp = true;
    } else if ((cam.submitKey0 == KeyCode::Return || cam.submitKey1 == KeyCode::Return) &&
               GetKeyUp(KeyCode::KeypadEnter)) {
        SetcurrentKey(cam.submitKey0);
        submitUp = true;
    }
    // A submit key counts as held only while it is also the last key recorded; another key
    // recorded in between ends the hold.
    const bool submitHeld = (cam.submitKey0 != KeyCode::None && mCurrentKey == cam.submitKey0 &&
                             VornicEngine::Input::GetKey(cam.submitKey0)) ||
                            (cam.submitKey1 != KeyCode::None && mCurrentKey == cam.submitKey1 &&
                             VornicEngine::Input::GetKey(cam.submitKey1));

    if (submitDown) ControllerRecord().pressTime = RealTime::time();
    // After mouse use, Return yields the Mouse scheme, so it skips this press and reaches the key
    // loop below as an ordinary key.
    if ((submitDown || submitUp) && currentScheme() == ControlScheme::Controller) {
        ControllerRecord().current = Ref<GameObject>(controllerNavigationObject());
        ProcessTouch(submitDown, submitUp, submitHeld);
        ControllerRecord().last = ControllerRecord().current;
    }

    KeyCode navKey = KeyCode::None;
    if (cam.useController && !ignoreControllerInput) {
        if (!disableController() && currentScheme() == ControlScheme::Controller &&
            (Live(ControllerRecord().current) == nullptr || !ControllerRecord().current->activeInHierarchy())) {
            ControllerRecord().current = Ref<GameObject>(controllerNavigationObject());
        }
        // The scheme is switched before the target is looked up, since
        // controllerNavigationObject() searches for a starting object only under the controller
        // scheme. navKey is set only when a target was found.
        auto navigate = [&navKey](int32_t step, KeyCode plus, KeyCode minus) {
            HideTooltip();
            SetcurrentScheme(ControlScheme::Controller);
            GameObject* nav = controllerNavigationObject();
            ControllerRecord().current = Ref<GameObject>(nav);
            if (nav != nullptr) {
                navKey = step > 0 ? plus : minus;
                if (onNavigate) onNavigate(nav, navKey);
                Notify(nav, "OnNavigate", System::Box(navKey).Get());
            }
        };
        if (cam.verticalAxisName && !cam.verticalAxisName->empty()) {
            if (const int32_t v = GetDirection(*cam.verticalAxisName); v != 0) {
                navigate(v, KeyCode::UpArrow, KeyCode::DownArrow);
            }
        }
        if (cam.horizontalAxisName && !cam.horizontalAxisName->empty()) {
            if (const int32_t h = GetDirection(*cam.horizontalAxisName); h != 0) {
                navigate(h, KeyCode::RightArrow, KeyCode::LeftArrow);
            }
        }
        const float x = cam.horizontalPanAxisName && !cam.horizontalPanAxisName->empty()
                            ? GetAxis(*cam.horizontalPanAxisName)
                            : 0.0f;
        const float y =
            cam.verticalPanAxisName && !cam.verticalPanAxisName->empty() ? GetAxis(*cam.verticalPanAxisName) : 0.0f;
        if (x != 0.0f || y != 0.0f) {
            HideTooltip();
            SetcurrentScheme(ControlScheme::Controller);
            GameObject* nav = controllerNavigationObject();
            ControllerRecord().current = Ref<GameObject>(nav);
            if (nav != nullptr) {
                // Panning has no threshold or repeat delay and is sent on each pass with a
                // non-zero axis. Scaling by the frame time keeps its speed steady: an axis at 0.5
                // over 0.02 seconds moves 0.01.
                const Vector2 pan = Vector2{x, y} * RealTime::deltaTime();
                if (onPan) onPan(nav, pan);
                Notify(nav, "OnPan", System::Box(pan).Get());
            }
        }
    }

    const bool anyDown = GetAnyKeyDown ? GetAnyKeyDown() : VornicEngine::Input::anyKeyDown();
    if (anyDown) {
        for (int32_t code : FeskTools::keys()) {
            const auto kc = static_cast<KeyCode>(code);
            // An arrow key may also drive the axis. Having gone out as OnNavigate, it is not
            // repeated as OnKey.
            if (kc == navKey) continue;
            if (!GetKeyDown(kc)) continue;
            // The key codes are split into ranges: below Mouse0 is the keyboard, from there up to
            // JoystickButton0 the mouse, and the rest the controller. Each range obeys its own
            // camera switch.
            if (code < static_cast<int32_t>(KeyCode::Mouse0) && !cam.useKeyboard) continue;
            if (code >= static_cast<int32_t>(KeyCode::JoystickButton0) &&
                (!cam.useController || ignoreControllerInput)) {
                continue;
            }
            if (code >= static_cast<int32_t>(KeyCode::Mouse0) &&
                code < static_cast<int32_t>(KeyCode::JoystickButton0) && !cam.useMouse) {
                continue;
            }
            SetcurrentKey(kc);
            // Read anew for each key, because the handler of an earlier key may have changed the
            // selection. It can be null.
            GameObject* sel = selectedObject();
            if (onKey) onKey(sel, kc);
            Notify(sel, "OnKey", System::Box(kc).Get());
        }
    }
    // Must be emptied at the end, or later hover and selection changes would take the controller's
    // record for a pointer in progress and not follow the new object's camera.
    currentTouch = nullptr;
}
