#pragma once
// UICamera: the UI toolkit's input camera. It sits beside an engine camera and, every frame (or
// every late frame), turns touches, mouse buttons, keys and controller axes into named events
// ("OnPress", "OnClick", "OnDrag", "OnHover", "OnKey", ...) sent to the scene objects under the
// pointer through Notify: the message to the object, a copy to the generic handler, then the global
// notify hook.
//
// Most state is class-wide: several input cameras may exist (one per UI layer, or one for the 3D
// world) but they share the pointer records, the hovered, selected and tooltip objects. The enabled
// cameras stand in `list`, highest engine-camera depth first; only the first enabled camera on an
// active object processes input, the others serve as raycast sources.
//
// The work is spread over files along its seams: UICamera.cpp (list, lifecycle, the frame's pass,
// queries), UICameraInput.cpp (touch and mouse readers), UICameraRaycast.cpp (hit selection),
// UICameraPress.cpp (press, drag, click, long press), UICameraNotify.cpp (Notify, the hook, the
// touch-hit list, the script call on the first touch), UICameraFocus.cpp (hover, selection,
// tooltips, the input scheme, keys and the controller).
//
// Time is RealTime (unscaled): presses, double clicks, long presses, tooltips and the navigation
// repeat run on while the game is paused. Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/core/BetterList.h"

class UICamera : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UICamera, VornicEngine::MonoBehaviour, "UICamera")
    COMPONENT_COPY(UICamera)
