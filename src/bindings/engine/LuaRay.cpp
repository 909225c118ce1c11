// The binding of VornicEngine.Ray.
#include "bindings/engine/EngineBindings.h"

#include <optional>
#include <string>

#include "engine/math/Ray.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Ray;

// ToString has two overloads, so Pick names the exact signature, const included. ToString_2 takes
// an optional string, which lets an absent text be told apart from an empty one.
constexpr LuaFunctionEntry kRayFunctions[] = {
    {"get_origin", &WrapRead<&Ray::origin>},
    {"set_origin", &Wrap<&Ray::Setorigin>},
    {"get_direction", &WrapRead<&Ray::direction>},
    {"set_direction", &Wrap<&Ray::Setdirection>},
    {"GetPoint", &Wrap<&Ray::GetPoint>},
    {"ToString", &Wrap<Pick<std::string() const>(&Ray::ToString)>},
    {"ToString_2", &Wrap<Pick<std::string(const std::optional<std::string>&) const>(&Ray::ToString)>},
};

// A ray is a value, so the class is identified by the type of its box.
const System::Type& RayType() { return System::Boxed<Ray>::StaticType(); }

}  // namespace

const LuaClassBinding& LuaRay::Binding() {
    static const LuaClassBinding s_binding{&RayType, "VornicEngine.Ray", kRayFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
