#pragma once
// The UI toolkit's input camera: here its event notification, which sends a UI event by name to a
// scene object, to the generic event handler and to the makers' global notify hook.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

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

    // The object that receives every event as well (may be null).
    static inline VornicEngine::GameObject* genericEventHandler = nullptr;
    // The makers' hook, called after the object and the generic handler.
    static inline NotifyHook onNotify;

private:
    static inline int32_t mNotifying = 0;
};
