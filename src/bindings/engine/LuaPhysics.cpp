// The binding of VornicEngine.Physics.
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "bindings/engine/LuaHelperForms.h"
#include "bridge/LuaStatic.h"
#include "engine/physics/Collider.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Collider;
using VornicEngine::Mathf;
using VornicEngine::Physics;
using VornicEngine::Quaternion;
using VornicEngine::QueryTriggerInteraction;
using VornicEngine::Ray;
using VornicEngine::RaycastHit;
using VornicEngine::Vector3;

// Physics is no script object: only its static members are bound.
const System::Type& PhysicsType() {
    // Built on the first call and kept, with the root System::Object type as its parent. It sits
    // behind a function because the binding at the end takes the address of a type function, not a
    // type.
    static const System::Type s_type("VornicEngine.Physics", &System::Object::StaticType());
    return s_type;
}

// Each family's forms, in the engine's order of declarations: a shorter form passes only its own
// arguments and leaves the rest to the engine's defaults (no limit on the distance, the default ray
// layers for casts and tests, every layer for overlap lists, the global trigger setting, no turn).
// A hit out parameter takes no argument position; a caller's table is filled and its count returned.

// Ray cast test: origin and direction, then a ray; the forms with a hit push it after the boolean.
bool Raycast1(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask) {
    // The engine call needs somewhere to write the hit, but this form has no hit parameter; the
    // local takes it and is dropped, so the script gets the boolean alone.
    RaycastHit hit;
    // Distance and mask come from the script, and only the trigger setting is filled in. Each form
    // is reached by its own name, so calling Raycast with two arguments does not turn into the
    // two-argument form; that one is Raycast_3.
    return Physics::Raycast(origin, direction, hit, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}
// One argument fewer than the form above. Colliders outside the default ray layers are not found
// this way; a script that needs them has to use a form with a mask.
bool Raycast2(const Vector3& origin, const Vector3& direction, float maxDistance) {
    RaycastHit hit;
    return Physics::Raycast(origin, direction, hit, maxDistance, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}
// Shortest of the origin and direction forms. Leaving out the distance means Infinity, which is
// not what passing 0 to a longer form would ask for.
bool Raycast3(const Vector3& origin, const Vector3& direction) {
    RaycastHit hit;
    return Physics::Raycast(origin, direction, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}
// The trigger setting can be chosen only together with a distance and a mask, so a script that
// wants the default mask has to pass that value itself.
bool Raycast4(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
              QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Physics::Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
// From here to Raycast8 the four forms above come again in the same order with a hit, so form n +
// 4 is form n plus the hit. Raycast_5 reads the same four arguments as Raycast, and only the name
// tells them apart.
bool Raycast5(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int32_t layerMask) {
    // The reference goes straight to the engine, so the hit the script receives is the one this
    // call worked on. Nothing here resets it on a miss, so the boolean decides whether it means
    // anything.
    return Physics::Raycast(origin, direction, hit, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}
// The script passes three arguments, origin, direction and distance: the distance is its third
// although it is the fourth parameter here.
bool Raycast6(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) {
    return Physics::Raycast(origin, direction, hit, maxDistance, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}
// The shortest call with two vectors that still gives the hit back, at the price of no limit on
// the distance and no choice of layers.
bool Raycast7(const Vector3& origin, const Vector3& direction, RaycastHit& hit) {
    return Physics::Raycast(origin, direction, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}
// The fullest form with two vectors. The trigger setting is the sixth parameter here but the
// script's fifth argument, because the hit holds no position.
bool Raycast8(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
              QueryTriggerInteraction triggers) {
    return Physics::Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
// The ray forms start here and repeat the eight above in order, so form n + 8 is form n with a ray
// for the two vectors. The other arguments move up by one: distance is second and the mask third.
bool Raycast9(const Ray& ray, float maxDistance, int32_t layerMask) {
    RaycastHit hit;
    // The engine call used here takes two vectors, so the ray is taken apart. The result is that
    // of the vector form given the same origin and direction.
    return Physics::Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask,
                            QueryTriggerInteraction::UseGlobal);
}
// Raycast_2 with a ray: the script still limits the distance but has no say over the layers.
bool Raycast10(const Ray& ray, float maxDistance) {
    RaycastHit hit;
    return Physics::Raycast(ray.origin(), ray.direction(), hit, maxDistance, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}
// The ray is the only argument. It hands over a start and a direction but no length, so the reach
// has to be set here, and it is unlimited.
bool Raycast11(const Ray& ray) {
    RaycastHit hit;
    return Physics::Raycast(ray.origin(), ray.direction(), hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}
// Raycast_4 with a ray, for a script that must set the trigger rule but does not need to read the
// hit.
bool Raycast12(const Ray& ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Physics::Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, triggers);
}
// Raycast_5 with a ray. The script's second argument is the distance, not the hit, which comes
// back only as a result.
bool Raycast13(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask) {
    return Physics::Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask,
                            QueryTriggerInteraction::UseGlobal);
}
// Reads the same two arguments as Raycast_10, ray and distance; the difference lies only in the
// extra result.
bool Raycast14(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return Physics::Raycast(ray.origin(), ray.direction(), hit, maxDistance, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}
// Reads the same single argument as Raycast_11. Adding a parameter in between would shift what
// scripts already pass, so the order here is part of the script interface.
bool Raycast15(const Ray& ray, RaycastHit& hit) {
    return Physics::Raycast(ray.origin(), ray.direction(), hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}
// Last of the sixteen forms and the counterpart of Raycast_8, with every option left to the
// script.
bool Raycast16(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
               QueryTriggerInteraction triggers) {
    return Physics::Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, triggers);
}

// Every hit along a ray, nearest first.
std::vector<RaycastHit> RaycastAll1(const Ray& ray, float maxDistance, int32_t layerMask) {
    // The list is returned by value and carries the whole answer, so unlike the tests above there
    // is no boolean beside it and no hit parameter.
    return Physics::RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask,
                               QueryTriggerInteraction::UseGlobal);
}
// Two arguments, as in Raycast_10, but the answer is a list; the mask is again the default one for
// rays.
std::vector<RaycastHit> RaycastAll2(const Ray& ray, float maxDistance) {
    return Physics::RaycastAll(ray.origin(), ray.direction(), maxDistance, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}
// With no limit on the distance this gathers hits along the full line of the ray, so the list can
// be much longer than that of a form with a distance.
std::vector<RaycastHit> RaycastAll3(const Ray& ray) {
    return Physics::RaycastAll(ray.origin(), ray.direction(), Mathf::Infinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}
// Closes the ray forms. The next four take two vectors and run the other way, from the fullest to
// the shortest, so numbers in this family do not line up with those of Raycast.
std::vector<RaycastHit> RaycastAll4(const Ray& ray, float maxDistance, int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    return Physics::RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}
// The fullest form opens this half and each later one drops the last argument of the one before:
// RaycastAll_5 reads 5 arguments, _6 reads 4, _7 reads 3 and _8 reads 2.
std::vector<RaycastHit> RaycastAll5(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    int32_t layerMask, QueryTriggerInteraction triggers) {
    return Physics::RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}
// Reads the same four arguments as Raycast, yet answers with the list of hits in place of a
// boolean.
std::vector<RaycastHit> RaycastAll6(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    int32_t layerMask) {
    return Physics::RaycastAll(origin, direction, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}
// Drops the mask as well, so only the start, the direction and the reach are the script's choice.
std::vector<RaycastHit> RaycastAll7(const Vector3& origin, const Vector3& direction, float maxDistance) {
    return Physics::RaycastAll(origin, direction, maxDistance, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}
// The two-vector counterpart of RaycastAll_3: given a ray's own origin and direction, both make
// the same engine call.
std::vector<RaycastHit> RaycastAll8(const Vector3& origin, const Vector3& direction) {
    return Physics::RaycastAll(origin, direction, Mathf::Infinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}

// The hits along a ray, filled into the caller's table; the count.
int32_t RaycastNonAlloc1(const Ray& ray, CallerList<RaycastHit>& hits, float maxDistance, int32_t layerMask) {
    // The list's own items are passed, so the engine writes into what belongs to the caller. The
    // count is kept in a local because it is needed twice, for the list and for the script.
    const int32_t count = Physics::RaycastNonAlloc(ray.origin(), ray.direction(), hits.items, maxDistance, layerMask,
                                                   QueryTriggerInteraction::UseGlobal);
    // Must come between the engine call and the return: returning the engine's value directly
    // would leave filled as it was before. For 2 hits both filled and the result are 2. The cast
    // to size_t relies on a count of zero or more, since -1 would turn into a huge size.
    hits.filled = static_cast<size_t>(count);
    return count;
}
// The table is the second argument and the distance the third, so the table keeps its place in all
// four ray forms.
int32_t RaycastNonAlloc2(const Ray& ray, CallerList<RaycastHit>& hits, float maxDistance) {
    const int32_t count = Physics::RaycastNonAlloc(ray.origin(), ray.direction(), hits.items, maxDistance,
                                                   Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Only the ray and the table are read; the distance limit is lifted, so the number of hits to be
// stored depends on the scene alone.
int32_t RaycastNonAlloc3(const Ray& ray, CallerList<RaycastHit>& hits) {
    const int32_t count = Physics::RaycastNonAlloc(ray.origin(), ray.direction(), hits.items, Mathf::Infinity,
                                                   Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Ends the ray forms with five arguments in this order: ray, table, distance, mask, triggers.
int32_t RaycastNonAlloc4(const Ray& ray, CallerList<RaycastHit>& hits, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction triggers) {
    const int32_t count =
        Physics::RaycastNonAlloc(ray.origin(), ray.direction(), hits.items, maxDistance, layerMask, triggers);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Two vectors push the table to the third place. As in RaycastAll, this half goes from the fullest
// form down, so number 5 is the one with six arguments.
int32_t RaycastNonAlloc5(const Vector3& origin, const Vector3& direction, CallerList<RaycastHit>& hits,
                         float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    const int32_t count = Physics::RaycastNonAlloc(origin, direction, hits.items, maxDistance, layerMask, triggers);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Five arguments: the two vectors, the table, the distance and the mask. Only the trigger setting
// is filled in.
int32_t RaycastNonAlloc6(const Vector3& origin, const Vector3& direction, CallerList<RaycastHit>& hits,
                         float maxDistance, int32_t layerMask) {
    const int32_t count = Physics::RaycastNonAlloc(origin, direction, hits.items, maxDistance, layerMask,
                                                   QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// The distance now comes last, in fourth place, right after the table.
int32_t RaycastNonAlloc7(const Vector3& origin, const Vector3& direction, CallerList<RaycastHit>& hits,
                         float maxDistance) {
    const int32_t count = Physics::RaycastNonAlloc(origin, direction, hits.items, maxDistance,
                                                   Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Gives the same engine call as RaycastNonAlloc_3 does for a ray with this origin and direction.
int32_t RaycastNonAlloc8(const Vector3& origin, const Vector3& direction, CallerList<RaycastHit>& hits) {
    const int32_t count = Physics::RaycastNonAlloc(origin, direction, hits.items, Mathf::Infinity,
                                                   Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    // The count is recorded here too, because each form calls the engine itself instead of passing
    // through a longer form; a change to this step has to be made in all of them.
    hits.filled = static_cast<size_t>(count);
    return count;
}

// Whether the segment between two points meets a collider.
bool Linecast1(const Vector3& start, const Vector3& end, int32_t layerMask) {
    // Filled by the engine and dropped, since the script asked only whether something is in
    // between.
    RaycastHit hit;
    // No distance is passed, because the two end points already bound the test: from (0, 0, 0) to
    // (0, 0, 5) nothing beyond 5 units along the line counts.
    return Physics::Linecast(start, end, hit, layerMask, QueryTriggerInteraction::UseGlobal);
}
// With the mask left out, a collider outside the default ray layers does not count as being in
// between.
bool Linecast2(const Vector3& start, const Vector3& end) {
    RaycastHit hit;
    return Physics::Linecast(start, end, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// The trigger setting is the fourth argument and comes after a mask that has to be given with it.
bool Linecast3(const Vector3& start, const Vector3& end, int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Physics::Linecast(start, end, hit, layerMask, triggers);
}
// The three forms above come once more with a hit, so Linecast_4 reads the same three arguments as
// Linecast and differs only in what it returns.
bool Linecast4(const Vector3& start, const Vector3& end, RaycastHit& hit, int32_t layerMask) {
    return Physics::Linecast(start, end, hit, layerMask, QueryTriggerInteraction::UseGlobal);
}
// Two arguments in, boolean and hit out; the counterpart of Linecast_2.
bool Linecast5(const Vector3& start, const Vector3& end, RaycastHit& hit) {
    return Physics::Linecast(start, end, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// The counterpart of Linecast_3: the script's mask is third and its trigger setting fourth, since
// the hit between the points and the mask is not an argument.
bool Linecast6(const Vector3& start, const Vector3& end, RaycastHit& hit, int32_t layerMask,
               QueryTriggerInteraction triggers) {
    return Physics::Linecast(start, end, hit, layerMask, triggers);
}

// The colliders touching a sphere.
std::vector<Ref<Collider>> OverlapSphere1(const Vector3& center, float radius, int32_t layerMask,
                                          QueryTriggerInteraction triggers) {
    // Unlike the ray test, this family opens with its fullest form, and each later one drops the
    // last argument: 4, then 3, then 2.
    return Physics::OverlapSphere(center, radius, layerMask, triggers);
}
// Keeps the mask but not the trigger setting, which makes it the form for choosing layers alone.
std::vector<Ref<Collider>> OverlapSphere2(const Vector3& center, float radius, int32_t layerMask) {
    return Physics::OverlapSphere(center, radius, layerMask, QueryTriggerInteraction::UseGlobal);
}
std::vector<Ref<Collider>> OverlapSphere3(const Vector3& center, float radius) {
    // AllLayers stands here where CheckSphere_3, called with the same two arguments, uses
    // DefaultRaycastLayers. A collider on a layer that only one of the masks holds is therefore
    // seen by one call and not by the other.
    return Physics::OverlapSphere(center, radius, Physics::AllLayers, QueryTriggerInteraction::UseGlobal);
}

// The same, filled into the caller's table; the count.
int32_t OverlapSphereNonAlloc1(const Vector3& center, float radius, CallerList<Ref<Collider>>& colliders,
                               int32_t layerMask, QueryTriggerInteraction triggers) {
    // The table comes before the mask in the script call and in the engine call alike, so the
    // script passes center, radius, table, mask and triggers in that order.
    const int32_t count = Physics::OverlapSphereNonAlloc(center, radius, colliders.items, layerMask, triggers);
    // Taken from the engine's answer and not from the size of items, so the list reports what this
    // query found.
    colliders.filled = static_cast<size_t>(count);
    return count;
}
// Four arguments, with the mask last. Compared with OverlapSphere_2 the table has been slipped in
// before the mask, which moves the mask from third to fourth place.
int32_t OverlapSphereNonAlloc2(const Vector3& center, float radius, CallerList<Ref<Collider>>& colliders,
                               int32_t layerMask) {
    const int32_t count =
        Physics::OverlapSphereNonAlloc(center, radius, colliders.items, layerMask, QueryTriggerInteraction::UseGlobal);
    colliders.filled = static_cast<size_t>(count);
    return count;
}
// The wide default mask of the listing form is kept here, so OverlapSphere_3 and this reader
// search the same layers.
int32_t OverlapSphereNonAlloc3(const Vector3& center, float radius, CallerList<Ref<Collider>>& colliders) {
    const int32_t count = Physics::OverlapSphereNonAlloc(center, radius, colliders.items, Physics::AllLayers,
                                                         QueryTriggerInteraction::UseGlobal);
    colliders.filled = static_cast<size_t>(count);
    return count;
}

// The colliders touching a capsule.
std::vector<Ref<Collider>> OverlapCapsule1(const Vector3& point1, const Vector3& point2, float radius,
                                           int32_t layerMask, QueryTriggerInteraction triggers) {
    // Two points and a radius describe the capsule, so the options start late: the mask is the
    // fourth argument and the trigger setting the fifth.
    return Physics::OverlapCapsule(point1, point2, radius, layerMask, triggers);
}
// The mask is the last of four arguments; triggers follow the global setting.
std::vector<Ref<Collider>> OverlapCapsule2(const Vector3& point1, const Vector3& point2, float radius,
                                           int32_t layerMask) {
    return Physics::OverlapCapsule(point1, point2, radius, layerMask, QueryTriggerInteraction::UseGlobal);
}
std::vector<Ref<Collider>> OverlapCapsule3(const Vector3& point1, const Vector3& point2, float radius) {
    // The mask must stay the same as in the reader that fills a table below, or the two
    // three-option-free calls would disagree about which colliders exist.
    return Physics::OverlapCapsule(point1, point2, radius, Physics::AllLayers, QueryTriggerInteraction::UseGlobal);
}

// The same, filled into the caller's table; the count.
int32_t OverlapCapsuleNonAlloc1(const Vector3& point1, const Vector3& point2, float radius,
                                CallerList<Ref<Collider>>& colliders, int32_t layerMask,
                                QueryTriggerInteraction triggers) {
    // The table takes the fourth place, so the mask is fifth and the trigger setting sixth, each
    // one place later than in OverlapCapsule.
    const int32_t count = Physics::OverlapCapsuleNonAlloc(point1, point2, radius, colliders.items, layerMask, triggers);
    colliders.filled = static_cast<size_t>(count);
    return count;
}
// Five arguments, ending with the mask. The table is required even when the script only wants the
// count.
int32_t OverlapCapsuleNonAlloc2(const Vector3& point1, const Vector3& point2, float radius,
                                CallerList<Ref<Collider>>& colliders, int32_t layerMask) {
    const int32_t count = Physics::OverlapCapsuleNonAlloc(point1, point2, radius, colliders.items, layerMask,
                                                          QueryTriggerInteraction::UseGlobal);
    colliders.filled = static_cast<size_t>(count);
    return count;
}
// The shape and the table are the whole call, four arguments in all.
int32_t OverlapCapsuleNonAlloc3(const Vector3& point1, const Vector3& point2, float radius,
                                CallerList<Ref<Collider>>& colliders) {
    const int32_t count = Physics::OverlapCapsuleNonAlloc(point1, point2, radius, colliders.items, Physics::AllLayers,
                                                          QueryTriggerInteraction::UseGlobal);
    // Recorded before returning, so that the list and the number handed to the script come from
    // the same query.
    colliders.filled = static_cast<size_t>(count);
    return count;
}

// Capsule sweep test; the last four forms push the hit after the boolean.
bool CapsuleCast1(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                  float maxDistance, int32_t layerMask) {
    // This sweep reports only whether it met something, so the hit ends with this function.
    RaycastHit hit;
    // The engine takes the hit between the direction and the distance. The local fills that place,
    // while the script's arguments run on without a gap: direction fourth, distance fifth, mask
    // sixth.
    return Physics::CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask,
                                QueryTriggerInteraction::UseGlobal);
}
// Five arguments, ending with the distance; sweeps share the default mask of the ray tests, not
// the wider one of the overlap lists.
bool CapsuleCast2(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                  float maxDistance) {
    RaycastHit hit;
    return Physics::CapsuleCast(point1, point2, radius, direction, hit, maxDistance, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::UseGlobal);
}
// The direction is required even in the shortest form, because the capsule's own two points give
// its shape and not the way it moves.
bool CapsuleCast3(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction) {
    RaycastHit hit;
    return Physics::CapsuleCast(point1, point2, radius, direction, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::UseGlobal);
}
// The trigger setting is the seventh argument and, as in Raycast_4, comes only with a distance and
// a mask.
bool CapsuleCast4(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                  float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Physics::CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, triggers);
}
// Forms 5 to 8 repeat 1 to 4 with a hit, so CapsuleCast_5 and CapsuleCast both read six arguments
// and must be told apart by name.
bool CapsuleCast5(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance, int32_t layerMask) {
    return Physics::CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask,
                                QueryTriggerInteraction::UseGlobal);
}
// The distance is the script's fifth argument although it is the sixth parameter here.
bool CapsuleCast6(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance) {
    return Physics::CapsuleCast(point1, point2, radius, direction, hit, maxDistance, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::UseGlobal);
}
// The hit is the last parameter, so all four of the script's arguments keep the places they have
// in CapsuleCast_3.
bool CapsuleCast7(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                  RaycastHit& hit) {
    return Physics::CapsuleCast(point1, point2, radius, direction, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::UseGlobal);
}
// The only form of this family that both returns the hit and lets the script choose the trigger
// rule.
bool CapsuleCast8(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    return Physics::CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, triggers);
}

// Sphere sweep test: origin and direction (always with the hit), then a ray without and with it.
bool SphereCast1(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int32_t layerMask) {
    // No form with two vectors goes without the hit, so a script that wants just the answer
    // ignores the second result or passes a ray to SphereCast_5 and its neighbours.
    return Physics::SphereCast(origin, radius, direction, hit, maxDistance, layerMask,
                               QueryTriggerInteraction::UseGlobal);
}
// The radius stands between origin and direction, so the distance is the script's fourth argument,
// one later than in Raycast_6.
bool SphereCast2(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance) {
    return Physics::SphereCast(origin, radius, direction, hit, maxDistance, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}
// Origin, radius and direction are all that is read; the reach is unlimited.
bool SphereCast3(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit) {
    return Physics::SphereCast(origin, radius, direction, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}
// The five options and vectors around the hit give six script arguments: origin, radius,
// direction, distance, mask and triggers.
bool SphereCast4(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int32_t layerMask, QueryTriggerInteraction triggers) {
    return Physics::SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}
// Ray and radius come first, then distance and mask as third and fourth. From here to SphereCast8
// the result is the boolean alone.
bool SphereCast5(const Ray& ray, float radius, float maxDistance, int32_t layerMask) {
    RaycastHit hit;
    // The engine wants origin, radius, direction, so the ray is split around the radius: its
    // origin goes first and its direction third. Swapping the two would still compile, as both are
    // passed as vectors.
    return Physics::SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, layerMask,
                               QueryTriggerInteraction::UseGlobal);
}
// Three arguments, ending with the distance; the layers are the default ones for rays.
bool SphereCast6(const Ray& ray, float radius, float maxDistance) {
    RaycastHit hit;
    return Physics::SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}
// The shortest sphere sweep, with two arguments. It shares its argument list with SphereCast_11,
// which adds the hit to the result.
bool SphereCast7(const Ray& ray, float radius) {
    RaycastHit hit;
    return Physics::SphereCast(ray.origin(), radius, ray.direction(), hit, Mathf::Infinity,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// Five arguments, with the trigger setting last; the hit is still dropped.
bool SphereCast8(const Ray& ray, float radius, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Physics::SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, layerMask, triggers);
}
// Forms 9 to 12 are 5 to 8 with the hit, in the same order, so SphereCast_9 reads the four
// arguments of SphereCast_5.
bool SphereCast9(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask) {
    return Physics::SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, layerMask,
                               QueryTriggerInteraction::UseGlobal);
}
// The script's third argument is the distance, since the hit before it is only a result.
bool SphereCast10(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) {
    return Physics::SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}
// Equal to SphereCast_3 when that is given this ray's origin and direction with the same radius.
bool SphereCast11(const Ray& ray, float radius, RaycastHit& hit) {
    return Physics::SphereCast(ray.origin(), radius, ray.direction(), hit, Mathf::Infinity,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// Last of the twelve forms and the ray counterpart of SphereCast_4.
bool SphereCast12(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask,
                  QueryTriggerInteraction triggers) {
    return Physics::SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, layerMask, triggers);
}

// Every hit of a swept capsule.
std::vector<RaycastHit> CapsuleCastAll1(const Vector3& point1, const Vector3& point2, float radius,
                                        const Vector3& direction, float maxDistance, int32_t layerMask,
                                        QueryTriggerInteraction triggers) {
    // Opens with the fullest form of seven arguments; the three after it read 6, 5 and 4, each
    // dropping the last one. This is not the order of CapsuleCast, whose fullest forms are the
    // fourth and the eighth.
    return Physics::CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers);
}
// Reads the same six arguments as CapsuleCast, but answers with all hits instead of a boolean.
std::vector<RaycastHit> CapsuleCastAll2(const Vector3& point1, const Vector3& point2, float radius,
                                        const Vector3& direction, float maxDistance, int32_t layerMask) {
    return Physics::CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask,
                                   QueryTriggerInteraction::UseGlobal);
}
// The distance ends the list of arguments, and the mask falls back to the default ray layers.
std::vector<RaycastHit> CapsuleCastAll3(const Vector3& point1, const Vector3& point2, float radius,
                                        const Vector3& direction, float maxDistance) {
    return Physics::CapsuleCastAll(point1, point2, radius, direction, maxDistance, Physics::DefaultRaycastLayers,
                                   QueryTriggerInteraction::UseGlobal);
}
// Shape and direction only; with the reach unlimited, the hits along the whole path are asked for.
std::vector<RaycastHit> CapsuleCastAll4(const Vector3& point1, const Vector3& point2, float radius,
                                        const Vector3& direction) {
    return Physics::CapsuleCastAll(point1, point2, radius, direction, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                   QueryTriggerInteraction::UseGlobal);
}

// The same, filled into the caller's table; the count.
int32_t CapsuleCastNonAlloc1(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                             CallerList<RaycastHit>& hits, float maxDistance, int32_t layerMask,
                             QueryTriggerInteraction triggers) {
    // The table is the fifth argument, between the direction and the distance, just where the
    // single sweep has its hit. The script passes eight arguments: distance sixth, mask seventh,
    // triggers eighth.
    const int32_t count =
        Physics::CapsuleCastNonAlloc(point1, point2, radius, direction, hits.items, maxDistance, layerMask, triggers);
    // Holds the number of hits of this sweep, the same number the script gets as the result.
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Seven arguments, ending with the mask; the trigger setting is the global one.
int32_t CapsuleCastNonAlloc2(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                             CallerList<RaycastHit>& hits, float maxDistance, int32_t layerMask) {
    const int32_t count = Physics::CapsuleCastNonAlloc(point1, point2, radius, direction, hits.items, maxDistance,
                                                       layerMask, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Six arguments, ending with the distance, which follows directly on the table.
int32_t CapsuleCastNonAlloc3(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                             CallerList<RaycastHit>& hits, float maxDistance) {
    const int32_t count =
        Physics::CapsuleCastNonAlloc(point1, point2, radius, direction, hits.items, maxDistance,
                                     Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// The table is the last of five arguments, so nothing after it can be mistaken for a distance or a
// mask.
int32_t CapsuleCastNonAlloc4(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                             CallerList<RaycastHit>& hits) {
    const int32_t count =
        Physics::CapsuleCastNonAlloc(point1, point2, radius, direction, hits.items, Mathf::Infinity,
                                     Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}

// Every hit of a swept sphere.
std::vector<RaycastHit> SphereCastAll1(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                       int32_t layerMask) {
    // Here the forms follow the order of the single sweep again: distance and mask, distance,
    // neither, then all options. The capsule lists above run from the fullest down instead.
    return Physics::SphereCastAll(origin, radius, direction, maxDistance, layerMask,
                                  QueryTriggerInteraction::UseGlobal);
}
// Four arguments, as in SphereCast_2, with the list of hits as the answer.
std::vector<RaycastHit> SphereCastAll2(const Vector3& origin, float radius, const Vector3& direction,
                                       float maxDistance) {
    return Physics::SphereCastAll(origin, radius, direction, maxDistance, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::UseGlobal);
}
// Three arguments; the one of the vector forms that leaves both reach and layers to the defaults.
std::vector<RaycastHit> SphereCastAll3(const Vector3& origin, float radius, const Vector3& direction) {
    return Physics::SphereCastAll(origin, radius, direction, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::UseGlobal);
}
// All three options are the script's own, which makes six arguments with the trigger setting last.
std::vector<RaycastHit> SphereCastAll4(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                       int32_t layerMask, QueryTriggerInteraction triggers) {
    return Physics::SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}
// Forms 5 to 8 are 1 to 4 with a ray, so the distance moves from the fourth argument to the third
// and the mask from the fifth to the fourth.
std::vector<RaycastHit> SphereCastAll5(const Ray& ray, float radius, float maxDistance, int32_t layerMask) {
    return Physics::SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance, layerMask,
                                  QueryTriggerInteraction::UseGlobal);
}
// The ray counterpart of SphereCastAll_2, with three arguments.
std::vector<RaycastHit> SphereCastAll6(const Ray& ray, float radius, float maxDistance) {
    return Physics::SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::UseGlobal);
}
// Takes just ray and radius, like SphereCast_7, but does not stop at one answer.
std::vector<RaycastHit> SphereCastAll7(const Ray& ray, float radius) {
    return Physics::SphereCastAll(ray.origin(), radius, ray.direction(), Mathf::Infinity, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::UseGlobal);
}
// Five arguments, the ray counterpart of SphereCastAll_4.
std::vector<RaycastHit> SphereCastAll8(const Ray& ray, float radius, float maxDistance, int32_t layerMask,
                                       QueryTriggerInteraction triggers) {
    return Physics::SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance, layerMask, triggers);
}

// The same, filled into the caller's table; the count.
int32_t SphereCastNonAlloc1(const Vector3& origin, float radius, const Vector3& direction, CallerList<RaycastHit>& hits,
                            float maxDistance, int32_t layerMask) {
    // The table follows the direction and is the fourth argument, so the distance is fifth and the
    // mask sixth.
    const int32_t count = Physics::SphereCastNonAlloc(origin, radius, direction, hits.items, maxDistance, layerMask,
                                                      QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Five arguments, ending with the distance.
int32_t SphereCastNonAlloc2(const Vector3& origin, float radius, const Vector3& direction, CallerList<RaycastHit>& hits,
                            float maxDistance) {
    const int32_t count =
        Physics::SphereCastNonAlloc(origin, radius, direction, hits.items, maxDistance, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Four arguments, ending with the table. The numbering matches SphereCastAll, so SphereCastAll_3
// is the same query with a new list as its answer.
int32_t SphereCastNonAlloc3(const Vector3& origin, float radius, const Vector3& direction,
                            CallerList<RaycastHit>& hits) {
    const int32_t count =
        Physics::SphereCastNonAlloc(origin, radius, direction, hits.items, Mathf::Infinity,
                                    Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Seven arguments, the most in this family: origin, radius, direction, table, distance, mask and
// triggers.
int32_t SphereCastNonAlloc4(const Vector3& origin, float radius, const Vector3& direction, CallerList<RaycastHit>& hits,
                            float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    const int32_t count =
        Physics::SphereCastNonAlloc(origin, radius, direction, hits.items, maxDistance, layerMask, triggers);
    // Both uses of the count matter: the list needs it to know its filled part, and the script
    // gets it as the result.
    hits.filled = static_cast<size_t>(count);
    return count;
}
// With a ray the table is the third argument and not the fourth, so a script that switches between
// the vector and the ray forms has to move it.
int32_t SphereCastNonAlloc5(const Ray& ray, float radius, CallerList<RaycastHit>& hits, float maxDistance,
                            int32_t layerMask) {
    const int32_t count = Physics::SphereCastNonAlloc(ray.origin(), radius, ray.direction(), hits.items, maxDistance,
                                                      layerMask, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Ray, radius, table and distance, with the default ray layers.
int32_t SphereCastNonAlloc6(const Ray& ray, float radius, CallerList<RaycastHit>& hits, float maxDistance) {
    const int32_t count =
        Physics::SphereCastNonAlloc(ray.origin(), radius, ray.direction(), hits.items, maxDistance,
                                    Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Ends with the table as third argument; the same engine call as SphereCastNonAlloc_3 makes for
// this ray's parts.
int32_t SphereCastNonAlloc7(const Ray& ray, float radius, CallerList<RaycastHit>& hits) {
    const int32_t count =
        Physics::SphereCastNonAlloc(ray.origin(), radius, ray.direction(), hits.items, Mathf::Infinity,
                                    Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Ray counterpart of SphereCastNonAlloc_4, with six arguments, since the ray replaces two vectors
// by one value.
int32_t SphereCastNonAlloc8(const Ray& ray, float radius, CallerList<RaycastHit>& hits, float maxDistance,
                            int32_t layerMask, QueryTriggerInteraction triggers) {
    const int32_t count = Physics::SphereCastNonAlloc(ray.origin(), radius, ray.direction(), hits.items, maxDistance,
                                                      layerMask, triggers);
    hits.filled = static_cast<size_t>(count);
    return count;
}

// Whether any collider touches a sphere.
bool CheckSphere1(const Vector3& center, float radius, int32_t layerMask, QueryTriggerInteraction triggers) {
    // Takes the same four arguments as OverlapSphere and answers yes or no in place of a list.
    return Physics::CheckSphere(center, radius, layerMask, triggers);
}
// A script that needs this answer to agree with OverlapSphere_2 only has to give both the same
// mask.
bool CheckSphere2(const Vector3& center, float radius, int32_t layerMask) {
    return Physics::CheckSphere(center, radius, layerMask, QueryTriggerInteraction::UseGlobal);
}
bool CheckSphere3(const Vector3& center, float radius) {
    // The default ray layers are used, not every layer as in OverlapSphere_3, so false here does
    // not prove that the overlap list with the same center and radius is empty.
    return Physics::CheckSphere(center, radius, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}

// Whether any collider touches a capsule.
bool CheckCapsule1(const Vector3& point1, const Vector3& point2, float radius, int32_t layerMask,
                   QueryTriggerInteraction triggers) {
    // Five arguments, the two points and the radius first, as in OverlapCapsule.
    return Physics::CheckCapsule(point1, point2, radius, layerMask, triggers);
}
// Four arguments, ending with the mask, with triggers left to the global setting.
bool CheckCapsule2(const Vector3& point1, const Vector3& point2, float radius, int32_t layerMask) {
    return Physics::CheckCapsule(point1, point2, radius, layerMask, QueryTriggerInteraction::UseGlobal);
}
bool CheckCapsule3(const Vector3& point1, const Vector3& point2, float radius) {
    // The narrower default of the tests applies here as well, so the answer can differ from an
    // empty or filled list of OverlapCapsule_3.
    return Physics::CheckCapsule(point1, point2, radius, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::UseGlobal);
}

// Whether any collider touches a box (a nil rotation is the zero one).
bool CheckBox1(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int32_t layerMask,
               QueryTriggerInteraction triggers) {
    // The rotation goes to the engine as it came; nothing here normalises it or replaces a zero
    // one.
    return Physics::CheckBox(center, halfExtents, orientation, layerMask, triggers);
}
// The rotation stands before the mask, so a script that wants to choose the layers has to pass a
// rotation too.
bool CheckBox2(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int32_t layerMask) {
    return Physics::CheckBox(center, halfExtents, orientation, layerMask, QueryTriggerInteraction::UseGlobal);
}
// A nil as third argument is not the same as calling CheckBox_4: this form then passes the zero
// rotation, while CheckBox_4 passes the identity.
bool CheckBox3(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation) {
    return Physics::CheckBox(center, halfExtents, orientation, Physics::DefaultRaycastLayers,
                             QueryTriggerInteraction::UseGlobal);
}
bool CheckBox4(const Vector3& center, const Vector3& halfExtents) {
    // Leaving the rotation out means no turn, so the box lies along the axes. With half extents
    // (1, 2, 3) it is 2 by 4 by 6 units in size.
    return Physics::CheckBox(center, halfExtents, Quaternion::identity(), Physics::DefaultRaycastLayers,
                             QueryTriggerInteraction::UseGlobal);
}

// The colliders touching a box.
std::vector<Ref<Collider>> OverlapBox1(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                       int32_t layerMask, QueryTriggerInteraction triggers) {
    // Same five arguments as CheckBox, in the same order, with the colliders as the answer.
    return Physics::OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}
// Rotation third and mask fourth; the trigger rule is the global one.
std::vector<Ref<Collider>> OverlapBox2(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                       int32_t layerMask) {
    return Physics::OverlapBox(center, halfExtents, orientation, layerMask, QueryTriggerInteraction::UseGlobal);
}
std::vector<Ref<Collider>> OverlapBox3(const Vector3& center, const Vector3& halfExtents,
                                       const Quaternion& orientation) {
    // AllLayers again marks the overlap list, where CheckBox_3 with the same three arguments would
    // look only at the default ray layers.
    return Physics::OverlapBox(center, halfExtents, orientation, Physics::AllLayers,
                               QueryTriggerInteraction::UseGlobal);
}
std::vector<Ref<Collider>> OverlapBox4(const Vector3& center, const Vector3& halfExtents) {
    // Two values are filled in before the trigger setting, the identity for the rotation and
    // AllLayers for the mask.
    return Physics::OverlapBox(center, halfExtents, Quaternion::identity(), Physics::AllLayers,
                               QueryTriggerInteraction::UseGlobal);
}

// The same, filled into the caller's table; the count.
int32_t OverlapBoxNonAlloc1(const Vector3& center, const Vector3& halfExtents, CallerList<Ref<Collider>>& colliders,
                            const Quaternion& orientation, int32_t layerMask, QueryTriggerInteraction triggers) {
    // The table stands before the rotation, so the rotation is the fourth argument here but the
    // third in OverlapBox. The engine call has the same order as the script call.
    const int32_t count =
        Physics::OverlapBoxNonAlloc(center, halfExtents, colliders.items, orientation, layerMask, triggers);
    colliders.filled = static_cast<size_t>(count);
    return count;
}
// Five arguments: center, half extents, table, rotation and mask.
int32_t OverlapBoxNonAlloc2(const Vector3& center, const Vector3& halfExtents, CallerList<Ref<Collider>>& colliders,
                            const Quaternion& orientation, int32_t layerMask) {
    const int32_t count = Physics::OverlapBoxNonAlloc(center, halfExtents, colliders.items, orientation, layerMask,
                                                      QueryTriggerInteraction::UseGlobal);
    colliders.filled = static_cast<size_t>(count);
    return count;
}
// The rotation is the last argument, right after the table, and every layer is searched.
int32_t OverlapBoxNonAlloc3(const Vector3& center, const Vector3& halfExtents, CallerList<Ref<Collider>>& colliders,
                            const Quaternion& orientation) {
    const int32_t count = Physics::OverlapBoxNonAlloc(center, halfExtents, colliders.items, orientation,
                                                      Physics::AllLayers, QueryTriggerInteraction::UseGlobal);
    colliders.filled = static_cast<size_t>(count);
    return count;
}
// The table ends the call, and the box is not turned; the same search as OverlapBox_4.
int32_t OverlapBoxNonAlloc4(const Vector3& center, const Vector3& halfExtents, CallerList<Ref<Collider>>& colliders) {
    const int32_t count = Physics::OverlapBoxNonAlloc(center, halfExtents, colliders.items, Quaternion::identity(),
                                                      Physics::AllLayers, QueryTriggerInteraction::UseGlobal);
    // The count covers this call's colliders only, as filled is assigned and not added to.
    colliders.filled = static_cast<size_t>(count);
    return count;
}

// Every hit of a swept box.
std::vector<RaycastHit> BoxCastAll1(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                    const Quaternion& orientation, float maxDistance, int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    // The sweep has both a direction and a rotation: the direction is where the box moves, the
    // rotation how it is turned. They are the third and fourth arguments, followed by distance,
    // mask and triggers.
    return Physics::BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
}
// Six arguments, ending with the mask; each later form drops one more from the end.
std::vector<RaycastHit> BoxCastAll2(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                    const Quaternion& orientation, float maxDistance, int32_t layerMask) {
    return Physics::BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask,
                               QueryTriggerInteraction::UseGlobal);
}
// Keeps rotation and distance, so the default ray layers are the only limit the script cannot set
// besides triggers.
std::vector<RaycastHit> BoxCastAll3(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                    const Quaternion& orientation, float maxDistance) {
    return Physics::BoxCastAll(center, halfExtents, direction, orientation, maxDistance, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal);
}
// The rotation is last and the reach unlimited. A distance cannot be given without a rotation in
// any form of this family.
std::vector<RaycastHit> BoxCastAll4(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                    const Quaternion& orientation) {
    return Physics::BoxCastAll(center, halfExtents, direction, orientation, Mathf::Infinity,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
std::vector<RaycastHit> BoxCastAll5(const Vector3& center, const Vector3& halfExtents, const Vector3& direction) {
    // The direction stays required, while the rotation becomes the identity, so the box is swept
    // without a turn of its own.
    return Physics::BoxCastAll(center, halfExtents, direction, Quaternion::identity(), Mathf::Infinity,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}

// The same, filled into the caller's table; the count.
int32_t BoxCastNonAlloc1(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                         CallerList<RaycastHit>& hits, const Quaternion& orientation, float maxDistance,
                         int32_t layerMask, QueryTriggerInteraction triggers) {
    // The table is the fourth argument and moves the rotation to the fifth, one place later than
    // in BoxCastAll; distance, mask and triggers are sixth to eighth.
    const int32_t count = Physics::BoxCastNonAlloc(center, halfExtents, direction, hits.items, orientation, maxDistance,
                                                   layerMask, triggers);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Seven arguments, ending with the mask.
int32_t BoxCastNonAlloc2(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                         CallerList<RaycastHit>& hits, const Quaternion& orientation, float maxDistance,
                         int32_t layerMask) {
    const int32_t count = Physics::BoxCastNonAlloc(center, halfExtents, direction, hits.items, orientation, maxDistance,
                                                   layerMask, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Six arguments, ending with the distance, which follows the rotation and not the table.
int32_t BoxCastNonAlloc3(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                         CallerList<RaycastHit>& hits, const Quaternion& orientation, float maxDistance) {
    const int32_t count = Physics::BoxCastNonAlloc(center, halfExtents, direction, hits.items, orientation, maxDistance,
                                                   Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Five arguments, with the rotation behind the table and no limit on the reach.
int32_t BoxCastNonAlloc4(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                         CallerList<RaycastHit>& hits, const Quaternion& orientation) {
    const int32_t count =
        Physics::BoxCastNonAlloc(center, halfExtents, direction, hits.items, orientation, Mathf::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    hits.filled = static_cast<size_t>(count);
    return count;
}
// Four arguments, ending with the table; the box keeps the identity rotation.
int32_t BoxCastNonAlloc5(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                         CallerList<RaycastHit>& hits) {
    const int32_t count =
        Physics::BoxCastNonAlloc(center, halfExtents, direction, hits.items, Quaternion::identity(), Mathf::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
    // With no hit the count is 0, and filled has to be set to 0 all the same, or the list would go
    // on showing an earlier number.
    hits.filled = static_cast<size_t>(count);
    return count;
}

// Box sweep test; the last five forms push the hit after the boolean.
bool BoxCast1(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
              const Quaternion& orientation, float maxDistance, int32_t layerMask) {
    // Needed as the engine's fourth argument even though this form returns no hit.
    RaycastHit hit;
    // The hit comes before the rotation in the engine call, so the local goes in between direction
    // and orientation; the script sees those two as neighbours, third and fourth.
    return Physics::BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask,
                            QueryTriggerInteraction::UseGlobal);
}
// Five arguments, ending with the distance.
bool BoxCast2(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
              const Quaternion& orientation, float maxDistance) {
    RaycastHit hit;
    return Physics::BoxCast(center, halfExtents, direction, hit, orientation, maxDistance,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// Four arguments; only the rotation is given beyond the box and its direction.
bool BoxCast3(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
              const Quaternion& orientation) {
    RaycastHit hit;
    return Physics::BoxCast(center, halfExtents, direction, hit, orientation, Mathf::Infinity,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// Three arguments and an unturned box, the fewest a box sweep can be called with.
bool BoxCast4(const Vector3& center, const Vector3& halfExtents, const Vector3& direction) {
    RaycastHit hit;
    return Physics::BoxCast(center, halfExtents, direction, hit, Quaternion::identity(), Mathf::Infinity,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// All options are given, in seven arguments. This family puts its fullest form at the end of each
// half, as numbers 5 and 10.
bool BoxCast5(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
              const Quaternion& orientation, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Physics::BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers);
}
// Forms 6 to 10 are 1 to 5 with a hit, so form n + 5 reads the same arguments as form n. BoxCast_6
// and BoxCast both take six.
bool BoxCast6(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
              const Quaternion& orientation, float maxDistance, int32_t layerMask) {
    return Physics::BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask,
                            QueryTriggerInteraction::UseGlobal);
}
// The script's rotation is fourth and its distance fifth, as if the hit between direction and
// rotation were not there.
bool BoxCast7(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
              const Quaternion& orientation, float maxDistance) {
    return Physics::BoxCast(center, halfExtents, direction, hit, orientation, maxDistance,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// Same four arguments as BoxCast_3, with the hit as an extra result.
bool BoxCast8(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
              const Quaternion& orientation) {
    return Physics::BoxCast(center, halfExtents, direction, hit, orientation, Mathf::Infinity,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// Same three arguments as BoxCast_4; the rotation is the identity and the reach unlimited.
bool BoxCast9(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit) {
    return Physics::BoxCast(center, halfExtents, direction, hit, Quaternion::identity(), Mathf::Infinity,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}
// The trigger setting is the eighth parameter but the seventh argument of the script.
bool BoxCast10(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
               const Quaternion& orientation, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    return Physics::BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers);
}

// Contacts between two colliders ignored, or not again.
void IgnoreCollision1(Collider* a, Collider* b, bool ignore) { Physics::IgnoreCollision(a, b, ignore); }
// Leaving out the flag means ignore. There is no short form for the reverse, so undoing it takes
// IgnoreCollision with false as third argument.
void IgnoreCollision2(Collider* a, Collider* b) { Physics::IgnoreCollision(a, b, true); }

// Contacts between two layers ignored, or not again.
void IgnoreLayerCollision1(int32_t layer1, int32_t layer2, bool ignore) {
    // Works on two layer numbers, not on masks as the queries above do; the current state of a
    // pair can be asked for with GetIgnoreLayerCollision.
    Physics::IgnoreLayerCollision(layer1, layer2, ignore);
}
// The flag is true here as well, so a script must use the three-argument form with false to let
// the layers meet again.
void IgnoreLayerCollision2(int32_t layer1, int32_t layer2) { Physics::IgnoreLayerCollision(layer1, layer2, true); }

// A ray cast whose hit comes back as a plain table, with its own count check and failure text:
// true and {barycentricCoordinate, collider, distance, normal, point} on a hit, nothing on a miss.
int RayCastByVec(lua_State* L) {
    // Checked before entering Handled and before any argument is read. The top of the stack counts
    // each passed value, a nil included, so four arguments of which one is nil still pass this
    // line, and extra ones are not refused.
    if (LuaDLL::lua_gettop(L) < 4) LuaHelperForms::RaiseWithTraceback(L, "RayCastByVec must be >= 4 params");
    // The lambda returns the number of results it left on the stack, and all its return statements
    // give an int, so its type can be deduced.
    return LuaHelperForms::Handled(L, [&] {
        const Vector3 origin = LuaArg<Vector3>::Read(L, 1);
        const Vector3 direction = LuaArg<Vector3>::Read(L, 2);
        // Distance and mask are read through LuaDLL directly and not through LuaArg, so whatever
        // LuaArg does for a wrong type does not apply to these two.
        const float maxDistance = LuaDLL::lua_tofloat(L, 3);
        // In Lua's own rules lua_tointeger gives 0 for a value that cannot be turned into a
        // number, so a wrong fourth argument becomes a mask without a single bit set.
        const int32_t layerMask = LuaDLL::lua_tointeger(L, 4);
        // Starts from an all-zero hit, so its fields hold defined values before the engine writes
        // to it.
        RaycastHit hit = LuaArg<RaycastHit>::AllZero();
        // No trigger setting is passed, unlike in the wrappers above. On a miss nothing has been
        // pushed and 0 results are returned, so a script that stores the answer in a variable gets
        // nil and not false; both count as false in a condition.
        if (!Physics::Raycast(origin, direction, hit, maxDistance, layerMask)) return 0;
        // Pushed before the table because results keep the order in which they lie on the stack:
        // the script receives the boolean first.
        LuaDLL::lua_pushboolean(L, true);
        // From here on the table must be back on top after each field, as the steps below rely on
        // it.
        LuaDLL::lua_newtable(L);
        LuaResult<Vector3>::Push(L, hit.barycentricCoordinate);
        // The value is at -1 and the table at -2. lua_setfield stores the value under the name and
        // pops it, which leaves the table on top for the next field.
        LuaDLL::lua_setfield(L, -2, "barycentricCoordinate");
        // The collider goes through the bridge as an object, not as a plain value like the rest.
        // It has to leave exactly one value on the stack, or the -2 in the next line would no
        // longer be the table.
        LuaInterface::LuaStatic::AddGameObject2Lua(L, hit.collider());
        LuaDLL::lua_setfield(L, -2, "collider");
        // A plain number needs no conversion through LuaResult.
        LuaDLL::lua_pushnumber(L, hit.distance);
        LuaDLL::lua_setfield(L, -2, "distance");
        LuaResult<Vector3>::Push(L, hit.normal);
        LuaDLL::lua_setfield(L, -2, "normal");
        LuaResult<Vector3>::Push(L, hit.point);
        // The last field; after it the stack ends with the boolean and then the table.
        LuaDLL::lua_setfield(L, -2, "point");
        // Two results, the boolean and the table. Lua takes them from the top of the stack, so the
        // arguments still lying below are discarded.
        return 2;
    });
}

// The bare name goes to form 1 and the suffix _N to form N of the family, so moving or renumbering
// a form changes what scripts call. Nothing but this pairing ties a string to its function, and a
// wrong number would still compile. GetIgnoreLayerCollision is bound to the engine function
// itself. RayCastByVec uses Shim because it reads and pushes on the Lua stack by itself; its
// capital C keeps it apart from the Raycast names, as Lua is case-sensitive.
constexpr LuaFunctionEntry kPhysicsFunctions[] = {
    {"Raycast", &WrapStatic<&Raycast1>},
    {"Raycast_2", &WrapStatic<&Raycast2>},
    {"Raycast_3", &WrapStatic<&Raycast3>},
    {"Raycast_4", &WrapStatic<&Raycast4>},
    {"Raycast_5", &WrapStatic<&Raycast5>},
    {"Raycast_6", &WrapStatic<&Raycast6>},
    {"Raycast_7", &WrapStatic<&Raycast7>},
    {"Raycast_8", &WrapStatic<&Raycast8>},
    {"Raycast_9", &WrapStatic<&Raycast9>},
    {"Raycast_10", &WrapStatic<&Raycast10>},
    {"Raycast_11", &WrapStatic<&Raycast11>},
    {"Raycast_12", &WrapStatic<&Raycast12>},
    {"Raycast_13", &WrapStatic<&Raycast13>},
    {"Raycast_14", &WrapStatic<&Raycast14>},
    {"Raycast_15", &WrapStatic<&Raycast15>},
    {"Raycast_16", &WrapStatic<&Raycast16>},
    {"RaycastAll", &WrapStatic<&RaycastAll1>},
    {"RaycastAll_2", &WrapStatic<&RaycastAll2>},
    {"RaycastAll_3", &WrapStatic<&RaycastAll3>},
    {"RaycastAll_4", &WrapStatic<&RaycastAll4>},
    {"RaycastAll_5", &WrapStatic<&RaycastAll5>},
    {"RaycastAll_6", &WrapStatic<&RaycastAll6>},
    {"RaycastAll_7", &WrapStatic<&RaycastAll7>},
    {"RaycastAll_8", &WrapStatic<&RaycastAll8>},
    {"RaycastNonAlloc", &WrapStatic<&RaycastNonAlloc1>},
    {"RaycastNonAlloc_2", &WrapStatic<&RaycastNonAlloc2>},
    {"RaycastNonAlloc_3", &WrapStatic<&RaycastNonAlloc3>},
    {"RaycastNonAlloc_4", &WrapStatic<&RaycastNonAlloc4>},
    {"RaycastNonAlloc_5", &WrapStatic<&RaycastNonAlloc5>},
    {"RaycastNonAlloc_6", &WrapStatic<&RaycastNonAlloc6>},
    {"RaycastNonAlloc_7", &WrapStatic<&RaycastNonAlloc7>},
    {"RaycastNonAlloc_8", &WrapStatic<&RaycastNonAlloc8>},
    {"Linecast", &WrapStatic<&Linecast1>},
    {"Linecast_2", &WrapStatic<&Linecast2>},
    {"Linecast_3", &WrapStatic<&Linecast3>},
    {"Linecast_4", &WrapStatic<&Linecast4>},
    {"Linecast_5", &WrapStatic<&Linecast5>},
    {"Linecast_6", &WrapStatic<&Linecast6>},
    {"OverlapSphere", &WrapStatic<&OverlapSphere1>},
    {"OverlapSphere_2", &WrapStatic<&OverlapSphere2>},
    {"OverlapSphere_3", &WrapStatic<&OverlapSphere3>},
    {"OverlapSphereNonAlloc", &WrapStatic<&OverlapSphereNonAlloc1>},
    {"OverlapSphereNonAlloc_2", &WrapStatic<&OverlapSphereNonAlloc2>},
    {"OverlapSphereNonAlloc_3", &WrapStatic<&OverlapSphereNonAlloc3>},
    {"OverlapCapsule", &WrapStatic<&OverlapCapsule1>},
    {"OverlapCapsule_2", &WrapStatic<&OverlapCapsule2>},
    {"OverlapCapsule_3", &WrapStatic<&OverlapCapsule3>},
    {"OverlapCapsuleNonAlloc", &WrapStatic<&OverlapCapsuleNonAlloc1>},
    {"OverlapCapsuleNonAlloc_2", &WrapStatic<&OverlapCapsuleNonAlloc2>},
    {"OverlapCapsuleNonAlloc_3", &WrapStatic<&OverlapCapsuleNonAlloc3>},
    {"CapsuleCast", &WrapStatic<&CapsuleCast1>},
    {"CapsuleCast_2", &WrapStatic<&CapsuleCast2>},
    {"CapsuleCast_3", &WrapStatic<&CapsuleCast3>},
    {"CapsuleCast_4", &WrapStatic<&CapsuleCast4>},
    {"CapsuleCast_5", &WrapStatic<&CapsuleCast5>},
    {"CapsuleCast_6", &WrapStatic<&CapsuleCast6>},
    {"CapsuleCast_7", &WrapStatic<&CapsuleCast7>},
    {"CapsuleCast_8", &WrapStatic<&CapsuleCast8>},
    {"SphereCast", &WrapStatic<&SphereCast1>},
    {"SphereCast_2", &WrapStatic<&SphereCast2>},
    {"SphereCast_3", &WrapStatic<&SphereCast3>},
    {"SphereCast_4", &WrapStatic<&SphereCast4>},
    {"SphereCast_5", &WrapStatic<&SphereCast5>},
    {"SphereCast_6", &WrapStatic<&SphereCast6>},
    {"SphereCast_7", &WrapStatic<&SphereCast7>},
    {"SphereCast_8", &WrapStatic<&SphereCast8>},
    {"SphereCast_9", &WrapStatic<&SphereCast9>},
    {"SphereCast_10", &WrapStatic<&SphereCast10>},
    {"SphereCast_11", &WrapStatic<&SphereCast11>},
    {"SphereCast_12", &WrapStatic<&SphereCast12>},
    {"CapsuleCastAll", &WrapStatic<&CapsuleCastAll1>},
    {"CapsuleCastAll_2", &WrapStatic<&CapsuleCastAll2>},
    {"CapsuleCastAll_3", &WrapStatic<&CapsuleCastAll3>},
    {"CapsuleCastAll_4", &WrapStatic<&CapsuleCastAll4>},
    {"CapsuleCastNonAlloc", &WrapStatic<&CapsuleCastNonAlloc1>},
    {"CapsuleCastNonAlloc_2", &WrapStatic<&CapsuleCastNonAlloc2>},
    {"CapsuleCastNonAlloc_3", &WrapStatic<&CapsuleCastNonAlloc3>},
    {"CapsuleCastNonAlloc_4", &WrapStatic<&CapsuleCastNonAlloc4>},
    {"SphereCastAll", &WrapStatic<&SphereCastAll1>},
    {"SphereCastAll_2", &WrapStatic<&SphereCastAll2>},
    {"SphereCastAll_3", &WrapStatic<&SphereCastAll3>},
    {"SphereCastAll_4", &WrapStatic<&SphereCastAll4>},
    {"SphereCastAll_5", &WrapStatic<&SphereCastAll5>},
    {"SphereCastAll_6", &WrapStatic<&SphereCastAll6>},
    {"SphereCastAll_7", &WrapStatic<&SphereCastAll7>},
    {"SphereCastAll_8", &WrapStatic<&SphereCastAll8>},
    {"SphereCastNonAlloc", &WrapStatic<&SphereCastNonAlloc1>},
    {"SphereCastNonAlloc_2", &WrapStatic<&SphereCastNonAlloc2>},
    {"SphereCastNonAlloc_3", &WrapStatic<&SphereCastNonAlloc3>},
    {"SphereCastNonAlloc_4", &WrapStatic<&SphereCastNonAlloc4>},
    {"SphereCastNonAlloc_5", &WrapStatic<&SphereCastNonAlloc5>},
    {"SphereCastNonAlloc_6", &WrapStatic<&SphereCastNonAlloc6>},
    {"SphereCastNonAlloc_7", &WrapStatic<&SphereCastNonAlloc7>},
    {"SphereCastNonAlloc_8", &WrapStatic<&SphereCastNonAlloc8>},
    {"CheckSphere", &WrapStatic<&CheckSphere1>},
    {"CheckSphere_2", &WrapStatic<&CheckSphere2>},
    {"CheckSphere_3", &WrapStatic<&CheckSphere3>},
    {"CheckCapsule", &WrapStatic<&CheckCapsule1>},
    {"CheckCapsule_2", &WrapStatic<&CheckCapsule2>},
    {"CheckCapsule_3", &WrapStatic<&CheckCapsule3>},
    {"CheckBox", &WrapStatic<&CheckBox1>},
    {"CheckBox_2", &WrapStatic<&CheckBox2>},
    {"CheckBox_3", &WrapStatic<&CheckBox3>},
    {"CheckBox_4", &WrapStatic<&CheckBox4>},
    {"OverlapBox", &WrapStatic<&OverlapBox1>},
    {"OverlapBox_2", &WrapStatic<&OverlapBox2>},
    {"OverlapBox_3", &WrapStatic<&OverlapBox3>},
    {"OverlapBox_4", &WrapStatic<&OverlapBox4>},
    {"OverlapBoxNonAlloc", &WrapStatic<&OverlapBoxNonAlloc1>},
    {"OverlapBoxNonAlloc_2", &WrapStatic<&OverlapBoxNonAlloc2>},
    {"OverlapBoxNonAlloc_3", &WrapStatic<&OverlapBoxNonAlloc3>},
    {"OverlapBoxNonAlloc_4", &WrapStatic<&OverlapBoxNonAlloc4>},
    {"BoxCastAll", &WrapStatic<&BoxCastAll1>},
    {"BoxCastAll_2", &WrapStatic<&BoxCastAll2>},
    {"BoxCastAll_3", &WrapStatic<&BoxCastAll3>},
    {"BoxCastAll_4", &WrapStatic<&BoxCastAll4>},
    {"BoxCastAll_5", &WrapStatic<&BoxCastAll5>},
    {"BoxCastNonAlloc", &WrapStatic<&BoxCastNonAlloc1>},
    {"BoxCastNonAlloc_2", &WrapStatic<&BoxCastNonAlloc2>},
    {"BoxCastNonAlloc_3", &WrapStatic<&BoxCastNonAlloc3>},
    {"BoxCastNonAlloc_4", &WrapStatic<&BoxCastNonAlloc4>},
    {"BoxCastNonAlloc_5", &WrapStatic<&BoxCastNonAlloc5>},
    {"BoxCast", &WrapStatic<&BoxCast1>},
    {"BoxCast_2", &WrapStatic<&BoxCast2>},
    {"BoxCast_3", &WrapStatic<&BoxCast3>},
    {"BoxCast_4", &WrapStatic<&BoxCast4>},
    {"BoxCast_5", &WrapStatic<&BoxCast5>},
    {"BoxCast_6", &WrapStatic<&BoxCast6>},
    {"BoxCast_7", &WrapStatic<&BoxCast7>},
    {"BoxCast_8", &WrapStatic<&BoxCast8>},
    {"BoxCast_9", &WrapStatic<&BoxCast9>},
    {"BoxCast_10", &WrapStatic<&BoxCast10>},
    {"IgnoreCollision", &WrapStatic<&IgnoreCollision1>},
    {"IgnoreCollision_2", &WrapStatic<&IgnoreCollision2>},
    {"IgnoreLayerCollision", &WrapStatic<&IgnoreLayerCollision1>},
    {"IgnoreLayerCollision_2", &WrapStatic<&IgnoreLayerCollision2>},
    {"GetIgnoreLayerCollision", &WrapStatic<&Physics::GetIgnoreLayerCollision>},
    {"RayCastByVec", &Shim<&RayCastByVec>},
};

}  // namespace

// Hands out one shared description of the class, tying the type, the script name and the function
// table together; it registers nothing with Lua itself.
const LuaClassBinding& LuaPhysics::Binding() {
    // Constructed on the first call only. PhysicsType is passed by address, so creating the
    // binding does not create the type.
    static const LuaClassBinding s_binding{
        &PhysicsType, "VornicEngine.Physics", kPhysicsFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
