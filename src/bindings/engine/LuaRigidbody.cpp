// The binding of VornicEngine.Rigidbody.
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::ForceMode;
using VornicEngine::RaycastHit;
using VornicEngine::Rigidbody;
using VornicEngine::Vector3;

// The shorter and the component forms of the force, explosion and sweep families: each passes only
// its own arguments and leaves the rest to the engine's defaults (the force mode Force, no upward
// modifier, no distance limit, the global trigger setting).
void AddForce2(Rigidbody& b, const Vector3& v) { b.AddForce(v); }
// Three loose numbers are gathered into one vector in the order x, y, z: a call with 0, 5, 0
// becomes the vector {0, 5, 0}, with the default force mode.
void AddForce3(Rigidbody& b, float x, float y, float z) { b.AddForce({x, y, z}); }
// The component form with a mode does the same work as the full AddForce, which takes the vector
// whole. The mode stays last in both.
void AddForce4(Rigidbody& b, float x, float y, float z, ForceMode mode) { b.AddForce({x, y, z}, mode); }
// The relative family repeats the numbering of AddForce: the bare name is vector and mode, 2 the
// vector alone, 3 the components, 4 the components and mode. Keep the four families in step, since
// the suffix is all that tells the forms apart in the table.
void AddRelativeForce2(Rigidbody& b, const Vector3& v) { b.AddRelativeForce(v); }
void AddRelativeForce3(Rigidbody& b, float x, float y, float z) { b.AddRelativeForce({x, y, z}); }
void AddRelativeForce4(Rigidbody& b, float x, float y, float z, ForceMode mode) { b.AddRelativeForce({x, y, z}, mode); }
// Torque takes the same shapes as force, and the vector is passed on unchanged, with no scaling or
// change of unit on the way.
void AddTorque2(Rigidbody& b, const Vector3& v) { b.AddTorque(v); }
void AddTorque3(Rigidbody& b, float x, float y, float z) { b.AddTorque({x, y, z}); }
// Swapping this body with the one of form 3 would still compile but lose the caller's mode, so
// check that the mode is forwarded when editing.
void AddTorque4(Rigidbody& b, float x, float y, float z, ForceMode mode) { b.AddTorque({x, y, z}, mode); }
void AddRelativeTorque2(Rigidbody& b, const Vector3& v) { b.AddRelativeTorque(v); }
void AddRelativeTorque3(Rigidbody& b, float x, float y, float z) { b.AddRelativeTorque({x, y, z}); }
// The last of the four component forms that carry a mode; the braces build a temporary vector that
// lives until the engine call returns.
void AddRelativeTorque4(Rigidbody& b, float x, float y, float z, ForceMode mode) {
    b.AddRelativeTorque({x, y, z}, mode);
}
// Both vectors have the same type, so the compiler cannot catch a swap: the force comes first and
// the point where it acts second.
void AddForceAtPosition2(Rigidbody& b, const Vector3& force, const Vector3& at) { b.AddForceAtPosition(force, at); }
// This form gives the upward modifier and leaves out the force mode. Force, radius and modifier
// are all floats, so their order matters: 100, a centre, 5, 2 means force 100, radius 5 and
// modifier 2.
void AddExplosionForce2(Rigidbody& b, float force, const Vector3& center, float radius, float up) {
    b.AddExplosionForce(force, center, radius, up);
}
// One argument fewer than the form above: the upward modifier falls to its default as well as the
// mode.
void AddExplosionForce3(Rigidbody& b, float force, const Vector3& center, float radius) {
    b.AddExplosionForce(force, center, radius);
}
// The hit is an output: it is a non-const reference passed straight to the engine, so what the
// engine writes lands in the wrapper's object. The bool comes back as the engine gave it, and
// nothing here resets the hit beforehand.
bool SweepTest2(const Rigidbody& b, const Vector3& direction, RaycastHit& hit, float maxDistance) {
    return b.SweepTest(direction, hit, maxDistance);
}
// Leaving out the distance is not the same as passing 0: here the engine's default applies, while
// a 0 given to form 2 is forwarded as it is.
bool SweepTest3(const Rigidbody& b, const Vector3& direction, RaycastHit& hit) { return b.SweepTest(direction, hit); }
// The hits come back by value in a vector, so there is no output parameter, unlike SweepTest. The
// body is const in all the sweep forms.
std::vector<RaycastHit> SweepTestAll2(const Rigidbody& b, const Vector3& direction, float maxDistance) {
    return b.SweepTestAll(direction, maxDistance);
}
// The engine's list is returned as it comes, neither sorted nor filtered here; callers must not
// read an order into it on the strength of this function.
std::vector<RaycastHit> SweepTestAll3(const Rigidbody& b, const Vector3& direction) {
    return b.SweepTestAll(direction);
}

