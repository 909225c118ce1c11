// The game-data fast path: the host decodes eleven game commands itself and hands the scripts plain
// numbers or reused tables; every other command goes to "ProcessGameDataSend" with a reader.
#include <utility>

#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Clock.h"
#include "net/CommonData.h"
#include "net/OctetsStream.h"
#include "net/game/ECGameSession.h"
#include "script_api/GameLuaInterface.h"
#include "system/IO/BinaryReader.h"

namespace {

using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using System::IO::BinaryReader;

// One handler serves the whole program. It is built empty on the first call and returned by
// reference, so SetServerTimeStampHandler assigns to the same object that command 31 calls.
GameLuaInterface::ServerTimeStampHandler& TimeStampHandler() {
    static GameLuaInterface::ServerTimeStampHandler s_handler;
    return s_handler;
}

// The message behind the handle at argument 1; a handle naming no object raises the traceback-only error.
VASK::CommonData& ProtocolArgument(lua_State* L) {
    // The local obj lets go of the message on return, so the returned reference is good only while
    // something else, such as the handle's entry, holds the message. Callers must not use it once
    // the handle is removed.
    Ref<System::Object> obj;
    if (!LuaStatic::GetObj(LuaDLL::lua_touserdata(L, 1), obj)) GameLuaInterface::RaiseTracebackOnly(L);
    auto* protocol = System::As<VASK::CommonData>(obj.Get());
    // As gives null for an object of another class, so a live handle of the wrong kind ends in
    // this cast exception and not in the traceback-only error.
    if (protocol == nullptr)
        throw System::InvalidCastException("OnPrtc_GameDataSend: param 1 is no game-data protocol");
    return *protocol;
}

// Milliseconds of the monotonic clock: the statistics' handling time is the difference of two readings.
int64_t MonotonicMilliseconds() { return VornicEngine::ClockService::TickCount64(); }

// The table must be on top of the stack. The pushed value moves it to -2, and lua_setfield pops
// that value again, so calls can follow one another. SetBool needs the same.
void SetNumber(lua_State* L, const char* key, double v) {
    LuaDLL::lua_pushnumber(L, v);
    LuaDLL::lua_setfield(L, -2, key);
}
void SetBool(lua_State* L, const char* key, bool v) {
    LuaDLL::lua_pushboolean(L, v);
    LuaDLL::lua_setfield(L, -2, key);
}

// Pushes the global handler, then the leading 0 of every dedicated handler.
void BeginHandler(lua_State* L, const char* name) {
    // Lua wants the function below its arguments, so this comes before any value is pushed. The 0
    // is an argument too: the count given to CallHandler is one more than the values pushed after
    // this call.
    LuaDLL::lua_getglobal(L, name);
    LuaDLL::lua_pushnumber(L, 0);
}

void CallHandler(int32_t nArgs) { LuaInterface::wLua::L->Call(nArgs); }

// Command 86: a skill perform, in the reused tables "ct86" and "ct86_target_ids".
void PerformSkill(lua_State* L, BinaryReader& br) {
    BeginHandler(L, "OnObjectPerformSkill");
    GameLuaInterface::CreateCacheTable(L, "ct86");
    // The reads consume the payload as the table is filled, so the order of these lines is the
    // order of the fields in the message.
    SetNumber(L, "who", br.ReadInt32());
    SetNumber(L, "skill", br.ReadUInt16());
    SetNumber(L, "stage", br.ReadByte());
    const uint8_t flags = br.ReadByte();
    SetNumber(L, "extra_flag", flags);
    GameLuaInterface::CreateCacheTable(L, "ct86_target_ids");
    if (flags & GameLuaInterface::PERFORM_FLAGS_TARGET_LIST) {
        const uint8_t n = br.ReadByte();
        // The stack now ends with ct86, the id table and the count, so -3 names ct86. SetNumber
        // would write the count into the id table instead.
        LuaDLL::lua_pushnumber(L, n);
        LuaDLL::lua_setfield(L, -3, "target_count");
        // Lua sequences start at 1, so n = 2 fills entries 1 and 2. The counter is wider than the
        // byte n: with n = 255, a byte counter would wrap to 0 and the loop would not end.
        for (int32_t i = 1; i <= n; ++i) {
            LuaDLL::lua_pushnumber(L, br.ReadInt32());
            LuaDLL::lua_rawseti(L, -2, i);
        }
    } else {
        LuaDLL::lua_pushnumber(L, 0);
        LuaDLL::lua_setfield(L, -3, "target_count");
    }
    // This pops the id table and stores it in ct86, which is on top again, so SetBool and
    // SetNumber below write to ct86.
    LuaDLL::lua_setfield(L, -2, "target_ids");
    if (flags & GameLuaInterface::PERFORM_FLAGS_MOVE) {
        // Declarators are evaluated from left to right. As arguments of a single call the three
        // reads would have no fixed order, and the coordinates could be exchanged.
        const float x = br.ReadSingle(), y = br.ReadSingle(), z = br.ReadSingle();
        SetBool(L, "selfpos_change", true);
        SetNumber(L, "self_pos_x", x);
        SetNumber(L, "self_pos_y", y);
        SetNumber(L, "self_pos_z", z);
    } else {
        SetBool(L, "selfpos_change", false);
    }
    // Each optional part takes bytes only when its flag is set, in the order position, direction,
    // time, first perform. Testing the flags in another order would make the later reads start at
    // the wrong byte.
    if (flags & GameLuaInterface::PERFORM_FLAGS_DIR) {
        const uint16_t d = br.ReadUInt16();
        SetBool(L, "selfdir_change", true);
        SetNumber(L, "skillmove_dir", d);
    } else {
        SetBool(L, "selfdir_change", false);
        SetNumber(L, "skillmove_dir", 0);
    }
    SetBool(L, "persist_move", (flags & GameLuaInterface::PERFORM_FLAGS_PERSIST_MOVE) != 0);
    if (flags & GameLuaInterface::PERFORM_FLAGS_TIME_CHANGED) SetNumber(L, "perform_time", br.ReadUInt16());
    if (flags & GameLuaInterface::PERFORM_FLAGS_1ST_PERFORM) {
        const float x = br.ReadSingle(), y = br.ReadSingle(), z = br.ReadSingle();
        // The target id lies behind the position in the payload, so it is read after the three
        // floats even though it is stored first.
        const int32_t target = br.ReadInt32();
        SetBool(L, "has_firstperformpos", true);
        SetNumber(L, "perform_target_id", target);
        SetNumber(L, "perform_pos_x", x);
        SetNumber(L, "perform_pos_y", y);
        SetNumber(L, "perform_pos_z", z);
    } else {
        SetBool(L, "has_firstperformpos", false);
        SetNumber(L, "perform_target_id", 0);
    }
    CallHandler(2);
}

// Command 117: an attack result, in the reused table "ct117".
void BeAttacked(lua_State* L, BinaryReader& br) {
    BeginHandler(L, "OnObjectBeAttacked");
    GameLuaInterface::CreateCacheTable(L, "ct117");
    SetNumber(L, "attacker_id", br.ReadInt32());
    SetNumber(L, "target_id", br.ReadInt32());
    SetNumber(L, "damage", br.ReadSingle());
    SetNumber(L, "skill_id", br.ReadUInt16());
    SetNumber(L, "attack_stage", br.ReadByte());
    const uint32_t f = br.ReadUInt32();
    SetNumber(L, "flags", f);
    const auto bit = [f](uint32_t mask) { return (f & mask) != 0; };
    SetBool(L, "be_moved", bit(0x8000));
    SetBool(L, "be_turned", bit(0x80000));
    // Either bit brings twelve bytes of position, but only 0x8000 sets be_moved. With f = 0x40000,
    // has_pos is true while be_moved and has_dir are false.
    if (bit(0x40000) || bit(0x8000)) {
        SetNumber(L, "pos_x", br.ReadSingle());
        SetNumber(L, "pos_y", br.ReadSingle());
        SetNumber(L, "pos_z", br.ReadSingle());
        SetBool(L, "has_pos", true);
    } else {
        SetBool(L, "has_pos", false);
    }
    // The mask joins 0x80000 and 0x8000, so a direction follows when the target is turned or
    // moved. With f = 0x8000 the position is read first and then these two bytes; with f = 0x80000
    // only the direction is read.
    if (bit(0x88000)) {
        SetNumber(L, "dir", br.ReadUInt16());
        SetBool(L, "has_dir", true);
    } else {
        SetBool(L, "has_dir", false);
    }
    // This block takes five bytes: two single bytes, a 16-bit time and the stamp. Without the bit
    // nothing is read and the four fields become 0.
    if (bit(0x10000)) {
        SetNumber(L, "pre_ctrl_type", br.ReadByte());
        SetNumber(L, "ctrl_type", br.ReadByte());
        SetNumber(L, "ctrl_time", br.ReadUInt16());
        SetNumber(L, "move_stamp", br.ReadByte());
        SetBool(L, "be_controled", true);
    } else {
        for (const char* key : {"pre_ctrl_type", "ctrl_type", "ctrl_time", "move_stamp"}) SetNumber(L, key, 0);
        SetBool(L, "be_controled", false);
    }
    SetBool(L, "be_pofang", bit(0x400000));
    SetBool(L, "be_crit", bit(0x400));
    SetBool(L, "be_parry", bit(0x1000));
    SetBool(L, "be_broken_parry", bit(0x2000));
    SetBool(L, "be_immune", bit(0x100));
    SetBool(L, "be_absorb", bit(0x800));
    SetBool(L, "is_dodge", bit(0x200));
    CallHandler(2);
}

// The dedicated decoding of one command; false for a type the host does not decode.
bool DecodeCommand(lua_State* L, uint16_t type, BinaryReader& br, const VASK::CommonData& protocol) {
    const auto push = [L](double v) { LuaDLL::lua_pushnumber(L, v); };
    switch (type) {
        case 26: {
            const int32_t id = br.ReadInt32();
            const float x = br.ReadSingle(), y = br.ReadSingle(), z = br.ReadSingle();
            const uint16_t u1 = br.ReadUInt16(), u2 = br.ReadUInt16(), u3 = br.ReadUInt16();
            BeginHandler(L, "OnObjectMove");
            // Every int32, uint16 and float has an exact double, so the shared list loses nothing.
            // Its seven values and the leading 0 make the 8 arguments.
            for (double v : {double(id), double(x), double(y), double(z), double(u1), double(u2), double(u3)}) push(v);
            CallHandler(8);
            return true;
        }
        case 27: {
            const int32_t id = br.ReadInt32();
            const uint16_t u1 = br.ReadUInt16(), u2 = br.ReadUInt16();
            BeginHandler(L, "OnObjectTurn");
            for (double v : {double(id), double(u1), double(u2)}) push(v);
            CallHandler(4);
            return true;
        }
        case 31: {
            const int32_t time = br.ReadInt32();
            const int32_t shutdown = br.ReadInt32();
            // This command goes to the host's handler and not to Lua. With no handler set the two
            // values are dropped, and the command still counts as decoded, so ProcessGameDataSend
            // does not see it.
            if (TimeStampHandler()) TimeStampHandler()(protocol.Syncinfo.RecvTime, time, shutdown);
            return true;
        }
        case 36: {
            const int32_t id = br.ReadInt32();
            const int8_t count = br.ReadSByte();
            BeginHandler(L, "OnObjectNotifyPropDelta");
            push(id);
            // The byte counts pairs, while the script gets the number of entries. A count of 3
            // passes 6 and fills entries 1 to 6 with one signed byte each.
            push(2.0 * count);
            GameLuaInterface::CreateCacheTable(L, "ct36");
            for (int32_t i = 1; i <= 2 * count; ++i) {
                push(br.ReadSByte());
                LuaDLL::lua_rawseti(L, -2, i);
            }
            CallHandler(4);
            return true;
        }
        case 47: {
            const int32_t id = br.ReadInt32();
            BeginHandler(L, "OnPlayerEnterTeamFollow");
            push(id);
            CallHandler(2);
            return true;
        }
        case 48: {
            const int32_t id1 = br.ReadInt32(), id2 = br.ReadInt32();
            BeginHandler(L, "OnPlayerLeaveTeamFollow");
            push(id1);
            push(id2);
            CallHandler(3);
            return true;
        }
        case 86:
            PerformSkill(L, br);
            return true;
        case 91: {
            const int32_t id = br.ReadInt32();
            const uint16_t u1 = br.ReadUInt16(), u2 = br.ReadUInt16(), u3 = br.ReadUInt16();
            BeginHandler(L, "OnObjectStopSession");
            for (double v : {double(id), double(u1), double(u2), double(u3)}) push(v);
            CallHandler(5);
            return true;
        }
        case 116: {
            const int32_t id1 = br.ReadInt32(), id2 = br.ReadInt32();
            const float value = br.ReadSingle();
            BeginHandler(L, "OnObjectBeHurt");
            for (double v : {double(id1), double(id2), double(value)}) push(v);
            CallHandler(4);
            return true;
        }
        case 117:
            BeAttacked(L, br);
            return true;
        case 125: {
            const int32_t id = br.ReadInt32();
            const float x = br.ReadSingle(), y = br.ReadSingle(), z = br.ReadSingle();
            const uint16_t u1 = br.ReadUInt16();
            const int32_t id2 = br.ReadInt32();
            BeginHandler(L, "OnPlayerTeamFollowMove");
            for (double v : {double(id), double(x), double(y), double(z), double(u1), double(id2)}) push(v);
            CallHandler(7);
            return true;
        }
        default:
            // Nothing has been read from br at this point, so the caller can hand the same reader
            // on to the scripts. A new case must keep to this and return false only before its
            // first read.
            return false;
    }
}

}  // namespace

