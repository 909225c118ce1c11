/*
 * Keeps the depth-sorted list of input cameras, runs the frame's input pass and answers questions
 * about the shared pointer records. Cameras join the list in OnEnable and leave it in OnDisable;
 * Update and LateUpdate ask handlesEvents, so the pass runs on the first active camera in the
 * list. ProcessEvents calls the touch or mouse reader, then custom input, then keys and
 * controller, and last handles scrolling and tooltips from the resulting hover. ResetState
 * installs the replaceable readers and the pointer records, and has to run before the rest is
 * used.
 */
#include "ui/toolkit/input/UICamera.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "system/Exception.h"
#include "ui/toolkit/input/UICameraScrollInput.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/input/FeskDebug.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"

using VornicEngine::Camera;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;

namespace {

// The camera comparison: greater engine-camera depth first, equal depths equal (the list's sort is
// stable, so they keep their enabling order).
int32_t CompareByDepth(UICamera* const& a, UICamera* const& b) {
    // A camera without an engine camera sorts as depth 0, so it stands ahead of negative depths.
    // For depths 5 and 2 the result is -1, which puts 5 first.
    const float da = a->cachedCamera() != nullptr ? a->cachedCamera()->depth() : 0.0f;
    const float db = b->cachedCamera() != nullptr ? b->cachedCamera()->depth() : 0.0f;
    return da < db ? 1 : (da > db ? -1 : 0);
}

bool Alive(const Ref<GameObject>& go) { return IsAlive(go.Get()); }

}  // namespace

SYSTEM_TYPE_CREATABLE(UICamera);

// These references are null until ResetState fills them. The queries below dereference the mouse
// records without a test, so a null must not be stored here.
Ref<UICamera::MouseOrTouch> UICamera::mMouse[3];
std::vector<Ref<UICamera::MouseOrTouch>> UICamera::activeTouches;
UICamera::DepthEntry UICamera::mHit;
BetterList<UICamera::DepthEntry> UICamera::mHits;

UICamera::~UICamera() {
    // Repeats until nothing is removed, so a camera listed more than once leaves no dangling entry
    // behind.
    while (list.Remove(this)) {}
    if (current == this) current = nullptr;
}

UICamera::MouseOrTouch& UICamera::ControllerRecord() {
    if (!controller) controller = MakeRef<MouseOrTouch>();
    return *controller;
}

void UICamera::SyncTouchIds() {
    // Records a script listed have no finger: an id no touch has.
    mTouchIDs.resize(activeTouches.size(), INT32_MIN);
}

float UICamera::MouseOrTouch::deltaTime() const { return RealTime::time() - pressTime; }

bool UICamera::MouseOrTouch::isOverUI() const {
    GameObject* go = IsAlive(current.Get()) ? current.Get() : nullptr;
    return go != nullptr && go != fallThrough.Get() && UIToolkitLinks::Get().HasRootAbove(go);
}

Camera* UICamera::cachedCamera() {
    // The weak reference reads as null once the engine camera is destroyed, which leads to a new
    // lookup. A failed lookup is not remembered either, so it is repeated on the next call.
    if (Camera* cam = mCam.get().Get()) return cam;
    Camera* cam = GetComponent<Camera>();
    mCam = VornicEngine::WeakObject<Camera>(cam);
    return cam;
}

UICamera* UICamera::eventHandler() {
    // The choice is made afresh on every call, so disabling the handling camera passes input to
    // the next one in depth order.
    for (int32_t i = 0; i < list.size; ++i) {
        UICamera* cam = list.buffer[static_cast<size_t>(i)];
        if (cam != nullptr && cam->enabled() && FeskTools::GetActive(cam->gameObject())) return cam;
    }
    return nullptr;
}

Camera* UICamera::mainCamera() {
    UICamera* handler = eventHandler();
    return handler != nullptr ? handler->cachedCamera() : nullptr;
}

UICamera* UICamera::FindCameraForLayer(int32_t layer) {
    // The mask keeps the shift within 0 to 31: layer 5 gives 32, and layer 33 wraps to 1 and gives
    // 2.
    const int32_t bit = 1 << (layer & 31);
    for (int32_t i = 0; i < list.size; ++i) {
        UICamera* cam = list.buffer[static_cast<size_t>(i)];
        Camera* engineCam = cam->cachedCamera();
        if (engineCam != nullptr && (engineCam->cullingMask() & bit) != 0) return cam;
    }
    return nullptr;
}