// Some script names share one engine member: solverIterationCount and solverIterations both use
// solverIterations, and the velocity pair does likewise, so writing one name changes what the
// other reads. SetMaxAngularVelocity near the end and SetmaxAngularVelocity behind the property
// differ in a single letter's case and are two members. The bare AddForce, SweepTest and similar
// entries bind the engine's full form with every argument, while the numbered ones go to the
// adapters above. The world centre of mass has no setter.
constexpr LuaFunctionEntry kRigidbodyFunctions[] = {
    {"get_velocity", &Wrap<&Rigidbody::velocity>},
    {"set_velocity", &Wrap<&Rigidbody::Setvelocity>},
    {"get_angularVelocity", &Wrap<&Rigidbody::angularVelocity>},
    {"set_angularVelocity", &Wrap<&Rigidbody::SetangularVelocity>},
    {"get_drag", &Wrap<&Rigidbody::drag>},
    {"set_drag", &Wrap<&Rigidbody::Setdrag>},
    {"get_angularDrag", &Wrap<&Rigidbody::angularDrag>},
    {"set_angularDrag", &Wrap<&Rigidbody::SetangularDrag>},
    {"get_mass", &Wrap<&Rigidbody::mass>},
    {"set_mass", &Wrap<&Rigidbody::Setmass>},
    {"get_useGravity", &Wrap<&Rigidbody::useGravity>},
    {"set_useGravity", &Wrap<&Rigidbody::SetuseGravity>},
    {"get_maxDepenetrationVelocity", &Wrap<&Rigidbody::maxDepenetrationVelocity>},
    {"set_maxDepenetrationVelocity", &Wrap<&Rigidbody::SetmaxDepenetrationVelocity>},
    {"get_isKinematic", &Wrap<&Rigidbody::isKinematic>},
    {"set_isKinematic", &Wrap<&Rigidbody::SetisKinematic>},
    {"get_freezeRotation", &Wrap<&Rigidbody::freezeRotation>},
    {"set_freezeRotation", &Wrap<&Rigidbody::SetfreezeRotation>},
    {"get_constraints", &Wrap<&Rigidbody::constraints>},
    {"set_constraints", &Wrap<&Rigidbody::Setconstraints>},
    {"get_collisionDetectionMode", &Wrap<&Rigidbody::collisionDetectionMode>},
    {"set_collisionDetectionMode", &Wrap<&Rigidbody::SetcollisionDetectionMode>},
    {"get_centerOfMass", &Wrap<&Rigidbody::centerOfMass>},
    {"set_centerOfMass", &Wrap<&Rigidbody::SetcenterOfMass>},
    {"get_worldCenterOfMass", &Wrap<&Rigidbody::worldCenterOfMass>},
    {"get_inertiaTensorRotation", &Wrap<&Rigidbody::inertiaTensorRotation>},
    {"set_inertiaTensorRotation", &Wrap<&Rigidbody::SetinertiaTensorRotation>},
    {"get_inertiaTensor", &Wrap<&Rigidbody::inertiaTensor>},
    {"set_inertiaTensor", &Wrap<&Rigidbody::SetinertiaTensor>},
    {"get_detectCollisions", &Wrap<&Rigidbody::detectCollisions>},
    {"set_detectCollisions", &Wrap<&Rigidbody::SetdetectCollisions>},
    {"get_useConeFriction", &Wrap<&Rigidbody::useConeFriction>},
    {"set_useConeFriction", &Wrap<&Rigidbody::SetuseConeFriction>},
    {"get_position", &Wrap<&Rigidbody::position>},
    {"set_position", &Wrap<&Rigidbody::Setposition>},
    {"get_rotation", &Wrap<&Rigidbody::rotation>},
    {"set_rotation", &Wrap<&Rigidbody::Setrotation>},
    {"get_interpolation", &Wrap<&Rigidbody::interpolation>},
    {"set_interpolation", &Wrap<&Rigidbody::Setinterpolation>},
    {"get_solverIterationCount", &Wrap<&Rigidbody::solverIterations>},
    {"set_solverIterationCount", &Wrap<&Rigidbody::SetsolverIterations>},
    {"get_solverIterations", &Wrap<&Rigidbody::solverIterations>},
    {"set_solverIterations", &Wrap<&Rigidbody::SetsolverIterations>},
    {"get_solverVelocityIterationCount", &Wrap<&Rigidbody::solverVelocityIterations>},
    {"set_solverVelocityIterationCount", &Wrap<&Rigidbody::SetsolverVelocityIterations>},
    {"get_solverVelocityIterations", &Wrap<&Rigidbody::solverVelocityIterations>},
    {"set_solverVelocityIterations", &Wrap<&Rigidbody::SetsolverVelocityIterations>},
    {"get_sleepVelocity", &Wrap<&Rigidbody::sleepVelocity>},
    {"set_sleepVelocity", &Wrap<&Rigidbody::SetsleepVelocity>},
    {"get_sleepAngularVelocity", &Wrap<&Rigidbody::sleepAngularVelocity>},
    {"set_sleepAngularVelocity", &Wrap<&Rigidbody::SetsleepAngularVelocity>},
    {"get_sleepThreshold", &Wrap<&Rigidbody::sleepThreshold>},
    {"set_sleepThreshold", &Wrap<&Rigidbody::SetsleepThreshold>},
    {"get_maxAngularVelocity", &Wrap<&Rigidbody::maxAngularVelocity>},
    {"set_maxAngularVelocity", &Wrap<&Rigidbody::SetmaxAngularVelocity>},
    {"SetDensity", &Wrap<&Rigidbody::SetDensity>},
    {"AddForce", &Wrap<&Rigidbody::AddForce>},
    {"AddForce_2", &WrapSelf<&AddForce2>},
    {"AddForce_3", &WrapSelf<&AddForce3>},
    {"AddForce_4", &WrapSelf<&AddForce4>},
    {"AddRelativeForce", &Wrap<&Rigidbody::AddRelativeForce>},
    {"AddRelativeForce_2", &WrapSelf<&AddRelativeForce2>},
    {"AddRelativeForce_3", &WrapSelf<&AddRelativeForce3>},
    {"AddRelativeForce_4", &WrapSelf<&AddRelativeForce4>},
    {"AddTorque", &Wrap<&Rigidbody::AddTorque>},
    {"AddTorque_2", &WrapSelf<&AddTorque2>},
    {"AddTorque_3", &WrapSelf<&AddTorque3>},
    {"AddTorque_4", &WrapSelf<&AddTorque4>},
    {"AddRelativeTorque", &Wrap<&Rigidbody::AddRelativeTorque>},
    {"AddRelativeTorque_2", &WrapSelf<&AddRelativeTorque2>},
    {"AddRelativeTorque_3", &WrapSelf<&AddRelativeTorque3>},
    {"AddRelativeTorque_4", &WrapSelf<&AddRelativeTorque4>},
    {"AddForceAtPosition", &Wrap<&Rigidbody::AddForceAtPosition>},
    {"AddForceAtPosition_2", &WrapSelf<&AddForceAtPosition2>},
    {"AddExplosionForce", &Wrap<&Rigidbody::AddExplosionForce>},
    {"AddExplosionForce_2", &WrapSelf<&AddExplosionForce2>},
    {"AddExplosionForce_3", &WrapSelf<&AddExplosionForce3>},
    {"ClosestPointOnBounds", &Wrap<&Rigidbody::ClosestPointOnBounds>},
    {"GetRelativePointVelocity", &Wrap<&Rigidbody::GetRelativePointVelocity>},
    {"GetPointVelocity", &Wrap<&Rigidbody::GetPointVelocity>},
    {"MovePosition", &Wrap<&Rigidbody::MovePosition>},
    {"MoveRotation", &Wrap<&Rigidbody::MoveRotation>},
    {"Sleep", &Wrap<&Rigidbody::Sleep>},
    {"IsSleeping", &Wrap<&Rigidbody::IsSleeping>},
    {"WakeUp", &Wrap<&Rigidbody::WakeUp>},
    {"ResetCenterOfMass", &Wrap<&Rigidbody::ResetCenterOfMass>},
    {"ResetInertiaTensor", &Wrap<&Rigidbody::ResetInertiaTensor>},
    {"SweepTest", &Wrap<&Rigidbody::SweepTest>},
    {"SweepTest_2", &WrapSelf<&SweepTest2>},
    {"SweepTest_3", &WrapSelf<&SweepTest3>},
    {"SweepTestAll", &Wrap<&Rigidbody::SweepTestAll>},
    {"SweepTestAll_2", &WrapSelf<&SweepTestAll2>},
    {"SweepTestAll_3", &WrapSelf<&SweepTestAll3>},
    {"SetMaxAngularVelocity", &Wrap<&Rigidbody::SetMaxAngularVelocity>},
};

}  // namespace

// A new adapter does nothing for scripts until it has an entry in the table that this binding
// carries.
const LuaClassBinding& LuaRigidbody::Binding() {
    // The table is referred to, not built, here: it is a compile-time constant, and this object
    // joins it to the type function and the script-side name. The empty fourth field means no
    // metamethods and keeps the argument-error setting in fifth place.
    static const LuaClassBinding s_binding{
        &Rigidbody::StaticType, "VornicEngine.Rigidbody", kRigidbodyFunctions, {}, NoArgumentCall::LookupArgumentError};
    // The same object is returned on later calls, so its address can be relied on for the life of
    // the program.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
