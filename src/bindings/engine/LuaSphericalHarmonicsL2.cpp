// The binding of VornicEngine.Rendering.SphericalHarmonicsL2, a lighting value the scripts hold boxed.
#include "bindings/engine/EngineBindings.h"

#include "bridge/LuaStatic.h"
#include "engine/math/SphericalHarmonicsL2.h"

namespace LuaGenerated::LuaVornicEngine::LuaRendering {
namespace {

using LuaInterface::LuaStatic;
using VornicEngine::Rendering::SphericalHarmonicsL2;

// Number first, for op_Multiply_2; the order with the value first is ValueTimesNumber, which sits
// behind __mul.
SphericalHarmonicsL2 NumberTimesValue(float s, const SphericalHarmonicsL2& v) { return s * v; }
SphericalHarmonicsL2 ValueTimesNumber(const SphericalHarmonicsL2& v, float s) { return v * s; }
SphericalHarmonicsL2 Sum(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b) { return a + b; }
bool Equal(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b) { return a == b; }
// Lua has no metamethod for inequality and gets ~= by negating __eq, so this function is bound
// under a plain name, op_Inequality.
bool NotEqual(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b) { return a != b; }

// CreateHarmonics ignores every argument (the binder would read them as a constructor's).
int CreateHarmonics(lua_State* L) {
    // The braces value-initialize the new object. The 1 returned below tells Lua that one result
    // lies on the stack.
    LuaResult<SphericalHarmonicsL2>::Push(L, SphericalHarmonicsL2{});
    return 1;
}

// GetData and SetData read the value with the typed lookup and the indices with the VM's checks, so
// their argument errors are script errors; only the value's index failure becomes the error pair.
SphericalHarmonicsL2 CheckValue(lua_State* L) {
    // CheckObj fills v from stack slot 1. The caller gets a copy, so changing it does not change
    // the value the script holds.
    SphericalHarmonicsL2 v;
    LuaStatic::CheckObj(L, 1, v);
    return v;
}

int GetData(lua_State* L) {
    const SphericalHarmonicsL2 v = CheckValue(L);
    const int32_t channel = LuaDLL::luaL_checkinteger(L, 2);
    const int32_t coefficient = LuaDLL::luaL_checkinteger(L, 3);
    // Get receives the indices as the script gave them, with no range check or shift from Lua's
    // counting from one.
    LuaDLL::lua_pushnumber(L, v.Get(channel, coefficient));
    return 1;
}

int SetData(lua_State* L) {
    SphericalHarmonicsL2 v = CheckValue(L);
    const int32_t channel = LuaDLL::luaL_checkinteger(L, 2);
    const int32_t coefficient = LuaDLL::luaL_checkinteger(L, 3);
    // The Lua number is narrowed to float. All four arguments are read before Set runs, so a bad
    // one leaves the script's value as it was.
    const auto value = static_cast<float>(LuaDLL::luaL_checknumber(L, 4));
    v.Set(channel, coefficient, value);
    // Set changed only the local copy. Boxing it and putting it back at stack slot 1 is what makes
    // the change visible to the script; without this step the call would have no effect.
    LuaInterface::Funcs::ModifyValue(L, 1, System::Box(v));
    return 0;
}

// The second argument of ShimCount matches the number of results each function returns on success:
// 1 for Create and GetData, 0 for SetData. Keep the two in step when a function changes.
constexpr LuaFunctionEntry kSphericalHarmonicsL2Functions[] = {
    {"Clear", &Wrap<&SphericalHarmonicsL2::Clear>},
    {"AddAmbientLight", &Wrap<&SphericalHarmonicsL2::AddAmbientLight>},
    {"AddDirectionalLight", &Wrap<&SphericalHarmonicsL2::AddDirectionalLight>},
    {"GetHashCode", &Wrap<&SphericalHarmonicsL2::GetHashCode>},
    {"Equals", &Wrap<&SphericalHarmonicsL2::Equals>},
    {"op_Multiply_2", &WrapStatic<&NumberTimesValue>},
    {"op_Inequality", &WrapStatic<&NotEqual>},
    {"Create", &ShimCount<&CreateHarmonics, 1>},
    {"GetData", &ShimCount<&GetData, 1>},
    {"SetData", &ShimCount<&SetData, 0>},
};

constexpr LuaFunctionEntry kHarmonicsMetamethods[] = {
    {"__mul", &WrapStatic<&ValueTimesNumber>},
    {"__add", &WrapStatic<&Sum>},
    {"__eq", &WrapStatic<&Equal>},
};

// The type given to the binder is that of the box, since scripts hold this value boxed.
const System::Type& SphericalHarmonicsL2Type() { return System::Boxed<SphericalHarmonicsL2>::StaticType(); }

}  // namespace

const LuaClassBinding& LuaSphericalHarmonicsL2::Binding() {
    static const LuaClassBinding s_binding{&SphericalHarmonicsL2Type, "VornicEngine.Rendering.SphericalHarmonicsL2",
                                           kSphericalHarmonicsL2Functions, kHarmonicsMetamethods};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine::LuaRendering
