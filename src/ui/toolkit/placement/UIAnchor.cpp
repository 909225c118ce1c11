/*
 * Computes a point on a rectangle from ContainerRect::Find, converts it to world space and moves
 * the object there. Start resolves the container, root and camera that Update then relies on, and
 * Update does the whole placement each time it runs. The resize subscription is held by its id in
 * mResizeId, where 0 means none.
 */
#include "ui/toolkit/placement/UIAnchor.h"

#include <cmath>

#include "engine/core/Application.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/placement/ContainerRect.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIAnchor);

using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector3;

UIAnchor::~UIAnchor() { StopListening(); }

// The registered callback captures this, so it has to be removed before the anchor is gone.
// Calling this again is harmless because the id is cleared.
void UIAnchor::StopListening() {
    if (mResizeId != 0) UICamera::onScreenResize.Remove(mResizeId);
    mResizeId = 0;
}

void UIAnchor::OnDestroy() { StopListening(); }

// The screen-resize notification is taken only while the anchor is enabled.
void UIAnchor::OnEnable() {
    mTrans = transform();
    mAnim = Ref<VornicEngine::Animation>(GetComponent<VornicEngine::Animation>());
    if (mResizeId == 0) mResizeId = UICamera::onScreenResize.Add([this] { ScreenSizeChanged(); });
}

void UIAnchor::OnDisable() { StopListening(); }

void UIAnchor::ScreenSizeChanged() {
    // Before Start the references are not resolved yet. An anchor without runOnlyOnce is placed by
    // its per-frame Update anyway.
    if (mStarted && runOnlyOnce) Update();
}

void UIAnchor::Start() {
    if (IsAlive(widgetContainer)) {
        container = Ref<VornicEngine::GameObject>(widgetContainer->gameObject());
        widgetContainer = Ref<UIWidget>();
    }
    mRoot = Ref<UIRoot>(FeskTools::FindInParents<UIRoot>(gameObject()));
    if (!IsAlive(uiCamera)) uiCamera = Ref<VornicEngine::Camera>(FeskTools::FindCameraForLayer(gameObject()->layer()));
    if (!IsAlive(uiCamera) && IsAlive(mRoot)) {
        uiCamera = Ref<VornicEngine::Camera>(mRoot->gameObject()->GetComponentInChildren<VornicEngine::Camera>());
    }
    Update();
    mStarted = true;
}

void UIAnchor::Update() {
    // Leaves the object to a playing animation. A run-once anchor is not used up by this return or
    // the ones below: it stays enabled and tries again next frame.
    if (IsAlive(mAnim) && mAnim->enabled() && mAnim->isPlaying()) return;
    if (!IsAlive(OwnTransform(mTrans, *this))) return;
    VornicEngine::Camera* cam = IsAlive(uiCamera) ? uiCamera.Get() : nullptr;
    VornicEngine::GameObject* box = IsAlive(container) ? container.Get() : nullptr;
    // Bounds are measured in the space of the container's parent, and the same transform turns the
    // point back into world space below.
    Transform* boxParent = box != nullptr ? box->transform()->parent() : nullptr;
    UIRoot* root = IsAlive(mRoot) ? mRoot.Get() : nullptr;
    const std::optional<ContainerRect> found = ContainerRect::Find(box, boxParent, root, cam);
    if (!found) return;
    const VornicEngine::Rect& r = found->rect;
    const float cx = (r.xMin() + r.xMax()) * 0.5f, cy = (r.yMin() + r.yMax()) * 0.5f;
    Vector3 v{cx, cy, 0.0f};
    switch (side) {
        case Side::BottomLeft:
            v = {r.xMin(), r.yMin(), 0};
            break;
        case Side::Left:
            v = {r.xMin(), cy, 0};
            break;
        case Side::TopLeft:
            v = {r.xMin(), r.yMax(), 0};
            break;
        case Side::Top:
            v = {cx, r.yMax(), 0};
            break;
        case Side::TopRight:
            v = {r.xMax(), r.yMax(), 0};
            break;
        case Side::Right:
            v = {r.xMax(), cy, 0};
            break;
        case Side::BottomRight:
            v = {r.xMax(), r.yMin(), 0};
            break;
        case Side::Bottom:
            v = {cx, r.yMin(), 0};
            break;
        case Side::Center:
            break;
    }
    // The relative offset is a share of the rectangle: with a width of 200, 0.1 plus a pixel
    // offset of 5 moves the point by 25.
    v.x += pixelOffset.x + relativeOffset.x * r.width;
    v.y += pixelOffset.y + relativeOffset.y * r.height;
    const auto round = [](float f) { return static_cast<float>(FeskMath::RoundToInt(f)); };
    // Screen mode is reported only for a live camera, so cam is not null here.
    if (found->screenMode) {
        if (cam->orthographic()) {
            v.x = round(v.x);
            v.y = round(v.y);
        }
        // The object's own screen depth goes into the conversion, so it keeps its distance from
        // the camera.
        v.z = cam->WorldToScreenPoint(mTrans->position()).z;
        v = cam->ScreenToWorldPoint(v);
    } else {
        v.x = round(v.x);
        v.y = round(v.y);
        if (found->panel != nullptr) {
            v = found->panel->cachedTransform()->TransformPoint(v);
        } else if (boxParent != nullptr) {
            v = boxParent->TransformPoint(v);
        }
        // Only x and y are anchored; the object keeps its world z.
        v.z = mTrans->position().z;
    }
    // Rounding again in the parent's space keeps the local position on whole units after the
    // conversion. The position is written only when it differs, so an object already in place is
    // not touched.
    if (found->screenMode && cam->orthographic() && mTrans->parent() != nullptr) {
        v = mTrans->parent()->InverseTransformPoint(v);
        v.x = round(v.x);
        v.y = round(v.y);
        if (mTrans->localPosition() != v) mTrans->SetlocalPosition(v);
    } else if (mTrans->position() != v) {
        mTrans->Setposition(v);
    }
    // Outside play mode the anchor stays enabled and goes on following its container.
    if (runOnlyOnce && VornicEngine::Application::isPlaying()) Setenabled(false);
}
