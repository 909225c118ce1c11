// The binding of VornicEngine.Collider.
#include "bindings/engine/EngineBindings.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Collider;
using VornicEngine::Ray;
using VornicEngine::RaycastHit;

// attachedRigidbody and bounds have no set_ entry and can only be read. Raycast is bound to the
// overload that takes a ray, a hit passed by reference and a length; Pick spells out that
// signature so that the address of the member is unambiguous. The bool result says whether the ray
// struck, apart from the details in the hit.
constexpr LuaFunctionEntry kColliderFunctions[] = {
    {"get_enabled", &Wrap<&Collider::enabled>},
    {"set_enabled", &Wrap<&Collider::Setenabled>},
    {"get_attachedRigidbody", &Wrap<&Collider::attachedRigidbody>},
    {"get_isTrigger", &Wrap<&Collider::isTrigger>},
    {"set_isTrigger", &Wrap<&Collider::SetisTrigger>},
    {"get_contactOffset", &Wrap<&Collider::contactOffset>},
    {"set_contactOffset", &Wrap<&Collider::SetcontactOffset>},
    {"get_material", &Wrap<&Collider::material>},
    {"set_material", &Wrap<&Collider::Setmaterial>},
    {"get_sharedMaterial", &Wrap<&Collider::sharedMaterial>},
    {"set_sharedMaterial", &Wrap<&Collider::SetsharedMaterial>},
    {"get_bounds", &Wrap<&Collider::bounds>},
    {"ClosestPointOnBounds", &Wrap<&Collider::ClosestPointOnBounds>},
    {"Raycast", &Wrap<Pick<bool(const Ray&, RaycastHit&, float) const>(&Collider::Raycast)>},
};

}  // namespace

const LuaClassBinding& LuaCollider::Binding() {
    // Colliders have no metamethods, so the fourth argument is empty. The binding is made on the
    // first call and the same object is returned afterwards.
    static const LuaClassBinding s_binding{
        &Collider::StaticType, "VornicEngine.Collider", kColliderFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
