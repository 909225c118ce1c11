// The engine pieces the effect-timing aid stands on: animation states with time, cross-fades and
// copies; the primitive shapes and their meshes; the "Jump" button; a vector's text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"
#include "engine/render/PrimitiveType.h"
#include "system/Exception.h"

namespace {

using VornicEngine::Animation;
using VornicEngine::AnimationState;
using VornicEngine::GameObject;
using VornicEngine::KeyCode;
using VornicEngine::PrimitiveType;
using VornicEngine::Vector3;
using VornicEngine::WrapMode;

// 20 ms per frame; the expected times below are written as multiples of it.
constexpr float kFrame = 0.02f;

// The player is one object for the whole process, so it is reset before and after each test to
// keep objects and input of one test out of the next. Time moves only through Step.
class EngineFrames : public ::testing::Test {
protected:
    EngineFrames() : m_scope(m_clock) {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
    }
    // A destructor's body runs before the members are destroyed, so the manual clock is still in
    // place during this reset.
    ~EngineFrames() override { VornicEngine::Player::Instance().Reset(); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(kFrame);
    }

    VornicEngine::ManualClock m_clock;
    // Has to follow m_clock, which it is constructed from and must not outlive.
    VornicEngine::ClockService::Scope m_scope;
};

using AnimationStates = EngineFrames;

TEST_F(AnimationStates, TimeRunsOnlyWhilePlayingOnAnEnabledAnimationOfAnActiveObject) {
    auto go = MakeRef<GameObject>("Actor");
    auto* animation = go->AddComponent<Animation>();
    // Ten seconds is far more than the test plays, so the loop never wraps and the times can be
    // compared directly.
    AnimationState* run = animation->AddState("run", 10.0f);
    run->SetwrapMode(WrapMode::Loop);
    Step(3);
    EXPECT_FLOAT_EQ(run->time(), 0.0f) << "not playing";
    ASSERT_TRUE(animation->Play("run"));
    Step(5);
    EXPECT_NEAR(run->time(), 5 * kFrame, 1e-5f);
    animation->Setenabled(false);
    Step(5);
    EXPECT_NEAR(run->time(), 5 * kFrame, 1e-5f) << "a disabled animation stands still";
    animation->Setenabled(true);
    // Goes on from 0.10 s to 0.14 s: disabling pauses the state and does not rewind it.
    Step(2);
    EXPECT_NEAR(run->time(), 7 * kFrame, 1e-5f);
    go->SetActive(false);
    Step(4);
    go->SetActive(true);
    EXPECT_NEAR(run->time(), 7 * kFrame, 1e-5f) << "an inactive object's animation stands still";
    // At double speed one frame adds 0.04 s, taking 0.14 s to 0.18 s, which is nine plain frames.
    run->Setspeed(2.0f);
    Step();
    EXPECT_NEAR(run->time(), 9 * kFrame, 1e-5f);
}

TEST_F(AnimationStates, AOnceClipStopsAndRewindsAtItsEndWhileALoopRunsOn) {
    auto go = MakeRef<GameObject>("Actor");
    auto* animation = go->AddComponent<Animation>();
    // No wrap mode is set here, so this state also shows that playing once is the default.
    AnimationState* once = animation->AddState("once", 0.1f);
    AnimationState* loop = animation->AddState("loop", 0.1f);
    loop->SetwrapMode(WrapMode::Loop);
    animation->Play("once");
    // Four frames reach 0.08 s of the 0.1 s clip, so it is still running.
    Step(4);
    EXPECT_TRUE(once->enabled());
    // Six frames make 0.12 s, clearly past the end; checking after exactly five would depend on
    // how the sum of the frame times rounds.
    Step(2);
    EXPECT_FALSE(once->enabled());
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
    EXPECT_FALSE(animation->isPlaying());
    animation->Play("loop");
    Step(10);
    EXPECT_TRUE(loop->enabled());
    // Ten frames are 0.2 s, two lengths of the clip. The normalized time keeps counting the
    // finished rounds and does not fall back into 0 to 1.
    EXPECT_NEAR(loop->normalizedTime(), 2.0f, 1e-4f);
}

TEST_F(AnimationStates, PlayStopsTheOthersAndCrossFadeBlendsThenStopsTheFadedOnes) {
    auto go = MakeRef<GameObject>("Actor");
    auto* animation = go->AddComponent<Animation>();
    AnimationState* idle = animation->AddState("idle", 5.0f);
    AnimationState* walk = animation->AddState("walk", 5.0f);
    animation->Play("idle");
    Step(2);
    // No frame is stepped before the checks: Play stops and rewinds the other state and gives the
    // new one full weight at once.
    animation->Play("walk");
    EXPECT_FALSE(idle->enabled());
    EXPECT_FLOAT_EQ(idle->time(), 0.0f) << "a stopped state is rewound";
    EXPECT_FLOAT_EQ(walk->weight(), 1.0f);

    animation->Play("idle");
    Step(2);
    // Two frames are 0.04 s of a 0.1 s fade, so 0.4 of the weight has moved over: idle is at 0.6
    // and walk at 0.4.
    animation->CrossFade("walk", 0.1f);
    Step(2);
    EXPECT_NEAR(idle->weight(), 0.6f, 1e-4f);
    EXPECT_NEAR(walk->weight(), 0.4f, 1e-4f);
    EXPECT_TRUE(idle->enabled()) << "still fading out";
    // Six frames since the fade began make 0.12 s, more than its 0.1 s, so the faded state is
    // stopped and the weights are exactly 0 and 1.
    Step(4);  // past the end of the fade
    EXPECT_FALSE(idle->enabled());
    EXPECT_FLOAT_EQ(idle->weight(), 0.0f);
    EXPECT_FLOAT_EQ(walk->weight(), 1.0f);
    // Playing idle again rewound walk, so it counts from zero at the start of the fade: 6 * 0.02 =
    // 0.12 s.
    EXPECT_NEAR(walk->time(), 6 * kFrame, 1e-5f) << "the faded-in state ran from its own time";
    EXPECT_TRUE(animation->IsPlaying("walk"));
    EXPECT_FALSE(animation->IsPlaying("idle"));
}

TEST_F(AnimationStates, UnknownStatesAndNegativeLengthsAreRefused) {
    auto go = MakeRef<GameObject>("Actor");
    auto* animation = go->AddComponent<Animation>();
    animation->AddState("idle", 1.0f);
    EXPECT_EQ((*animation)["jump"], nullptr);
    EXPECT_EQ(animation->GetState("jump"), nullptr);
    // An unknown name makes Play return false but CrossFade raise, so callers have to handle the
    // two differently.
    EXPECT_FALSE(animation->Play("jump"));
    EXPECT_THROW(animation->CrossFade("jump"), System::ArgumentException);
    EXPECT_THROW(animation->AddState("bad", -1.0f), System::ArgumentOutOfRangeException);
    // Adding a name that exists updates the state in place: the same object comes back with the
    // new length and the count stays at 1, so pointers already held remain good.
    EXPECT_EQ(animation->AddState("idle", 2.0f), animation->GetState("idle")) << "a clip of the same name";
    EXPECT_FLOAT_EQ(animation->GetState("idle")->length(), 2.0f);
    EXPECT_EQ(animation->GetStateCount(), 1);
}

TEST_F(AnimationStates, ACopyHasTheClipsButItsOwnPlayback) {
    auto original = MakeRef<GameObject>("Actor");
    auto* animation = original->AddComponent<Animation>();
    AnimationState* run = animation->AddState("run", 3.0f);
    run->SetwrapMode(WrapMode::Loop);
    run->Setspeed(0.5f);
    // The original is running when it is copied; otherwise a stopped copy at time zero would prove
    // nothing.
    animation->Play("run");
    Step(2);

    // Length, speed and wrap mode come over into a state object of the copy's own; the enabled
    // flag and the time do not.
    const Ref<GameObject> copy = VornicEngine::Object::Instantiate(original.Get());
    auto* copied = copy->GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    AnimationState* copiedRun = copied->GetState("run");
    ASSERT_NE(copiedRun, nullptr);
    EXPECT_NE(copiedRun, run);
    EXPECT_FLOAT_EQ(copiedRun->length(), 3.0f);
    EXPECT_FLOAT_EQ(copiedRun->speed(), 0.5f);
    EXPECT_EQ(copiedRun->wrapMode(), WrapMode::Loop);
    EXPECT_FALSE(copiedRun->enabled()) << "a copy starts stopped";
    EXPECT_FLOAT_EQ(copiedRun->time(), 0.0f);

    copied->Play("run");
    // Stops and rewinds only the original, so the steps that follow must move the copy alone: four
    // frames at half speed give 0.04 s.
    animation->Stop();
    Step(4);
    EXPECT_NEAR(copiedRun->time(), 4 * kFrame * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(run->time(), 0.0f);
}

TEST_F(AnimationStates, AStateOutlivingItsAnimationKeepsItsLastValues) {
    Ref<AnimationState> kept;
    {
        auto go = MakeRef<GameObject>("Actor");
        auto* animation = go->AddComponent<Animation>();
        // The extra reference keeps the state alive after its component and game object are gone.
        kept = Ref<AnimationState>(animation->AddState("run", 1.0f));
        kept->Settime(0.25f);
        VornicEngine::Object::DestroyImmediate(go.Get());
    }
    // The value is read only after the object was destroyed, its last reference here was dropped
    // and the player was reset, so it has to come from the state itself.
    VornicEngine::Player::Instance().Reset();
    EXPECT_FLOAT_EQ(kept->time(), 0.25f);
}

// Each shape's half extents along x, y and z, and whether it is closed around its centre.
struct ShapeCase {
    PrimitiveType type;
    const char* name;
    Vector3 halfExtents;
    bool closed;
    Vector3 facing;  // the side an open shape faces
};

// Runs once per shape, and through EngineFrames each run starts with a reset player.
class Primitives : public EngineFrames, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Primitives, HaveTheShapesMeshFacingOutwardsAndARenderer) {
    const ShapeCase& shape = GetParam();
    const Ref<GameObject> go = GameObject::CreatePrimitive(shape.type);
    EXPECT_EQ(go->name(), shape.name);
    EXPECT_NE(go->GetComponent<VornicEngine::MeshRenderer>(), nullptr);
    auto* filter = go->GetComponent<VornicEngine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const VornicEngine::Mesh* mesh = filter->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    const auto& vertices = mesh->vertices();
    const auto& triangles = mesh->triangles();
    ASSERT_FALSE(triangles.empty());

