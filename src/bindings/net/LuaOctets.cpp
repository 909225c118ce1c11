// The binding of VASK.Common.Octets (global Octets).
#include "bindings/net/NetBindings.h"

#include "bindings/net/LuaObjectLookup.h"
#include "net/ByteArray.h"
#include "net/Octets.h"

namespace LuaGenerated::LuaVASK::LuaCommon {
namespace {

using VASK::Common::Octets;
using namespace LuaNet;

void setStringUnicode(Octets& self, const std::string& s) { self.setStringUnicode(s); }

// The used bytes as one byte string: the scripts get a Lua string, not a byte array.
int getBytes(lua_State* L) {
    return RaisingFailures(L, [L] {
        const std::vector<uint8_t> bytes = MapSelf<Octets>(L).getBytes();
        LuaDLL::lua_pushlstring(L, bytes);
        return 1;
    });
}

// The content from a byte array or a byte string; the result is self's own userdata.
int replace(lua_State* L) {
    return RaisingFailures(L, [L] {
        Octets& self = MapSelf<Octets>(L);
        std::shared_ptr<std::vector<uint8_t>> data;
        if (LuaDLL::lua_isuserdata(L, 2)) {
            if (Ref<ByteArray> array = LuaInterface::LuaStatic::CheckObj<ByteArray>(L, 2)) data = array->bytes;
        } else if (auto bytes = LuaDLL::lua_tolstring(L, 2)) {
            data = std::make_shared<std::vector<uint8_t>>(std::move(*bytes));
        }
        if (!data) throw System::NullReferenceException("Object reference not set to an instance of an object.");
        LuaInterface::LuaStatic::AddGameObject2Lua(L, &self.replace(std::span<const uint8_t>(*data)));
        return 1;
    });
}

// A new buffer from the last argument's bytes, whatever stands before it (a colon call's buffer too).
int fromString(lua_State* L) {
    std::optional<std::vector<uint8_t>> bytes =
        LuaDLL::lua_gettop(L) == 0 ? std::nullopt : LuaDLL::lua_tolstring(L, -1);
    if (!bytes) throw System::ArgumentNullException("Value cannot be null.\nParameter name: array");
    LuaInterface::LuaStatic::AddGameObject2Lua(L, MakeRef<Octets>(std::span<const uint8_t>(*bytes)));
    return 1;
}

constexpr LuaFunctionEntry kOctetsFunctions[] = {
    {"getStringUnicode", &Wrap<&Octets::getStringUnicode>},
    {"setStringUnicode", &WrapSelf<&setStringUnicode>},
    {"size", &Wrap<&Octets::size>},
    {"getByte", &Wrap<&Octets::getByte>},
    {"setByte", &Wrap<&Octets::setByte>},
    {"getStringUTF8", &Wrap<&Octets::getStringUTF8>},
    {"getStringUnicodeFromPage936", &Wrap<&Octets::getStringUnicodeFromPage936>},
    {"Octets", &Construct<Octets>},
    {"getBytes", &ShimCount<&getBytes, 1>},
    {"replace", &ShimCount<&replace, 1>},
    {"fromString", &ShimCount<&fromString, 1>},
};

}  // namespace

const LuaClassBinding& LuaOctets::Binding() {
    static const LuaClassBinding s_binding{&Octets::StaticType, "VASK.Common.Octets", kOctetsFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVASK::LuaCommon
