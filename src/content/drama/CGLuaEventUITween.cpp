/*
 * Holds a tweener still, releases it and waits for its end, passing mTweener and the saved speed
 * from one step to the next. OnStartImmediate must run before OnStart: otherwise the saved speed
 * is still 0 and the tweener gets no speed back.
 */
#include "content/drama/CGLuaEventUITween.h"

#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "ui/toolkit/tweens/TweenPosition.h"
#include "ui/toolkit/tweens/TweenRotation.h"
#include "ui/toolkit/tweens/TweenScale.h"

using namespace CutsceneData;

SYSTEM_TYPE_CREATABLE(CGLuaEventUITween);

namespace {

using Tween = CGLuaEventUITween;
constexpr Key<Tween> kTweenKeys[] = {{"id", &String<&Tween::id>}};

}  // namespace

void CGLuaEventUITween::PushDataToLua(lua_State* L) { PushKeys(L, *this, kTweenKeys); }

void CGLuaEventUITween::SetTweenTransform(VornicEngine::Transform* node) {
    UITweener* tweener = mTweener.Get();
    // A null tweener fails all three casts, so the call then does nothing.
    if (auto* position = dynamic_cast<TweenPosition*>(tweener)) {
        position->SetcachedTransform(node);
    } else if (auto* rotation = dynamic_cast<TweenRotation*>(tweener)) {
        rotation->SetcachedTransform(node);
    } else if (auto* scale = dynamic_cast<TweenScale*>(tweener)) {
        scale->SetcachedTransform(node);
    }
}

void CGLuaEventUITween::OnStartImmediate() {
    CGLuaEvent::OnStartImmediate();
    if (!VornicEngine::IsAlive(mTweener)) mTweener = Ref<UITweener>(gameObject()->GetComponent<UITweener>());
    // Checked again because the object may carry no tweener.
    if (!VornicEngine::IsAlive(mTweener)) return;
    // Saved before the next line clears it: a speed of 2 is kept here, 0 is written, and OnStart
    // puts 2 back.
    mAmountPerDelta = mTweener->amountPerDelta();
    mTweener->SetamountPerDelta(0.0f);
}

void CGLuaEventUITween::OnStart() {
    if (VornicEngine::IsAlive(mTweener)) {
        mTweener->SetamountPerDelta(mAmountPerDelta);
        mTweener->Setenabled(true);
    }
    CGLuaEvent::OnStart();
}

void CGLuaEventUITween::OnUpdate() {
    CGLuaEvent::OnUpdate();
    if (!VornicEngine::IsAlive(mTweener) || !mTweener->enabled()) OnFinish();
}

void CGLuaEventUITween::RemapReferences(const VornicEngine::InstantiateMap& map) {
    CGLuaEvent::RemapReferences(map);
    mTweener = map.Map(mTweener);
}
