// The physics stand-in: ray and sphere casts against every collider kind, layers and masks, the
// all-hits casts, and trigger enter/exit between moving colliders.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/core/Transform.h"

namespace {

using namespace VornicEngine;

// Allowed error for distances and for single coordinates. ExpectNear below has its own limit for
// whole vectors, twice as wide on each axis.
constexpr float kTol = 1e-3f;

// Gives each test a quick way to put one collider of a chosen kind on an object of its own, and
// holds those objects for as long as the test runs.
class PhysicsTest : public EngineFixture {
protected:
    // The place and the layer are set before the component is added, so the collider starts out
    // where the test wants it. The result is a plain pointer; the reference kept in m_objects is
    // what the fixture owns.
    template <typename T>
    T* Make(const std::string& name, const Vector3& pos, int32_t layer = 0) {
        auto go = MakeRef<GameObject>(name);
        go->transform()->Setposition(pos);
        go->Setlayer(layer);
        m_objects.push_back(go);
        return go->AddComponent<T>();
    }
    // Entries are not removed when a test destroys an object, so the reference stays here until
    // the fixture goes, while the collider no longer takes part in casts.
    std::vector<Ref<GameObject>> m_objects;
};

// Compares axis by axis with checks that do not stop the test, so one wrong vector reports each
// axis that is off, along with the name of its case.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 2e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 2e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 2e-3f) << what;
}

TEST_F(PhysicsTest, RayAndSphereCastsAgainstEachKind) {
    // Each shape's top at y = 1 below a cast straight down from (0, 10, 0).
    // Each on a layer of its own: the endless plane would otherwise meet every cast.
    auto* box = Make<BoxCollider>("box", {0, 0.5f, 0}, 10);
    auto* sphere = Make<SphereCollider>("sphere", {20, 0, 0}, 11);
    // With the centre at y = 0, a radius of 1 brings the top to y = 1.
    sphere->Setradius(1.0f);
    auto* capsule = Make<CapsuleCollider>("capsule", {40, 0, 0}, 12);
    capsule->Setradius(0.5f);
    capsule->Setheight(2.0f);  // y from -1 to 1
    auto* plane = Make<PlaneCollider>("plane", {60, 1, 0}, 13);
    // The object's position is a corner of the terrain, not its middle. With a size of 20 by 20 it
    // covers x from 70 to 90 and z from -10 to 10, so the casts at x = 80, z = 0 come down in its
    // centre.
    auto* terrain = Make<TerrainCollider>("terrain", {70, 0, -10}, 14);
    auto data = MakeRef<TerrainData>();
    data->SetheightmapResolution(3);
    data->Setsize({20, 10, 20});
    // Nine values for a 3 by 3 grid. A height is a fraction of the size's y, so 0.1 of 10 gives 1.
    data->SetHeights(std::vector<float>(9, 0.1f));  // flat at y = 1
    terrain->SetterrainData(data);

    struct Case {
        const char* name;
        Collider* collider;
        float x;
        float radius;
        Vector3 point;
        // How far the centre of the cast travels, not how far away the point is. From y = 10 to a
        // top at y = 1 a ray goes 9, while a sphere of radius 0.5 stops at 8.5.
        float distance;
    };
    const Case cases[] = {
        {"box ray", box, 0, 0, {0, 1, 0}, 9},           {"box sphere", box, 0, 0.5f, {0, 1, 0}, 8.5f},
        {"sphere ray", sphere, 20, 0, {20, 1, 0}, 9},   {"sphere sphere", sphere, 20, 0.5f, {20, 1, 0}, 8.5f},
        {"capsule ray", capsule, 40, 0, {40, 1, 0}, 9}, {"capsule sphere", capsule, 40, 0.25f, {40, 1, 0}, 8.75f},
        {"plane ray", plane, 60, 0, {60, 1, 0}, 9},     {"plane sphere", plane, 60, 0.5f, {60, 1, 0}, 8.5f},
        {"terrain ray", terrain, 80, 0, {80, 1, 0}, 9}, {"terrain sphere", terrain, 80, 0.5f, {80, 1, 0}, 8.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // One bit for the collider's own layer, such as 1 << 10 for the box, so no other shape can
        // answer for it.
        const int32_t mask = 1 << c.collider->gameObject()->layer();
        // Radius 0 marks a ray row. The two miss checks further down use SphereCast for those rows
        // too, so a sphere of radius 0 has to miss just as a ray would.
        const bool got = c.radius > 0 ? Physics::SphereCast({c.x, 10, 0}, c.radius, Vector3::down(), hit, 100, mask)
                                      : Physics::Raycast({c.x, 10, 0}, Vector3::down(), hit, 100, mask);
        // Stops the test on a miss, since the checks after it read a hit that would mean nothing.
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(hit.collider(), c.collider) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, kTol) << c.name;
        ExpectNear(hit.point, c.point, c.name);
        ExpectNear(hit.normal, Vector3::up(), c.name);
        // Too short a cast misses.
        EXPECT_FALSE(Physics::SphereCast({c.x, 10, 0}, c.radius, Vector3::down(), hit, c.distance - 0.1f, mask))
            << c.name;
        // A mask of the other shapes but the endless plane misses it.
        EXPECT_FALSE(
            Physics::SphereCast({c.x, 10, 0}, c.radius, Vector3::down(), hit, 100, ~mask & (0x1F << 10) & ~(1 << 13)))
            << c.name;
    }
}

