// What the host's moves share: the shadow plane that follows the ground, the banked turn of a
// flight and the upright host after it, and a behaviour without a scene object.
#include "HostFixture.h"
#include "app/startup/ECGameInst.h"
#include "world/host/ECHPMoveBehavior.h"

namespace HostTest {
namespace {

class HostBehaviorBaseTest : public HostFixture {
protected:
    void TearDown() override {
        ECGameInst::SetCurShadowType(ECGameInst::LightShadows::None);
        HostFixture::TearDown();
    }
    // The host with a model child that carries the shadow plane.
    VornicEngine::Transform* HostWithShadow(const Vector3& pos) {
        Host(pos);
        VornicEngine::GameObject* model = Object("model", pos);
        model->transform()->SetParent(HostTrans());
        VornicEngine::GameObject* shadow = Object("shadowplane", pos + Vector3(0, 5, 0));
        shadow->transform()->SetParent(model->transform());
        return shadow->transform();
    }
    void Move(BehaviorSubType state, const Vector3& dest, float speed = 2.0f) {
        m_host->AddHPMoveBehavior(false, state, 0.0f, FlyUpDown::None, dest, speed, false, {}, 0, 0, 0, 0, false);
    }
};

TEST_F(HostBehaviorBaseTest, TheShadowPlaneFollowsTheGroundOnlyWithoutShadows) {
    Block(5, 8, 0, 20, 1.0f);
    VornicEngine::Transform* shadow = HostWithShadow({6, 1, 5});
    Move(BehaviorSubType::Flying, {6, 4, 10});
    Step();
    EXPECT_NEAR(shadow->position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(shadow->position().y, 1.01f, 1e-4f) << "just above the ground below the host";
    EXPECT_NEAR(shadow->position().z, HostPos().z, 1e-4f);
    DropHost();

    ECGameInst::SetCurShadowType(ECGameInst::LightShadows::Hard);
    shadow = HostWithShadow({6, 1, 5});
    const Vector3 before = shadow->position();
    Move(BehaviorSubType::Flying, {6, 4, 10});
    Step(3);
    EXPECT_GT(HostPos().z, 5.0f);
    EXPECT_EQ(shadow->position(), before + (HostPos() - Vector3(6, 1, 5))) << "only carried along as a child";
}

TEST_F(HostBehaviorBaseTest, AFlightBanksIntoATurnAndTheHostIsUprightAfterIt) {
    m_world.dt = 0.02f;
    Host({5, 3, 5});
    Move(BehaviorSubType::Flying, {15, 3, 5});  // 90 degrees to the right, 5 s away
    auto* move = Behavior<ECHPMoveBehavior>(BehaviorType::HPMove);
    float deepest = 0.0f, lowestUp = 1.0f;
    for (int i = 0; i < 8; ++i) {
        Step();
        deepest = std::min(deepest, move->GlideInfo().m_fCurPitch);
        lowestUp = std::min(lowestUp, HostTrans()->up().y);
        EXPECT_TRUE(move->GlideInfo().m_bGliding);
    }
    // Banked to the inside of the turn (negative for a right turn), never beyond 25 degrees.
    EXPECT_LT(deepest, -5.0f);
    EXPECT_GE(deepest, -25.0f);
    EXPECT_LT(lowestUp, 0.999f);
    EXPECT_NEAR(
        VornicEngine::Vector3::SignedAngle(Vector3::forward(), FlattenDir(HostTrans()->forward()), Vector3::up()),
        80.0f, 0.5f)
        << "10 degrees a tick at 500 degrees per second";

    m_host->RemoveBehavior(BehaviorType::HPMove);
    EXPECT_NEAR(HostTrans()->up().y, 1.0f, 1e-5f);
    EXPECT_NEAR(HostTrans()->forward().y, 0.0f, 1e-5f);
    EXPECT_FALSE(move->GlideInfo().m_bGliding);
}

TEST_F(HostBehaviorBaseTest, WithoutASceneObjectAMoveNeitherMovesNorFinishesNorReports) {
    Ref<ECHPMoveBehavior> loose = ECHPMoveBehavior::Create();
    loose->SetData(BehaviorSubType::None, 0, FlyUpDown::None, {1, 0, 1}, 2.0f, {}, false, 0, 0, 0, 0, false);
    EXPECT_FALSE(loose->Tick(0.1f));
    EXPECT_EQ(loose->TimePlayed(), 0.0f);
    EXPECT_TRUE(loose->OnMoveEnd());
    loose->OnRemoved(false);
    EXPECT_TRUE(Sent().empty());

    // The host's object destroyed mid-move: one stop report from where it was.
    Host({5, 0, 5});
    Move(BehaviorSubType::None, {5, 0, 15});
    Step(3);
    Sent();
    VornicEngine::Object::DestroyImmediate(m_host->gameObject());
    m_host = nullptr;
    const std::vector<SentCommand> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].stop());
    EXPECT_NEAR(sent[0].pos.z, 5.6f, 1e-4f);
}

}  // namespace
}  // namespace HostTest
