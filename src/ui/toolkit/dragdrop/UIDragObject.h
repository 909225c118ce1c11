#pragma once
// UIDragObject: moves a target transform with the drag of the touch that pressed it, keeps momentum
// after the release, and can keep the target inside a panel's clip area with a spring back. The
// touch that drags it is marked so that its release still clicks unless it moved beyond the click
// threshold (BasedOnDelta).

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Plane.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class UIPanel;
class UIRect;

class UIDragObject : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDragObject, VornicEngine::MonoBehaviour, "UIDragObject")
    COMPONENT_COPY(UIDragObject)
public:
    using Vector3 = VornicEngine::Vector3;
    enum class DragEffect : int32_t { None = 0, Momentum = 1, MomentumAndSpring = 2 };

    UIDragObject();

    Ref<VornicEngine::Transform> target;
    Ref<UIPanel> panelRegion;
    Vector3 scrollMomentum;
    bool restrictWithinPanel = false;
    Ref<UIRect> contentRect;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    float momentumAmount = 35.0f;
    Vector3 scale{1.0f, 1.0f, 0.0f};
    float scrollWheelFactor = 0.0f;  // the older form of scrollMomentum

    const Vector3& dragMovement() const { return scale; }
    void SetdragMovement(const Vector3& value) { scale = value; }

    // Rounds the target's local position to whole units, takes its world position as the driven
    // one and drops the momentum.
    void CancelMovement();
    // Stops the target's spring-position component, when it has one.
    void CancelSpring();

    // The drag state, read by tests and tools.
    const Vector3& momentum() const { return mMomentum; }
    const Vector3& scroll() const { return mScroll; }
    bool pressed() const { return mPressed; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void FindPanel();
    void UpdateBounds();
    void OnPress(bool pressed);
    void OnDrag(VornicEngine::Vector2 delta);
    void OnScroll(float delta);
    void Move(const Vector3& worldDelta);

    VornicEngine::NotCopied<VornicEngine::Plane> mPlane;
    Vector3 mTargetPos;
    Vector3 mLastPos;
    Vector3 mMomentum;
    Vector3 mScroll;
    VornicEngine::Bounds mBounds;
    int32_t mTouchID = 0;
    bool mStarted = false;
    bool mPressed = false;
};