// Both objects carry a 3D and a 2D box, so the two physics worlds are checked with one copy.
TEST_F(PhysicsTest, ACopyOfAnActiveObjectsColliderIsHitLikeTheOriginal) {
    // The original is registered; its copy must register of its own, not take the original's mark.
    auto original = MakeRef<GameObject>("button");
    original->AddComponent<BoxCollider>()->Setsize({2, 2, 2});
    original->AddComponent<BoxCollider2D>()->Setsize({2, 2});
    Ref<GameObject> copy = Object::Instantiate(original.Get());
    // Moves the copy clear of the original, which stays at the origin. A box of size 2 then spans
    // x from 9 to 11, and only the copy can be met at x = 10.
    copy->transform()->Setposition({10, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{10, 0, -5}, Vector3{0, 0, 1}, hit));
    EXPECT_EQ(hit.collider()->gameObject(), copy.Get());
    ASSERT_NE(Physics2D::OverlapPoint({10, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0})->gameObject(), copy.Get());
    Object::DestroyImmediate(original.Get());
    EXPECT_TRUE(Physics::Raycast(Vector3{10, 0, -5}, Vector3{0, 0, 1}, hit)) << "the copy stays when the original goes";
}

TEST_F(PhysicsTest, SideHitsTurnedShapesAndMisses) {
    // A box turned 45 degrees about y: a ray along x meets its edge at x = -sqrt(0.5).
    auto* box = Make<BoxCollider>("box", {0, 0, 0});
    // Unturned, the unit box would be met at its face, x = -0.5. Turned, half its diagonal points
    // at the ray, which puts the hit at about -0.707.
    box->transform()->Setrotation(Quaternion::Euler(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0.0f}, Vector3::right(), hit));
    EXPECT_NEAR(hit.point.x, -std::sqrt(0.5f), kTol);
    // A sphere cast that passes the sphere's side within the sum of radii touches it obliquely.
    auto* sphere = Make<SphereCollider>("s", {0, 0, 10});
    // Both radii are 0.5, so they touch when the centres are 1 apart. At a height of 0.6 that
    // happens at x = -0.8, with the contact point at (-0.4, 0.3, 10) and a normal that leans
    // upwards.
    ASSERT_TRUE(Physics::SphereCast({-5, 0.6f, 10}, 0.5f, Vector3::right(), hit));
    EXPECT_EQ(hit.collider(), sphere);
    EXPECT_NEAR((hit.point - Vector3(0, 0, 10)).magnitude(), 0.5f, kTol);
    EXPECT_GT(hit.normal.y, 0.0f);
    // Starting inside a shape, or moving away, finds nothing; a zero direction hits nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 10}, Vector3::right(), hit));
    EXPECT_FALSE(Physics::Raycast({-5, 0, 10}, Vector3::left(), hit));
    EXPECT_FALSE(Physics::Raycast({-5, 0, 10}, Vector3::zero(), hit));
    // A plane is one-sided: from below it is not hit.
    Make<PlaneCollider>("p", {0, -50, 0});
    // At x = 100 the ray is well away from the box and the sphere, so the plane, 10 units above
    // the start, is all it could meet.
    EXPECT_FALSE(Physics::Raycast({100, -60, 0}, Vector3::up(), hit));
}

