// The effect, sound, HUD text and cool-down functions: instances from the effect and sound pools,
// sound types, floating texts over entities, the die-fly effect, the time manager's cool-down
// table (through the start-up interface), the cool-down and progress displays on UI sprites and the
// floating texts' preloaded fonts.
#include <algorithm>
#include <cmath>

#include "assets/ResourceManager.h"
#include "bridge/LuaRegistryRef.h"
#include "bridge/LuaStatic.h"
#include "content/CoolDownComponet.h"
#include "content/effects/DieFlyEffect.h"
#include "content/effects/FxCacheMan.h"
#include "content/effects/FxOne.h"
#include "content/sound/SoundCacheMan.h"
#include "content/sound/SoundOne.h"
#include "engine/core/GameObject.h"
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "ui/HUDText2.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "world/entity/ECObjectComponent.h"

namespace {

using LuaInterface::LuaDLL;
using Kind = GameLuaArgs::Kind;

// The sprite of the scene object at `position`: a missing object raises the traceback-only error, an
// object without a sprite the plain message.
UISprite& SpriteOf(lua_State* L, int32_t position, const char* noSprite) {
    // RaisePlain must not return here: the pointer is dereferenced straight after it, so a raise
    // that came back would use a null sprite.
    VornicEngine::GameObject& go = GameLuaArgs::CheckGameObject(L, position);
    auto* sprite = go.GetComponent<UISprite>();
    if (sprite == nullptr) GameLuaInterface::RaisePlain(L, noSprite);
    return *sprite;
}

// Both functions that attach the cool-down display use these two texts, so the message reads the
// same whichever of them raised it.
constexpr const char* kNoSprite = "AddCoolDownComponent: gameobject must have UISprite Component";
constexpr const char* kNoGraySprite = "AddCoolDownComponent: gray gameobject must have UISprite Component";

// The object's cool-down display (added when missing), with the grey sprite when one is given.
CoolDownComponet& CoolDownOn(UISprite& sprite, UISprite* gray) {
    VornicEngine::GameObject* go = sprite.gameObject();
    // A display already on the object is reused, so repeated calls reconfigure one component
    // instead of stacking several on the same sprite.
    auto* cd = go->GetComponent<CoolDownComponet>();
    if (cd == nullptr) cd = go->AddComponent<CoolDownComponet>();
    // Without a grey sprite the component is left as it was: a reused display keeps the grey
    // sprite that an earlier call gave it.
    if (gray != nullptr) cd->SetGraySprite(gray);
    return *cd;
}

}  // namespace

int GameLuaInterface::RequestFx(lua_State* L) {
    GameLuaArgs(L, "RequestFx: param").Check(1, Kind::String, "string");
    // The argument count decides here, not the type: an explicit nil in second place still goes
    // through GameLuaArgs::Int, and only a call with one argument gets priority 0.
    const int32_t priority = LuaDLL::lua_gettop(L) >= 2 ? GameLuaArgs::Int(L, 2) : 0;
    FxOne* fx = FxCacheMan::Instance()->RequestFx(GameLuaArgs::String(L, 1), priority);
    // When the pool gives no effect, a null object is passed on and the function still reports one
    // result, so the script has to test what it receives.
    LuaInterface::LuaStatic::AddGameObject2Lua(L, fx != nullptr ? fx->gameObject() : nullptr);
    return 1;
}

// The loaded callback (7, optional) is a registry reference that the pool owns from here on.
int GameLuaInterface::RequestSound(lua_State* L) {
    // The six required arguments are read before the registry reference is created further down,
    // so an argument error among them is raised while there is no reference to release yet.
    const GameLuaArgs args(L, "RequestSound: param");
    const std::string name = args.CheckString(1, "string");
    const std::string soundType = args.CheckString(2, "string");
    const int32_t priority = args.CheckInt(3, "number [0-255]");
    const int32_t mixerGroup = args.CheckInt(4, "number");
    const int32_t canReplace = args.CheckInt(5, "number");
    const int32_t maxSimulExist = args.CheckInt(6, "number");
    Ref<LuaInterface::LuaRegistryRef> loaded;
    // An explicit nil counts as no callback, and loaded then stays null. Anything else in this
    // place must be a function.
    if (!LuaDLL::lua_isnoneornil(L, 7)) {
        args.Check(7, Kind::Function, "function(cbLoaded)");
        // CreateRef is given the state but no index, so the function is first copied to the top of
        // the stack; the argument in place 7 stays where it is.
        LuaDLL::lua_pushvalue(L, 7);
        loaded = LuaInterface::LuaRegistryRef::CreateRef(L);
    }
    // Scripts pass canReplace as a number, and it is compared with 0 here because Lua itself
    // treats 0 as true. The move empties loaded, so it must not be used after this call.
    Ref<SoundOne> sound = SoundCacheMan::Instance().RequestSound(name, soundType, priority, mixerGroup, canReplace != 0,
                                                                 maxSimulExist, std::move(loaded));
    // The local sound holds its own reference until the function returns, which keeps the object
    // alive while it is registered for the script.
    LuaInterface::LuaStatic::AddGameObject2Lua(L, sound.Get());
    return 1;
}

