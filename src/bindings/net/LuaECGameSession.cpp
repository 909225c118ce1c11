// The binding of ECGameSession (global ECGameSession).
#include "bindings/net/NetBindings.h"

#include "bindings/net/LuaObjectLookup.h"
#include "net/CommonData.h"
#include "net/OctetsStream.h"
#include "net/game/ECGameSession.h"

namespace LuaGenerated {
namespace {

using VASK::Common::OctetsStream;
using namespace LuaNet;

ECGameSession* SessionInstance() { return &ECGameSession::Instance(); }

// The login handlers take the body stream the scripts drained; nil gives null.
bool OnPrtc_Challenge(ECGameSession& self, const Ref<OctetsStream>& os) {
    if (!os) {
        OctetsStream empty;  // the session logs the failed read and answers true
        return self.OnPrtc_Challenge(empty);
    }
    return self.OnPrtc_Challenge(*os);
}
bool OnPrtc_KeyExchange(ECGameSession& self, const Ref<OctetsStream>& os) {
    if (!os) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    return self.OnPrtc_KeyExchange(*os);
}

// The per-frame update; self found through the object map, dt read and not used by the session.
int Tick(lua_State* L) {
    ECGameSession& self = MapSelf<ECGameSession>(L);
    self.Tick(static_cast<float>(LuaDLL::lua_tonumber(L, 2)));
    return 0;
}

// A script-level message of the given type whose body is the stream, sent when connected.
int SendLuaProtocol(lua_State* L) {
    ECGameSession& self = MapSelf<ECGameSession>(L);
    const int32_t type = LuaDLL::lua_tointeger(L, 2);
    const Ref<OctetsStream> data = LuaArg<Ref<OctetsStream>>::Read(L, 3);
    if (!self.IsConnected()) return 0;
    if (!data) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    self.SendNetData(VASK::CommonData(type, data));
    return 0;
}

// Writes the drained messages as type, message pairs into the table at `table` from key 1 and
// empties the session's list only once every entry is stored.
void StoreProtocols(lua_State* L, ECGameSession& self, int32_t table) {
    std::vector<Ref<VASK::CommonData>>& list = self.GetProtocols();
    int32_t key = 1;
    for (const Ref<VASK::CommonData>& message : list) {
        LuaDLL::lua_pushinteger(L, message->getProtocolType());
        LuaDLL::lua_rawseti(L, table, key++);
        LuaInterface::LuaStatic::AddGameObject2Lua(L, message.Get());
        LuaDLL::lua_rawseti(L, table, key++);
    }
    list.clear();
}

// The received messages as a new table {type1, message1, type2, message2, ...}.
int GetProtocols(lua_State* L) {
    const Ref<ECGameSession> self = LuaInterface::LuaStatic::CheckObj<ECGameSession>(L, 1);
    if (!self) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    LuaDLL::lua_newtable(L);
    StoreProtocols(L, *self, LuaDLL::lua_gettop(L));
    return 1;
}

// The received messages written into the table at argument 2; entries past them are left as they were.
int GetProtocolsIntoTable(lua_State* L) {
    auto it = LuaInterface::LuaStatic::objs.find(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, 1)));
    if (it == LuaInterface::LuaStatic::objs.end()) {
        throw System::KeyNotFoundException("The given key was not present in the dictionary.");
    }
    auto* self = System::As<ECGameSession>(it->second.Get());
    if (self == nullptr) return 0;
    if (!LuaDLL::lua_istable(L, 2)) throw System::ArgumentException("GetProtocolsIntoTable: #2 param must be table");
    StoreProtocols(L, *self, 2);
    return 0;
}

constexpr LuaFunctionEntry kECGameSessionFunctions[] = {
    {"ConnectToServer", &Wrap<&ECGameSession::ConnectToServer>},
    {"Close", &Wrap<&ECGameSession::Close>},
    {"Instance", &WrapStatic<&SessionInstance>},
    {"OnPrtc_Challenge", &WrapSelf<&OnPrtc_Challenge>},
    {"OnPrtc_KeyExchange", &WrapSelf<&OnPrtc_KeyExchange>},
    {"SetDeviceInfo", &Wrap<&ECGameSession::SetDeviceInfo>},
    {"Tick", &Shim<&Tick>},
    {"SendLuaProtocol", &Shim<&SendLuaProtocol>},
    {"GetProtocols", &ShimCount<&GetProtocols, 1>},
    {"GetProtocolsIntoTable", &ShimCount<&GetProtocolsIntoTable, 0>},
};

}  // namespace

const LuaClassBinding& LuaECGameSession::Binding() {
    static const LuaClassBinding s_binding{&ECGameSession::StaticType, "ECGameSession", kECGameSessionFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
