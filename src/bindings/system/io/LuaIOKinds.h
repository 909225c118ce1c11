#pragma once
// The argument kinds of the language-library file bindings, beside the binder's own:
//   ScriptPath   a path, resolved through ScriptFileRoots (nil gives no path, which the library refuses)
//   ByteBuffer   a byte buffer: a ByteArray userdata (its very array), else a string's or number's
//                exact bytes in a new array, else none
//   CharUnit     one character: a boxed character value; nil gives the zero character
// and the boxed date-time the time functions return and take.

#include <memory>
#include <string>
#include <vector>

#include "bindings/LuaBinder.h"
#include "bridge/ScriptFileRoots.h"
#include "bridge/BoxedKinds.h"
#include "net/ByteArray.h"
#include "system/DateTime.h"

SYSTEM_VALUE_TYPE(System::DateTime, "System.DateTime");

namespace LuaGenerated {

struct ScriptPath {
    std::string value;
    operator const std::string&() const { return value; }
};

struct ByteBuffer {
    std::shared_ptr<std::vector<uint8_t>> bytes;
};

struct CharUnit {
    char16_t value = 0;
};

template <>
struct LuaArg<ScriptPath> {
    using Storage = ScriptPath;
    static ScriptPath Read(lua_State* L, int32_t i) {
        std::optional<std::string> text = LuaDLL::lua_tostring(L, i);
        if (!text) return {};
        return {LuaInterface::ScriptFileRoots::Resolve(*text)};
    }
    static ScriptPath& Get(ScriptPath& s) { return s; }
};

template <>
struct LuaArg<ByteBuffer> {
    using Storage = ByteBuffer;
    static ByteBuffer Read(lua_State* L, int32_t i) {
        if (LuaDLL::lua_isuserdata(L, i)) {
            Ref<System::Object> obj = LuaInterface::Funcs::GetObj(L, i);
            if (!obj) return {};
            auto* array = System::As<ByteArray>(obj.Get());
            if (array == nullptr) detail::ThrowInvalidCast();
            return {array->bytes ? array->bytes : std::make_shared<std::vector<uint8_t>>()};
        }
        std::optional<std::vector<uint8_t>> bytes = LuaDLL::lua_tolstring(L, i);
        if (!bytes) return {};
        return {std::make_shared<std::vector<uint8_t>>(std::move(*bytes))};
    }
    static ByteBuffer& Get(ByteBuffer& s) { return s; }
};

template <>
struct LuaArg<CharUnit> {
    using Storage = CharUnit;
    static CharUnit Read(lua_State* L, int32_t i) {
        if (LuaDLL::lua_isnoneornil(L, i)) return {};
        Ref<System::Object> obj = LuaInterface::Funcs::GetObj(L, i);
        auto* boxed = System::As<System::Boxed<char16_t>>(obj.Get());
        if (boxed == nullptr) detail::ThrowInvalidCast();
        return {boxed->Value};
    }
    static CharUnit& Get(CharUnit& s) { return s; }
};

namespace detail {

// The library's parameter type for a script parameter type.
template <typename T>
struct LibraryParam {
    using type = T;
};
template <>
struct LibraryParam<ScriptPath> {
    using type = const std::string&;
};

template <typename Sig>
struct Confined;
template <typename R, typename... P>
struct Confined<R(P...)> {
    using Library = R (*)(typename LibraryParam<P>::type...);
    template <Library Fn>
    static R Call(P... a) {
        return Fn(a...);
    }
};

}  // namespace detail

// A static library function whose path parameters are read as ScriptPath: the script signature
// names them, and the library overload with `const std::string&` in their place is picked.
template <typename Sig, typename detail::Confined<Sig>::Library Fn>
int WrapConfined(lua_State* L) {
    return WrapStatic<&detail::Confined<Sig>::template Call<Fn>>(L);
}

}  // namespace LuaGenerated
