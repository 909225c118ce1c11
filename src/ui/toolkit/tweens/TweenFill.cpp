/*
 * Each step blends from and to and writes the result to the sprite, which is looked up once, on
 * the first read or write.
 */
#include "ui/toolkit/tweens/TweenFill.h"

#include "engine/math/Mathf.h"

SYSTEM_TYPE_CREATABLE(TweenFill);

using namespace VornicEngine;

void TweenFill::Cache() {
    // Remembers the search even if no sprite was found; one added later is not picked up.
    mCached = true;
    mSprite = Ref<UIBasicSprite>(GetComponent<UIBasicSprite>());
}

float TweenFill::value() {
    if (!mCached) Cache();
    return IsAlive(mSprite) ? mSprite->fillAmount() : 0.0f;
}

void TweenFill::Setvalue(float v) {
    if (!mCached) Cache();
    if (IsAlive(mSprite)) mSprite->SetfillAmount(v);
}

void TweenFill::OnUpdate(float factor, bool /*isFinished*/) { Setvalue(Mathf::Lerp(from, to, factor)); }

TweenFill* TweenFill::Begin(GameObject* go, float duration, float fill) { return BeginTo(go, duration, fill); }
