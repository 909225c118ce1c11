/*
 * Blends the two scales, writes the result to the driven transform, then passes the change on to
 * the layout.
 */
#include "ui/toolkit/tweens/TweenScale.h"

SYSTEM_TYPE_CREATABLE(TweenScale);

using namespace VornicEngine;

Transform* TweenScale::cachedTransform() {
    if (!IsAlive(mTrans)) mTrans = Ref<Transform>(transform());
    return mTrans.get().Get();
}

Vector3 TweenScale::value() { return cachedTransform()->localScale(); }

void TweenScale::Setvalue(const Vector3& v) { cachedTransform()->SetlocalScale(v); }

void TweenScale::OnUpdate(float factor, bool /*isFinished*/) {
    // From 1 to 2, a factor of 1.2 gives 1 * -0.2 + 2 * 1.2 = 2.2.
    Setvalue(from * (1.0f - factor) + to * factor);
    RequestLayout(updateTable, mLayout.get());
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, const Vector3& scale) {
    return BeginTo(go, duration, scale);
}