TEST_F(PhysicsTest, LayersMasksAndTriggers) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Terrain"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Building"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // A name without a layer adds no bit. NameToLayer gives -1 for it, which must not be used as a
    // shift.
    EXPECT_EQ(LayerMask::GetMask({"Terrain", "Water", "Nope"}), (1 << 8) | (1 << 4));
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_THROW(LayerMask::SetLayerName(3, "x"), System::ArgumentOutOfRangeException);

    // Four unit boxes stand in a row along the ray at z = 2, 4, 6 and 8, each on a different
    // layer. Each hides those behind it, so the mask alone decides which one is met first.
    auto* near = Make<BoxCollider>("near", {0, 0, 2}, LayerMask::NameToLayer("Ignore Raycast"));
    auto* mid = Make<BoxCollider>("mid", {0, 0, 4}, 9);
    auto* far = Make<BoxCollider>("far", {0, 0, 6}, 8);
    auto* trig = Make<BoxCollider>("trigger", {0, 0, 8}, 0);
    trig->SetisTrigger(true);
    RaycastHit hit;
    struct Case {
        int32_t mask;
        // The nearest collider the mask lets through, or null where the cast must miss.
        Collider* first;
    };
    // The default mask leaves out "Ignore Raycast", so the ray passes the nearest box and meets
    // the second. With all layers the nearest one counts again. The trigger is found as well,
    // because queries hit triggers at this point.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, mid},   {Physics::AllLayers, near},
        {LayerMask::GetMask({"Terrain"}), far}, {LayerMask::GetMask({"Default"}), trig},
        {LayerMask::GetMask({"UI"}), nullptr},
    };
    for (const Case& c : cases) {
        const bool got = Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, c.mask);
        EXPECT_EQ(got, c.first != nullptr) << c.mask;
        // The rows share one RaycastHit, and nothing here relies on what a miss leaves in it.
        if (got) {
            EXPECT_EQ(hit.collider(), c.first) << c.mask;
        }
    }
    // The switch is static and would outlast this test. The check under it does not stop the test
    // on failure, so the line that turns it on again is still reached, and the four hits expected
    // next need it on.
    Physics::SetqueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, LayerMask::GetMask({"Default"})));
    Physics::SetqueriesHitTriggers(true);

    const auto all = Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100, Physics::AllLayers);
    // Must stop the test here, as the next lines index the list. The first and last entries show
    // that hits come nearest first.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider(), near);
    EXPECT_EQ(all[3].collider(), trig);
    // The sphere touches a front face 0.2 early: at 1.3, 3.3 and 5.3. A length of 5 therefore
    // takes in two boxes and ends just before the third.
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.2f, Vector3::forward(), 5.0f, Physics::AllLayers).size(), 2u);

    // Disabled, deactivated and destroyed colliders take no part.
    mid->Setenabled(false);
    far->gameObject()->SetActive(false);
    Object::DestroyImmediate(near->gameObject());
    const auto left = Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100, Physics::AllLayers);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].collider(), trig);
}

// Records the trigger messages an object receives.
class TriggerLog : public MonoBehaviour {
public:
    // The log is borrowed and must outlive the messages sent to this component. Several components
    // may write to one log, which then also shows the order in which the objects were told.
    explicit TriggerLog(std::vector<std::string>* log) {
        // The message carries the other object's collider, and the cast relies on that. An entry
        // reads as the receiver's name, the event, then the other's name.
        RegisterMessage("OnTriggerEnter", [this, log](System::Object* o) {
            log->push_back(gameObject()->name() + " enter " + static_cast<Collider*>(o)->gameObject()->name());
        });
        RegisterMessage("OnTriggerExit", [this, log](System::Object* o) {
            log->push_back(gameObject()->name() + " exit " + static_cast<Collider*>(o)->gameObject()->name());
        });
    }
};

TEST_F(PhysicsTest, TriggerEnterAndExitBetweenMovingColliders) {
    std::vector<std::string> log;
    auto* zone = Make<BoxCollider>("zone", {0, 0, 0});
    zone->SetisTrigger(true);
    zone->gameObject()->AddComponent<TriggerLog>(&log);
    auto* mover = Make<SphereCollider>("mover", {5, 0, 0});
    mover->gameObject()->AddComponent<TriggerLog>(&log);

    Frames(1);
    EXPECT_TRUE(log.empty());
    mover->transform()->Setposition({0.5f, 0, 0});
    Frames(2);  // one enter, not repeated while inside
    // Both objects are told, though only one is a trigger, and the trigger's own object comes
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter mover", "mover enter zone"}));
    log.clear();
    mover->transform()->Setposition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit mover", "mover exit zone"}));
    log.clear();
    // A collider destroyed inside the trigger is forgotten without a message.
    mover->transform()->Setposition({0, 0, 0});
    Frames(1);
    // Drops the enter messages of the move, so that anything found at the end could only come from
    // the destruction.
    log.clear();
    Object::DestroyImmediate(mover->gameObject());
    Frames(1);
    EXPECT_TRUE(log.empty());
}

