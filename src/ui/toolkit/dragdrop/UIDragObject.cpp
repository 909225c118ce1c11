/*
 * Moves a target transform from the press, drag and scroll messages of its own object. A press
 * fixes a plane through the point touched; each drag event intersects the current ray with that
 * plane and moves the target by the difference between successive hits. Drags and scrolling also
 * feed a momentum, which LateUpdate spends once the touch is released. With a live panel, movement
 * goes through mTargetPos, an unrounded world position, so code that places the target otherwise
 * has to resynchronise it as CancelMovement does.
 */
#include "ui/toolkit/dragdrop/UIDragObject.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector3;

SYSTEM_TYPE_CREATABLE(UIDragObject);

namespace {

// Momentum below this length has ended.
constexpr float kRestMomentum = 0.0001f;

// Not clamped: t outside 0 to 1 extrapolates.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

}  // namespace

UIDragObject::UIDragObject() {
    RegisterMessage<&UIDragObject::OnPress>("OnPress");
    RegisterMessage<&UIDragObject::OnDrag>("OnDrag");
    RegisterMessage<&UIDragObject::OnScroll>("OnScroll");
}

void UIDragObject::OnEnable() {
    // Converts the older setting once: factor 2 with scale (1, 1, 0) gives scrollMomentum (2, 2,
    // 0). Zeroing the factor keeps a later enable from overwriting scrollMomentum again.
    if (scrollWheelFactor != 0.0f) {
        scrollMomentum = scale * scrollWheelFactor;
        scrollWheelFactor = 0.0f;
    }
    if (contentRect.Get() == nullptr && IsAlive(target.Get()) && VornicEngine::Application::isPlaying()) {
        contentRect = Ref<UIRect>(target->gameObject()->GetComponent<UIWidget>());
    }
    mTargetPos = IsAlive(target.Get()) ? target->position() : Vector3::zero();
}

void UIDragObject::OnDisable() { mStarted = false; }

// The search starts at the target's parent. Finding no panel also switches restrictWithinPanel
// off, and it stays off until something sets it again.
void UIDragObject::FindPanel() {
    panelRegion = Ref<UIPanel>(IsAlive(target.Get()) ? UIPanel::Find(target->parent()) : nullptr);
    if (panelRegion.Get() == nullptr) restrictWithinPanel = false;
}

void UIDragObject::UpdateBounds() {
    if (!IsAlive(panelRegion.Get())) return;
    Transform* panelTrans = panelRegion->transform();
    if (UIRect* rect = IsAlive(contentRect.Get()) ? contentRect.Get() : nullptr) {
        const auto& corners = rect->worldCorners();
        // The box is kept in the panel's local space. It starts at zero size on the first corner,
        // because growing a default box would wrongly take in the origin.
        mBounds = VornicEngine::Bounds(panelTrans->InverseTransformPoint(corners[0]), Vector3::zero());
        for (int i = 1; i < 4; ++i) mBounds.Encapsulate(panelTrans->InverseTransformPoint(corners[i]));
    } else {
        mBounds = FeskMath::CalculateRelativeWidgetBounds(panelTrans, target.Get());
    }
}

void UIDragObject::CancelMovement() {
    if (IsAlive(target.Get())) {
        // Rounding comes before the world position is read, so mTargetPos matches where the target
        // really stands. A local x of 10.6 becomes 11, and the next Move continues from there.
        const Vector3 p = target->localPosition();
        target->SetlocalPosition({std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z)});
        mTargetPos = target->position();
    }
    mMomentum = Vector3::zero();
    mScroll = Vector3::zero();
}

void UIDragObject::CancelSpring() {
    if (!IsAlive(target.Get())) return;
    if (auto* spring = target->gameObject()->GetComponent<SpringPosition>()) spring->Setenabled(false);
}

void UIDragObject::OnPress(bool pressed) {
    const int32_t id = UICamera::currentTouchID;
    if (id == -2 || id == -3) return;
    const float timeScale = VornicEngine::Time::timeScale();
    // A time scale just above zero, such as 0.005, refuses presses and releases, while exactly 0
    // lets them through.
    if (timeScale > 0.0f && timeScale < 0.01f) return;
    if (!isActiveAndEnabled() || !IsAlive(target.Get())) return;

    if (pressed) {
        // The first touch keeps the drag: a second press is ignored while one is held, and a
        // release counts only when it carries the same id.
        if (mPressed) return;
        mTouchID = id;
        mPressed = true;
        mStarted = false;
        // Must precede UpdateBounds, so that the bounds are measured at the rounded position the
        // drag starts from.
        CancelMovement();
        if (restrictWithinPanel && panelRegion.Get() == nullptr) FindPanel();
        // Tested again because FindPanel may just have cleared the flag.
        if (restrictWithinPanel) UpdateBounds();
        CancelSpring();
        // The drag plane faces back along the panel (or the camera) through the point pressed.
        Transform* facing = IsAlive(panelRegion.Get())               ? panelRegion->transform()
                            : IsAlive(UICamera::currentCamera.Get()) ? UICamera::currentCamera->transform()
                                                                     : nullptr;
        const Vector3 normal = facing != nullptr ? facing->rotation() * Vector3::back() : Vector3::back();
        mPlane = VornicEngine::Plane(normal, UICamera::lastWorldPosition);
    } else if (mPressed && mTouchID == id) {
        mPressed = false;
        if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && IsAlive(panelRegion.Get())) {
            if (panelRegion->ConstrainTargetToBounds(target.Get(), mBounds, true)) CancelMovement();
        }
    }
}

