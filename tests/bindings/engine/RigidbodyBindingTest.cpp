// Rigid bodies through the binding: the exact self test, forces by mode and form, non-finite
// amounts dropped, the rotation setters' nil and refused values, the constraint shortcut, the
// read-only world centre, aliases of the solver counts, sleep, and sweeps with their out hit.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

// One row of the value table. The name becomes the test's suffix through the lambda at the end of
// the instantiation, so it has to be unique in the table and made of letters and digits.
struct BodyCase {
    const char* name;
    // Has to be a single Lua expression, so rows that need several statements wrap them in a
    // function called on the spot. Parentheses around a `pcall` cut its results down to the
    // success flag.
    const char* expression;
    // Compared as text, often with several answers run together: "10" in the rotation row is w = 1
    // followed by x = 0, and "91" is nine position iterations followed by one velocity iteration,
    // the 0 given having been raised to 1.
    const char* expected;
};

// A unit box `wall` at the origin; the body `rb` with a unit box collider at z = -5.
class RigidbodyBinding : public BindingFixture, public ::testing::WithParamInterface<BodyCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        wall = MakeRef<GameObject>("wall");
        // The global is the collider and not its game object, because the sweep row compares it
        // with what `get_collider` returns.
        SetGlobal("wall", wall->AddComponent<BoxCollider>());
        mover = MakeRef<GameObject>("mover");
        // The distances in the table rest on this position. The mover's box ends at z = -4.5 and
        // the wall starts at z = -0.5, so a sweep along +z reports 4, and a sweep limited to
        // length 1 finds nothing.
        mover->transform()->Setposition({0, 0, -5});
        // A live component of the wrong type on the same object. As self of a body function it
        // must give the same "nullobj call" as a destroyed body.
        SetGlobal("own", mover->AddComponent<BoxCollider>());
        SetGlobal("rb", mover->AddComponent<Rigidbody>());
        gone = MakeRef<GameObject>("gone");
        SetGlobal("dead", gone->AddComponent<Rigidbody>());
        // The body is destroyed only after it was bound, so `dead` stays a userdata whose host
        // object is gone, which is a different case from nil.
        Object::DestroyImmediate(gone->GetComponent<Rigidbody>());
        // `err` skips the success flag of `pcall` and so returns the message when the call fails.
        // `v3` prints with %g, which rounds single precision noise away: a velocity near 0.01
        // prints as 0.01.
        Run("Z = {x = 0, y = 0, z = 1} function err(f, ...) return select(2, pcall(f, ...)) end "
            "function v3(v) return string.format('%g,%g,%g', v.x, v.y, v.z) end");
    }
    void TearDown() override {
        // Each case builds its own wall at the origin. One that outlived its case could turn the
        // single hit expected of `SweepTestAll_3` into two.
        for (GameObject* go : {wall.Get(), mover.Get(), gone.Get()}) Object::DestroyImmediate(go);
        BindingFixture::TearDown();
    }
    Ref<GameObject> wall, mover, gone;
};

