#pragma once
// The UI toolkit's input camera: its camera list (the enabled input cameras, highest engine-camera
// depth first) with the look-up of the camera that renders a layer, and its event notification,
// which sends a UI event by name to a scene object, to the generic event handler and to the
// makers' global notify hook.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Vector2.h"
#include "ui/toolkit/core/BetterList.h"

class UICamera : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UICamera, VornicEngine::MonoBehaviour, "UICamera")
    COMPONENT_COPY(UICamera)
public:
    using NotifyHook =
        std::function<void(VornicEngine::GameObject* go, const std::string& funcName, System::Object* obj)>;

    // Nested notifications deeper than this are refused (a handler that notifies again and again).
    static constexpr int32_t MaxNotifyDepth = 10;

    // Sends `funcName`(obj) to `go` (when it is active), then to the generic event handler, then
    // to the global notify hook. Nothing for a missing object.
    static void Notify(VornicEngine::GameObject* go, const std::string& funcName, System::Object* obj);

    // The enabled input cameras, sorted by their engine camera's depth, highest first (a stable
    // sort: equal depths keep the order in which they were enabled).
    static inline BetterList<UICamera*> list;
    // The first entry whose engine camera exists and renders the layer (bit layer mod 32 of its
    // culling mask); null otherwise.
    static UICamera* FindCameraForLayer(int32_t layer);

    // The engine camera on the same object, looked up on first use and kept.
    VornicEngine::Camera* cachedCamera();

    // The object that receives every event as well (may be null).
    static inline VornicEngine::GameObject* genericEventHandler = nullptr;
    // The makers' hook, called after the object and the generic handler.
    static inline NotifyHook onNotify;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline int32_t mNotifying = 0;
    VornicEngine::Camera* mCam = nullptr;

public:
    // ---- The least of the pointer state and the input scheme that the root, anchor, drag-and-drop,
    // control-scheme and debug components read (the input processing fills them in). ----
    enum class ControlScheme : int32_t { Mouse = 0, Touch = 1, Controller = 2 };
    enum class ClickNotification : int32_t { None = 0, Always = 1, BasedOnDelta = 2 };
    enum class EventType : int32_t { World_3D = 0, UI_3D = 1, World_2D = 2, UI_2D = 3 };

    // One pointer: a mouse button, a touch or the controller.
    class MouseOrTouch {
    public:
        VornicEngine::Vector2 pos{0.0f, 0.0f};
        VornicEngine::Vector2 delta{0.0f, 0.0f};
        VornicEngine::Vector2 totalDelta{0.0f, 0.0f};
        VornicEngine::Camera* pressedCam = nullptr;
        VornicEngine::GameObject* last = nullptr;
        VornicEngine::GameObject* current = nullptr;
        VornicEngine::GameObject* pressed = nullptr;
        VornicEngine::GameObject* dragged = nullptr;
        float pressTime = 0.0f;
        float clickTime = 0.0f;
        ClickNotification clickNotification = ClickNotification::Always;
    };

    EventType eventType = EventType::UI_3D;

    // The record being processed; null outside pointer processing.
    static inline MouseOrTouch* currentTouch = nullptr;
    // A finger id, -1 - button for mouse buttons, -100 for the controller and outside a pass.
    static inline int32_t currentTouchID = -100;
    static MouseOrTouch controller;
    static inline bool ignoreControllerInput = false;
    static inline bool mDisableController = false;
    static inline bool mInputFocus = false;
    static inline VornicEngine::GameObject* mHover = nullptr;
    static inline VornicEngine::GameObject* mSelected = nullptr;
    static inline ControlScheme mLastScheme = ControlScheme::Mouse;
    // Raised after a screen-size change and when the input scheme changes.
    static VornicEngine::Event<> onScreenResize;
    static VornicEngine::Event<> onSchemeChange;

    static ControlScheme currentScheme() { return mLastScheme; }
    // Stores the scheme and raises onSchemeChange when it differs.
    static void SetcurrentScheme(ControlScheme value);
    static VornicEngine::GameObject* hoveredObject() { return VornicEngine::IsAlive(mHover) ? mHover : nullptr; }
    static VornicEngine::GameObject* selectedObject() {
        return VornicEngine::IsAlive(mSelected) ? mSelected : nullptr;
    }
    static VornicEngine::GameObject* controllerNavigationObject() {
        return VornicEngine::IsAlive(controller.current) ? controller.current : nullptr;
    }
    static bool disableController() { return mDisableController; }
    static bool inputHasFocus() { return mInputFocus && selectedObject() != nullptr && mSelected->activeInHierarchy(); }
    // Pointers (touches, mouse buttons, the controller) that hold a pressed object.
    static int32_t CountInputSources();
};