void GameLuaInterface::SetServerTimeStampHandler(ServerTimeStampHandler handler) {
    // The new handler replaces the earlier one; an empty one makes command 31 drop its values
    // again.
    TimeStampHandler() = std::move(handler);
}

// Decodes one game-data protocol and calls its handler, then forgets the protocol's handle. A short
// payload fails before the handle is forgotten, and the scripts get the end-of-data error.
int GameLuaInterface::OnPrtc_GameDataSend(lua_State* L) {
    LuaInterface::LuaState& vm = LuaInterface::wLua::Open();
    VASK::CommonData& protocol = ProtocolArgument(L);
    // The handle's address is taken before any handler runs, for the removal at the end.
    void* address = LuaDLL::lua_touserdata(L, 1);
    const Ref<VASK::Common::OctetsStream> data = protocol.GetData();
    if (!data) throw System::NullReferenceException("OnPrtc_GameDataSend: the protocol has no data");
    const VASK::Common::Octets payload = data->unmarshal_Octets();
    const auto bytes = payload.bytes();
    // The reader gets its own copy of the bytes, since it may be handed to the scripts while
    // payload is only a local of this call.
    const Ref<BinaryReader> reader = MakeRef<BinaryReader>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const uint16_t type = reader->ReadUInt16();
    // The clock starts after the payload is unpacked and the type is read, so the measured time
    // covers the decoding and the script's handler.
    const int64_t start = MonotonicMilliseconds();

    const bool filtered = ECGameSession::GameDataSendFilterList().contains(type);
    // A filtered type skips DecodeCommand altogether, even one it could decode. On both ways into
    // this block the reader stands just behind the two bytes of the type.
    if (filtered || !DecodeCommand(L, type, *reader, protocol)) {
        LuaDLL::lua_getglobal(L, "ProcessGameDataSend");
        LuaDLL::lua_pushnumber(L, type);
        LuaStatic::AddGameObject2Lua(L, reader.Get());
        // Here the 0 comes last, after the type and the reader, whereas the dedicated handlers get
        // it first.
        LuaDLL::lua_pushnumber(L, 0);
        vm.Call(3);
    }

    // The protocol reference must not be used from here on; the statistics below need only type
    // and start.
    LuaStatic::RemoveGameObject(reinterpret_cast<int64_t>(address));
    // The command counts with its time once it is handled, so statistics switched on or off by its
    // handler give an entry with both or neither.
    if (m_bProtoStaticEnable) {
        ++protocols[type];
        proto_times[type] += static_cast<double>(MonotonicMilliseconds() - start);
    }
    return 0;
}

// The data stream of a received protocol, as its handle.
int GameLuaInterface::GetProtoStream(lua_State* L) {
    Ref<System::Object> obj;
    if (!LuaStatic::GetObj(LuaDLL::lua_touserdata(L, 1), obj)) RaiseTracebackOnly(L);
    auto* protocol = System::As<VASK::CommonData>(obj.Get());
    if (protocol == nullptr) throw System::InvalidCastException("GetProtoStream: param 1 is no received protocol");
    // The stream is pushed as a handle, and the bridge's return value serves as the number of
    // results for Lua.
    return LuaStatic::AddGameObject2Lua(L, protocol->GetData());
}
