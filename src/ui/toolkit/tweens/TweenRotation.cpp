/*
 * Turns the eased factor into a rotation and writes it to the driven transform, which is looked up
 * again whenever the held reference is dead.
 */
#include "ui/toolkit/tweens/TweenRotation.h"

#include "engine/math/Mathf.h"

SYSTEM_TYPE_CREATABLE(TweenRotation);

using namespace VornicEngine;

Transform* TweenRotation::cachedTransform() {
    if (!IsAlive(mTrans)) mTrans = Ref<Transform>(transform());
    return mTrans.get().Get();
}

Quaternion TweenRotation::value() { return cachedTransform()->localRotation(); }

void TweenRotation::Setvalue(const Quaternion& q) { cachedTransform()->SetlocalRotation(q); }

void TweenRotation::OnUpdate(float factor, bool /*isFinished*/) {
    if (quaternionLerp) {
        Setvalue(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), factor));
    } else {
        // Each angle moves by itself: with ends 0 and 360, factor 0.5 gives 180.
        Setvalue(Quaternion::Euler(Mathf::Lerp(from.x, to.x, factor), Mathf::Lerp(from.y, to.y, factor),
                                   Mathf::Lerp(from.z, to.z, factor)));
    }
}

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, const Quaternion& rot) {
    TweenRotation* comp = UITweener::Begin<TweenRotation>(go, duration);
    if (comp == nullptr) return nullptr;
    // Both ends come from quaternions, which lose whole turns; a full turn needs from and to set
    // directly.
    comp->from = comp->value().eulerAngles();
    comp->to = rot.eulerAngles();
    comp->JumpToEndIfInstant(duration);
    return comp;
}
