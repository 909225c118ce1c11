// The binding of VornicEngine.Quaternion, a value the scripts hold boxed.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "bridge/LuaErrorTransport.h"
#include "bridge/LuaStatic.h"
#include "engine/math/Quaternion.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using LuaInterface::LuaStatic;
using VornicEngine::Quaternion;
using VornicEngine::Vector3;

// A function pointer carries neither a default argument nor a choice between overloads, so the
// one-argument call gets a function of its own that the table can bind by address.
Quaternion LookRotation(const Vector3& forward) { return Quaternion::LookRotation(forward); }
// The form with an explicit up vector has a separate Lua name, so a script chooses between the two
// by name and not by the number of arguments.
Quaternion LookRotationEx(const Vector3& forward, const Vector3& up) { return Quaternion::LookRotation(forward, up); }

// The rotation recorded for the userdata at `index`, or raises "Quaternion_mul #<n> must be ...": the
// product looks its operands up in the object map itself (a metamethod sees either order of operands).
const Quaternion& Operand(lua_State* L, int32_t index, const char* expected) {
    System::Object* found = LuaStatic::FindObj(L, index);
    if (found == nullptr) {
        // The index goes into the text, so a bad right operand reads "Quaternion_mul #2 must be
        // Quaternion or table", the same wording MulBody uses for a value that is neither.
        LuaStatic::traceback(L, std::string("Quaternion_mul #") + std::to_string(index) + " must be " + expected);
        // lua_error does not return, which is what keeps a null pointer from reaching the cast
        // below.
        LuaDLL::lua_error(L);
    }
    auto* boxed = System::As<System::Boxed<Quaternion>>(found);
    // An object that is recorded but is not a boxed rotation ends here as a failed cast, not with
    // the "must be" message above.
    if (boxed == nullptr) detail::ThrowInvalidCast();
    return boxed->Value;
}

// The left operand has to be a rotation whichever operand supplied the metamethod, so a vector
// table is accepted only on the right. The kind of the right operand decides whether the result is
// a rotation or a vector.
int MulBody(lua_State* L) {
    const Quaternion a = Operand(L, 1, "Quaternion");
    // Any userdata on the right takes this branch, even one that is no rotation; Operand then
    // reports it.
    if (LuaDLL::lua_touserdata(L, 2) != nullptr) {
        LuaResult<Quaternion>::Push(L, a * Operand(L, 2, "Quaternion or table"));
    } else if (LuaDLL::lua_istable(L, 2)) {
        LuaStatic::WriteVector3ToLua(L, a * LuaStatic::ReadVector3FromLua(L, 2));
    } else {
        // Numbers, strings and nil end up here: rotation * 2 raises this error, as scaling is not
        // supported.
        LuaStatic::traceback(L, "Quaternion_mul #2 must be Quaternion or table");
        LuaDLL::lua_error(L);
    }
    return 1;
}

// Rotation times rotation, or rotation times a vector table; a failure raises its full text.
int Mul(lua_State* L) {
    // Declared outside the try block so that the text outlives the exception it is taken from. The
    // Lua error is raised only after the handler has ended and the exception object is gone.
    std::string text;
    try {
        return MulBody(L);
    } catch (const std::exception& e) {
        text = LuaInterface::LuaErrorTransport::FullText(e);
    }
    LuaStatic::traceback(L, text);
    LuaDLL::lua_error(L);
}

// x, y, z and w are bound straight to the data members, the same member pointer serving both
// WrapGet and WrapSet, while eulerAngles goes through a getter and a setter function. Euler
// exposes only the overload that takes a vector. The last row, named after the class, constructs a
// value from four floats.
constexpr LuaFunctionEntry kQuaternionFunctions[] = {
    {"get_identity", &WrapStatic<&Quaternion::identity>},
    {"get_eulerAngles", &WrapRead<&Quaternion::eulerAngles>},
    {"set_eulerAngles", &Wrap<&Quaternion::SeteulerAngles>},
    {"get_x", &WrapGet<&Quaternion::x>},
    {"set_x", &WrapSet<&Quaternion::x>},
    {"get_y", &WrapGet<&Quaternion::y>},
    {"set_y", &WrapSet<&Quaternion::y>},
    {"get_z", &WrapGet<&Quaternion::z>},
    {"set_z", &WrapSet<&Quaternion::z>},
    {"get_w", &WrapGet<&Quaternion::w>},
    {"set_w", &WrapSet<&Quaternion::w>},
    {"Set", &Wrap<&Quaternion::Set>},
    {"SetFromToRotation", &Wrap<&Quaternion::SetFromToRotation>},
    {"SetLookRotation", &Wrap<Pick<void(const Vector3&)>(&Quaternion::SetLookRotation)>},
    {"SetLookRotationEx", &Wrap<Pick<void(const Vector3&, const Vector3&)>(&Quaternion::SetLookRotation)>},
    {"ToString", &Wrap<&Quaternion::ToString>},
    {"Angle", &WrapStatic<&Quaternion::Angle>},
    {"AngleAxis", &WrapStatic<&Quaternion::AngleAxis>},
    {"Dot", &WrapStatic<&Quaternion::Dot>},
    {"Euler", &WrapStatic<Pick<Quaternion(const Vector3&)>(&Quaternion::Euler)>},
    {"FromToRotation", &WrapStatic<&Quaternion::FromToRotation>},
    {"Inverse", &WrapStatic<&Quaternion::Inverse>},
    {"Lerp", &WrapStatic<&Quaternion::Lerp>},
    {"LookRotation", &WrapStatic<&LookRotation>},
    {"LookRotationEx", &WrapStatic<&LookRotationEx>},
    {"RotateTowards", &WrapStatic<&Quaternion::RotateTowards>},
    {"Slerp", &WrapStatic<&Quaternion::Slerp>},
    {"Quaternion", &ConstructValue<Quaternion, float, float, float, float>},
};

// The 1 matches the single result that MulBody leaves; the two have to change together.
constexpr LuaFunctionEntry kQuaternionMetamethods[] = {
    {"__mul", &ShimCount<&Mul, 1>},
};

// The type is that of the box, not of the bare value, and is the same Boxed<Quaternion> that
// Operand casts to.
const System::Type& QuaternionType() { return System::Boxed<Quaternion>::StaticType(); }

}  // namespace

// The metamethod table is passed as a fourth entry, apart from the named functions.
const LuaClassBinding& LuaQuaternion::Binding() {
    static const LuaClassBinding s_binding{&QuaternionType, "VornicEngine.Quaternion", kQuaternionFunctions,
                                           kQuaternionMetamethods};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
