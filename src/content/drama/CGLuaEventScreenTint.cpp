/*
 * Drives the sprite's alpha from the curve on each update. OnStart fixes the length once, so a
 * curve changed later is still evaluated but does not move the finish.
 */
#include "content/drama/CGLuaEventScreenTint.h"

#include "engine/core/InstantiateMap.h"

using namespace CutsceneData;

SYSTEM_TYPE_CREATABLE(CGLuaEventScreenTint);

namespace {

using Tint = CGLuaEventScreenTint;
constexpr Key<Tint> kTintKeys[] = {{"color", &ColorObject<&Tint::tint>}};

}  // namespace

void CGLuaEventScreenTint::PushDataToLua(lua_State* L) { PushKeys(L, *this, kTintKeys); }

void CGLuaEventScreenTint::OnStart() {
    CGLuaEvent::OnStart();
    // The last key's time is the length: keys at 0, 0.5 and 2 give 2; no keys give 0.
    mTimeLength = mAlphaCurve && mAlphaCurve->length() > 0 ? mAlphaCurve->keys().back().time : 0.0f;
}

void CGLuaEventScreenTint::OnUpdate() {
    CGLuaEvent::OnUpdate();
    const float t = mTotalTime - mDelayTime;
    if (VornicEngine::IsAlive(sprite) && mAlphaCurve) sprite->Setalpha(mAlphaCurve->Evaluate(t));
    if (t >= mTimeLength) OnFinish();
}

void CGLuaEventScreenTint::RemapReferences(const VornicEngine::InstantiateMap& map) {
    CGLuaEvent::RemapReferences(map);
    sprite = map.Map(sprite);
}
