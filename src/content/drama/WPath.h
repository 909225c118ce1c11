#pragma once
// RQK::WPath: a drama path. Its child scene objects are its points (a child without a WPathPoint gets
// one with the defaults). The path turns them into four curves over one parameter from 0 to 1,
// evaluated by the tween package's Catmull-Rom point-on-path: position, facing (forward and up),
// field of view (x of (fov, 0, 0)), and speed (y of the speed entries). Speeds are in parameter units
// per second: 0.5 crosses the whole path in 2 seconds.
#include <vector>

#include "content/drama/WEventBase.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace RQK {

class WPath : public WEventBase {
    SYSTEM_TYPE(WPath, WEventBase, "RQK.WPath")
    COMPONENT_COPY(WPath)
public:
    static constexpr float s_defaultFov = 60.0f;

    // Negative: the first stretch's speed.
    float mInitSpeed = -1.0f;

    // Per point, as read by InitPathPoints.
    std::vector<VornicEngine::Vector3> mChildrenPos, mChildrenForward, mChildrenUp;
    std::vector<float> mTimes, mChange2NextSpeedTimes, mPointFovData;
    // Per point: its place on the curve parameter.
    std::vector<float> mPointPercent;
    // (place, speed, 0) entries; per point (fov, 0, 0); per point the arriving (place, speed, 0).
    std::vector<VornicEngine::Vector3> mSpeeds, mPointFov, mSpeedsAtPoint;
    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
    VornicEngine::NotCopied<bool> mInited{false};

    // (Re)reads the points from the children and computes the curves.
    void InitPathPoints();
    // Inserts a point before the first one (time 0, speed-change time 0) and recomputes.
    void AddInitPoint(const VornicEngine::Vector3& position, const VornicEngine::Vector3& forward,
                      const VornicEngine::Vector3& up, float fov);
    // Places, speed entries and fields of view; nothing with fewer than two points.
    void CalcData();
    void RefreshPathPercent();
    void RefreshPathSpeed();
    void RefreshFovs();

    std::vector<VornicEngine::Vector3> GetPointsPos() const { return mChildrenPos; }
    std::vector<VornicEngine::Vector3> GetPointsForward() const { return mChildrenForward; }
    std::vector<VornicEngine::Vector3> GetPointsUp() const { return mChildrenUp; }
    std::vector<VornicEngine::Vector3> GetFovs() const { return mPointFov; }
    std::vector<VornicEngine::Vector3> GetSpeeds() const { return mSpeeds; }
    std::vector<VornicEngine::Vector3> GetSpeedAtPoints() const { return mSpeedsAtPoint; }
    std::vector<float> GetChange2NextSpeedTimes() const { return mChange2NextSpeedTimes; }
    std::vector<float>& GetPointPercents() { return mPointPercent; }
    // Throw IndexOutOfRangeException outside the points.
    float GetPointPercent(int32_t k) const;
    float GetTime(int32_t k) const;

protected:
    void Awake() override;
};

// The cutscene's path: the same, under its own name.
class CGPath : public WPath {
    SYSTEM_TYPE(CGPath, WPath, "CGPath")
    COMPONENT_COPY(CGPath)
};

}  // namespace RQK
