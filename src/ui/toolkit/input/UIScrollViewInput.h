#pragma once
// UIScrollViewInput: what the scroll view reads of the input camera's current pointer event: the
// input scheme, the touch id, the touch's screen position and total movement since its press,
// the ray from the event camera through a screen point, the world position of the last hit, the
// switch that makes a drag that moved far send no click, and whether an object is pressed (wrap
// content keeps a pressed item as it is). The input camera installs its implementation; without
// one there is no current pointer: Press and Drag do nothing and nothing counts as pressed.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class UIScrollViewInput {
public:
    virtual ~UIScrollViewInput() = default;

    virtual bool controllerScheme() const = 0;
    virtual int32_t currentTouchID() const = 0;
    virtual VornicEngine::Vector2 touchPos() const = 0;
    virtual VornicEngine::Vector2 touchTotalDelta() const = 0;
    virtual VornicEngine::Ray RayThrough(const VornicEngine::Vector2& screenPos) const = 0;
    virtual VornicEngine::Vector3 lastWorldPosition() const = 0;
    virtual void SetClickNotificationBasedOnDelta() = 0;
    // The mouse, a touch or the controller presses the object now.
    virtual bool IsPressed(const VornicEngine::GameObject* go) const = 0;

    // Null while none is installed. Not owned.
    static UIScrollViewInput* Current() { return s_current; }
    static void Install(UIScrollViewInput* input) { s_current = input; }

private:
    static inline UIScrollViewInput* s_current = nullptr;
};