// An open popup overrides the flag, so key and controller processing continues while it is shown.
bool UICamera::disableController() { return mDisableController && !UIToolkitLinks::Get().PopupIsOpen(); }

UICamera::Vector2 UICamera::lastEventPosition() {
    // Under the controller scheme the centre of the hovered object, projected to the screen,
    // stands in for a pointer position. Without a hovered object or a camera for its layer, the
    // last pointer position is used.
    GameObject* hover = currentScheme() == ControlScheme::Controller ? hoveredObject() : nullptr;
    if (hover != nullptr) {
        const VornicEngine::Bounds b = FeskMath::CalculateAbsoluteWidgetBounds(hover->transform());
        if (Camera* cam = FeskTools::FindCameraForLayer(hover->layer())) {
            const Vector3 screen = cam->WorldToScreenPoint(b.center);
            return {screen.x, screen.y};
        }
    }
    return mLastPos;
}

VornicEngine::Ray UICamera::currentRay() {
    if (!IsAlive(currentCamera.Get()) || currentTouch == nullptr) {
        return VornicEngine::Ray(Vector3::zero(), Vector3::zero());
    }
    return currentCamera->ScreenPointToRay({currentTouch->pos.x, currentTouch->pos.y, 0.0f});
}

// The flag alone is not enough, because the selected object may have been destroyed or deactivated
// since it was set.
bool UICamera::inputHasFocus() { return mInputFocus && Alive(mSelected) && mSelected->activeInHierarchy(); }

bool UICamera::isOverUI() {
    // A current pointer decides alone. Without one, touches and the controller count by the object
    // they press, while the first mouse button counts by the object under it, pressed or not.
    if (currentTouch != nullptr) return currentTouch->isOverUI();
    auto overUI = [](GameObject* go) {
        return IsAlive(go) && go != fallThrough.Get() && UIToolkitLinks::Get().HasRootAbove(go);
    };
    for (const auto& touch : activeTouches) {
        if (touch && overUI(touch->pressed.Get())) return true;
    }
    return overUI(mMouse[0]->current.Get()) || (controller && overUI(controller->pressed.Get()));
}

int32_t UICamera::CountInputSources() {
    int32_t count = 0;
    for (const auto& touch : activeTouches) count += touch && Alive(touch->pressed) ? 1 : 0;
    // Each mouse button has its own record, so two fingers and two buttons that all hold objects
    // count as four.
    for (const auto& mouse : mMouse) count += Alive(mouse->pressed) ? 1 : 0;
    return count + (controller && Alive(controller->pressed) ? 1 : 0);
}

int32_t UICamera::dragCount() {
    int32_t count = 0;
    for (const auto& touch : activeTouches) count += touch && Alive(touch->dragged) ? 1 : 0;
    for (const auto& mouse : mMouse) count += Alive(mouse->dragged) ? 1 : 0;
    return count + (controller && Alive(controller->dragged) ? 1 : 0);
}

bool UICamera::IsPressed(GameObject* go) {
    // A destroyed object reads as none, so IsPressed(none) holds for any record without a press.
    auto pressedIs = [go](const MouseOrTouch& m) { return (Alive(m.pressed) ? m.pressed.Get() : nullptr) == go; };
    for (const auto& mouse : mMouse) {
        if (pressedIs(*mouse)) return true;
    }
    for (const auto& touch : activeTouches) {
        if (touch && pressedIs(*touch)) return true;
    }
    return controller && pressedIs(*controller);
}

void UICamera::Awake() {
    // Storing the size now keeps the first LateUpdate from taking the zeros left by ResetState for
    // a resize.
    mWidth = VornicEngine::Screen::width();
    mHeight = VornicEngine::Screen::height();
    SetcurrentScheme(ControlScheme::Touch);
    const VornicEngine::Vector3 mouse = VornicEngine::Input::mousePosition();
    const Vector2 pos{mouse.x, mouse.y};
    // The records are shared, so each camera that wakes places them at the cursor again.
    mMouse[0]->pos = pos;
    for (int i = 1; i < 3; ++i) {
        mMouse[i]->pos = pos;
        mMouse[i]->lastPos = pos;
    }
    mLastPos = pos;
}

