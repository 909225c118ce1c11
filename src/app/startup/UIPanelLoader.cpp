/*
 * Turns a JSON list into live UI panels. The file is read and parsed whole, its outer shape is
 * checked, and then the entries are built one by one, so a rejected entry does not stop the later
 * ones. Building runs from checks on the fields through loading and copying the template to
 * attaching a message handler, binding it to a script table and wiring the widgets. The UI root
 * and the script state have to exist by then.
 */
#include "app/startup/UIPanelLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "ui/GUIMsgHandler.h"
#include "ui/GUIRoot.h"
#include "ui/toolkit/core/FeskTools.h"

using LuaInterface::LuaDLL;
using VornicEngine::Debug;

namespace {

// A script global's name: letters, digits and underscores, not starting with a digit.
bool IsGlobalName(const std::string& name) {
    // "ShopPanel" passes; "2Shop", "Shop.Panel" and an empty name do not.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

void LoadPanel(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("Prefab") || !entry.at("Prefab").is_string() ||
        !entry.contains("Table") || !entry.at("Table").is_string()) {
        Debug::LogError("ui_panels.json: a panel needs \"Prefab\" and \"Table\" texts");
        return;
    }
    // The type checks above keep these conversions from throwing, which nothing in this function
    // would catch.
    const std::string prefab = entry.at("Prefab").get<std::string>();
    const std::string table = entry.at("Table").get<std::string>();
    if (!IsGlobalName(table)) {
        Debug::LogError("ui_panels.json: \"" + table + "\" is no script global name");
        return;
    }
    lua_State* L = LuaInterface::wLua::L != nullptr ? LuaInterface::wLua::L->L() : nullptr;
    // Checked before the template is loaded, so without a script state no object is created.
    if (L == nullptr) return;
    auto source = VornicEngine::Resources::Load<VornicEngine::GameObject>(prefab);
    if (!source) {
        Debug::LogError("ui_panels.json: the panel template " + prefab + " cannot be loaded");
        return;
    }
    Ref<VornicEngine::GameObject> panel = FeskTools::AddChild(GUIRoot::GetUIRootObj(), source.Get());
    // The template serves only as the source of the copy, so it goes at once, even when no copy
    // came back.
    VornicEngine::Object::DestroyImmediate(source.Get());
    if (!panel) return;
    // The whole panel on the root's layer (the UI layer), which the UI camera sees and raycasts.
    const int32_t layer = GUIRoot::GetUIRootObj()->layer();
    for (VornicEngine::Transform* t : panel->GetComponentsInChildren<VornicEngine::Transform>(true)) {
        t->gameObject()->Setlayer(layer);
    }
    auto* handler = panel->AddComponent<GUIMsgHandler>();
    // Optional: without the field, or with a value such as 30.5, the handler keeps its own tick
    // count.
    if (entry.contains("TickCount") && entry.at("TickCount").is_number_integer()) {
        handler->m_tickCount = entry.at("TickCount").get<int32_t>();
    }
    // Remembered so that lua_settop can drop what either branch leaves: one value for a non-table,
    // two for a table.
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_getglobal(L, table.c_str());
    if (!LuaDLL::lua_istable(L, -1)) {
        Debug::LogError("ui_panels.json: the script global " + table + " is no table; " + panel->name() +
                        " gets no message table");
    } else {
        LuaDLL::lua_newtable(L);
        // Here -2 is the named script table and -1 the fresh one just pushed.
        handler->SetMsgTable(L, -2, -1);
    }
    LuaDLL::lua_settop(L, top);
    handler->Touch(panel.Get());
    Debug::Log("UI panel " + panel->name() + " under the UI root with the message table " + table);
}

}  // namespace

void UIPanelLoader::LoadConfigured() {
    const std::filesystem::path file =
        std::filesystem::path(VornicEngine::Application::streamingAssetsPath()) / "config" / "ui_panels.json";
    // With an error code the check reports a failure instead of throwing, so a missing file simply
    // ends the load.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("ui_panels.json cannot be read: " + std::string(e.what()));
        return;
    }
    if (!root.is_object() || !root.contains("Panels") || !root.at("Panels").is_array()) {
        Debug::LogError("ui_panels.json: \"Panels\" is no list");
        return;
    }
    for (const nlohmann::json& entry : root.at("Panels")) LoadPanel(entry);
}
