/*
 * Each step blends the colours and passes the result to Setvalue. Cache runs once, on the first
 * read or write, and stops at the first kind of target it finds, so value and Setvalue address the
 * same one.
 */
#include "ui/toolkit/tweens/TweenColor.h"

#include "engine/render/Renderer.h"

SYSTEM_TYPE_CREATABLE(TweenColor);

using namespace VornicEngine;

void TweenColor::Cache() {
    mCached = true;
    mWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    if (mWidget != nullptr) return;
    mSr = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    if (mSr != nullptr) return;
    // A renderer ends the search: the light and the widgets below are then not tried.
    if (Renderer* ren = GetComponent<Renderer>()) {
        mMat = Ref<Material>(ren->material());
        return;
    }
    mLight = Ref<Light>(GetComponent<Light>());
    if (mLight == nullptr) mWidget = Ref<UIWidget>(gameObject()->GetComponentInChildren<UIWidget>());
}

Color TweenColor::value() {
    if (!mCached) Cache();
    if (IsAlive(mWidget)) return mWidget->color();
    if (IsAlive(mMat)) return MaterialColor(*mMat);
    if (IsAlive(mSr)) return mSr->color();
    if (IsAlive(mLight)) return mLight->color();
    return Color::black();
}

void TweenColor::Setvalue(const Color& c) {
    if (!mCached) Cache();
    if (IsAlive(mWidget)) {
        mWidget->Setcolor(c);
    } else if (IsAlive(mMat)) {
        SetMaterialColor(*mMat, c);
    } else if (IsAlive(mSr)) {
        mSr->Setcolor(c);
    } else if (IsAlive(mLight)) {
        mLight->Setcolor(c);
        // Alpha does not count: (0.02, 0, 0) sums to 0.02 and lights it, (0.003, 0.003, 0.003)
        // sums to 0.009 and switches it off.
        mLight->Setenabled(c.r + c.g + c.b > 0.01f);
    }
}

void TweenColor::OnUpdate(float factor, bool /*isFinished*/) { Setvalue(Color::Lerp(from, to, factor)); }

TweenColor* TweenColor::Begin(GameObject* go, float duration, const Color& color) {
    return BeginTo(go, duration, color);
}
