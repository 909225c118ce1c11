#include "bindings/system/LuaBinaryReader.h"

#include "net/Octets.h"
#include "system/IO/BinaryReader.h"

namespace LuaGenerated::LuaSystem::LuaIO {
namespace {

using System::IO::BinaryReader;
using System::IO::LittleEndianReader;

// The reads are members of the reader's little-endian base, which is no script class of its own.
template <auto Read>
auto ReadWith(BinaryReader& reader) {
    return (reader.*Read)();
}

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
    {"ReadBoolean", &WrapSelf<&ReadWith<&LittleEndianReader::ReadBoolean>>},
    {"ReadByte", &WrapSelf<&ReadWith<&LittleEndianReader::ReadByte>>},
    {"ReadSByte", &WrapSelf<&ReadWith<&LittleEndianReader::ReadSByte>>},
    {"ReadInt16", &WrapSelf<&ReadWith<&LittleEndianReader::ReadInt16>>},
    {"ReadUInt16", &WrapSelf<&ReadWith<&LittleEndianReader::ReadUInt16>>},
    {"ReadInt32", &WrapSelf<&ReadWith<&LittleEndianReader::ReadInt32>>},
    {"ReadUInt32", &WrapSelf<&ReadWith<&LittleEndianReader::ReadUInt32>>},
    {"ReadInt64", &WrapSelf<&ReadWith<&LittleEndianReader::ReadInt64>>},
    {"ReadSingle", &WrapSelf<&ReadWith<&LittleEndianReader::ReadSingle>>},
    {"ReadDouble", &WrapSelf<&ReadWith<&LittleEndianReader::ReadDouble>>},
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
