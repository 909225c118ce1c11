/*
 * Turns the child objects of a path into parallel lists, one entry per point, and derives from
 * them the curves that PathMove samples for speed and field of view. Awake reads the children once
 * through InitPathPoints; AddInitPoint can later put a point in front. Both end in CalcData, which
 * refreshes the places before the speeds because the speeds are computed from them.
 */
#include "content/drama/WPath.h"

#include "content/drama/WPathPoint.h"
#include "engine/core/GameObject.h"
#include "system/Exception.h"

namespace RQK {

using VornicEngine::Vector3;

SYSTEM_TYPE_CREATABLE(WPath);
SYSTEM_TYPE_CREATABLE(CGPath);
SYSTEM_TYPE_CREATABLE(WPathPoint);
SYSTEM_TYPE_CREATABLE(CGPathPoint);

namespace {

float Entry(const std::vector<float>& list, int32_t k, const char* what) {
    if (k < 0 || static_cast<size_t>(k) >= list.size()) {
        throw System::IndexOutOfRangeException(std::string(what) + " " + std::to_string(k) + " of " +
                                               std::to_string(list.size()));
    }
    return list[static_cast<size_t>(k)];
}

}  // namespace

// Throws for any index on a path of fewer than two points, since CalcData returns before the
// places are filled in.
float WPath::GetPointPercent(int32_t k) const { return Entry(mPointPercent, k, "path point"); }
float WPath::GetTime(int32_t k) const { return Entry(mTimes, k, "path point"); }

void WPath::Awake() {
    mTrans = transform();
    // A second read would clear the lists and lose a point put in by AddInitPoint.
    if (!mInited) {
        InitPathPoints();
        mInited = true;
    }
}

void WPath::InitPathPoints() {
    mChildrenPos.clear();
    mChildrenForward.clear();
    mChildrenUp.clear();
    mTimes.clear();
    mChange2NextSpeedTimes.clear();
    mPointFovData.clear();
    mPointFov.clear();
    mSpeeds.clear();
    mSpeedsAtPoint.clear();
    mPointPercent.clear();
    VornicEngine::Transform* node = transform();
    for (int32_t i = 0; i < node->childCount(); ++i) {
        VornicEngine::Transform* child = node->GetChild(i);
        auto* point = child->gameObject()->GetComponent<WPathPoint>();
        // A child without the component gets one with default settings, so that each child adds an
        // entry to each list below and the indices stay aligned.
        if (point == nullptr) point = child->gameObject()->AddComponent<WPathPoint>();
        mTimes.push_back(point->mTime);
        mChildrenPos.push_back(child->position());
        mChildrenForward.push_back(child->forward());
        mChildrenUp.push_back(child->up());
        mPointFovData.push_back(point->mFov);
        mChange2NextSpeedTimes.push_back(point->mTimeToNextSpeed);
    }
    CalcData();
}

void WPath::AddInitPoint(const Vector3& position, const Vector3& forward, const Vector3& up, float fov) {
    mChildrenPos.insert(mChildrenPos.begin(), position);
    mChildrenForward.insert(mChildrenForward.begin(), forward);
    mChildrenUp.insert(mChildrenUp.begin(), up);
    // RefreshPathSpeed reads the time of a segment's far point, so this 0 is not used; the old
    // first point's time now governs the way from the new one.
    mTimes.insert(mTimes.begin(), 0.0f);
    mChange2NextSpeedTimes.insert(mChange2NextSpeedTimes.begin(), 0.0f);
    mPointFovData.insert(mPointFovData.begin(), fov);
    CalcData();
}

void WPath::CalcData() {
    // A single point has no segment, and RefreshPathPercent would divide by n - 1 = 0.
    if (mChildrenPos.size() < 2) return;
    RefreshPathPercent();
    RefreshPathSpeed();
    RefreshFovs();
}

// Places from the curve's sampling grid: S = 20·n samples, step = S div (n−1), point k at
// (k·step)/S, the ends at 0 and 1. Close to k/(n−1), not exactly (4 points: 0, 0.325, 0.65, 1).
void WPath::RefreshPathPercent() {
    const int32_t n = static_cast<int32_t>(mChildrenPos.size());
    mPointPercent.assign(static_cast<size_t>(n), 0.0f);
    const int32_t samples = 20 * n;
    const int32_t step = samples / (n - 1);
    for (int32_t k = 1; k < n - 1; ++k) {
        mPointPercent[static_cast<size_t>(k)] = static_cast<float>(k * step) / static_cast<float>(samples);
    }
    // Set outright: with 4 points the formula would give 3 * 26 / 80 = 0.975.
    mPointPercent[static_cast<size_t>(n - 1)] = 1.0f;
}

void WPath::RefreshPathSpeed() {
    mSpeeds.assign(1, Vector3::zero());
    mSpeedsAtPoint.assign(1, Vector3::zero());
    for (size_t k = 0; k + 1 < mPointPercent.size(); ++k) {
        const float p0 = mPointPercent[k];
        const float p1 = mPointPercent[k + 1];
        const float time = mTimes[k + 1];
        const float change = mChange2NextSpeedTimes[k];
        const float a = (p1 - p0) / time;
        // The new speed's entry sits `change` seconds into the segment: from 0.5 to 1 in 4 seconds
        // with a change of 1, it lies at 0.5 + 0.5 * 1 / 4 = 0.625 with speed 0.125. A negative
        // change puts it at the segment's start.
        mSpeeds.push_back(change < 0.0f ? Vector3{p0, a, 0.0f} : Vector3{p0 + (p1 - p0) * change / time, a, 0.0f});
        mSpeeds.push_back({p1, a, 0.0f});
        mSpeedsAtPoint.push_back({p1, a, 0.0f});
    }
    // Filled last, because a negative mInitSpeed makes it a copy of the first segment's entry.
    mSpeeds[0] = mInitSpeed < 0.0f ? mSpeeds[1] : Vector3{0.0f, mInitSpeed + 0.01f, 0.0f};
    mSpeedsAtPoint[0] = mSpeeds[0];
}

void WPath::RefreshFovs() {
    mPointFov.clear();
    for (float fov : mPointFovData) mPointFov.push_back({fov < 0.0f ? s_defaultFov : fov, 0.0f, 0.0f});
}

}  // namespace RQK
