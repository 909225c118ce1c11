// Physics queries, colliders, rays, hits and bounds through the bindings: out-hit forms on a miss,
// result lists with distinct hits and shared colliders, caller tables filled with their count, the
// plain-table ray cast, the box queries' nil rotation, exact against derived colliders, and the
// values' write-back and equality.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/math/Ray.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Transform.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

// One row for the single TEST_P body below, shared by the three lists of queries, colliders and
// values. A name has to be unique only within its own list, because each list puts its own prefix
// before the test name.
struct PhysicsCase {
    const char* name;
    // Many rows join several results with `..` into one string, so that a single comparison covers
    // them all. Booleans and nil go through tostring first, because the script language cannot
    // concatenate them.
    const char* expression;
    // The joined text without separators, unless the row adds them: "true4.5true-1-1" reads as
    // true, 4.5, true, normal z -1 and triangle index -1.
    const char* expected;
};

// A unit box at the origin on layer 0 and a ball of radius 0.5 at z = 5 on layer 1; `ray` starts at
// z = -5 and runs along +z through both, `up` runs along +z ten units higher and meets nothing.
class PhysicsBinding : public BindingFixture, public ::testing::WithParamInterface<PhysicsCase> {
protected:
    // Builds the scene anew for each test, so rows may destroy colliders or change `ray`. It must
    // not read GetParam(), because the TEST_F tests at the end use the same fixture without a
    // parameter.
    void SetUp() override {
        BindingFixture::SetUp();
        crate = MakeRef<GameObject>("crate");
        // The collider keeps its default size and centre, and the expected numbers rest on that:
        // the near face lies at z = -0.5, so a ray from z = -5 meets it at distance 4.5.
        SetGlobal("box", crate->AddComponent<BoxCollider>());
        ball = MakeRef<GameObject>("ball");
        // With radius 0.5 the near side of the ball is at z = 4.5, which makes it the second hit
        // on `ray`, at distance 9.5.
        ball->transform()->Setposition({0, 0, 5});
        // Layer 1 is bit value 2 in a mask and the crate's layer 0 is bit value 1.
        // MaskSelectsLayers passes 2 and so gets the ball alone, against two hits without a mask.
        ball->Setlayer(1);
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->Setradius(0.5f);
        SetGlobal("sphere", sphere);
        gone = MakeRef<GameObject>("gone");
        // The scripts must get hold of the collider while it is still alive. Destroying it
        // afterwards leaves `dead` as a value that the scripts can still pass around but whose
        // engine object is gone.
        SetGlobal("dead", gone->AddComponent<BoxCollider>());
        // Only the component is destroyed. The object `gone` stays until TearDown.
        Object::DestroyImmediate(gone->GetComponent<BoxCollider>());
        // Boxed, so that the scripts hold a ray object and not a plain table: a change through a
        // second name shows in `ray` itself. The direction has length 1, so hit distances are
        // plain differences along z.
        SetGlobal("ray", System::Box(Ray({0, 0, -5}, {0, 0, 1})).Get());
        // Both shapes end at y = 0.5, so y = 10 clears them. The rows for a miss use this ray, or
        // its origin together with Z.
        SetGlobal("up", System::Box(Ray({0, 10, -5}, {0, 0, 1})).Get());
        // O and Z repeat the origin and direction of `ray` as plain tables for the forms that take
        // two vectors, and C is the centre of the box. err drops pcall's flag and returns the
        // message. keys sorts and joins the keys of a table, so "1,2" proves a list without gaps
        // or extra fields. hit() casts `ray` again at every call and returns the second result, a
        // new hit on the box at distance 4.5.
        Run("O = {x = 0, y = 0, z = -5} Z = {x = 0, y = 0, z = 1} C = {x = 0, y = 0, z = 0} "
            "function err(f, ...) return select(2, pcall(f, ...)) end "
            "function keys(t) local k = {} for i in pairs(t) do k[#k + 1] = i end table.sort(k) "
            "return table.concat(k, ',') end "
            "function hit() return select(2, Physics.Raycast_15(ray)) end");
    }
    // The scripts' object map may keep the colliders past the test: destroyed, they leave the queries.
    void TearDown() override {
        // The layer filter is static state that outlives the fixture. LayerPairs switches the pair
        // 3 and 4 off and on again within one script, and an error halfway would leave it ignored
        // for later tests. Resetting it here is harmless when the pair was never touched.
        Physics::IgnoreLayerCollision(3, 4, false);
        // Whole objects are destroyed, not single colliders, because a row may already have
        // destroyed the box collider itself. The objects are still there in that case, since the
        // rows and tests remove components only.
        for (GameObject* go : {crate.Get(), ball.Get(), gone.Get()}) Object::DestroyImmediate(go);
        BindingFixture::TearDown();
    }
    // Members, so that the objects last from SetUp to TearDown, which needs all three.
    Ref<GameObject> crate, ball, gone;
};

