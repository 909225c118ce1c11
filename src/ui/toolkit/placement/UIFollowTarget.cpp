/*
 * Projects a target through one camera and rebuilds the point through another, switching the
 * children on and off on the way. Start resolves the cameras and hides the children; from then on
 * Update decides visibility, applies it through SetVisible, moves the object only on a visible
 * frame and ends with OnUpdate. mIsVisible holds the last state applied, so the children are
 * touched only when it changes.
 */
#include "ui/toolkit/placement/UIFollowTarget.h"

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIFollowTarget);

using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector3;

void UIFollowTarget::Awake() { mTrans = transform(); }

void UIFollowTarget::Start() {
    if (!IsAlive(target)) {
        VornicEngine::Debug::LogError("Expected to have 'target' set to a valid transform");
        Setenabled(false);
        return;
    }
    if (!IsAlive(gameCamera)) {
        gameCamera = Ref<VornicEngine::Camera>(FeskTools::FindCameraForLayer(target->gameObject()->layer()));
    }
    if (!IsAlive(uiCamera)) uiCamera = Ref<VornicEngine::Camera>(FeskTools::FindCameraForLayer(gameObject()->layer()));
    // SetVisible returns early on an unchanged state, so the flag is raised first to make the hide
    // below really reach the children.
    mIsVisible = true;
    SetVisible(false);
}

void UIFollowTarget::SetVisible(bool visible) {
    if (mIsVisible == visible) return;
    // Set before the children are switched, so a nested call with the same value returns at once.
    mIsVisible = visible;
    Transform* t = OwnTransform(mTrans, *this);
    if (t == nullptr) return;
    // A snapshot: what a child runs when it is shown or hidden may change the children.
    std::vector<Ref<VornicEngine::GameObject>> children;
    for (int32_t i = 0; i < t->childCount(); ++i) children.emplace_back(t->GetChild(i)->gameObject());
    for (const auto& child : children) FeskTools::SetActive(child.Get(), visible);
}

void UIFollowTarget::Update() {
    if (!IsAlive(OwnTransform(mTrans, *this))) return;
    // The scripts may clear or destroy the target or a camera after the start: such a frame shows
    // nothing rather than reading through a missing object.
    if (!IsAlive(target) || !IsAlive(gameCamera)) {
        SetVisible(false);
        OnUpdate(false);
        return;
    }
    const Vector3 pos = gameCamera->WorldToViewportPoint(target->position());
    // Viewport x and y run from 0 to 1 across the view, so x = 1.2 lies past the right edge. A
    // perspective camera also needs a positive z, because a point behind it can still project to
    // an x and y within range.
    bool visible = (gameCamera->orthographic() || pos.z > 0.0f) &&
                   (!disableIfInvisible || (pos.x > 0.0f && pos.x < 1.0f && pos.y > 0.0f && pos.y < 1.0f));
    if (visible && !IsAlive(uiCamera)) visible = false;
    SetVisible(visible);
    if (visible) {
        mTrans->Setposition(uiCamera->ViewportToWorldPoint(pos));
        Vector3 local = mTrans->localPosition();
        // Snaps to whole local units and flattens the depth: (10.7, -3.2) becomes (10, -4, 0).
        local = {std::floor(local.x), std::floor(local.y), 0.0f};
        mTrans->SetlocalPosition(local);
    }
    OnUpdate(visible);
}
