#pragma once
// UIDraggableCamera: moves a camera over the content under `rootForBounds` by drags and the scroll
// wheel, with momentum after release and a spring (or an immediate correction) that keeps the
// view inside the content's bounds. UIDragCamera forwards the touchable object's events to it.

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "system/Ref.h"
#include "ui/toolkit/root/UIRoot.h"

class UIDraggableCamera : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDraggableCamera, VornicEngine::MonoBehaviour, "UIDraggableCamera")
    COMPONENT_COPY(UIDraggableCamera)
public:
    // What happens after a release (the drag object's effects, in their stored values).
    enum class DragEffect : int32_t { None = 0, Momentum = 1, MomentumAndSpring = 2 };

    Ref<VornicEngine::Transform> rootForBounds;
    VornicEngine::Vector2 scale{1.0f, 1.0f};
    float scrollWheelFactor = 0.0f;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool smoothDragStart = true;
    float momentumAmount = 35.0f;

    const VornicEngine::Vector2& currentMomentum() const { return mMomentum; }
    void SetcurrentMomentum(const VornicEngine::Vector2& value) { mMomentum = value; }

    // Moves the camera back inside the content (at once, or by a spring); false when it is inside.
    bool ConstrainToBounds(bool immediate);
    void Press(bool isPressed);
    void Drag(const VornicEngine::Vector2& delta);
    void Scroll(float delta);

protected:
    void Start() override;
    void Update() override;

private:
    VornicEngine::Vector2 CalculateConstrainOffset() const;
    void StopSpring();

    VornicEngine::NotCopied<VornicEngine::WeakObject<VornicEngine::Camera>> mCam;  // a script may destroy it alone
    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
    VornicEngine::NotCopied<Ref<UIRoot>> mRoot;
    bool mPressed = false;
    bool mDragStarted = false;
    VornicEngine::Vector2 mMomentum{0.0f, 0.0f};
    VornicEngine::Bounds mBounds;
    float mScroll = 0.0f;
};
