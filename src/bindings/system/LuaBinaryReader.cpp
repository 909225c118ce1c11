#include "bindings/system/LuaBinaryReader.h"

#include "net/Octets.h"
#include "system/IO/BinaryReader.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using System::IO::BinaryReader;

// A reader over a copy of a buffer's used bytes.
Ref<BinaryReader> Create(const Ref<VASK::Common::Octets>& o) {
    if (!o) throw System::ArgumentNullException("Value cannot be null.\nParameter name: octets");
    const auto bytes = o->bytes();
    return MakeRef<BinaryReader>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// A reader over the bytes of a byte string, which the binder's text reading would not keep whole.
int CreateFromLuaString(lua_State* L) {
    std::optional<std::vector<uint8_t>> bytes = LuaDLL::lua_tolstring(L, 1);
    if (!bytes) throw System::ArgumentNullException("Value cannot be null.\nParameter name: s");
    return LuaInterface::LuaStatic::AddGameObject2Lua(L, MakeRef<BinaryReader>(std::move(*bytes)));
}

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_Position", &Wrap<&BinaryReader::Position>},
    {"get_Length", &Wrap<&BinaryReader::Length>},
    {"ReadBoolean", &Wrap<&BinaryReader::ReadBoolean>},
    {"ReadByte", &Wrap<&BinaryReader::ReadByte>},
    {"ReadSByte", &Wrap<&BinaryReader::ReadSByte>},
    {"ReadInt16", &Wrap<&BinaryReader::ReadInt16>},
    {"ReadUInt16", &Wrap<&BinaryReader::ReadUInt16>},
    {"ReadInt32", &Wrap<&BinaryReader::ReadInt32>},
    {"ReadUInt32", &Wrap<&BinaryReader::ReadUInt32>},
    {"ReadInt64", &Wrap<&BinaryReader::ReadInt64>},
    {"ReadSingle", &Wrap<&BinaryReader::ReadSingle>},
    {"ReadDouble", &Wrap<&BinaryReader::ReadDouble>},
    {"Create", &WrapStatic<&Create>},
    {"CreateFromLuaString", &Shim<&CreateFromLuaString>},
};

}  // namespace

const LuaClassBinding& LuaBinaryReader::Binding() {
    static const LuaClassBinding s_binding{&BinaryReader::StaticType, "System.IO.BinaryReader", kFunctions};
    return s_binding;
}

void LuaBinaryReader::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaSystem::LuaIO
