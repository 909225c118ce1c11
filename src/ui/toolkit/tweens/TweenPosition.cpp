/*
 * Each step blends the two ends and passes the point to Setvalue, which picks the way to move by
 * worldSpace and by the rectangle found in Awake.
 */
#include "ui/toolkit/tweens/TweenPosition.h"

#include "ui/toolkit/core/FeskMath.h"

SYSTEM_TYPE_CREATABLE(TweenPosition);

using namespace VornicEngine;

void TweenPosition::Awake() {
    mRect = Ref<UIRect>(GetComponent<UIRect>());
    orignFrom = from;
    orignTo = to;
}

Transform* TweenPosition::cachedTransform() {
    if (!IsAlive(mTrans)) mTrans = Ref<Transform>(transform());
    return mTrans.get().Get();
}

Vector3 TweenPosition::value() {
    Transform* t = cachedTransform();
    return worldSpace ? t->position() : t->localPosition();
}

void TweenPosition::Setvalue(const Vector3& v) {
    Transform* t = cachedTransform();
    if (IsAlive(mRect) && mRect->isAnchored() && !worldSpace) {
        // The rectangle is moved by a difference: from (10, 0) to (25, 5) it moves by 15 and 5. A
        // change in z is not passed on.
        const Vector3 d = v - t->localPosition();
        FeskMath::MoveRect(mRect.get().Get(), d.x, d.y);
    } else if (worldSpace) {
        t->Setposition(v);
    } else {
        t->SetlocalPosition(v);
    }
}

void TweenPosition::OnUpdate(float factor, bool /*isFinished*/) { Setvalue(from * (1.0f - factor) + to * factor); }

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, const Vector3& pos) {
    return BeginTo(go, duration, pos);
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, const Vector3& pos, bool worldSpace) {
    TweenPosition* comp = UITweener::Begin<TweenPosition>(go, duration);
    if (comp == nullptr) return nullptr;
    // Must precede value(), which reads the world or the local position by this flag; otherwise
    // `from` could be in the wrong space.
    comp->worldSpace = worldSpace;
    comp->from = comp->value();
    comp->to = pos;
    comp->JumpToEndIfInstant(duration);
    return comp;
}
