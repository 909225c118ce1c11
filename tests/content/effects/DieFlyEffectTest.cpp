// The die-fly glide: the deceleration that stops it at the destination, the terrain height of the
// target, the snap onto the target, the end when the speed runs out, and Play without a fly state.
#include "content/effects/DieFlyEffect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using VornicEngine::Animation;
using VornicEngine::GameObject;
using VornicEngine::Vector3;

class DieFlyEffectTest : public EngineFixture {
protected:
    DieFlyEffectTest() {
        DieFlyEffect::SetTerrainHeight([](const Vector3& p) { return p.x * 0.1f; });
        body = MakeRef<GameObject>("corpse");
        model = MakeRef<GameObject>("model");
        model->transform()->SetParent(body->transform());
        animation = model->AddComponent<Animation>();
        animation->AddState("idle", 1.0f);
        animation->AddState("fly", 2.0f);
        animation->Play("idle");
        effect = body->AddComponent<DieFlyEffect>();
    }
    ~DieFlyEffectTest() override { DieFlyEffect::SetTerrainHeight({}); }

    Ref<GameObject> body, model;
    Animation* animation = nullptr;
    DieFlyEffect* effect = nullptr;
};

TEST_F(DieFlyEffectTest, GlideFromEightMetresDeceleratesToTheDestination) {
    body->transform()->Setposition({0, 1, 0});
    animation->GetState("idle")->Setlayer(3);  // stopped all the same: every other state stops
    effect->Play({8, 0, 0}, "fly");
    EXPECT_TRUE(animation->IsPlaying("fly"));
    EXPECT_EQ(animation->GetState("fly")->layer(), 1) << "the fly state plays on layer 1";
    EXPECT_FALSE(animation->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(effect->MaxDistance, 8.0f);
    EXPECT_FLOAT_EQ(effect->Velocity, -6.25f);
    EXPECT_FLOAT_EQ(effect->mTargetPos.y, 0.8f + 0.1f);  // the terrain under the destination

    // Half way through the 1.6 s the object glides at its own height.
    Frames(40, 0.02f);
    EXPECT_EQ(body->transform()->position().y, 1.0f);
    EXPECT_GT(body->transform()->position().x, 5.0f);
    EXPECT_LT(body->transform()->position().x, 8.0f);
    // 1.6 s at 10 m/s slowing by 6.25 m/s^2 covers the 8 m and it comes to rest on the target.
    Frames(60, 0.02f);
    EXPECT_FLOAT_EQ(body->transform()->position().x, 8.0f);
    EXPECT_FLOAT_EQ(body->transform()->position().y, 0.9f);
    EXPECT_GE(effect->mTempSpeed, 0.0f);
    EXPECT_LT(effect->mTempSpeed, 1.5f);  // near 0: the last whole step ended on the target
}

TEST_F(DieFlyEffectTest, CloseToTheTargetItIsPutOnItAndStays) {
    body->transform()->Setposition({0, 0, 0});
    effect->Play({0, 0, 0.04f}, "fly");  // within 0.05
    Frames(3);
    EXPECT_FLOAT_EQ(body->transform()->position().z, 0.04f);
    EXPECT_FLOAT_EQ(body->transform()->position().y, 0.1f);
    EXPECT_TRUE(effect->mTransform.get());
    effect->Stop();
    EXPECT_FALSE(effect->mTransform.get());
    EXPECT_EQ(effect->mTempSpeed, 0.0f);
}

TEST_F(DieFlyEffectTest, ZeroDistanceSnapsOnTheNextFrame) {
    body->transform()->Setposition({2, 5, 3});
    effect->Play({2, 0, 3}, "fly");
    EXPECT_TRUE(std::isinf(effect->Velocity));
    Frames(1);
    EXPECT_FLOAT_EQ(body->transform()->position().y, 0.2f + 0.1f);
}

TEST_F(DieFlyEffectTest, SpeedRunningOutEndsTheGlide) {
    effect->SetEffectData(2.0f, 0.0f, 0.0f);
    effect->Play({100, 0, 0}, "fly");
    effect->Velocity = -100.0f;  // spent within the first frames
    Frames(5);
    EXPECT_FALSE(effect->mTransform.get());
    const float x = body->transform()->position().x;
    Frames(5);
    EXPECT_EQ(body->transform()->position().x, x);
}

TEST_F(DieFlyEffectTest, WithoutTheFlyStateNothingHappens) {
    effect->Play({5, 0, 0}, "missing");
    EXPECT_FALSE(effect->mTransform.get());
    EXPECT_TRUE(animation->IsPlaying("idle"));
    Frames(5);
    EXPECT_EQ(body->transform()->position().x, 0.0f);
}

}  // namespace