    // Collects the largest absolute coordinate on each axis, which is the half extent of a shape
    // centred on the origin.
    Vector3 extent;
    for (const Vector3& v : vertices) {
        extent = Vector3::Max(extent, Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)));
    }
    EXPECT_NEAR(extent.x, shape.halfExtents.x, 1e-5f);
    EXPECT_NEAR(extent.y, shape.halfExtents.y, 1e-5f);
    EXPECT_NEAR(extent.z, shape.halfExtents.z, 1e-5f);

    // Three indices make one triangle. The winding gives the sign of the normal: with b - a = (0,
    // 1, 0) and c - a = (1, 0, 0) the cross product is (0, 0, -1), towards a viewer on the
    // negative z side with x to the right and y up, who sees a, b, c run clockwise.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3& a = vertices[static_cast<size_t>(triangles[t])];
        const Vector3& b = vertices[static_cast<size_t>(triangles[t + 1])];
        const Vector3& c = vertices[static_cast<size_t>(triangles[t + 2])];
        // Clockwise seen from the front: the front normal of a left-handed engine.
        const Vector3 normal = Vector3::Cross(b - a, c - a);
        // Checked before the direction: a triangle without area has a zero normal, whose dot
        // product is 0, and would be reported as facing inwards.
        ASSERT_GT(normal.magnitude(), 1e-7f) << "triangle " << t / 3 << " has no area";
        // A closed shape lies around the origin, so the middle of a triangle, seen as a vector,
        // points outwards. A flat shape passes through the origin and its middles lie in its own
        // plane, giving a dot product of 0, so it needs the facing side named.
        const Vector3 outward = shape.closed ? (a + b + c) / 3.0f : shape.facing;
        ASSERT_GT(Vector3::Dot(normal, outward), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
    // The pointers themselves are compared: two objects of one shape share a mesh, so changing it
    // through one would change the other.
    const Ref<GameObject> second = GameObject::CreatePrimitive(shape.type);
    EXPECT_EQ(second->GetComponent<VornicEngine::MeshFilter>()->sharedMesh(), mesh) << "one built-in mesh per shape";
}

