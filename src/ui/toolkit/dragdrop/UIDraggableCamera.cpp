/*
 * Pans a camera over the widgets under rootForBounds and keeps its view within their bounds. Press
 * measures the bounds and clears leftover motion, Drag moves the camera and builds momentum, and
 * Scroll stores wheel movement. Update turns that store into momentum and glides the camera once
 * released. Corrections go through ConstrainToBounds, which either places the camera at once or
 * starts a SpringPosition. It relies on mBounds, so the bounds have to be measured before it is
 * called.
 */
#include "ui/toolkit/dragdrop/UIDraggableCamera.h"

#include "engine/core/Debug.h"
#include "engine/render/Screen.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIDraggableCamera);

using VornicEngine::IsAlive;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

void UIDraggableCamera::Start() {
    mCam = VornicEngine::WeakObject<VornicEngine::Camera>(GetComponent<VornicEngine::Camera>());
    mTrans = transform();
    mRoot = Ref<UIRoot>(FeskTools::FindInParents<UIRoot>(gameObject()));
    if (!IsAlive(rootForBounds)) {
        VornicEngine::Debug::LogError(FeskTools::GetHierarchy(gameObject()) +
                                      " needs the 'Root For Bounds' parameter to be set");
        Setenabled(false);
    }
}

void UIDraggableCamera::StopSpring() {
    if (auto* sp = GetComponent<SpringPosition>()) sp->Setenabled(false);
}

Vector2 UIDraggableCamera::CalculateConstrainOffset() const {
    VornicEngine::Camera* cam = mCam.get().Get();
    // A zero offset reads as nothing to correct, so an empty root leaves the camera free.
    if (!IsAlive(rootForBounds) || rootForBounds->childCount() == 0 || cam == nullptr) return {0, 0};
    const VornicEngine::Rect& r = cam->rect();
    const float w = static_cast<float>(VornicEngine::Screen::width());
    const float h = static_cast<float>(VornicEngine::Screen::height());
    // The camera's rect holds fractions of the screen, so they are scaled to pixels first: xMin
    // 0.5 on a screen 1920 wide gives 960.
    const Vector3 bottomLeft = cam->ScreenToWorldPoint({r.xMin() * w, r.yMin() * h, 0.0f});
    const Vector3 topRight = cam->ScreenToWorldPoint({r.xMax() * w, r.yMax() * h, 0.0f});
    return FeskMath::ConstrainRect({mBounds.min().x, mBounds.min().y}, {mBounds.max().x, mBounds.max().y},
                                   {bottomLeft.x, bottomLeft.y}, {topRight.x, topRight.y});
}

bool UIDraggableCamera::ConstrainToBounds(bool immediate) {
    if (!IsAlive(OwnTransform(mTrans, *this)) || !IsAlive(rootForBounds)) return false;
    const Vector2 offset = CalculateConstrainOffset();
    if (offset.sqrMagnitude() <= 0.0f) return false;
    // The correction is subtracted because the camera moves, not the content: an offset of (5, 0)
    // takes the camera 5 to the left.
    const Vector3 target = mTrans->position() - Vector3{offset.x, offset.y, 0.0f};
    if (immediate) {
        mTrans->Setposition(target);
    } else {
        SpringPosition* sp = SpringPosition::Begin(gameObject(), target, 13.0f);
        sp->ignoreTimeScale = true;
        // The target was built from a world position, so the spring must not read it as a local
        // one.
        sp->worldSpace = true;
    }
    return true;
}

void UIDraggableCamera::Press(bool isPressed) {
    if (isPressed) mDragStarted = false;
    // Without a live root even mPressed stays as it was, so Update doesn't treat the camera as
    // held.
    if (!IsAlive(rootForBounds)) return;
    mPressed = isPressed;
    if (isPressed) {
        // Measured once per press; the drags that follow constrain against this box.
        mBounds = FeskMath::CalculateAbsoluteWidgetBounds(rootForBounds.Get());
        mMomentum = {0, 0};
        mScroll = 0.0f;
        StopSpring();
    } else if (dragEffect == DragEffect::MomentumAndSpring) {
        ConstrainToBounds(false);
    }
}

void UIDraggableCamera::Drag(const Vector2& delta) {
    // With smoothDragStart the first delta after a press is swallowed, which hides the jump made
    // by passing the drag threshold.
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        return;
    }
    if (!IsAlive(OwnTransform(mTrans, *this))) return;
    // A drag of the view: the release clicks only when the touch stayed within the threshold.
    if (UICamera::currentTouch != nullptr) {
        UICamera::currentTouch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    }
    const Vector2 d = IsAlive(mRoot) ? delta * mRoot->pixelSizeAdjustment() : delta;
    // The camera moves against the drag so that the content follows the touch. A delta of (10, 0)
    // with pixel adjustment 2 and scale (1, 1) moves it by -20 in x, and a momentumAmount of 35
    // then adds -4.69 to the momentum.
    const Vector2 offset{-d.x * scale.x, -d.y * scale.y};
    mTrans->SetlocalPosition(mTrans->localPosition() + Vector3{offset.x, offset.y, 0.0f});
    mMomentum = mMomentum + (offset * (0.01f * momentumAmount)) * 0.67f;
    if (dragEffect != DragEffect::MomentumAndSpring && ConstrainToBounds(true)) {
        mMomentum = {0, 0};
        mScroll = 0.0f;
    }
}

void UIDraggableCamera::Scroll(float delta) {
    if (!isActiveAndEnabled()) return;
    // Reversing the wheel drops what is stored instead of working it off: 0.5 followed by -0.1 at
    // factor 1 leaves -0.1, not 0.4.
    if ((mScroll > 0.0f) != (delta > 0.0f) && mScroll != 0.0f) mScroll = 0.0f;
    mScroll += delta * scrollWheelFactor;
}

void UIDraggableCamera::Update() {
    if (!IsAlive(OwnTransform(mTrans, *this))) return;
    const float dt = RealTime::deltaTime();
    if (mPressed) {
        // A held touch owns the camera, so a spring started meanwhile must not pull against it.
        StopSpring();
        mScroll = 0.0f;
    } else {
        mMomentum = mMomentum + scale * (mScroll * 20.0f);
        mScroll = FeskMath::SpringLerp(mScroll, 0.0f, 20.0f, dt);
        if (mMomentum.magnitude() > 0.01f) {
            const Vector2 step = FeskMath::SpringDampen(mMomentum, 9.0f, dt);
            mTrans->SetlocalPosition(mTrans->localPosition() + Vector3{step.x, step.y, 0.0f});
            if (IsAlive(rootForBounds)) mBounds = FeskMath::CalculateAbsoluteWidgetBounds(rootForBounds.Get());
            // With DragEffect::None the camera is put back at once, otherwise by a spring. Once
            // the view fits again, a spring still running is stopped so that it doesn't fight the
            // glide.
            if (!ConstrainToBounds(dragEffect == DragEffect::None)) StopSpring();
            return;
        }
        mScroll = 0.0f;
    }
    // Reached while held or when too slow to glide: the step is discarded and only the momentum
    // decays.
    FeskMath::SpringDampen(mMomentum, 9.0f, dt);
}
