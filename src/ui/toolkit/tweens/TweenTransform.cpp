/*
 * Blends a transform's whole pose towards a target node on every step. The end nodes are read
 * live, so a moving target is followed. Without a start node, a pose stored on the first step
 * stands in.
 */
#include "ui/toolkit/tweens/TweenTransform.h"

#include "engine/core/InstantiateMap.h"

SYSTEM_TYPE_CREATABLE(TweenTransform);

using namespace VornicEngine;

void TweenTransform::OnUpdate(float factor, bool isFinished) {
    if (!IsAlive(to)) return;
    // The pose is stored only while mTrans is dead, so later runs without from reuse it; a copied
    // component stores its own.
    if (!IsAlive(mTrans)) {
        mTrans = Ref<Transform>(transform());
        mPos = mTrans->position();
        mRot = mTrans->rotation();
        mScale = mTrans->localScale();
    }
    Transform* t = mTrans.get().Get();
    const bool hasFrom = IsAlive(from);
    const Vector3 startPos = hasFrom ? from->position() : mPos;
    const Quaternion startRot = hasFrom ? from->rotation() : mRot;
    const Vector3 startScale = hasFrom ? from->localScale() : mScale;
    t->Setposition(startPos * (1.0f - factor) + to->position() * factor);
    t->SetlocalScale(startScale * (1.0f - factor) + to->localScale() * factor);
    t->Setrotation(Quaternion::Slerp(startRot, to->rotation(), factor));
    // Comes after the pose writes, so the transform already stands at its final step when it
    // changes parent.
    if (parentWhenFinished && isFinished) t->Setparent(to.Get());
}

void TweenTransform::RemapReferences(const InstantiateMap& map) {
    from = map.Map(from);
    to = map.Map(to);
}

TweenTransform* TweenTransform::Begin(GameObject* go, float duration, Transform* to) {
    return Begin(go, duration, nullptr, to);
}

TweenTransform* TweenTransform::Begin(GameObject* go, float duration, Transform* from, Transform* to) {
    TweenTransform* comp = UITweener::Begin<TweenTransform>(go, duration);
    if (comp == nullptr) return nullptr;
    comp->from = Ref<Transform>(from);
    comp->to = Ref<Transform>(to);
    // Needs to set first, because OnUpdate returns early without it.
    comp->JumpToEndIfInstant(duration);
    return comp;
}
