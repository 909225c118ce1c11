// The binding of ByteArray (global ByteArray).
#include "bindings/net/NetBindings.h"

#include "bindings/net/LuaObjectLookup.h"
#include "net/ByteArray.h"

namespace LuaGenerated {
namespace {

using namespace LuaNet;

// The checked conversion of a generated wrapper: a missing or foreign self is "nullobj call".
const std::vector<uint8_t>& CheckedBytes(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, ByteArray::StaticType());
    const auto& bytes = static_cast<ByteArray*>(self.Get())->bytes;
    if (!bytes) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    return *bytes;
}

// The bytes as a table of numbers 1..n, which no member returns.
int get_bytes(lua_State* L) {
    return RaisingFailures(L, [L] {
        const std::vector<uint8_t>& bytes = CheckedBytes(L);
        LuaDLL::lua_createtable(L, static_cast<int32_t>(bytes.size()), 0);
        for (size_t i = 0; i < bytes.size(); ++i) {
            LuaDLL::lua_pushnumber(L, bytes[i]);
            LuaDLL::lua_rawseti(L, -2, static_cast<int32_t>(i + 1));
        }
        return 1;
    });
}

// The bytes as one byte string.
int get_string(lua_State* L) {
    return RaisingFailures(L, [L] {
        LuaDLL::lua_pushlstring(L, CheckedBytes(L));
        return 1;
    });
}

// The length, 0 for a wrapper without an array; self found through the object map.
int get_length(lua_State* L) {
    return RaisingFailures(L, [L] {
        LuaDLL::lua_pushnumber(L, MapSelf<ByteArray>(L).length());
        return 1;
    });
}

constexpr LuaFunctionEntry kByteArrayFunctions[] = {
    {"get_bytes", &ShimCount<&get_bytes, 1>},
    {"get_string", &ShimCount<&get_string, 1>},
    {"get_length", &ShimCount<&get_length, 1>},
};

}  // namespace

const LuaClassBinding& LuaByteArray::Binding() {
    static const LuaClassBinding s_binding{&ByteArray::StaticType, "ByteArray", kByteArrayFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
