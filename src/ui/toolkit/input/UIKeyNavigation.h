#pragma once
// UIKeyNavigation: moves the input camera's hovered object between widgets with the direction keys
// (the "OnNavigate" event) and the Tab key ("OnKey"). Explicit links win where they are set and
// active; otherwise the nearest enabled navigation component on screen within 45 degrees of the
// direction is taken, with the off-axis distance counting double. All navigation components
// together take at most one step per frame.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/core/BetterList.h"

class UIKeyNavigation : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIKeyNavigation, VornicEngine::MonoBehaviour, "UIKeyNavigation")
    COMPONENT_COPY(UIKeyNavigation)
public:
    using GameObject = VornicEngine::GameObject;
    enum class Constraint : int32_t { None = 0, Vertical = 1, Horizontal = 2, Explicit = 3 };

    // A candidate counts when the cosine between the direction and it is at least this.
    static constexpr float MinDirectionDot = 0.707f;

    UIKeyNavigation();

    Constraint constraint = Constraint::None;
    Ref<GameObject> onUp;
    Ref<GameObject> onDown;
    Ref<GameObject> onLeft;
    Ref<GameObject> onRight;
    Ref<GameObject> onClick;
    Ref<GameObject> onTab;
    bool startsSelected = false;

    // Every enabled navigation component, in enabling order.
    static inline BetterList<UIKeyNavigation*> list;
    // Frame number of the last navigation step.
    static inline int32_t mLastFrame = 0;

    // The navigation component of the hovered object.
    static UIKeyNavigation* current();
    // Enabled on an active object whose 3D collider (else 2D collider) is enabled.
    bool isColliderEnabled() const;
    // The object is active and its 3D collider (else 2D collider) is enabled.
    static bool IsActive(GameObject* go);

    GameObject* GetLeft();
    GameObject* GetRight();
    GameObject* GetUp();
    GameObject* GetDown();
    // The automatic search along a local direction, with weights on the local x and y distance.
    GameObject* Get(const VornicEngine::Vector3& myDir, float x, float y);
    // The object's centre in screen pixels (z 0) when a camera renders its layer, else in world space.
    static VornicEngine::Vector3 GetCenter(GameObject* go);

    virtual void OnNavigate(VornicEngine::KeyCode key);
    virtual void OnKey(VornicEngine::KeyCode key);
    virtual void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // The start step: the first start, and every enabling after it.
    void StartStep();
    // Shared by OnNavigate and OnKey: false when a popup list is open or this frame stepped already.
    static bool TakeFrame();

    bool mStarted = false;
};