void UICamera::OnEnable() {
    list.Add(this);
    list.Sort(&CompareByDepth);
    // Scroll views read the current pointer event through the input camera.
    UICameraScrollInput::InstallIfNone();
}

void UICamera::OnDisable() {
    list.Remove(this);
    // The scroll input is shared by all input cameras, so it is removed only when the last one
    // leaves.
    if (list.size == 0) UICameraScrollInput::Uninstall();
}

void UICamera::Start() {
    // Sorts again in case a depth changed after OnEnable. A later change has no effect on the
    // order until another sort.
    list.Sort(&CompareByDepth);
    Camera* cam = cachedCamera();
    if (cam == nullptr) return;
    if (eventType != EventType::World_3D &&
        cam->transparencySortMode() != VornicEngine::TransparencySortMode::Orthographic) {
        cam->SettransparencySortMode(VornicEngine::TransparencySortMode::Orthographic);
    }
    if (VornicEngine::Application::isPlaying()) cam->SeteventMask(0);
}

void UICamera::Update() {
    // processEventsIn selects either this call or the one in LateUpdate, so the pass is not run in
    // both.
    if (ignoreAllEvents || !handlesEvents() || processEventsIn != ProcessEventsIn::Update) return;
    ProcessEvents();
}

void UICamera::LateUpdate() {
    if (!handlesEvents()) return;
    if (processEventsIn == ProcessEventsIn::LateUpdate) ProcessEvents();
    const int32_t w = VornicEngine::Screen::width();
    const int32_t h = VornicEngine::Screen::height();
    // Checked in either processing mode. The new size is stored before anyone is told, so one
    // resize is announced once, and the roots get their anchor message before the subscribers run.
    if (w != mWidth || h != mHeight) {
        mWidth = w;
        mHeight = h;
        UIToolkitLinks::Get().BroadcastToRoots("UpdateAnchors");
        onScreenResize.Invoke();
    }
}

void UICamera::ProcessEvents() {
    current = this;
    FeskDebug::SetdebugRaycast(debug);
    // Cleared at the start and not at the end, so the list of the last pass stays readable until
    // the next one.
    mUIHitList.clear();

    if (useTouch) {
        ProcessTouches();
    } else if (useMouse) {
        ProcessMouse();
    }
    if (onCustomInput) onCustomInput();
    // Both controller flags hold back the keyboard too, since ProcessOthers serves both.
    if ((useKeyboard || useController) && !disableController() && !ignoreControllerInput) ProcessOthers();

    if (useMouse && Alive(mHover)) {
        const float scroll = scrollAxisName && !scrollAxisName->empty() ? GetAxis(*scrollAxisName) : 0.0f;
        if (scroll != 0.0f) {
            if (onScroll) onScroll(mHover.Get(), scroll);
            Notify(mHover.Get(), "OnScroll", System::Box(scroll).Get());
        }
        const bool shift = GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift);
        // A tooltip time of 0 means none is pending, and Shift does not change that. With a time
        // of 12.0, nothing shows at 11.5 unless Shift is held; at 12.1 it shows by itself.
        if (currentScheme() == ControlScheme::Mouse && showTooltips && mTooltipTime != 0.0f &&
            !UIToolkitLinks::Get().PopupIsOpen() && !Alive(mMouse[0]->pressed) &&
            (mTooltipTime < RealTime::time() || shift)) {
            // Makes the first mouse button the current pointer while the tooltip is shown; its id
            // -1 is the one GetTouch maps to button 0.
            currentTouch = mMouse[0];
            currentTouchID = -1;
            ShowTooltip(mHover.Get());
        }
    }
    // Tests the reference and not whether the object is alive, so a destroyed tooltip object also
    // gets this far; it is then passed on as null.
    if (mTooltip.Get() != nullptr && !FeskTools::GetActive(IsAlive(mTooltip.Get()) ? mTooltip.Get() : nullptr)) {
        ShowTooltip(nullptr);
    }
    current = nullptr;
    currentTouchID = -100;
}

