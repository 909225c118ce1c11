#pragma once
// The panel tests' fixture: the input tests' scene (a 1280 x 720 screen, an orthographic UI camera
// in pixel units, an input camera, boxed quad buttons; see toolkit/InputFixture.h) plus a real
// script VM with the demo helper scripts, and a recorder in the VM: `recorder(name)` makes a
// function that appends "name arg1 arg2 ..." to `calls`, where the panel's instance table reads
// "self", a scene object made known with Expose reads "<name>", a 3-vector "(x, y, z)".
//
// The UI root's own input camera is switched off, so that the fixture's camera alone handles the
// scripted input; the handler still reads its mouse setting.

#include <memory>
#include <string>
#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "bridge/wLua.h"
#include "toolkit/InputFixture.h"
#include "ui/GUIMsgHandler.h"
#include "ui/GUIRoot.h"
#include "support/ScriptEval.h"

namespace PanelTests {

using LuaInterface::LuaDLL;
using LuaInterface::LuaLog;
using LuaInterface::LuaLogKind;

class PanelFixture : public ToolkitTests::InputFixture {
protected:
    PanelFixture() {
        m_previousSink = LuaLog::SetSink([this](LuaLogKind kind, const std::string& text) {
            luaLog.push_back((kind == LuaLogKind::Error ? "E " : kind == LuaLogKind::Warning ? "W " : "I ") + text);
        });
        state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = state.get();
        L = state->L();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        Run("package.path = '" + dir + "/?.lua;' .. package.path");
        EXPECT_TRUE(state->DoFile(dir + "/CSBridge.lua"));
        EXPECT_TRUE(state->Preload());
        Run(R"(
            calls = {}
            known = {}
            function describe(v)
                if type(v) == 'table' then
                    if v == inst then return 'self' end
                    if v.x ~= nil then return '(' .. v.x .. ', ' .. v.y .. ', ' .. v.z .. ')' end
                    return 'table'
                elseif type(v) == 'userdata' then
                    return '<' .. (known[v] or '?') .. '>'
                end
                return tostring(v)
            end
            function recorder(name)
                return function(...)
                    local parts = {name}
                    for i = 1, select('#', ...) do parts[#parts + 1] = describe((select(i, ...))) end
                    calls[#calls + 1] = table.concat(parts, ' ')
                end
            end
            inst = {}
        )");
        luaLog.clear();
        GUIMsgHandler::useGlobalNotify = false;
        GUIRoot::GetUICamera()->Setenabled(false);
    }
    ~PanelFixture() override {
        GUIMsgHandler::useGlobalNotify = false;
        UICamera::onNotifyHandler = nullptr;
        // The scene goes before the VM, so that handlers release into the VM that made their references.
        VornicEngine::Player::Instance().Reset();
        LuaInterface::wLua::L = nullptr;
        state.reset();
        LuaInterface::LuaStatic::Clear();
        LuaInterface::LuaStringToTypeMapper::Instance().Clear();
        LuaLog::SetSink(std::move(m_previousSink));
    }

    void Run(const std::string& chunk) { ASSERT_TRUE(state->DoString(chunk, "=test", true)) << chunk; }

    std::string Eval(const std::string& expression) { return EvalScript(*state, expression); }

    // The script calls recorded so far, emptied.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> out;
        const int top = LuaDLL::lua_gettop(L);
        LuaDLL::lua_getglobal(L, "calls");
        const int n = static_cast<int>(LuaDLL::lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            LuaDLL::lua_rawgeti(L, -1, i);
            out.push_back(LuaDLL::lua_tostring(L, -1).value_or("?"));
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_settop(L, top);
        Run("calls = {}");
        return out;
    }

    // The registry's live references to tables and functions (freed slots hold numbers).
    int LiveRefs() {
        return std::stoi(
            Eval("(function() local n = 0 for k, v in pairs(debug.getregistry()) do "
                 "if type(k) == 'number' and (type(v) == 'table' or type(v) == 'function') then "
                 "n = n + 1 end end return n end)()"));
    }

    // The object reads as "<name>" in the calls.
    void Expose(VornicEngine::GameObject* go) {
        LuaDLL::lua_getglobal(L, "known");
        LuaInterface::LuaStatic::AddGameObject2Lua(L, go);
        LuaDLL::lua_pushstring(L, go->name());
        ::lua_rawset(L, -3);
        LuaDLL::lua_pop(L, 1);
    }

    // A handler on `go` bound to the message table that the Lua expression makes and to `inst`.
    GUIMsgHandler* Handler(VornicEngine::GameObject* go, const std::string& table) {
        auto* handler = go->GetComponent<GUIMsgHandler>();
        if (handler == nullptr) handler = go->AddComponent<GUIMsgHandler>();
        Bind(handler, table);
        return handler;
    }
    void Bind(GUIMsgHandler* handler, const std::string& table) {
        Run("__msg = " + table);
        LuaDLL::lua_getglobal(L, "__msg");
        LuaDLL::lua_getglobal(L, "inst");
        handler->SetMsgTable(L, -2, -1);
        LuaDLL::lua_pop(L, 2);
        Run("__msg = nil");
    }

    // The lines logged by the script side (bridge and handler) that contain `part`.
    std::vector<std::string> LoggedWith(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& line : luaLog) {
            if (line.find(part) != std::string::npos) out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<LuaInterface::LuaState> state;
    lua_State* L = nullptr;
    std::vector<std::string> luaLog;

private:
    LuaLog::Sink m_previousSink;
};

}  // namespace PanelTests
