#pragma once
// The UI toolkit's input camera: its camera list (the enabled input cameras, highest engine-camera
// depth first) with the look-up of the camera that renders a layer, and its event notification,
// which sends a UI event by name to a scene object, to the generic event handler and to the
// makers' global notify hook.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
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
};