// The half extents make capsule and cylinder two units tall and one across, and the plane ten by
// ten. The name serves both as the expected object name and as the test's name, which GoogleTest
// wants made of letters and digits. Closed shapes leave the facing side empty, as it is not read
// for them.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitives,
    ::testing::Values(ShapeCase{PrimitiveType::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, true, {}},
                      ShapeCase{PrimitiveType::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, true, {}},
                      ShapeCase{PrimitiveType::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}, true, {}},
                      ShapeCase{PrimitiveType::Cube, "Cube", {0.5f, 0.5f, 0.5f}, true, {}},
                      ShapeCase{PrimitiveType::Plane, "Plane", {5.0f, 0.0f, 5.0f}, false, Vector3::up()},
                      ShapeCase{PrimitiveType::Quad, "Quad", {0.5f, 0.5f, 0.0f}, false, Vector3::back()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFrames, AnUnknownPrimitiveTypeIsRefused) {
    // The cast makes a value that stands for no shape; it raises instead of returning an object
    // without a mesh.
    EXPECT_THROW(GameObject::CreatePrimitive(static_cast<PrimitiveType>(9)), System::ArgumentOutOfRangeException);
}

using VirtualButtons = EngineFrames;

TEST_F(VirtualButtons, JumpFollowsTheSpaceKey) {
    using VornicEngine::Input;
    // An injected key is looked at after the next Step, so each change below is followed by a
    // frame before the buttons are asked.
    Input::InjectKey(KeyCode::Space, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    // The key is still held without a new injection, so the button stays pressed while its down
    // edge is over.
    Step();
    EXPECT_FALSE(Input::GetButtonDown("Jump")) << "down holds for one frame";
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::InjectKey(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    // The key with the button's first letter does not trigger it.
    Input::InjectKey(KeyCode::J, true);
    Step();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    // An unknown button name raises instead of answering false, so a misspelt name does not pass
    // for a button that is not pressed.
    EXPECT_THROW(Input::GetButtonDown("Fly"), System::ArgumentException);
    EXPECT_THROW(Input::GetButton("jump"), System::ArgumentException) << "button names are exact";
}

TEST(VectorText, OneDecimalPerComponent) {
    // The text is rounded, not cut off: -7.96 becomes -8.0 and 89.99999 becomes 90.0. Small float
    // errors such as 270.00002 disappear, and 1234.5 gets no thousands separator.
    const std::vector<std::pair<Vector3, std::string>> cases = {
        {{1.0f, 2.0f, 3.0f}, "(1.0, 2.0, 3.0)"},
        {{0.04f, -7.96f, 1234.5f}, "(0.0, -8.0, 1234.5)"},
        {{270.00002f, 89.99999f, 0.0f}, "(270.0, 90.0, 0.0)"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(v.ToString(), text);
}

}  // namespace
