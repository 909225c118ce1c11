/*
 * Moves a HUD element to the screen place of its world target in every LateUpdate. Start hides the
 * children and finds the UIRoot above; after that each step first decides visibility, leaves early
 * if the element is hidden or has to wait its turn, and only then positions it. The cameras, the
 * matrices and the reappearance count are static: the first follower in a frame that passes the
 * visibility tests refreshes the matrices and resets the count for the rest.
 */
#include "ui/HUDFollowTarget.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/root/UIRoot.h"

SYSTEM_TYPE_CREATABLE(HUDFollowTarget);

using namespace VornicEngine;

void HUDFollowTarget::ResetShared() {
    gameCamera = Ref<Camera>();
    uiCamera = Ref<Camera>();
    cullDistance = 0.0f;
    cullZDepth = 6.0f;
    frameCount = -1;
    maxCountActivateInOnFrame = 2;
    currentCountActivateInOnFrame = 0;
}

void HUDFollowTarget::SetVisible(bool val) {
    mIsVisible = val;
    Transform* t = transform();
    for (int32_t i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(val);
}

void HUDFollowTarget::Start() {
    if (IsAlive(target)) {
        SetVisible(false);
    } else {
        Debug::LogError("Expected to have 'target' set to a valid transform");
        Setenabled(false);
    }
    if (UIRoot* root = FeskTools::FindInParents<UIRoot>(gameObject())) mRootTrans = Ref<Transform>(root->transform());
}

void HUDFollowTarget::LateUpdate() {
    if (!IsAlive(mRootTrans.get()) || !IsAlive(target) || !IsAlive(gameCamera)) return;
    const Vector3 p = target->position() + offset;
    const Vector3 v = gameCamera->WorldToViewportPoint(p);
    // An orthographic camera skips the depth test.
    bool show = (v.z > 0.0f || gameCamera->orthographic()) && enableAll;
    if (show && disableIfInvisible) show = v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
    if (show && cullDistance > 0.0f) {
        const Vector3 d = target->position() - gameCamera->transform()->position();
        // Squares are compared to spare a root: with cullDistance 10, a target 8 and 7 units off
        // on two axes gives 113 > 100 and is hidden.
        show = Vector3::Dot(d, d) <= cullDistance * cullDistance;
    }
    if (!show) {
        if (mIsVisible) SetVisible(false);
        OnUpdate(false);
        return;
    }
    if (frameCount != Time::frameCount()) {
        frameCount = Time::frameCount();
        cameraMatrix = gameCamera->worldToCameraMatrix();
        projectMatrix = gameCamera->projectionMatrix();
        currentCountActivateInOnFrame = 0;
    }
    if (!mIsVisible) {
        ++currentCountActivateInOnFrame;
        if (currentCountActivateInOnFrame <= maxCountActivateInOnFrame) SetVisible(true);
        // Over the quota the children stay off and the element is not moved, yet OnUpdate still
        // hears true.
        if (!mIsVisible) {
            OnUpdate(true);
            return;
        }
    }
    const float depth = projectMatrix.MultiplyPoint(cameraMatrix.MultiplyPoint(p)).z;
    Transform* t = transform();
    if (IsAlive(uiCamera)) t->Setposition(uiCamera->ViewportToWorldPoint(v));
    Vector3 local = t->localPosition();
    // Rounds to whole local units, halves upwards: 2.5 becomes 3 and -2.5 becomes -2.
    local.x = std::floor(local.x + 0.5f);
    local.y = std::floor(local.y + 0.5f);
    const float rootZ = mRootTrans.get()->localScale().z;
    local.z = rootZ != 0.0f ? depth / rootZ : 0.0f;
    t->SetlocalPosition(local);
    t->SetlocalScale(Vector3::one());
    OnUpdate(true);
}