void UICamera::ResetState() {
    list.Clear();
    // The wrapper reads ignoreControllerInput on each call, so a change of the flag takes effect
    // at once; while it is set, every key reads as not pressed.
    auto engineKey = [](bool (*read)(KeyCode)) {
        return [read](KeyCode key) { return !ignoreControllerInput && read(key); };
    };
    GetKeyDown = engineKey([](KeyCode k) { return VornicEngine::Input::GetKeyDown(k); });
    GetKeyUp = engineKey([](KeyCode k) { return VornicEngine::Input::GetKeyUp(k); });
    GetKey = engineKey([](KeyCode k) { return VornicEngine::Input::GetKey(k); });
    GetAxis = [](const std::string& axis) { return ignoreControllerInput ? 0.0f : VornicEngine::Input::GetAxis(axis); };
    GetAnyKeyDown = nullptr;
    GetMouse = [](int32_t button) -> MouseOrTouch* {
        if (button < 0 || button > 2) {
            throw System::IndexOutOfRangeException("UICamera.GetMouse: button " + std::to_string(button) +
                                                   " is not 0, 1 or 2");
        }
        return mMouse[button].Get();
    };
    GetTouch = [](int32_t id, bool createIfMissing) -> MouseOrTouch* {
        // Negative ids name mouse buttons: -1, -2 and -3 become 0, 1 and 2. An id of -4 becomes 3,
        // and GetMouse throws.
        if (id < 0) return GetMouse(-1 - id);
        SyncTouchIds();
        for (size_t i = 0; i < mTouchIDs.size(); ++i) {
            if (mTouchIDs[i] == id && activeTouches[i]) return activeTouches[i].Get();
        }
        if (!createIfMissing) return nullptr;
        auto touch = MakeRef<MouseOrTouch>();
        touch->pressTime = RealTime::time();
        touch->touchBegan = true;
        // The raw pointer is taken before the move empties the local reference. The list then
        // keeps the record alive until it is removed or the list is replaced.
        MouseOrTouch* made = touch.Get();
        activeTouches.push_back(std::move(touch));
        mTouchIDs.push_back(id);
        return made;
    };
    RemoveTouch = [](int32_t id) {
        SyncTouchIds();
        for (size_t i = 0; i < mTouchIDs.size(); ++i) {
            if (mTouchIDs[i] == id) {
                // Both lists lose the same index, which keeps ids and records paired. An unknown
                // id changes nothing.
                mTouchIDs.erase(mTouchIDs.begin() + static_cast<std::ptrdiff_t>(i));
                activeTouches.erase(activeTouches.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    };
    GetInputTouchCount = nullptr;
    GetInputTouch = nullptr;
    onScreenResize.Clear();
    onCustomInput = nullptr;
    onSchemeChange.Clear();
    showTooltips = true;
    ignoreAllEvents = false;
    ignoreControllerInput = false;
    mDisableController = false;
    mLastPos = {};
    lastWorldPosition = {};
    lastHit = {};
    current = nullptr;
    currentCamera = nullptr;
    mLastScheme = ControlScheme::Mouse;
    currentTouchID = -100;
    mCurrentKey = KeyCode::Alpha0;
    currentTouch = nullptr;
    mInputFocus = false;
    mGenericHandler = {};
    onNotifyHandler = nullptr;
    fallThrough = {};
    onClick = onDoubleClick = onDragStart = onDragEnd = nullptr;
    onHover = onPress = onSelect = onTooltip = nullptr;
    onScroll = nullptr;
    onDrag = onPan = nullptr;
    onDragOver = onDragOut = onDrop = nullptr;
    onKey = onNavigate = nullptr;
    onMouseMove = nullptr;
    // New records are made instead of clearing the old ones, so a record a script still holds is
    // no longer a live pointer.
    for (auto& mouse : mMouse) mouse = MakeRef<MouseOrTouch>();
    controller = MakeRef<MouseOrTouch>();
    activeTouches.clear();
    mTouchIDs.clear();
    mUIHitList.clear();
    mWidth = mHeight = 0;
    mTooltip = {};
    mTooltipTime = 0.0f;
    isDragging = false;
    mRayHitObject = {};
    mHover = {};
    mSelected = {};
    mHit = DepthEntry{};
    mHits.Clear();
    mNextEvent = 0.0f;
    mNotifying = 0;
    mUsingTouchEvents = true;
    onClickScript = nullptr;
}

namespace {
// The readers start as the engine's: the class-wide state is ready before any camera wakes.
const bool s_readersReady = [] {
    // Runs during static initialisation and writes to the statics defined near the top of the
    // file, so their definitions must stay above this one.
    UICamera::ResetState();
    return true;
}();
}  // namespace
