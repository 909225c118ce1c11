// The binding of VornicEngine.RaycastHit.
#include "bindings/engine/EngineBindings.h"

#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::RaycastHit;

// Only point, normal, barycentricCoordinate and distance can be written by scripts. The triangle
// index, the texture and lightmap coordinates, and the collider, rigidbody and transform have get_
// rows alone. Making one of them writable takes a set_ row here.
constexpr LuaFunctionEntry kRaycastHitFunctions[] = {
    {"get_point", &WrapGet<&RaycastHit::point>},
    {"set_point", &WrapSet<&RaycastHit::point>},
    {"get_normal", &WrapGet<&RaycastHit::normal>},
    {"set_normal", &WrapSet<&RaycastHit::normal>},
    {"get_barycentricCoordinate", &WrapGet<&RaycastHit::barycentricCoordinate>},
    {"set_barycentricCoordinate", &WrapSet<&RaycastHit::barycentricCoordinate>},
    {"get_distance", &WrapGet<&RaycastHit::distance>},
    {"set_distance", &WrapSet<&RaycastHit::distance>},
    {"get_triangleIndex", &WrapGet<&RaycastHit::triangleIndex>},
    {"get_textureCoord", &WrapGet<&RaycastHit::textureCoord>},
    {"get_textureCoord2", &WrapGet<&RaycastHit::textureCoord2>},
    {"get_textureCoord1", &WrapGet<&RaycastHit::textureCoord1>},
    {"get_lightmapCoord", &WrapGet<&RaycastHit::lightmapCoord>},
    {"get_collider", &WrapRead<&RaycastHit::collider>},
    {"get_rigidbody", &WrapRead<&RaycastHit::rigidbody>},
    {"get_transform", &WrapRead<&RaycastHit::transform>},
};

// This wrapper has the same shape as the other type functions, so its address can go into the
// descriptor.
const System::Type& RaycastHitType() { return System::Boxed<RaycastHit>::StaticType(); }

}  // namespace

// The descriptor is built on the first call and shared by later ones; the hit's type is handed
// over as a function and is not looked up here.
const LuaClassBinding& LuaRaycastHit::Binding() {
    static const LuaClassBinding s_binding{&RaycastHitType, "VornicEngine.RaycastHit", kRaycastHitFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