int GameLuaInterface::GetSoundMute(lua_State* L) {
    GameLuaArgs(L, "GetSoundMute: param").Check(1, Kind::String, "string");
    LuaDLL::lua_pushboolean(L, SoundCacheMan::Instance().GetMute(GameLuaArgs::String(L, 1)));
    return 1;
}

// Instant unless a third argument says otherwise.
int GameLuaInterface::SetSoundMute(lua_State* L) {
    const GameLuaArgs args(L, "SetSoundMute: param");
    const std::string soundType = args.CheckString(1, "string");
    const bool mute = args.CheckBool(2, "boolean");
    const bool instant = args.Has(3) ? GameLuaArgs::Bool(L, 3) : true;
    SoundCacheMan::Instance().SetMute(soundType, mute, instant);
    return 0;
}

int GameLuaInterface::SetSoundMaxCount(lua_State* L) {
    const GameLuaArgs args(L, "SetSoundMaxCount: param");
    const std::string soundType = args.CheckString(1, "string");
    const int32_t maxCount = args.CheckInt(2, "number");
    SoundCacheMan::Instance().SetVolumeMaxCount(soundType, maxCount);
    return 0;
}

int GameLuaInterface::LoadAudioMixer(lua_State* L) {
    GameLuaArgs(L, "LoadAudioMixer: param").Check(1, Kind::String, "string");
    LuaDLL::lua_pushboolean(L, SoundCacheMan::Instance().LoadAudioMixer(GameLuaArgs::String(L, 1)));
    return 1;
}

// The floating texts' font under the name, from the saved object at the path; a second load under
// a name already kept is refused with a warning and keeps the first.
int GameLuaInterface::PreloadHUDFont(lua_State* L) {
    const GameLuaArgs args(L, "PreloadHUDFont: param");
    const std::string fontName = args.CheckString(1, "string");
    const std::string path = args.CheckString(2, "string");
    // The loader is passed in as a function: CreateFeskFont calls it with the resource to fetch
    // and its own completion, which moves on into the asynchronous load. The script gets no
    // result, so it cannot take the font as ready when this call returns.
    HUDText2::CreateFeskFont(fontName, path, [](const std::string& resource, auto arrived) {
        AssetUtility::ResourceManager::AsyncLoadResource(resource, false, false, std::move(arrived));
    });
    return 0;
}

int GameLuaInterface::SetHudText(lua_State* L) {
    const GameLuaArgs args(L, "SetHudText: param");
    // Places 1 and 6 are only checked for their kind at this stage. They are converted in the
    // final statement, after the other arguments have been read, so the entity is looked up last.
    args.Check(1, Kind::Userdata, "gameobject");
    const std::string text = args.CheckString(2, "string");
    const std::string fontName = args.CheckString(3, "string");
    const int32_t fontSize = args.CheckInt(4, "int");
    const float lifeTime = args.CheckFloat(5, "float");
    args.Check(6, Kind::Table, "Vector3");
    const float gravity = args.CheckFloat(7, "float");
    const bool canOverlap = args.CheckBool(8, "bool");
    GameLuaArgs::CheckEntity(L, 1).SetHudTextString(text, fontName, fontSize, lifeTime, GameLuaArgs::Vector3(L, 6),
                                                    gravity, canOverlap);
    return 0;
}

int GameLuaInterface::EnableHudText(lua_State* L) {
    // The flag is a static member, so one call switches the setting for the class as a whole and
    // not for a single entity.
    ECObjectComponent::EnableHudText = GameLuaArgs::Bool(L, 1);
    return 0;
}

int GameLuaInterface::AddDieFlyEffect(lua_State* L) {
    const GameLuaArgs args(L, "AddDieFlyEffect: param");
    args.Check(1, Kind::Userdata, "gameobject");
    args.Check(2, Kind::Table, "vector3");
    const std::string flyAni = args.CheckString(3, "string");
    VornicEngine::GameObject& go = GameLuaArgs::CheckGameObject(L, 1);
    // An effect left from an earlier call is played again with the new vector and animation; a
    // second component is never added by this function.
    auto* effect = go.GetComponent<DieFlyEffect>();
    if (effect == nullptr) effect = go.AddComponent<DieFlyEffect>();
    effect->Play(GameLuaArgs::Vector3(L, 2), flyAni);
    return 0;
}

int GameLuaInterface::AddCoolDownData(lua_State* L) {
    // Scripts give milliseconds and the host takes seconds. Dividing by a float keeps the
    // fraction: 1500 and 3000 arrive as 1.5 and 3, where integer division would make the first one
    // 1.
    GameUtilHost::Current().SetCoolDownData(GameLuaArgs::Int(L, 1), GameLuaArgs::Int(L, 2) / 1000.0f,
                                            GameLuaArgs::Int(L, 3) / 1000.0f);
    return 0;
}

