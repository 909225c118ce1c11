#include "ui/toolkit/widgets/SpringPosition.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/RealTime.h"

SYSTEM_TYPE_CREATABLE(SpringPosition);

using VornicEngine::Vector3;

SpringPosition* SpringPosition::Begin(VornicEngine::GameObject* go, const Vector3& pos, float strength) {
    if (go == nullptr) return nullptr;
    SpringPosition* sp = go->GetComponent<SpringPosition>();
    if (sp == nullptr) sp = go->AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    sp->onFinished = nullptr;
    if (!sp->enabled()) {
        sp->mThreshold = 0.0f;
        sp->Setenabled(true);
    }
    return sp;
}

void SpringPosition::Update() {
    const float delta = ignoreTimeScale ? RealTime::deltaTime() : VornicEngine::Time::deltaTime();
    VornicEngine::Transform* t = transform();
    const Vector3 now = worldSpace ? t->position() : t->localPosition();
    const float factor = worldSpace ? 0.001f : 0.00001f;
    const Vector3 gap = target - now;
    if (!std::isfinite(gap.x) || !std::isfinite(gap.y) || !std::isfinite(gap.z)) {
        // A target that is no number (or out of float range from here) cannot be reached: the spring
        // ends where it stands rather than moving the object to NaN for good.
        NotifyListeners();
        Setenabled(false);
        return;
    }
    if (mThreshold == 0.0f) mThreshold = (target - now).sqrMagnitude() * factor;
    const Vector3 next = FeskMath::SpringLerp(now, target, strength, delta);
    // A step that moves nothing though the spring pulls is the float resolution at a far target:
    // the object can get no closer, so it has arrived (rather than springing for ever).
    const bool stalled = next.x == now.x && next.y == now.y && next.z == now.z && strength > 0.0f && delta > 0.0f;
    const bool arrived = stalled || (target - next).sqrMagnitude() <= mThreshold;
    const Vector3 placed = arrived ? target : next;
    if (worldSpace) {
        t->Setposition(placed);
    } else {
        t->SetlocalPosition(placed);
    }
    if (arrived) {
        NotifyListeners();
        Setenabled(false);
    }
}

void SpringPosition::NotifyListeners() {
    current = this;
    if (onFinished) onFinished.get()();
    if (VornicEngine::IsAlive(eventReceiver) && !callWhenFinished.empty()) {
        eventReceiver->SendMessage(callWhenFinished, this, VornicEngine::SendMessageOptions::DontRequireReceiver);
    }
    current = nullptr;
}