public:
    using GameObject = VornicEngine::GameObject;
    using KeyCode = VornicEngine::KeyCode;
    using Vector2 = VornicEngine::Vector2;
    using Vector3 = VornicEngine::Vector3;

    enum class ControlScheme : int32_t { Mouse = 0, Touch = 1, Controller = 2 };
    // Whether a release clicks: never, always, or unless the pointer moved beyond the click threshold.
    enum class ClickNotification : int32_t { None = 0, Always = 1, BasedOnDelta = 2 };
    // What the camera raycasts into.
    enum class EventType : int32_t { World_3D = 0, UI_3D = 1, World_2D = 2, UI_2D = 3 };
    enum class ProcessEventsIn : int32_t { Update = 0, LateUpdate = 1 };

    // One pointer: a mouse button, a touch or the controller (defined below the class).
    class MouseOrTouch;
    // What a replaced touch source returns.
    struct Touch;
    // One raycast hit with its widget depth.
    struct DepthEntry;

    using GetKeyStateFunc = std::function<bool(KeyCode)>;
    using GetAxisFunc = std::function<float(const std::string&)>;
    using GetAnyKeyFunc = std::function<bool()>;
    using GetMouseDelegate = std::function<MouseOrTouch*(int32_t button)>;
    using GetTouchDelegate = std::function<MouseOrTouch*(int32_t id, bool createIfMissing)>;
    using RemoveTouchDelegate = std::function<void(int32_t id)>;
    using GetTouchCountCallback = std::function<int32_t()>;
    using GetTouchCallback = std::function<Touch(int32_t index)>;
    using OnCustomInput = std::function<void()>;
    using MoveDelegate = std::function<void(const Vector2&)>;
    using VoidDelegate = std::function<void(GameObject*)>;
    using BoolDelegate = std::function<void(GameObject*, bool)>;
    using FloatDelegate = std::function<void(GameObject*, float)>;
    using VectorDelegate = std::function<void(GameObject*, const Vector2&)>;
    using ObjectDelegate = std::function<void(GameObject*, GameObject*)>;
    using KeyCodeDelegate = std::function<void(GameObject*, KeyCode)>;
    // The global hook: target, event name, argument, parameter.
    using NotifyHandler =
        std::function<void(GameObject* go, const std::string& funcName, System::Object* obj, System::Object* param)>;

    // While more than this many notifications are in progress a further one is dropped: at most 11
    // are nested.
    static constexpr int32_t MaxNotifyDepth = 10;
    static constexpr float LongPressFirst = 0.2f;
    static constexpr float LongPressSecond = 0.5f;
    static constexpr float DoubleClickWindow = 0.35f;

    // A camera that goes away leaves the class-wide list wherever a script put it.
    ~UICamera() override;

    // ---- Per-camera settings --------------------------------------------------------------------
    EventType eventType = EventType::UI_3D;
    bool eventsGoToColliders = false;
    int32_t eventReceiverMask = -1;
    ProcessEventsIn processEventsIn = ProcessEventsIn::Update;
    bool debug = false;
    bool useMouse = true;
    bool useTouch = true;
    bool allowMultiTouch = true;
    bool useKeyboard = true;
    bool useController = true;
    bool stickyTooltip = true;
    float tooltipDelay = 1.0f;
    bool longPressTooltip = false;
    float mouseDragThreshold = 4.0f;
    float mouseClickThreshold = 10.0f;
    float touchDragThreshold = 40.0f;
    float touchClickThreshold = 40.0f;
    float rangeDistance = -1.0f;
    // Axis names; a missing name (a fresh pan axis, or one a script cleared) reads no axis.
    std::optional<std::string> horizontalAxisName = "Horizontal";
    std::optional<std::string> verticalAxisName = "Vertical";
    std::optional<std::string> horizontalPanAxisName;
    std::optional<std::string> verticalPanAxisName;
    std::optional<std::string> scrollAxisName = "Mouse ScrollWheel";
    bool commandClick = true;  // stored and script-facing; nothing reads it
    KeyCode submitKey0 = KeyCode::Return;
    KeyCode submitKey1 = KeyCode::JoystickButton0;
    KeyCode cancelKey0 = KeyCode::Escape;           // stored; nothing reads it
    KeyCode cancelKey1 = KeyCode::JoystickButton1;  // stored; nothing reads it
    bool autoHideCursor = true;

    // The engine camera on the same object, looked up on first use and kept.
    VornicEngine::Camera* cachedCamera();
    // This camera is the one that processes input.
    bool handlesEvents() { return eventHandler() == this; }

    // ---- Class-wide state -----------------------------------------------------------------------
    // The lists and events that components leave in their destructors are never destroyed: a
    // component released during the process's exit (by the scene or another static) still leaves.
    static inline BetterList<UICamera*>& list = *new BetterList<UICamera*>();

    static inline GetKeyStateFunc GetKeyDown;
    static inline GetKeyStateFunc GetKeyUp;
    static inline GetKeyStateFunc GetKey;
    static inline GetAxisFunc GetAxis;
    static inline GetAnyKeyFunc GetAnyKeyDown;
    static inline GetMouseDelegate GetMouse;
    static inline GetTouchDelegate GetTouch;
    static inline RemoveTouchDelegate RemoveTouch;
    static inline GetTouchCountCallback GetInputTouchCount;
    static inline GetTouchCallback GetInputTouch;
    // Several subscribers may come and go (Add returns the id for Remove).
    static inline VornicEngine::Event<>& onScreenResize = *new VornicEngine::Event<>(false);
    static inline OnCustomInput onCustomInput;
    static inline VornicEngine::Event<>& onSchemeChange = *new VornicEngine::Event<>(false);

    static inline bool showTooltips = true;
    static inline bool ignoreAllEvents = false;
    static inline bool ignoreControllerInput = false;
    static inline bool mDisableController = false;
    static inline Vector2 mLastPos;
    static inline Vector3 lastWorldPosition;
    static inline VornicEngine::RaycastHit lastHit;
    static inline UICamera* current = nullptr;
    // Held: a script may set a camera it later lets go.
    static inline Ref<VornicEngine::Camera> currentCamera;
    static inline ControlScheme mLastScheme = ControlScheme::Mouse;
    static inline int32_t currentTouchID = -100;
    static inline KeyCode mCurrentKey = KeyCode::Alpha0;
    static inline Ref<MouseOrTouch> currentTouch;
    static inline bool mInputFocus = false;
    static inline Ref<GameObject> mGenericHandler;
    static inline NotifyHandler onNotifyHandler;
    static inline Ref<GameObject> fallThrough;

    static inline VoidDelegate onClick;
    static inline VoidDelegate onDoubleClick;
    static inline BoolDelegate onHover;
    static inline BoolDelegate onPress;
    static inline BoolDelegate onSelect;
    static inline FloatDelegate onScroll;
    static inline VectorDelegate onDrag;
    static inline VoidDelegate onDragStart;
    static inline ObjectDelegate onDragOver;
    static inline ObjectDelegate onDragOut;
    static inline VoidDelegate onDragEnd;
    static inline ObjectDelegate onDrop;
    static inline KeyCodeDelegate onKey;
    static inline KeyCodeDelegate onNavigate;
    static inline VectorDelegate onPan;
    static inline BoolDelegate onTooltip;
    static inline MoveDelegate onMouseMove;

    // The pointer records are reference-counted objects the scripts may hold, compare and hand back.
    static Ref<MouseOrTouch> mMouse[3];
    // The controller's record. A script may replace it or clear it; the toolkit makes a new one where
    // it needs one and none is set (ControllerRecord).
    static inline Ref<MouseOrTouch> controller;
    static MouseOrTouch& ControllerRecord();
    // Touch records, parallel to mTouchIDs. A script may replace the list (its records then have no
    // finger id: SyncTouchIds pads the ids so the two stay parallel).
    static std::vector<Ref<MouseOrTouch>> activeTouches;
    static inline std::vector<int32_t> mTouchIDs;
    static inline std::vector<int32_t> mUIHitList;
    static inline int32_t mWidth = 0;
    static inline int32_t mHeight = 0;
    static inline Ref<GameObject> mTooltip;
    static inline float mTooltipTime = 0.0f;
    static inline bool isDragging = false;
    static inline Ref<GameObject> mRayHitObject;
    static inline Ref<GameObject> mHover;
    static inline Ref<GameObject> mSelected;
    static DepthEntry mHit;
    static BetterList<DepthEntry> mHits;
    static inline VornicEngine::Plane m2DPlane{Vector3{0.0f, 0.0f, -1.0f}, 0.0f};
    static inline float mNextEvent = 0.0f;
    static inline int32_t mNotifying = 0;
    static inline bool mUsingTouchEvents = true;

    // ---- Static queries and operations -----------------------------------------------------------
    static UICamera* first() { return list.size > 0 ? list.buffer[0] : nullptr; }
    static UICamera* eventHandler();
    static VornicEngine::Camera* mainCamera();
    static UICamera* FindCameraForLayer(int32_t layer);
    static bool stickyPress() { return true; }
    static bool disableController();
    static void SetdisableController(bool value) { mDisableController = value; }
    static Vector2 lastTouchPosition() { return mLastPos; }
    static void SetlastTouchPosition(const Vector2& v) { mLastPos = v; }
    static Vector2 lastEventPosition();
    static void SetlastEventPosition(const Vector2& v) { mLastPos = v; }
    static VornicEngine::Ray currentRay();
    static bool inputHasFocus();
    static GameObject* genericEventHandler() { return mGenericHandler.Get(); }
    static void SetgenericEventHandler(GameObject* go) { mGenericHandler = Ref<GameObject>(go); }
    static GameObject* tooltipObject() { return mTooltip.Get(); }
    static bool isOverUI();
    static int32_t touchCount() { return CountInputSources(); }
    static int32_t CountInputSources();
    static int32_t dragCount();
    static bool IsPressed(GameObject* go);
    static bool IsHighlighted(GameObject* go) { return hoveredObject() == go; }

    // Raycasting (UICameraRaycast.cpp).
    static bool Raycast(const Vector3& pos);
    static void Raycast(MouseOrTouch* touch);

    // Readers (UICameraInput.cpp).
    static void ProcessTouches();
    static void ProcessMouse();

    // Press processing of currentTouch (UICameraPress.cpp).
    static bool ProcessTouch(bool pressed, bool released, bool pressing);

    // Notification (UICameraNotify.cpp).
    static void Notify(GameObject* go, const std::string& funcName, System::Object* obj);
    static void SimulateNotify(GameObject* go, const std::string& funcName, System::Object* obj, System::Object* param);
    static bool useGlobalNotify() { return static_cast<bool>(onNotifyHandler); }
    // The touch-hit list: for -1, whether any pointer holds a press on an object in the last pass;
    // otherwise whether that pointer does. The game's own touch handling reads it.
    static bool isTouchHitUI(int32_t fingerId);
    // The pointer ids entered by the last processing pass, in processing order.
    static const std::vector<int32_t>& touchHitList() { return mUIHitList; }
    // The script call made on the first touch and on every mouse-button press, with the screen
    // position, before the UI processes them. The start-up installs it (it calls the script global
    // "OnClickUICamera" once the game is initialised); none when not installed.
    static inline std::function<void(const Vector2&)> onClickScript;

    // Focus, tooltips, scheme, keys (UICameraFocus.cpp).
    static KeyCode currentKey() { return mCurrentKey; }
    static void SetcurrentKey(KeyCode key);
    static ControlScheme currentScheme();
    static void SetcurrentScheme(ControlScheme scheme);
    static GameObject* hoveredObject();
    static void SethoveredObject(GameObject* go);
    static GameObject* selectedObject();
    static void SetselectedObject(GameObject* go);
    static GameObject* controllerNavigationObject();
    static void SetcontrollerNavigationObject(GameObject* go);
    static bool ShowTooltip(GameObject* go);
    static bool HideTooltip() { return ShowTooltip(nullptr); }
    static void CancelNextTooltip() { mTooltipTime = 0.0f; }
    static void ProcessOthers();

    // go exists and its 3D collider is enabled, or, without one, its 2D collider; false otherwise
    // (the receivers' "collider enabled" test).
    static bool HasCollider(const GameObject* go);
    // The object a record field refers to, or null once it is destroyed.
    static GameObject* Live(const Ref<GameObject>& go) { return VornicEngine::IsAlive(go.Get()) ? go.Get() : nullptr; }

    // Puts every class-wide value back to its start (tests; a new session).
    static void ResetState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    // Its pass runs before every other behaviour's, so the touch-hit list is current when the game's
    // touch input reads it in the same frame.
    bool UpdatesFirst() const override { return true; }

