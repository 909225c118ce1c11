#include "content/drama/CGLuaEventUITween.h"

#include "content/drama/CutsceneTweener.h"
#include "engine/GameObject.h"
#include "engine/InstantiateMap.h"

using namespace CutsceneData;

SYSTEM_TYPE_CREATABLE(CGLuaEventUITween);

namespace {

using Tween = CGLuaEventUITween;
constexpr Key<Tween> kTweenKeys[] = {{"id", &String<&Tween::id>}};

}  // namespace

void CGLuaEventUITween::PushDataToLua(lua_State* L) { PushKeys(L, *this, kTweenKeys); }

void CGLuaEventUITween::SetTweenTransform(VornicEngine::Transform* node) {
    if (VornicEngine::IsAlive(mTweener)) CutsceneTweener::SetCachedTransform(*mTweener, node);
}

void CGLuaEventUITween::OnStartImmediate() {
    CGLuaEvent::OnStartImmediate();
    if (!VornicEngine::IsAlive(mTweener)) mTweener = Ref<VornicEngine::Behaviour>(CutsceneTweener::Find(*gameObject()));
    if (!VornicEngine::IsAlive(mTweener)) return;
    mAmountPerDelta = CutsceneTweener::GetAmountPerDelta(*mTweener);
    CutsceneTweener::SetAmountPerDelta(*mTweener, 0.0f);
}

void CGLuaEventUITween::OnStart() {
    if (VornicEngine::IsAlive(mTweener)) {
        CutsceneTweener::SetAmountPerDelta(*mTweener, mAmountPerDelta);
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
