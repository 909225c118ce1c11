// The binding of VornicEngine.Bounds.
#include "bindings/engine/EngineBindings.h"

#include <optional>
#include <string>

#include "engine/math/Bounds.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Bounds;
using VornicEngine::Ray;
using VornicEngine::Vector3;

// The engine's operators, as the statics the binder reads two values for (nil is the zero box).
bool Equal(const Bounds& a, const Bounds& b) { return a == b; }
// Lua has no metamethod for ~=; it negates the result of __eq. This function is therefore reached
// only by its name, op_Inequality, and has to stay the exact opposite of Equal for the two ways of
// comparing to agree.
bool NotEqual(const Bounds& a, const Bounds& b) { return a != b; }

// C++ overloads need separate script names, hence the _2 entries: Encapsulate takes a point and
// Encapsulate_2 another box, Expand takes one number and Expand_2 a vector. Pick states the
// signature because the address of an overloaded member is ambiguous without it. The script
// chooses the overload by name, so swapping two signatures would break callers.
constexpr LuaFunctionEntry kBoundsFunctions[] = {
    {"get_center", &WrapGet<&Bounds::center>},
    {"set_center", &Wrap<&Bounds::Setcenter>},
    {"get_size", &WrapRead<&Bounds::size>},
    {"set_size", &Wrap<&Bounds::Setsize>},
    {"get_extents", &WrapGet<&Bounds::extents>},
    {"set_extents", &Wrap<&Bounds::Setextents>},
    {"get_min", &WrapRead<&Bounds::min>},
    {"set_min", &Wrap<&Bounds::Setmin>},
    {"get_max", &WrapRead<&Bounds::max>},
    {"set_max", &Wrap<&Bounds::Setmax>},
    {"Contains", &Wrap<&Bounds::Contains>},
    {"SqrDistance", &Wrap<&Bounds::SqrDistance>},
    {"IntersectRay", &Wrap<Pick<bool(const Ray&) const>(&Bounds::IntersectRay)>},
    {"IntersectRay_2", &Wrap<Pick<bool(const Ray&, float&) const>(&Bounds::IntersectRay)>},
    {"ClosestPoint", &Wrap<&Bounds::ClosestPoint>},
    {"GetHashCode", &Wrap<&Bounds::GetHashCode>},
    {"Equals", &Wrap<&Bounds::Equals>},
    {"op_Inequality", &WrapStatic<&NotEqual>},
    {"SetMinMax", &Wrap<&Bounds::SetMinMax>},
    {"Encapsulate", &Wrap<Pick<void(const Vector3&)>(&Bounds::Encapsulate)>},
    {"Encapsulate_2", &Wrap<Pick<void(const Bounds&)>(&Bounds::Encapsulate)>},
    {"Expand", &Wrap<Pick<void(float)>(&Bounds::Expand)>},
    {"Expand_2", &Wrap<Pick<void(const Vector3&)>(&Bounds::Expand)>},
    {"Intersects", &Wrap<&Bounds::Intersects>},
    {"ToString", &Wrap<Pick<std::string() const>(&Bounds::ToString)>},
    {"ToString_2", &Wrap<Pick<std::string(const std::optional<std::string>&) const>(&Bounds::ToString)>},
};

// Lua calls __eq only for two operands of the same basic type that are not already the same
// object, so comparing a box with nil using == gives false without reaching Equal.
constexpr LuaFunctionEntry kMetamethods[] = {
    {"__eq", &WrapStatic<&Equal>},
};

// Bounds is a value, so scripts hold it in a box, and the binding is tied to the type of that box.
const System::Type& BoundsType() { return System::Boxed<Bounds>::StaticType(); }

}  // namespace

const LuaClassBinding& LuaBounds::Binding() {
    // The fourth argument carries __eq; without it, two separate boxes with equal contents would
    // compare as different in Lua.
    static const LuaClassBinding s_binding{&BoundsType, "VornicEngine.Bounds", kBoundsFunctions, kMetamethods};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
