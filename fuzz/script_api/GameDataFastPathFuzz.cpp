// Any bytes as one game command handed to the game-data fast path, as the scripts hand each received
// protocol: the eleven decoded kinds fill their handlers' arguments and reused tables, every other kind
// reaches "ProcessGameDataSend" with a reader the handler reads to its end. The first input byte
// chooses whether the command's type stands in the session's filter list and whether statistics are
// on. A short command is a script error; crashes, hangs and sanitizer reports are not expected.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "bindings/Lua_Register.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "net/CommonData.h"
#include "net/Octets.h"
#include "net/OctetsStream.h"
#include "net/game/ECGameSession.h"
#include "script_api/GameLuaInterface.h"

namespace {

using LuaInterface::LuaDLL;
using LuaInterface::LuaState;
using LuaInterface::LuaStatic;

// Handlers that walk everything they are given, tables included, so that every value the fast path
// pushed is read once.
constexpr const char* kHandlers = R"(
local function touch(v, depth)
  if type(v) == 'table' and depth < 3 then for k, x in pairs(v) do touch(k, depth + 1) touch(x, depth + 1) end
  else local _ = tostring(v) end
end
local function walk(...) for i = 1, select('#', ...) do touch((select(i, ...)), 0) end end
for _, name in ipairs({'OnObjectMove', 'OnObjectTurn', 'OnObjectNotifyPropDelta', 'OnPlayerEnterTeamFollow',
    'OnPlayerLeaveTeamFollow', 'OnObjectStopSession', 'OnObjectBeHurt', 'OnPlayerTeamFollowMove',
    'OnObjectPerformSkill', 'OnObjectBeAttacked'}) do _G[name] = walk end
function ProcessGameDataSend(cmd, reader, z)
  walk(cmd, z)
  for _ = 1, 64 do
    if not pcall(function() return reader:ReadByte(), reader:ReadInt32(), reader:ReadSingle() end) then break end
  end
  return reader:get_position(), reader:get_length()
end
)";

struct Vm {
    std::unique_ptr<LuaState> state;
    lua_State* L = nullptr;
};

Vm& TheVm() {
    static Vm vm = [] {
        VornicEngine::Debug::SetEchoToStandardError(false);
        LuaInterface::LuaLog::SetSink([](LuaInterface::LuaLogKind, const std::string&) {});
        Vm v;
        v.state = std::make_unique<LuaState>();
        LuaInterface::wLua::L = v.state.get();
        v.L = v.state->L();
        LuaStatic::MakeObjectReferenceTable(v.L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        v.state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true);
        v.state->DoFile(dir + "/CSBridge.lua");
        v.state->Preload();
        LuaGenerated::Lua_Register::Initialize(v.L);
        GameLuaInterface::Register(v.L);
        GameLuaInterface::SetServerTimeStampHandler([](double, int32_t, int32_t) {});
        if (!v.state->DoString(kHandlers, "=fuzz", true)) __builtin_trap();
        return v;
    }();
    return vm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Vm& vm = TheVm();
    const uint8_t mode = data[0];
    const std::span<const uint8_t> command(data + 1, size - 1);

    auto& filter = ECGameSession::GameDataSendFilterList();
    filter.clear();
    if ((mode & 1) != 0 && command.size() >= 2) filter[command[0] | (command[1] << 8)] = 1;
    GameLuaInterface::m_bProtoStaticEnable = (mode & 2) != 0;

    auto body = MakeRef<VASK::Common::OctetsStream>();
    body->marshal(VASK::Common::Octets(command));
    auto protocol = MakeRef<VASK::CommonData>(34, body);
    LuaStatic::AddGameObject2Lua(vm.L, protocol.Get());
    LuaDLL::lua_setglobal(vm.L, "p");
    vm.state->DoString("pcall(GameUtil.OnPrtc_GameDataSend, p) p = nil", "=fuzz", true);
    if (LuaDLL::lua_gettop(vm.L) != 0) __builtin_trap();

    // The statistics keep one entry per command type: bounded by the 16-bit types.
    if (GameLuaInterface::protocols.size() > 65536) __builtin_trap();
    return 0;
}