// Trigger contacts follow the true shapes, not their world boxes: each trigger meets a small sphere
// (or a box) first where the boxes overlap but the shapes do not, then where they touch.
TEST_F(PhysicsTest, TriggerContactsMeetTheTrueShapes) {
    auto data = MakeRef<TerrainData>();
    data->SetheightmapResolution(2);
    data->Setsize({10, 2, 10});
    data->SetHeights({0.5f, 0.5f, 0.5f, 0.5f});  // flat at y = 1
    struct Case {
        const char* name;
        // The shapes come from functions so that only one row's pair exists at a time. The
        // triggers all sit at the origin and would otherwise meet each other.
        std::function<Collider*()> trigger;
        std::function<Collider*()> other;
        Vector3 apart;     // boxes overlap, shapes apart
        Vector3 touching;  // shapes meet
    };
    const Case cases[] = {
        {"box turned 45 degrees, sphere by its corner",
         [&] {
             auto* b = Make<BoxCollider>("trigger", {0, 0, 0});
             // The turned box reaches 0.707 along x and z, so its world box holds the point (0.6,
             // 0.6), but its face runs where x + z = 0.707. The small sphere is about 0.35 from
             // that face, while (0.3, 0.3) lies inside.
             b->transform()->Setrotation(Quaternion::Euler(0, 45, 0));
             return b;
         },
         [&] {
             auto* s = Make<SphereCollider>("other", {0, 0, 0});
             s->Setradius(0.05f);
             return s;
         },
         {0.6f, 0, 0.6f},
         {0.3f, 0, 0.3f}},
        {"sphere, box by its edge",
         [&] {
             // With the box at (0.9, 0.9) its nearest edge is at (0.4, 0.4), about 0.57 from the
             // centre and outside the radius of 0.5. At (0.7, 0.7) the edge comes to about 0.28.
             return Make<SphereCollider>("trigger", {0, 0, 0});
         },
         [&] {
             return Make<BoxCollider>("other", {0, 0, 0});
         },
         {0.9f, 0.9f, 0},
         {0.7f, 0.7f, 0}},
        {"height field, sphere above and then under its surface",
         [&] {
             // At y = 0.5 the sphere's top is at 0.7, wholly under the surface at 1. It must still
             // count as a contact, so the field is solid below its surface.
             auto* t = Make<TerrainCollider>("trigger", {0, 0, 0});
             t->SetterrainData(data);
             return t;
         },
         [&] {
             auto* s = Make<SphereCollider>("other", {0, 0, 0});
             s->Setradius(0.2f);
             return s;
         },
         {5, 1.5f, 5},
         {5, 0.5f, 5}},
        {"endless plane, sphere above and then through it",
         [&] {
             return Make<PlaneCollider>("trigger", {0, 0, 0});
         },
         [&] {
             return Make<SphereCollider>("other", {0, 0, 0});
         },
         {0, 1, 0},
         {0, 0.4f, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Collider* trigger = c.trigger();
        trigger->SetisTrigger(true);
        trigger->gameObject()->AddComponent<TriggerLog>(&log);
        Collider* other = c.other();
        // Both factories place their shape at the origin, where the two would meet, so this move
        // must come before the first frame.
        other->transform()->Setposition(c.apart);
        Frames(1);
        EXPECT_TRUE(log.empty()) << c.name;
        other->transform()->Setposition(c.touching);
        Frames(1);
        // Only the trigger's object has a log in this test, so one entry is expected where the
        // test before this one saw two.
        EXPECT_EQ(log, (std::vector<std::string>{"trigger enter other"})) << c.name;
        log.clear();
        other->transform()->Setposition(c.apart);
        Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"trigger exit other"})) << c.name;
        // Clears the pair away before the next row builds its own at the same place, and while the
        // log the component writes to still exists.
        Object::DestroyImmediate(trigger->gameObject());
        Object::DestroyImmediate(other->gameObject());
    }
}

}  // namespace