int GameLuaInterface::UpdateCoolDownData(lua_State* L) {
    // One time fills both values, so 8000 stores 8 seconds for each, while AddCoolDownData can set
    // them apart.
    const float seconds = GameLuaArgs::Int(L, 2) / 1000.0f;
    GameUtilHost::Current().SetCoolDownData(GameLuaArgs::Int(L, 1), seconds, seconds);
    return 0;
}

int GameLuaInterface::GetCoolDownData(lua_State* L) {
    float current = 0.0f;
    float maximum = 0.0f;
    // Both values are reset when the host reports no entry, whatever it may have written to them,
    // so the script gets 0 and 0 and always two results.
    if (!GameUtilHost::Current().GetCoolDownData(GameLuaArgs::Int(L, 1), current, maximum)) current = maximum = 0.0f;
    // The values go out as the host gives them, with no conversion back to the milliseconds that
    // the two setters above expect.
    LuaDLL::lua_pushnumber(L, current);
    LuaDLL::lua_pushnumber(L, maximum);
    return 2;
}

int GameLuaInterface::AddCoolDownComponent(lua_State* L) {
    const GameLuaArgs args(L, "AddCoolDownComponent: param");
    args.Check(1, Kind::Userdata, "gameobject");
    const int32_t cdIndex = args.CheckInt(2, "int");
    const bool forward = args.CheckBool(3, "boolean");
    args.CheckOptional(4, Kind::Userdata, "gameobject");
    // Both sprites are resolved before CoolDownOn runs, so a missing sprite on either object
    // raises its error before a component has been added or changed.
    UISprite& sprite = SpriteOf(L, 1, kNoSprite);
    UISprite* gray = args.Has(4) ? &SpriteOf(L, 4, kNoGraySprite) : nullptr;
    CoolDownComponet& cd = CoolDownOn(sprite, gray);
    // The same component serves AddTimeStampCountDownComponent, which sets this flag to false.
    // Each function must write it, because a reused component may still carry the other one's
    // mode.
    cd.isCD = true;
    cd.SetCDIndex(cdIndex);
    cd.SetIsForward(forward);
    // Activation comes last, so an object that was inactive comes up with its display already
    // configured.
    sprite.gameObject()->SetActive(true);
    return 0;
}

int GameLuaInterface::AddTimeStampCountDownComponent(lua_State* L) {
    const GameLuaArgs args(L, "AddTimeStampCountDownComponent: param");
    args.Check(1, Kind::Userdata, "gameobject");
    const int32_t endTimeStamp = args.CheckInt(2, "int");
    const int32_t totalTime = args.CheckInt(3, "int");
    const bool forward = args.CheckBool(4, "boolean");
    args.CheckOptional(5, Kind::Userdata, "gameobject");
    UISprite& sprite = SpriteOf(L, 1, kNoSprite);
    UISprite* gray = args.Has(5) ? &SpriteOf(L, 5, kNoGraySprite) : nullptr;
    CoolDownComponet& cd = CoolDownOn(sprite, gray);
    // False selects the end stamp and total time set below instead of a cool-down index. An index
    // from an earlier AddCoolDownComponent call is not cleared here.
    cd.isCD = false;
    cd.SetEndTimeStamp(endTimeStamp);
    cd.SetTotalTime(totalTime);
    cd.SetIsForward(forward);
    sprite.gameObject()->SetActive(true);
    return 0;
}

// value / maximum as a filled sprite, shown while above 0. A maximum of 0 or less (and a ratio that
// is no number) shows nothing: the object is deactivated and the fill is 0, with no division.
int GameLuaInterface::SetProgress(lua_State* L) {
    const GameLuaArgs args(L, "SetProgress: param");
    args.Check(1, Kind::Userdata, "gameobject");
    const float value = args.CheckFloat(2, "float");
    const float maximum = args.CheckFloat(3, "float");
    UISprite& sprite = SpriteOf(L, 1, "SetProgress: gameobject must have UISprite Component");
    // The direction is read only when there are exactly four arguments; with five it falls back to
    // 0. The clamp bounds the number before the cast to the enumeration, so 7 becomes 4 and -1
    // becomes 0.
    const int32_t direction = args.Count() == 4 ? std::clamp(GameLuaArgs::Int(L, 4), 0, 4) : 0;
    // A NaN maximum fails this comparison too and gives 0. For example, 30 of 120 gives 0.25, and
    // 150 of 100 gives 1.5, which is handed to SetfillAmount unclamped.
    float ratio = maximum > 0.0f ? value / maximum : 0.0f;
    if (std::isnan(ratio)) ratio = 0.0f;
    // The fill direction and amount apply to a filled sprite, so the type is switched first, and
    // only when it differs.
    if (sprite.type() != UIBasicSprite::Type::Filled) sprite.Settype(UIBasicSprite::Type::Filled);
    sprite.SetfillDirection(static_cast<UIBasicSprite::FillDirection>(direction));
    sprite.SetfillAmount(ratio);
    sprite.gameObject()->SetActive(ratio > 0.0f);
    return 0;
}
