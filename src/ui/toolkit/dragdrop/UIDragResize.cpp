/*
 * Resizes the target widget by following the touch's ray across the widget's own plane.
 * OnDragStart records the hit point, position and size; each OnDrag returns the widget to that
 * state and applies the whole offset since the start, so errors don't build up from event to
 * event.
 */
#include "ui/toolkit/dragdrop/UIDragResize.h"

#include "engine/core/SendMessageOptions.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::IsAlive;
using VornicEngine::Quaternion;
using VornicEngine::Vector3;

SYSTEM_TYPE_CREATABLE(UIDragResize);

UIDragResize::UIDragResize() {
    RegisterMessage<&UIDragResize::OnDragStart>("OnDragStart");
    RegisterMessage<&UIDragResize::OnDrag>("OnDrag");
    RegisterMessage<&UIDragResize::OnDragEnd>("OnDragEnd");
}

void UIDragResize::OnDragStart() {
    if (!IsAlive(target.Get())) return;
    const auto& corners = target->worldCorners();
    mPlane = VornicEngine::Plane(corners[0], corners[1], corners[3]);
    const VornicEngine::Ray ray = UICamera::currentRay();
    float dist = 0.0f;
    // A ray that misses the plane leaves mDragging unset, so the drag events that follow do
    // nothing.
    if (!mPlane.get().Raycast(ray, dist)) return;
    mRayPos = ray.GetPoint(dist);
    mLocalPos = target->transform()->localPosition();
    mWidth = target->width();
    mHeight = target->height();
    mDragging = true;
}

void UIDragResize::OnDrag(VornicEngine::Vector2 /*delta*/) {
    if (!mDragging || !IsAlive(target.Get())) return;
    const VornicEngine::Ray ray = UICamera::currentRay();
    float dist = 0.0f;
    if (!mPlane.get().Raycast(ray, dist)) return;
    VornicEngine::Transform* t = target->transform();
    t->SetlocalPosition(mLocalPos);
    target->SetDimensions(mWidth, mHeight);
    // The drag's move in world space, as a change of local position in the widget's own axes.
    const Vector3 hit = ray.GetPoint(dist);
    // The widget is moved only to let its parent convert the world offset into local units, and is
    // put back before ResizeWidget. With no rotation and a parent scale of 2, a world move of 30
    // gives an offset of 15.
    t->Setposition(t->position() + (hit - mRayPos));
    const Vector3 offset = Quaternion::Inverse(t->localRotation()) * (t->localPosition() - mLocalPos);
    t->SetlocalPosition(mLocalPos);
    FeskMath::ResizeWidget(target.Get(), pivot, offset.x, offset.y, minWidth, minHeight, maxWidth, maxHeight);
    if (updateAnchors) {
        target->gameObject()->BroadcastMessage("UpdateAnchors", nullptr,
                                               VornicEngine::SendMessageOptions::RequireReceiver);
    }
}

void UIDragResize::OnDragEnd() { mDragging = false; }
