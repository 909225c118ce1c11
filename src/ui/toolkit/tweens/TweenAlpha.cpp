/*
 * Each step blends from and to and hands the result to Setvalue, which writes to the first live
 * target found by Cache. The search runs once, on the first read or write.
 */
#include "ui/toolkit/tweens/TweenAlpha.h"

#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

SYSTEM_TYPE_CREATABLE(TweenAlpha);

using namespace VornicEngine;

void TweenAlpha::Cache() {
    // Set before searching, so a search that finds nothing is not repeated either.
    mCached = true;
    mRect = Ref<UIRect>(GetComponent<UIRect>());
    mSr = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    if (mRect == nullptr && mSr == nullptr) {
        Renderer* ren = GetComponent<Renderer>();
        if (ren != nullptr) mMat = Ref<Material>(ren->material());
        // The children are searched only when the object has no rectangle, sprite renderer or
        // material of its own.
        if (mMat == nullptr) mRect = Ref<UIRect>(gameObject()->GetComponentInChildren<UIRect>());
    }
}

float TweenAlpha::value() {
    if (!mCached) Cache();
    if (IsAlive(mRect)) return mRect->alpha();
    if (IsAlive(mSr)) return mSr->color().a;
    if (IsAlive(mMat)) return MaterialColor(*mMat).a;
    return 1.0f;
}

void TweenAlpha::Setvalue(float v) {
    if (!mCached) Cache();
    if (IsAlive(mRect)) {
        mRect->Setalpha(v);
    } else if (IsAlive(mSr)) {
        // Only the opacity is replaced; red, green and blue are read back and kept.
        Color c = mSr->color();
        c.a = v;
        mSr->Setcolor(c);
    } else if (IsAlive(mMat)) {
        Color c = MaterialColor(*mMat);
        c.a = v;
        SetMaterialColor(*mMat, c);
    }
}

void TweenAlpha::OnUpdate(float factor, bool /*isFinished*/) { Setvalue(Mathf::Lerp(from, to, factor)); }

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) { return BeginTo(go, duration, alpha); }
