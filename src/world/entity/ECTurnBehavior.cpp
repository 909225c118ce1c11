#include "world/entity/ECTurnBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"
#include "world/entity/ECBehaviorCache.h"

using VornicEngine::Quaternion;
using VornicEngine::Vector3;

Ref<ECTurnBehavior> ECTurnBehavior::Create() {
    if (Ref<ECBehavior> cached = ECBehaviorCache::Instance().GetBehavior(BehaviorType::Turn))
        return Ref<ECTurnBehavior>(static_cast<ECTurnBehavior*>(cached.Get()));
    return MakeRef<ECTurnBehavior>();
}

Vector3 ECTurnBehavior::SlerpDir(const Vector3& a, const Vector3& b, float t) {
    const float angle = Vector3::Angle(a, b);
    if (angle < 1e-4f) return Vector3::Lerp(a, b, t).normalized();
    Vector3 axis = Vector3::Cross(a, b);
    if (axis.sqrMagnitude() < 1e-12f) {  // opposite: turn about any axis square to a
        axis = Vector3::Cross(a, Vector3::up());
        if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(a, Vector3::right());
    }
    return (Quaternion::AngleAxis(angle * t, axis.normalized()) * a).normalized();
}

void ECTurnBehavior::SetData(const Vector3& vDest, float speed, OnBehaviorFinsh onFinish) {
    SetOnFinish(std::move(onFinish));
    if (vDest.sqrMagnitude() < 1e-5f) return;
    _destdir = vDest.normalized();
    VornicEngine::Transform* t = OwnerTransform();
    _startdir = t != nullptr ? t->forward().normalized() : _destdir;
    const float angle = Vector3::Angle(_startdir, _destdir);
    // No angle takes no time whatever the speed (0 / 0 would poison the facing with NaN). Otherwise
    // the time is angle / speed: a negative or infinite speed gives a time of 0 or less, done at the
    // first tick; speed 0, or a speed that is no number, never ends and holds the start facing.
    if (angle <= 0.0f)
        _totaltime = 0.0f;
    else if (speed == 0.0f || std::isnan(speed))
        _totaltime = std::numeric_limits<float>::infinity();
    else
        _totaltime = angle / speed;
    _timepassed = 0.0f;
}

bool ECTurnBehavior::Tick(float dt) {
    VornicEngine::Transform* t = OwnerTransform();
    if (t == nullptr) return true;
    _timepassed += dt;
    if (_totaltime <= _timepassed) {
        if (_destdir.sqrMagnitude() > 0.0f) t->Setforward(_destdir);
        return true;
    }
    t->Setforward(SlerpDir(_startdir, _destdir, _timepassed / _totaltime));
    return false;
}