// The fixture is built anew for each row, so mass, velocity or constraints set by one row don't
// reach the next. The point velocity row can be checked by hand: spin (0,1,0) crossed with the
// offset (1,0,0) gives (0,0,-1), for the world point and the relative one alike.
TEST_P(RigidbodyBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// In the force row the mass is 2. Mode 2 sets the speed change directly (3 gives 3), mode 1
// divides by the mass (1 gives 0.5), and the forms without a mode also multiply by the step: 100 *
// 0.02 / 2 = 1 and 1 * 0.02 / 2 = 0.01. Freezing rotation adds 112 to the constraints, so 2
// becomes 114, and unfreezing takes only those bits away. A NaN mass ends at the floor of 1e-07.
// Density 3 on a unit box gives mass 3. The explosion is 55 units away with a radius of 2, so it
// adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigidbodyBinding,
    ::testing::Values(
        BodyCase{"ColliderIsNoBody", "err(Rigidbody.get_mass, own):sub(1, 12)", "nullobj call"},
        BodyCase{"DestroyedBody", "err(Rigidbody.AddForce_2, dead, Z):sub(1, 12)", "nullobj call"},
        BodyCase{"MassNarrowedAndNaN",
                 "(function() rb:set_mass(0.1) local a = string.format('%.17g', rb:get_mass()) rb:set_mass(0 / 0) "
                 "return a .. ' ' .. string.format('%g', rb:get_mass()) end)()",
                 "0.10000000149011612 1e-07"},
        BodyCase{"ForceForms",
                 "(function() rb:set_mass(2) rb:AddForce({x = 3}, 2) local a = v3(rb:get_velocity()) "
                 "rb:set_velocity({}) rb:AddForce_3(100, 0, 0) local b = v3(rb:get_velocity()) rb:set_velocity({}) "
                 "rb:AddForce_4(1, 0, 0, 1) local c = v3(rb:get_velocity()) rb:set_velocity({}) rb:AddForce_2(Z) "
                 "return a .. ' ' .. b .. ' ' .. c .. ' ' .. v3(rb:get_velocity()) end)()",
                 "3,0,0 1,0,0 0.5,0,0 0,0,0.01"},
        BodyCase{"RelativeForceFollowsTheTurn",
                 "(function() rb:set_rotation(Quaternion.Euler({x = 0, y = 90, z = 0})) rb:AddRelativeForce(Z, 2) "
                 "local v = rb:get_velocity() return string.format('%.3f,%.3f', v.x, math.abs(v.z)) end)()",
                 "1.000,0.000"},
        BodyCase{"NonFiniteForceDropped",
                 "(function() rb:AddForce_4(0 / 0, 0, 0, 2) rb:AddTorque_4(1 / 0, 0, 0, 2) "
                 "return v3(rb:get_velocity()) .. ' ' .. v3(rb:get_angularVelocity()) end)()",
                 "0,0,0 0,0,0"},
        BodyCase{"KinematicTakesNoForce",
                 "(function() rb:set_isKinematic(true) rb:AddForce({x = 3}, 2) return v3(rb:get_velocity()) end)()",
                 "0,0,0"},
        BodyCase{"TorqueCappedByTheLargestSpin",
                 "(function() rb:AddTorque({x = 100}, 2) return rb:get_angularVelocity().x end)()", "7"},
        BodyCase{"RotationNilIsTheZeroRotation",
                 "(function() rb:set_rotation(nil) local q = rb:get_rotation() return q:get_w() .. q:get_x() end)()",
                 "10"},
        BodyCase{"RotationOfANumber", "(pcall(rb.MoveRotation, rb, 5))", "false"},
        BodyCase{"FreezeRotationBits",
                 "(function() rb:set_constraints(2) rb:set_freezeRotation(true) local a = rb:get_constraints() "
                 "rb:set_freezeRotation(false) return a .. ' ' .. rb:get_constraints() .. "
                 "tostring(rb:get_freezeRotation()) end)()",
                 "114 2false"},
        BodyCase{"WorldCentreIsReadOnly", "tostring(Rigidbody.set_worldCenterOfMass) .. v3(rb:get_worldCenterOfMass())",
                 "nil0,0,-5"},
        BodyCase{"CentreSetAndReset",
                 "(function() rb:set_centerOfMass({x = 1}) local a = v3(rb:get_worldCenterOfMass()) "
                 "rb:ResetCenterOfMass() return a .. ' ' .. v3(rb:get_centerOfMass()) end)()",
                 "1,0,-5 0,0,0"},
        BodyCase{"SolverCountAliases",
                 "(function() rb:set_solverIterationCount(9) rb:set_solverVelocityIterations(0) "
                 "return rb:get_solverIterations() .. rb:get_solverVelocityIterationCount() end)()",
                 "91"},
        BodyCase{"CodesKeptAsGiven",
                 "(function() rb:set_interpolation(7) rb:set_collisionDetectionMode('x') "
                 "return rb:get_interpolation() .. rb:get_collisionDetectionMode() end)()",
                 "70"},
        BodyCase{"SleepAndWake",
                 "(function() rb:set_velocity(Z) rb:Sleep() local a = tostring(rb:IsSleeping()) .. "
                 "v3(rb:get_velocity()) rb:AddForce(Z, 2) return a .. ' ' .. tostring(rb:IsSleeping()) end)()",
                 "true0,0,0 false"},
        BodyCase{"ExplosionOutsideItsRadius",
                 "(function() rb:AddExplosionForce_3(10, {x = 0, y = 0, z = 50}, 2) return v3(rb:get_velocity()) "
                 "end)()",
                 "0,0,0"},
        BodyCase{"PointVelocity",
                 "(function() rb:set_angularVelocity({y = 1}) return v3(rb:GetPointVelocity({x = 1, y = 0, z = -5})) "
                 ".. ' ' .. v3(rb:GetRelativePointVelocity({x = 1})) end)()",
                 "0,0,-1 0,0,-1"},
        BodyCase{"SweepHitsTheWall",
                 "(function() local ok, h = rb:SweepTest_3(Z) return tostring(ok) .. h:get_distance() .. "
                 "tostring(h:get_collider() == wall) .. #rb:SweepTestAll_3(Z) end)()",
                 "true4true1"},
        BodyCase{
            "SweepMissStillGivesAHit",
            "(function() local ok, h = rb:SweepTest({x = 0, y = 1, z = 0}, 100, 0) local t = rb:SweepTestAll_2(Z, 1) "
            "return tostring(ok) .. type(h) .. h:get_distance() .. type(t) .. #t end)()",
            "falseuserdata0table0"},
        BodyCase{"DensityFromTheColliders", "(function() rb:SetDensity(3) return rb:get_mass() end)()", "3"},
        BodyCase{"ClosestPoint", "v3(rb:ClosestPointOnBounds({x = 5, y = 0, z = -5}))", "0.5,0,-5"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace BindingTest