void UIDragObject::OnDrag(VornicEngine::Vector2 /*delta*/) {
    if (!mPressed || mTouchID != UICamera::currentTouchID || !isActiveAndEnabled() || !IsAlive(target.Get())) return;
    if (UICamera::currentTouch != nullptr) {
        UICamera::currentTouch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    }
    const VornicEngine::Ray ray = UICamera::currentRay();
    float dist = 0.0f;
    if (!mPlane.get().Raycast(ray, dist)) return;
    const Vector3 currentPos = ray.GetPoint(dist);
    Vector3 offset = currentPos - mLastPos;
    mLastPos = currentPos;
    // mLastPos still holds the hit of an earlier drag at this point, since a press doesn't set it.
    // The first event therefore only records its hit; without this the target would jump.
    if (!mStarted) {
        mStarted = true;
        offset = Vector3::zero();
    }
    if (offset.x != 0.0f || offset.y != 0.0f) {
        // The scale applies along the target's own axes, hence the turn into its space and back.
        // The default (1, 1, 0) removes movement along its local z.
        offset = target->InverseTransformDirection(offset);
        offset = {offset.x * scale.x, offset.y * scale.y, offset.z * scale.z};
        offset = target->TransformDirection(offset);
    }
    if (dragEffect != DragEffect::None) {
        // Amounts to adding offset * 0.01 * momentumAmount * 0.67: with the default 35, an offset
        // of 10 adds 2.345.
        mMomentum = Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    }
    const Vector3 before = target->localPosition();
    Move(offset);
    if (restrictWithinPanel) {
        // The cached bounds follow the move actually made, after any rounding in Move, instead of
        // being measured again at each event.
        mBounds.center = mBounds.center + (target->localPosition() - before);
        if (dragEffect != DragEffect::MomentumAndSpring && IsAlive(panelRegion.Get()) &&
            panelRegion->ConstrainTargetToBounds(target.Get(), mBounds, true)) {
            CancelMovement();
        }
    }
}

void UIDragObject::Move(const Vector3& worldDelta) {
    if (!IsAlive(panelRegion.Get())) {
        target->Setposition(target->position() + worldDelta);
        return;
    }
    // The unrounded sum is kept apart from the rounded placement so that small moves aren't lost.
    // With an unscaled parent, four moves of 0.3 from 0 place the target at 0, 1, 1, 1; adding to
    // the rounded position would leave it at 0.
    mTargetPos = mTargetPos + worldDelta;
    Transform* parent = target->parent();
    // A body of the headless physics moves with its transform, so placing either is the same.
    if (parent != nullptr) {
        Vector3 local = parent->InverseTransformPoint(mTargetPos);
        local.x = std::nearbyint(local.x);
        local.y = std::nearbyint(local.y);
        if (target->gameObject()->GetComponent<VornicEngine::Rigidbody>() != nullptr) {
            target->Setposition(parent->TransformPoint(local));
        } else {
            target->SetlocalPosition(local);
        }
    } else {
        target->Setposition(mTargetPos);
    }
    if (VornicEngine::Component* scrollView = UIToolkitLinks::Get().ScrollViewOfPanel(panelRegion.Get())) {
        UIToolkitLinks::Get().ScrollViewUpdateScrollbars(scrollView);
    }
}

void UIDragObject::OnScroll(float delta) {
    if (!isActiveAndEnabled()) return;
    // Stored negated, as LateUpdate subtracts it: delta 1 with scrollMomentum y of 10 makes
    // mScroll y -0.5, which raises the momentum's y by 0.5.
    mScroll = mScroll - scrollMomentum * (delta * 0.05f);
}

void UIDragObject::LateUpdate() {
    if (!IsAlive(target.Get())) return;
    const float dt = RealTime::deltaTime();
    // Scrolling joins the momentum before the rest test, so a scroll alone can set a resting
    // target moving.
    mMomentum = mMomentum - mScroll;
    mScroll = FeskMath::SpringLerp(mScroll, Vector3::zero(), 20.0f, dt);
    if (mMomentum.magnitude() < kRestMomentum) return;
    if (mPressed) {
        // While held, the returned step is dropped: the target follows the touch, and the momentum
        // only decays, so holding still before the release weakens the throw.
        FeskMath::SpringDampen(mMomentum, 9.0f, dt);
        return;
    }
    if (panelRegion.Get() == nullptr) FindPanel();
    Move(FeskMath::SpringDampen(mMomentum, 9.0f, dt));
    if (restrictWithinPanel && IsAlive(panelRegion.Get())) {
        // Measured afresh because Move has just shifted the target and, unlike OnDrag, nothing
        // here carries the bounds along.
        UpdateBounds();
        if (panelRegion->ConstrainTargetToBounds(target.Get(), mBounds, dragEffect == DragEffect::None)) {
            CancelMovement();
        } else {
            CancelSpring();
        }
    }
    FeskMath::SpringDampen(mMomentum, 9.0f, dt);
    // Coming to rest snaps the target to whole units and clears any scroll left over.
    if (mMomentum.magnitude() < kRestMomentum) CancelMovement();
}
