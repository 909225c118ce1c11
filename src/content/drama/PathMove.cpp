/*
 * Carries a driver node along a WPath, with progress running from 0 to 100 and a speed read back
 * from the path. StartMove or BeginMove sets progress and direction; StepMove then advances, has
 * UpdateDriverPosition place and turn the driver, and ends with UpdateSpeed, which fetches the
 * next frame's speed or reports that an end is reached. The sign of mSpeed is the only record of
 * the direction, so code that writes it must keep the sign.
 */
#include "content/drama/PathMove.h"

#include "content/drama/WPath.h"
#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/animation/TweenPackage.h"

namespace RQK {

using VornicEngine::Mathf;
using VornicEngine::TweenPackage;
using VornicEngine::Vector3;

WPath* PathMove::path() const {
    if (!VornicEngine::IsAlive(mPath)) return nullptr;
    auto* p = mPath->gameObject()->GetComponent<WPath>();
    return p;
}

void PathMove::BeginMove(bool forward, const std::string& ownerName) {
    mPercent = forward ? 0.0f : 100.0f;
    mSpeed = forward ? 0.01f : -0.01f;
    UpdateSpeed(ownerName);
}

bool PathMove::UpdateSpeed(const std::string& ownerName) {
    WPath* p = path();
    if (p == nullptr) {
        VornicEngine::Debug::LogError("path is null:" + ownerName);
        return false;
    }
    const bool forward = mSpeed >= 0.0f;
    if ((forward && mPercent >= 100.0f) || (!forward && mPercent <= 0.0f)) {
        mSpeed = 0.0f;
        return false;
    }
    // The y of a speed entry is the share of the path covered per second, so 0.25 crosses the
    // whole path in 4 seconds. The branches below put the direction back as the sign. A 0 becomes
    // 0.01, one percent a second, since a zero speed would leave the driver stuck short of the
    // end.
    const float v = TweenPackage::PointOnPath(p->mSpeeds, mPercent / 100.0f).y;
    if (forward) {
        mSpeed = v == 0.0f ? 0.01f : v;
    } else {
        mSpeed = v == 0.0f ? -0.01f : -v;
    }
    return true;
}

bool PathMove::UpdateDriverPosition(float fraction, const Vector3& offset) {
    WPath* p = path();
    VornicEngine::Transform* driverNode = driver();
    if (p == nullptr || p->mChildrenPos.size() < 2 || driverNode == nullptr) return false;
    // Position first: LookAt in the orientation step turns the driver from where it now stands.
    driverNode->Setposition(TweenPackage::PointOnPath(p->mChildrenPos, fraction) + offset);
    UpdateDriverOrientation(driverNode, fraction);
    return true;
}

void PathMove::UpdateDriverOrientation(VornicEngine::Transform* driver, float fraction) {
    WPath* p = path();
    if (p == nullptr || driver == nullptr) return;
    switch (mDirType) {
        case DIRTIONTYPE::CURVE:
            // Just ahead on the path, even past its end (the curve extrapolates).
            driver->LookAt(TweenPackage::PointOnPath(p->mChildrenPos, fraction + 0.05f));
            break;
        case DIRTIONTYPE::POINT:
            driver->Setrotation(VornicEngine::Quaternion::LookRotation(
                TweenPackage::PointOnPath(p->mChildrenForward, fraction).normalized(),
                TweenPackage::PointOnPath(p->mChildrenUp, fraction).normalized()));
            break;
        case DIRTIONTYPE::TARGET:
            if (VornicEngine::IsAlive(mTarget)) driver->LookAt(mTarget->position());
            break;
    }
    if (mDriverType == DRIVERTYPE::MAINCAMERA) {
        if (VornicEngine::Camera* camera = VornicEngine::Camera::main()) {
            camera->SetfieldOfView(TweenPackage::PointOnPath(p->mPointFov, fraction).x);
        }
    }
}

void PathMove::StartMove(const std::string& ownerName) {
    if (isCameraPosAdded) {
        VornicEngine::Camera* camera = VornicEngine::Camera::main();
        // The camera pose goes in before UpdateSpeed below, because AddInitPoint recalculates the
        // speeds read there.
        if (WPath* p = path(); p != nullptr && camera != nullptr) {
            const VornicEngine::Transform* t = camera->transform();
            p->AddInitPoint(t->position(), t->forward(), t->up(), camera->fieldOfView());
        }
    }
    firstly = true;
    mPercent = 0.0f;
    mSpeed = 0.01f;
    UpdateSpeed(ownerName);
}

bool PathMove::StepMove(float deltaTime, const std::string& ownerName, const Vector3& offset) {
    if (firstly) {
        firstly = false;
    } else {
        mPercent += mSpeed * 100.0f * deltaTime;
    }
    // The last step may overshoot: 99.5 plus 0.25 * 100 * 0.04 gives 100.5, which is placed at
    // fraction 1 while mPercent keeps 100.5 for UpdateSpeed's end test. A missing path already
    // returns here, so a false from UpdateSpeed below means the end.
    if (!UpdateDriverPosition(Mathf::Clamp(mPercent, 0.0f, 100.0f) * 0.01f, offset)) return false;
    return !UpdateSpeed(ownerName);
}

}  // namespace RQK