// Runs once for each row of all three lists. The captured log is added to the message only when
// the comparison fails, which helps when a script stopped with an error instead of giving an
// answer.
TEST_P(PhysicsBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// The swept shapes touch earlier than the ray's 4.5: a sphere of radius 0.25 stops at 4.25 and a
// box of half size 0.5 at 4. A miss still returns a hit object, with distance 0 and no collider,
// except in RayCastByVec, which returns nothing. A caller's table sets the room for hits but is
// not written to: three slots give count 2 and old distances of 77, and one slot gives "14.5",
// count 1 followed by its own 4.5. In LineCast the second segment ends at z = -4, short of the
// box.
INSTANTIATE_TEST_SUITE_P(
    Queries, PhysicsBinding,
    ::testing::Values(
        // Ray casts.
        PhysicsCase{"TestHits", "tostring(Physics.Raycast_3(O, Z)) .. tostring(Physics.Raycast_3(up:get_origin(), Z))",
                    "truefalse"},
        PhysicsCase{"OutHitOnAMiss",
                    "(function() local ok, h = Physics.Raycast_5(up:get_origin(), Z, 100, -1) "
                    "return tostring(ok) .. type(h) .. h:get_distance() .. tostring(h:get_collider()) .. "
                    "h:get_point().z end)()",
                    "falseuserdata0nil0"},
        PhysicsCase{"OutHitOnAHit",
                    "(function() local ok, h = Physics.Raycast_7(O, Z) return tostring(ok) .. h:get_distance() .. "
                    "tostring(h:get_collider() == box) .. h:get_normal().z .. h:get_triangleIndex() end)()",
                    "true4.5true-1-1"},
        PhysicsCase{"RayForms",
                    "(function() local ok, h = Physics.Raycast_15(ray) return tostring(Physics.Raycast_11(ray)) .. "
                    "tostring(ok) .. h:get_distance() end)()",
                    "truetrue4.5"},
        PhysicsCase{"NilRayIsTheZeroRay",
                    "(function() local ok, h = Physics.Raycast_15(nil) return tostring(Physics.Raycast_11()) .. "
                    "tostring(ok) .. type(h) end)()",
                    "falsefalseuserdata"},
        PhysicsCase{"VectorIsNoRay", "(pcall(Physics.Raycast_11, Z))", "false"},
        PhysicsCase{"MaskOfANonNumberIsZero", "tostring(Physics.Raycast(O, Z, 100, 'x'))", "false"},
        PhysicsCase{"MaskSelectsLayers",
                    "(function() local a = #Physics.RaycastAll_4(ray, 100, 2, 0) local b = #Physics.RaycastAll_3(ray) "
                    "return a .. b end)()",
                    "12"},
        PhysicsCase{"HugeDistanceIsInfinity", "tostring(Physics.Raycast_2(O, Z, 1e300))", "true"},
        PhysicsCase{"EmptyList",
                    "(function() local t = Physics.RaycastAll_8(up:get_origin(), Z) "
                    "return type(t) .. #t end)()",
                    "table0"},
        PhysicsCase{"ListOfDistinctHits",
                    "(function() local t = Physics.RaycastAll_3(ray) return keys(t) .. ' ' .. "
                    "tostring(rawequal(t[1], t[2])) .. ' ' .. t[1]:get_distance() .. ' ' .. t[2]:get_distance() .. "
                    "' ' .. tostring(t[2]:get_collider() == sphere) end)()",
                    "1,2 false 4.5 9.5 true"},
        PhysicsCase{"CallerArrayLeftAsItWasCountReturned",
                    "(function() local h0 = hit() h0:set_distance(77) local t = {h0, h0, h0} "
                    "local n = Physics.RaycastNonAlloc_3(ray, t) return n .. ' ' .. t[1]:get_distance() .. ' ' .. "
                    "t[2]:get_distance() .. ' ' .. tostring(rawequal(t[3], h0)) .. ' ' .. h0:get_distance() end)()",
                    "2 77 77 true 77"},
        PhysicsCase{"CallerArrayShorterThanTheHits",
                    "(function() local t = {hit()} return Physics.RaycastNonAlloc_8(O, Z, t) .. t[1]:get_distance() "
                    "end)()",
                    "14.5"},
        PhysicsCase{
            "CallerArrayNilAndEmpty",
            "(function() local t = {} return Physics.RaycastNonAlloc_3(ray) .. Physics.RaycastNonAlloc_3(ray, t) "
            ".. #t end)()",
            "000"},
        PhysicsCase{"CallerArrayBadElementStopsTheCall",
                    "tostring(pcall(Physics.RaycastNonAlloc_3, ray, {hit(), 1})) .. "
                    "tostring(pcall(Physics.RaycastNonAlloc_3, ray, {ray}))",
                    "falsefalse"},
        PhysicsCase{
            "LineCast",
            "(function() local ok, h = Physics.Linecast_5(O, {x = 0, y = 0, z = 5}) "
            "return tostring(ok) .. h:get_distance() .. tostring(Physics.Linecast_2(O, {x = 0, y = 0, z = -4})) "
            "end)()",
            "true4.5false"},
        // The plain-table ray cast.
        PhysicsCase{"ByVecNeedsFourArguments", "err(Physics.RayCastByVec, O, Z, 100):sub(1, 32)",
                    "RayCastByVec must be >= 4 params"},
        PhysicsCase{"ByVecNilMaskIsZero", "select('#', Physics.RayCastByVec(O, Z, 100, nil))", "0"},
        PhysicsCase{"ByVecMissReturnsNothing", "select('#', Physics.RayCastByVec(up:get_origin(), Z, 100, -1))", "0"},
        PhysicsCase{"ByVecHitIsAPlainTable",
                    "(function() local ok, t = Physics.RayCastByVec(O, Z, 100, -1) return tostring(ok) .. t.distance "
                    ".. tostring(t.collider == box) .. t.point.z .. t.normal.z .. t.barycentricCoordinate.x .. "
                    "tostring(getmetatable(t)) end)()",
                    "true4.5true-0.5-10nil"},
        // A destroyed collider leaves the queries: the hit passes over it to the next collider, so no hit
        // ever names a destroyed one.
        PhysicsCase{"ByVecPassesOverADestroyedCollider",
                    "(function() package.loaded['VornicEngine.Object'].DestroyImmediate(box) "
                    "local ok, t = Physics.RayCastByVec(O, Z, 100, -1) "
                    "return tostring(ok) .. t.distance .. tostring(t.collider == sphere) end)()",
                    "true9.5true"},
        // Sphere, capsule and box queries.
        PhysicsCase{"SphereSweepAlwaysGivesTheHit",
                    "(function() local ok, h = Physics.SphereCast_3(O, 0.25, Z) "
                    "return tostring(ok) .. h:get_distance() .. select('#', Physics.SphereCast_7(ray, 0.25)) end)()",
                    "true4.251"},
        PhysicsCase{
            "CapsuleSweep",
            "(function() local ok, h = Physics.CapsuleCast_7({x = 0, y = -0.5, z = -5}, {x = 0, y = 0.5, z = -5}, "
            "0.25, Z) return tostring(ok) .. h:get_distance() end)()",
            "true4.25"},
        PhysicsCase{"BoxSweep",
                    "(function() local ok, h = Physics.BoxCast_9(O, {x = 0.5, y = 0.5, z = 0.5}, Z) "
                    "return tostring(ok) .. h:get_distance() .. tostring(h:get_collider() == box) .. "
                    "#Physics.BoxCastAll_5(O, {x = 0.1, y = 0.1, z = 0.1}, Z) end)()",
                    "true4true2"},
        PhysicsCase{"OverlapListSharesTheColliders",
                    "(function() local a, b = Physics.OverlapSphere_3(C, 1), Physics.OverlapSphere_3(C, 1) "
                    "return keys(a) .. tostring(rawequal(a[1], b[1])) .. tostring(a[1] == box) .. "
                    "#Physics.OverlapSphere_3({x = 100, y = 0, z = 0}, 1) end)()",
                    "1truetrue0"},
        PhysicsCase{"OverlapCountLeavesTheCollidersAsTheyWere",
                    "(function() local t = {sphere, dead} local n = Physics.OverlapSphereNonAlloc_3(C, 1, t) "
                    "return n .. tostring(t[1] == sphere) .. tostring(t[2] == dead) end)()",
                    "1truetrue"},
        PhysicsCase{"ColliderArrayRefusesAHit", "tostring(pcall(Physics.OverlapSphereNonAlloc_3, C, 1, {hit()}))",
                    "false"},
        PhysicsCase{
            "CapsuleOverlapAndTest",
            "(function() local t = Physics.OverlapCapsule_3({x = 0, y = 0, z = -3}, {x = 0, y = 0, z = 4}, 0.6) "
            "return #t .. tostring(Physics.CheckCapsule_3({x = 9, y = 0, z = 0}, {x = 9, y = 1, z = 0}, 0.5)) "
            "end)()",
            "2false"},
        PhysicsCase{"BoxQueriesNilRotation",
                    "tostring(Physics.CheckBox_3(C, {x = 1, y = 1, z = 1}, nil)) .. "
                    "tostring(Physics.CheckBox_4(C, {x = 1, y = 1, z = 1})) .. #Physics.OverlapBox_3(C, {x = 1, y = 1, "
                    "z = 1})",
                    "truetrue1"},
        PhysicsCase{"BoxRotationMustBeARotation", "tostring(pcall(Physics.CheckBox_3, C, {x = 1, y = 1, z = 1}, 5))",
                    "false"},
        PhysicsCase{"BoxOverlapCount",
                    "(function() local t = {false} return tostring(pcall(Physics.OverlapBoxNonAlloc_4, C, C, t)) .. "
                    "Physics.OverlapBoxNonAlloc_4(C, {x = 9, y = 9, z = 9}, {}) end)()",
                    "false0"},
        PhysicsCase{"StaticCalledWithAColon", "tostring(Physics:CheckSphere_3(C))", "true"},
        // Filters.
        PhysicsCase{"LayerPairs",
                    "(function() Physics.IgnoreLayerCollision_2(3, 4) local a = Physics.GetIgnoreLayerCollision(4, 3) "
                    "Physics.IgnoreLayerCollision(3, 4, false) return tostring(a) .. "
                    "tostring(Physics.GetIgnoreLayerCollision(3, 4)) .. tostring(pcall(Physics.IgnoreLayerCollision, "
                    "40, 1, true)) end)()",
                    "truefalsefalse"},
        PhysicsCase{"ColliderPairsRefuseNil",
                    "tostring(pcall(Physics.IgnoreCollision_2, box, nil)) .. "
                    "tostring(pcall(Physics.IgnoreCollision_2, box, sphere))",
                    "falsetrue"}),
    [](const auto& info) { return info.param.name; });

// The getter of BoxCollider refuses a sphere with the same message as a destroyed self, while the
// getters of the base Collider accept it. The sub(1, 12) calls keep exactly the length of "nullobj
// call". The contact offset prints as 0.0099999997764826 because 0.01 is held as a float and
// widened for the script. "true4.52false" is the hit at 4.5, then two results for the miss, the
// first of them false. A vector without z reads as z = 0, so the size {2, 3} comes back as "230".
INSTANTIATE_TEST_SUITE_P(
    Colliders, PhysicsBinding,
    ::testing::Values(
        PhysicsCase{"SphereFailsTheBoxColliders", "err(BoxCollider.get_size, sphere):sub(1, 12)", "nullobj call"},
        PhysicsCase{"SpherePassesTheBase", "tostring(Collider.get_isTrigger(sphere)) .. sphere:get_contactOffset()",
                    "false0.0099999997764826"},
        PhysicsCase{"DestroyedCollider", "err(Collider.get_enabled, dead):sub(1, 12)", "nullobj call"},
        PhysicsCase{"NoBody", "tostring(box:get_attachedRigidbody())", "nil"},
        PhysicsCase{"MaterialNilAndRefused",
                    "(function() box:set_material(nil) local ok = pcall(box.set_sharedMaterial, box, sphere) "
                    "return tostring(box:get_material()) .. tostring(ok) end)()",
                    "nilfalse"},
        PhysicsCase{"BoundsAreNewEqualCopies",
                    "(function() local a, b = box:get_bounds(), box:get_bounds() "
                    "return tostring(a == b) .. tostring(rawequal(a, b)) .. a:get_size().x end)()",
                    "truefalse1"},
        PhysicsCase{"RaycastOnOneCollider",
                    "(function() local ok, h = box:Raycast(ray, 100) local miss = {sphere:Raycast(up, 100)} "
                    "return tostring(ok) .. h:get_distance() .. #miss .. tostring(miss[1]) end)()",
                    "true4.52false"},
        PhysicsCase{"RaycastNilRay",
                    "(function() local ok, h = box:Raycast(nil, 10) return tostring(ok) .. type(h) end)()",
                    "falseuserdata"},
        PhysicsCase{"BoxSizeWithoutZ",
                    "(function() box:set_size({x = 2, y = 3}) local s = box:get_size() return s.x .. s.y .. s.z end)()",
                    "230"},
        PhysicsCase{"ClosestPoint", "box:ClosestPointOnBounds({x = 5, y = 0, z = 0}).x", "0.5"}),
    [](const auto& info) { return info.param.name; });

// Two names for one value share it, while a new read gives a new value: after b:set_distance(0.1)
// the hit in `a` shows the float nearest 0.1, and a new hit() still reads 4.5.
// BoundsAliasWriteBack starts with size 1; Expand(2) makes it 3, from -1.5 to 1.5, and taking in x
// = 10 gives size 11.5 and maximum 10, while the collider's own bounds keep size 1. In
// BoundsCornersAndText x runs from -1 to 3, so the centre is 1, the squared distance from 5 is 4
// and the closest point to 9 is 3.
INSTANTIATE_TEST_SUITE_P(
    Values, PhysicsBinding,
    ::testing::Values(
        PhysicsCase{"RayText", "ray:ToString() .. '|' .. ray:ToString_2('F2')",
                    "Origin: (0.0, 0.0, -5.0), Dir: (0.0, 0.0, 1.0)|Origin: (0.00, 0.00, -5.00), Dir: (0.00, 0.00, "
                    "1.00)"},
        PhysicsCase{"RayMethodKeepsTheRay",
                    "(function() local p = ray:GetPoint(2) return p.z .. ray:get_origin().z .. ray:get_direction().z "
                    "end)()",
                    "-3-51"},
        PhysicsCase{"RaySetterThroughAnAlias",
                    "(function() local r2 = ray r2:set_origin({x = 1, y = 2, z = 3}) return ray:get_origin().x end)()",
                    "1"},
        PhysicsCase{"RayNilSelfAndHitSelf",
                    "tostring(pcall(Ray.get_origin, nil)) .. tostring(pcall(Ray.get_origin, hit())) .. "
                    "tostring(pcall(RaycastHit.get_point, ray))",
                    "falsefalsefalse"},
        PhysicsCase{"HitAliasesShareACopy",
                    "(function() local a = hit() local b = a b:set_distance(0.1) local c = hit() "
                    "return string.format('%.17g', a:get_distance()) .. ' ' .. c:get_distance() end)()",
                    "0.10000000149011612 4.5"},
        PhysicsCase{"HitFields",
                    "(function() local h = hit() h:set_point({x = 1, y = 2}) h:set_normal({x = 0, y = 1, z = 0}) "
                    "h:set_barycentricCoordinate({x = 0.5}) local uv = h:get_textureCoord() "
                    "return h:get_point().y .. h:get_point().z .. h:get_normal().y .. h:get_barycentricCoordinate().x "
                    ".. uv.x .. h:get_textureCoord2().y .. h:get_textureCoord1().x .. h:get_lightmapCoord().x .. "
                    "tostring(h:get_rigidbody()) .. tostring(h:get_transform() == box:get_transform()) end)()",
                    "2010.50000niltrue"},
        PhysicsCase{"BoundsEqualityAcrossUserdata",
                    "(function() local a, b = box:get_bounds(), box:get_bounds() b:set_center({x = 1}) "
                    "return tostring(a == b) .. tostring(a ~= b) .. tostring(a == 1) .. "
                    "tostring(Bounds.op_Inequality()) .. tostring(Bounds.op_Inequality(a, b)) end)()",
                    "falsetruefalsefalsetrue"},
        PhysicsCase{"BoundsAliasWriteBack",
                    "(function() local a = box:get_bounds() local b = a b:Expand(2) b:Encapsulate({x = 10}) "
                    "return a:get_size().x .. ' ' .. a:get_max().x .. ' ' .. box:get_bounds():get_size().x end)()",
                    "11.5 10 1"},
        PhysicsCase{"BoundsNilArguments",
                    "(function() local a = box:get_bounds() return tostring(a:Intersects(nil)) .. tostring(a:Equals()) "
                    ".. tostring(a:Equals(box:get_bounds())) end)()",
                    "truefalsetrue"},
        PhysicsCase{"BoundsRayWithDistance",
                    "(function() local a = box:get_bounds() local hitOk, d = a:IntersectRay_2(ray) "
                    "local n = select('#', a:IntersectRay_2(up)) return tostring(hitOk) .. d .. n .. "
                    "tostring(a:IntersectRay(up)) end)()",
                    "true4.52false"},
        PhysicsCase{"BoundsCornersAndText",
                    "(function() local a = box:get_bounds() a:set_min({x = -1, y = -1, z = -1}) "
                    "a:SetMinMax(a:get_min(), {x = 3, y = 1, z = 1}) return a:get_center().x .. ' ' .. "
                    "a:ToString() .. ' ' .. tostring(a:Contains({x = 2.5})) .. a:SqrDistance({x = 5}) .. "
                    "a:ClosestPoint({x = 9}).x end)()",
                    "1 Center: (1.0, 0.0, 0.0), Extents: (2.0, 1.0, 1.0) true43"},
        PhysicsCase{"BoundsSelfOfAnotherKind",
                    "tostring(pcall(Bounds.get_center, box)) .. tostring(pcall(Bounds.get_center, nil))", "falsefalse"},
        PhysicsCase{"BoundsHashOfEqualValues",
                    "tostring(box:get_bounds():GetHashCode() == box:get_bounds():GetHashCode())", "true"}),
    [](const auto& info) { return info.param.name; });

// A hit keeps its point and distance after its collider is destroyed; the collider reads nil.
TEST_F(PhysicsBinding, HitOfADestroyedCollider) {
    // Stored as a script global because each Run or Eval is a separate piece of script, and the
    // hit must be taken while the collider still exists.
    Run("h = hit()");
    // Removes the collider and leaves the crate, so only the hit's link to its collider is put to
    // the test.
    Object::DestroyImmediate(crate->GetComponent<BoxCollider>());
    // Distance and point are numbers kept in the hit: -5 + 4.5 gives z = -0.5. The collider is
    // looked up when asked for, and so it reads nil.
    EXPECT_EQ(Eval("tostring(h:get_collider()) .. h:get_distance() .. h:get_point().z"), "nil4.5-0.5");
}

// A collider found through a list is the one the scripts already hold; a body on the object is found.
TEST_F(PhysicsBinding, AttachedBody) {
    // Added after SetUp has already given `box` to the scripts, so the body must be found through
    // a collider they held before. Without this line the answer is nil, as the NoBody row shows.
    crate->AddComponent<Rigidbody>();
    // Reaches the body in two ways, from the collider and from a new hit, and both must compare
    // equal. select(2, ...) skips the flag that says whether the cast hit. The type check matters
    // too, because two nils would also compare equal.
    EXPECT_EQ(Eval("type(box:get_attachedRigidbody()) .. tostring(select(2, Physics.Raycast_7(O, Z)):get_rigidbody() "
                   "== box:get_attachedRigidbody())"),
              "userdatatrue");
}

}  // namespace
}  // namespace BindingTest