private:
    // The processing pass of the camera that handles events.
    void ProcessEvents();

    static bool ProcessPress(bool pressed, float click, float drag, bool pressing);
    static bool ProcessRelease(bool isMouse, float drag);
    static int32_t GetDirection(const std::string& axis);
    static ControlScheme SchemeOfKey(KeyCode key);
    // Pads or cuts the finger ids to the touch list's length (a script may have replaced the list).
    static void SyncTouchIds();
    // A controller context around a focus change made outside a pointer's processing.
    struct ControllerContext;
    // The objects under the ray of `cam` by its event type; true when one was taken.
    bool RaycastInto(const VornicEngine::Ray& ray, float dist, int32_t mask, const Vector3& pos);
    static bool IsVisible(const Vector3& worldPoint, GameObject* go);
    // Sorts mHits, greater depth first, and gives the first entry that its panels show, or null.
    static const DepthEntry* TopVisibleHit();
    static bool PassesUIFilter(GameObject* go, const Vector3& point);
    static GameObject* RigidbodyOwner(GameObject* go, bool twoD);

    // The object's camera, held weakly: a script may destroy it alone.
    VornicEngine::NotCopied<VornicEngine::WeakObject<VornicEngine::Camera>> mCam;
    float mNextRaycast = 0.0f;
};

