// The UI and scene-object functions: the UI event road, widget depths over a subtree, the draw-call
// pool, glyphs of the engine font, tweens, the entity's moved transform, the sky-box follower, bones
// rebound by name and static batching.
#include <algorithm>
#include <functional>
#include <string>

#include "bridge/LuaStatic.h"
#include "content/render/SkyBoxBehavior.h"
#include "engine/render/Font.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/animation/TweenPackage.h"
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "system/Text/Utf.h"
#include "ui/GUIMsgHandler.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "world/entity/ECObjectComponent.h"

namespace {

using LuaInterface::LuaDLL;

// Every widget on the object and below it, the object first, then its children in child order,
// depth first; inactive children too.
void ForEachWidget(VornicEngine::Transform* t, const std::function<void(UIWidget&)>& visit) {
    for (UIWidget* widget : t->gameObject()->GetComponents<UIWidget>()) visit(*widget);
    for (int32_t i = 0; i < t->childCount(); ++i) ForEachWidget(t->GetChild(i), visit);
}

// The name map of the bone rebinding: every child below `t` by name (a later one replaces an
// earlier one), skipping a child whose name ends with ")" together with its subtree.
void MapChildren(VornicEngine::Transform* t) {
    for (int32_t i = 0; i < t->childCount(); ++i) {
        VornicEngine::Transform* child = t->GetChild(i);
        const std::string& name = child->gameObject()->name();
        if (!name.empty() && name.back() == ')') continue;
        GameLuaInterface::s_child_transmap[name] = child;
        MapChildren(child);
    }
}

}  // namespace

// Switches the UI events between the input camera's global hook (true) and the per-widget wiring
// (false). The hook value is made once and installed again on every switch to true.
int GameLuaInterface::SetUseFeskGlobalNotify(lua_State* L) {
    static const UICamera::NotifyHandler hook = &GUIMsgHandler::OnNotify;
    const bool on = GameLuaArgs::Bool(L, 1);
    GUIMsgHandler::useGlobalNotify = on;
    UICamera::onNotifyHandler = on ? hook : UICamera::NotifyHandler();
    return 0;
}

// The greatest widget depth on the object and below it (0 when none or all are negative); nothing
// for a nil or destroyed object.
int GameLuaInterface::GetMaxFeskDepthRecursively(lua_State* L) {
    VornicEngine::GameObject* go = GameLuaArgs::FindGameObject(L, 1);
    if (go == nullptr) return 0;
    int32_t deepest = 0;
    ForEachWidget(go->transform(), [&](UIWidget& widget) { deepest = std::max(deepest, widget.depth()); });
    LuaDLL::lua_pushnumber(L, deepest);
    return 1;
}

int GameLuaInterface::AddFeskDepthRecursively(lua_State* L) {
    GameLuaArgs(L, "AddFeskDepthRecursively: param").Check(2, GameLuaArgs::Kind::Number, "number");
    VornicEngine::GameObject* go = GameLuaArgs::FindGameObject(L, 1);
    if (go == nullptr) return 0;
    const int32_t difference = GameLuaArgs::Int(L, 2);
    ForEachWidget(go->transform(), [&](UIWidget& widget) { widget.Setdepth(widget.depth() + difference); });
    return 0;
}

int GameLuaInterface::UIReleaseInactive(lua_State* L) {
    UIDrawCall::ReleaseInactive(GameLuaArgs::Int(L, 1));
    return 0;
}

// The characters (UTF-8 from the script, UTF-16 for the font) into the engine font's glyph
// texture at the size and style; the font refuses a size or style out of range with a warning.
int GameLuaInterface::FontRequestCharactersInTexture(lua_State* L) {
    auto& font = GameLuaArgs::Check<VornicEngine::Font>(L, 1);
    font.RequestCharactersInTexture(System::Text::Utf::ToUtf16(GameLuaArgs::String(L, 2)), GameLuaArgs::Int(L, 3),
                                    static_cast<VornicEngine::FontStyle>(GameLuaArgs::Int(L, 4)));
    return 0;
}

int GameLuaInterface::StopSwayle(lua_State* L) {
    VornicEngine::TweenPackage::Stop(&GameLuaArgs::CheckGameObject(L, 1));
    return 0;
}

int GameLuaInterface::ChangeTransObject(lua_State* L) {
    GameLuaArgs(L, "ChangeTransObject: param").Check(1, GameLuaArgs::Kind::Userdata, "gameobject");
    ECObjectComponent& entity = GameLuaArgs::CheckEntity(L, 1);
    entity.ChangeTransObject(&GameLuaArgs::CheckGameObject(L, 2));
    return 0;
}

// Each call adds one more follower.
int GameLuaInterface::AddSkyBoxBehavior(lua_State* L) {
    GameLuaArgs::CheckGameObject(L, 1).AddComponent<SkyBoxBehavior>();
    return 0;
}

// The renderer's bones become the transforms below the root (argument 3, a name or path under the
// object) named by the sequence, in its order; names not found are skipped.
int GameLuaInterface::SetSkinRenderBones(lua_State* L) {
    auto& renderer = GameLuaArgs::Check<VornicEngine::SkinnedMeshRenderer>(L, 1);
    VornicEngine::GameObject& go = GameLuaArgs::CheckGameObject(L, 2);
    VornicEngine::Transform* root = go.transform()->Find(GameLuaArgs::String(L, 3));
    if (root == nullptr) GameLuaArgs::RaiseMissing(L);
    s_child_transmap.clear();
    s_bone_list.clear();
    MapChildren(root);
    const int32_t count = LuaDLL::lua_istable(L, 4) ? static_cast<int32_t>(LuaDLL::lua_objlen(L, 4)) : 0;
    for (int32_t i = 1; i <= count; ++i) {
        LuaDLL::lua_rawgeti(L, 4, i);
        if (LuaDLL::lua_isstring(L, -1)) {
            const auto found = s_child_transmap.find(GameLuaArgs::String(L, -1));
            if (found != s_child_transmap.end()) s_bone_list.push_back(found->second);
        }
        LuaDLL::lua_pop(L, 1);
    }
    renderer.Setbones(s_bone_list);
    s_bone_list.clear();
    s_child_transmap.clear();
    return 0;
}

int GameLuaInterface::StaticBatching(lua_State* L) {
    GameUtilHost::Current().StaticBatching(&GameLuaArgs::CheckGameObject(L, 1));
    return 0;
}
