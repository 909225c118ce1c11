/*
 * Solves a jump once in SetData, as two constant accelerations and one horizontal velocity, and
 * then only evaluates them in Tick. The phase runs from rise to fall to end, and _LastScecond
 * holds the seconds spent in the current phase. SetData reads the owner's position, so the
 * behaviour must be linked to its entity first. ChangeTargetPos bends a running jump without
 * changing its times.
 */
#include "world/entity/ECJumpBehavior.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECWorldServices.h"

using VornicEngine::Vector3;

Ref<ECJumpBehavior> ECJumpBehavior::Create() {
    if (Ref<ECBehavior> cached = ECBehaviorCache::Instance().GetBehavior(BehaviorType::Jump))
        return Ref<ECJumpBehavior>(static_cast<ECJumpBehavior*>(cached.Get()));
    return MakeRef<ECJumpBehavior>();
}

bool ECJumpBehavior::SetData(int32_t idSkill, const Vector3& dest, bool bDestYNeedFix, float up_height,
                             float total_time, float upward_time, OnBehaviorFinsh on_finish) {
    VornicEngine::Transform* t = OwnerTransform();
    // Times that are no number are refused as the impossible ones are.
    if (total_time < upward_time || upward_time < 0.0f || total_time <= 0.0f || std::isnan(total_time) ||
        std::isnan(upward_time) || t == nullptr) {
        m_valid = false;
        ReleaseUnreported(on_finish);
        return false;
    }
    const ECWorldServices& services = ECWorldServices::Current();
    const float maxFly = services.MaxFlyHei();
    _idSkill = idSkill;
    Vector3 d = dest;
    if (d.y > maxFly) d.y = maxFly;
    // The support height is asked for from a point 50 above the destination, whose own height has
    // been limited by then.
    _Destination = bDestYNeedFix ? Vector3(d.x, services.GetSupportPlaneHeight({d.x, d.y + 50.0f, d.z}, 0.0f), d.z) : d;
    const Vector3 cur = t->position();
    _StartPos = cur;
    _MaxHeight = cur.y + up_height;
    if (_MaxHeight > maxFly) _MaxHeight = maxFly;
    _StopHeight = _Destination.y;
    _CurPhase = JUMP_PHASE::JP_UPWARD;
    _UpwardTime = upward_time;
    if (upward_time > 0.0f) {
        // Chosen so that the rise stops exactly at the apex: for a height of 2 in 0.5 s the
        // acceleration is 16 and the start velocity 8, and 8 * 0.5 - 0.5 * 16 * 0.25 gives 2.
        _UpAcceleration = 2.0f * up_height / (upward_time * upward_time);
        _StartYVelocity = 2.0f * up_height / upward_time;
    } else {
        // Without a rise the fall starts at once from _MaxHeight, and no division by a zero time
        // takes place.
        _CurPhase = JUMP_PHASE::JP_DOWNWARD;
        _UpAcceleration = 0.0f;
        _StartYVelocity = 0.0f;
    }
    _DownTime = total_time - upward_time;
    _DownAcceleration = _DownTime > 0.0f ? 2.0f * (_MaxHeight - _StopHeight) / (_DownTime * _DownTime) : 0.0f;
    _HoriVelocity = (_Destination - cur) / total_time;
    SetOnFinish(std::move(on_finish));
    _LastScecond = 0.0f;
    return true;
}

void ECJumpBehavior::ChangeTargetPos(const Vector3& vDest) {
    if (vDest == _Destination) return;
    _Destination = vDest;
    _StopHeight = vDest.y;
    // The apex and both times stay; the fall is only made steeper or flatter so that it still ends
    // after _DownTime.
    if (_DownTime > 0.0f) _DownAcceleration = 2.0f * (_MaxHeight - vDest.y) / (_DownTime * _DownTime);
    if (_DownTime + _UpwardTime > 0.0f) _HoriVelocity = (vDest - _StartPos) / (_DownTime + _UpwardTime);
}

bool ECJumpBehavior::Tick(float dt) {
    VornicEngine::Transform* tr = OwnerTransform();
    if (tr == nullptr) return true;
    const Vector3 p = tr->position() + _HoriVelocity * dt;
    _LastScecond += dt;
    const float t = _LastScecond;
    if (_CurPhase == JUMP_PHASE::JP_UPWARD) {
        float y = 0.0f;
        if (_StartYVelocity <= t * _UpAcceleration || t >= _UpwardTime) {
            y = _MaxHeight;
            _CurPhase = JUMP_PHASE::JP_DOWNWARD;
            // The fall formula counts its time from the apex, so the clock starts again here.
            _LastScecond = 0.0f;
        } else {
            y = _StartPos.y + _StartYVelocity * t - 0.5f * _UpAcceleration * t * t;
            if (y > ECWorldServices::Current().MaxFlyHei()) y = p.y;
        }
        tr->Setposition({p.x, y, p.z});
    } else if (_CurPhase == JUMP_PHASE::JP_DOWNWARD) {
        const float y = _MaxHeight - 0.5f * _DownAcceleration * t * t;
        // A landing height at or above the apex meets this test on the first falling tick, which
        // ends the jump on the destination.
        if (y <= _StopHeight) {
            tr->Setposition(_Destination);
            _CurPhase = JUMP_PHASE::JP_END;
        } else {
            tr->Setposition({p.x, y, p.z});
            // Rounding can leave y just above the landing height when the time is up; the time
            // then ends the fall.
            if (t >= _DownTime) {
                tr->Setposition(_Destination);
                _CurPhase = JUMP_PHASE::JP_END;
            }
        }
    }
    return _CurPhase == JUMP_PHASE::JP_END;
}

void ECJumpBehavior::DragToDestPos() {
    if (VornicEngine::Transform* t = OwnerTransform()) t->Setposition(_Destination);
}