// One pointer: a mouse button, a touch or the controller. A plain reference object with no binding
// of its own: the scripts hold it under the root object's metatable.
class UICamera::MouseOrTouch : public System::Object {
    SYSTEM_TYPE(MouseOrTouch, System::Object, "UICamera+MouseOrTouch")
public:
    VornicEngine::KeyCode key = VornicEngine::KeyCode::None;
    VornicEngine::Vector2 pos;
    VornicEngine::Vector2 lastPos;
    VornicEngine::Vector2 delta;
    VornicEngine::Vector2 totalDelta;
    Ref<VornicEngine::Camera> pressedCam;
    Ref<VornicEngine::GameObject> last;
    Ref<VornicEngine::GameObject> current;
    Ref<VornicEngine::GameObject> pressed;
    Ref<VornicEngine::GameObject> dragged;
    float pressTime = 0.0f;
    float clickTime = 0.0f;
    ClickNotification clickNotification = ClickNotification::Always;
    bool touchBegan = true;
    bool pressStarted = false;
    bool dragStarted = false;
    bool longPressStarted = false;
    bool longPressFinished = false;
    int32_t ignoreDelta = 0;

    // Real time since the press.
    float deltaTime() const;
    // `current` exists, is not the fall-through object, and it or an ancestor carries a UI root.
    bool isOverUI() const;
};

// What a replaced touch source returns.
struct UICamera::Touch {
    int32_t fingerId = 0;
    VornicEngine::TouchPhase phase = VornicEngine::TouchPhase::Began;
    VornicEngine::Vector2 position;
    int32_t tapCount = 1;
};

// One raycast hit with its widget depth.
struct UICamera::DepthEntry {
    int32_t depth = 0;
    VornicEngine::RaycastHit hit;
    VornicEngine::Vector3 point;
    Ref<VornicEngine::GameObject> go;
};
