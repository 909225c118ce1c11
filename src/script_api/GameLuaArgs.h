#pragma once
// GameLuaArgs: the argument reading that the GameUtil functions share: Lua's type tests by position
// with the library's message ("<prefix> <position> must be <type>") raised plainly or under a
// traceback, the argument count, and readers that turn a script number into an integer or float
// without undefined conversions (NaN reads as 0; out-of-range values saturate). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/LuaDLL.h"
#include "engine/math/Vector3.h"
#include "system/Object.h"

namespace VornicEngine {
class GameObject;
}
class ECObjectComponent;

class GameLuaArgs {
public:
    // Lua's type tests: userdata (full or light), number (numbers and numeric strings), table,
    // boolean, function, string (strings and numbers).
    enum class Kind { Userdata, Number, Table, Boolean, Function, String };
    enum class Raise { Plain, Traceback };

    // `prefix` is the messages' head up to the position: "AddMoveBehavior: param".
    GameLuaArgs(lua_State* L, std::string_view prefix)
        : L(L), m_prefix(prefix), m_top(LuaInterface::LuaDLL::lua_gettop(L)) {}

    int32_t Count() const { return m_top; }
    // An optional argument is present when the argument count reaches its position.
    bool Has(int32_t position) const { return m_top >= position; }
    static bool Is(lua_State* L, int32_t position, Kind kind) {
        using LuaInterface::LuaDLL;
        switch (kind) {
            case Kind::Userdata:
                return LuaDLL::lua_isuserdata(L, position);
            case Kind::Number:
                return LuaDLL::lua_isnumber(L, position);
            case Kind::Table:
                return LuaDLL::lua_istable(L, position);
            case Kind::Boolean:
                return LuaDLL::lua_isboolean(L, position);
            case Kind::Function:
                return LuaDLL::lua_isfunction(L, position);
            case Kind::String:
                return LuaDLL::lua_isstring(L, position);
        }
        return false;
    }
    // Raises "<prefix> <position> must be <type>" unless the argument passes the test.
    void Check(int32_t position, Kind kind, std::string_view type, Raise raise = Raise::Plain) const {
        if (!Is(L, position, kind)) Fail(position, type, raise);
    }
    // The same for an optional argument: checked only when present.
    void CheckOptional(int32_t position, Kind kind, std::string_view type, Raise raise = Raise::Plain) const {
        if (Has(position)) Check(position, kind, type, raise);
    }
    [[noreturn]] void Fail(int32_t position, std::string_view type, Raise raise = Raise::Plain) const;

    // Readers: Lua's conversions (non-numbers read as 0, flags by Lua truth).
    static double Number(lua_State* L, int32_t position) { return LuaInterface::LuaDLL::lua_tonumber(L, position); }
    static float Float(lua_State* L, int32_t position) { return ToFloat(Number(L, position)); }
    static int32_t Int(lua_State* L, int32_t position) { return ToInt(Number(L, position)); }
    static bool Bool(lua_State* L, int32_t position) { return LuaInterface::LuaDLL::lua_toboolean(L, position); }
    static std::string String(lua_State* L, int32_t position) {
        return LuaInterface::LuaDLL::lua_tostring(L, position).value_or(std::string());
    }
    static VornicEngine::Vector3 Vector3(lua_State* L, int32_t position);
    // Truncated toward zero; NaN is 0 and values beyond the range saturate.
    static int32_t ToInt(double value);
    // Narrowed to single precision; beyond its range the value becomes an infinity of its sign.
    static float ToFloat(double value) { return static_cast<float>(value); }

    // Object handles. The object behind the userdata address at `position` when it is in the
    // bridge's object map, alive and a T, else null.
    template <typename T>
    static T* Find(lua_State* L, int32_t position) {
        return System::As<T>(FindObject(L, position));
    }
    static System::Object* FindObject(lua_State* L, int32_t position);
    // The same, raising the traceback-only error when there is none.
    template <typename T>
    static T& Check(lua_State* L, int32_t position) {
        T* found = Find<T>(L, position);
        if (found == nullptr) RaiseMissing(L);
        return *found;
    }
    static VornicEngine::GameObject* FindGameObject(lua_State* L, int32_t position);
    static VornicEngine::GameObject& CheckGameObject(lua_State* L, int32_t position);
    // The entity component of the scene object at `position`; a missing object or component raises
    // the traceback-only error.
    static ECObjectComponent& CheckEntity(lua_State* L, int32_t position);
    [[noreturn]] static void RaiseMissing(lua_State* L);

private:
    lua_State* L;
    std::string_view m_prefix;
    int32_t m_top;
};
