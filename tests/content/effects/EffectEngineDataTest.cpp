// The engine data the effects stand on: particle systems over a subtree, trail widths, a renderer's
// own material copy, material float properties, and copies of all of them through Instantiate.
#include <gtest/gtest.h>

#include "EffectScene.h"
#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace EffectScene;
using VornicEngine::GameObject;
using VornicEngine::Material;
using VornicEngine::ParticleSystem;

namespace {

// The player is one instance shared by the whole process, so it is reset before and after each
// test to keep objects and time from leaking between them. The tests build objects in code, change
// them through engine calls and read the result back at once. They step no frame, so every outcome
// checked here has to take effect inside the call itself.
class EffectEngineData : public ::testing::Test {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
    }
    void TearDown() override { VornicEngine::Player::Instance().Reset(); }
};

TEST_F(EffectEngineData, ParticleCallsReachTheSubtreeOnlyWithChildren) {
    auto root = MakeRef<GameObject>("ps");
    auto* top = root->AddComponent<ParticleSystem>();
    // The child is inactive on purpose: calls that include children have to reach it all the same.
    auto hidden = Child(*root, "hidden");
    hidden->SetActive(false);
    auto* below = hidden->AddComponent<ParticleSystem>();
    top->Play(false);
    EXPECT_TRUE(top->isPlaying());
    EXPECT_FALSE(below->isPlaying());
    top->Play();
    EXPECT_TRUE(below->isPlaying());
    top->Emit(5);
    below->Emit(2);
    // The negative count comes after a valid one; the child's count is read only after Clear,
    // where it must be 0.
    below->Emit(-4);
    // Stopping only ends the playing state. The 5 particles stay alive, so the system is for now
    // neither playing nor stopped; isStopped turns true once Clear has taken the count to 0. The
    // false argument leaves the child playing.
    top->Stop(false);
    EXPECT_FALSE(top->isPlaying());
    EXPECT_EQ(top->particleCount(), 5);
    EXPECT_FALSE(top->isStopped());
    EXPECT_TRUE(below->isPlaying());
    top->Clear();
    EXPECT_EQ(top->particleCount(), 0);
    EXPECT_EQ(below->particleCount(), 0);
    EXPECT_TRUE(top->isStopped());
}

TEST_F(EffectEngineData, RendererMaterialIsOneOwnCopyInPlaceOfTheShared) {
    auto shared = MakeRef<Material>("glow", "Fx/Glow", std::vector<std::string>{"_MainTex"});
    shared->SetFloat("_Scale", 2.0f);
    shared->SetmainTextureOffset({0.25f, 0.5f});
    auto go = MakeRef<GameObject>("r");
    auto* renderer = go->AddComponent<VornicEngine::MeshRenderer>();
    // With no shared material set there is nothing to copy, so the getter gives null instead of an
    // empty material.
    EXPECT_EQ(renderer->material(), nullptr);
    renderer->SetsharedMaterial(shared);
    // This first read makes the copy and also puts it in the shared slot. That is why
    // sharedMaterial gives the copy afterwards, and why a second read returns the same object
    // instead of copying the copy.
    Material* own = renderer->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.Get());
    EXPECT_NE(own->GetInstanceID(), shared->GetInstanceID());
    EXPECT_EQ(renderer->sharedMaterial(), own);
    EXPECT_EQ(renderer->material(), own);
    EXPECT_EQ(own->name(), "glow (Instance)");
    EXPECT_EQ(own->shaderName(), "Fx/Glow");
    EXPECT_EQ(own->GetFloat("_Scale"), 2.0f);
    EXPECT_EQ(own->mainTextureOffset().y, 0.5f);
    EXPECT_TRUE(own->HasProperty("_MainTex"));
    // Writing to the copy must not reach its source, which still reads 2 after the copy is set to
    // 3.
    own->SetFloat("_Scale", 3.0f);
    EXPECT_EQ(shared->GetFloat("_Scale"), 2.0f);
    EXPECT_FALSE(shared->HasProperty("_Other"));
    EXPECT_EQ(shared->GetFloat("_Other"), 0.0f);
    // A new shared material gets a new copy on the next use.
    auto other = MakeRef<Material>("other", "Fx/Other", std::vector<std::string>{});
    renderer->SetsharedMaterial(other);
    EXPECT_NE(renderer->material(), own);
    EXPECT_NE(renderer->material(), other.Get());
}

TEST_F(EffectEngineData, CopiesKeepParticleTrailAndRendererSettings) {
    auto material = MakeRef<Material>("m", "S", std::vector<std::string>{});
    auto source = MakeRef<GameObject>("template");
    auto* ps = source->AddComponent<ParticleSystem>();
    // The five particle settings all differ, so a copy that swapped two of them would fail.
    ps->SetstartSize(2.0f);
    ps->SetstartSpeed(3.0f);
    ps->SetstartRotation(45.0f);
    ps->SetgravityModifier(0.5f);
    ps->SetstartLifetimeMultiplier(4.0f);
    // The source is playing with 9 particles, so an idle, empty copy shows that running state is
    // left behind while settings are carried over.
    ps->Play();
    ps->Emit(9);
    auto* trail = source->AddComponent<VornicEngine::TrailRenderer>();
    trail->SetstartWidth(0.5f);
    trail->SetendWidth(0.25f);
    trail->SetsharedMaterial(material);
    auto* mesh = Child(*source, "mesh")->AddComponent<VornicEngine::MeshRenderer>();
    mesh->Setenabled(false);
    mesh->SetsharedMaterial(material);
    mesh->SetlightmapIndex(2);
    source->MakeTemplate();

    auto copy = VornicEngine::Object::Instantiate(source.Get());
    auto* ps2 = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(ps2, nullptr);
    EXPECT_EQ(ps2->startSize(), 2.0f);
    EXPECT_EQ(ps2->startSpeed(), 3.0f);
    EXPECT_EQ(ps2->startRotation(), 45.0f);
    EXPECT_EQ(ps2->gravityModifier(), 0.5f);
    EXPECT_EQ(ps2->startLifetimeMultiplier(), 4.0f);
    // A copy starts without particles.
    EXPECT_FALSE(ps2->isPlaying());
    EXPECT_EQ(ps2->particleCount(), 0);
    auto* trail2 = copy->GetComponent<VornicEngine::TrailRenderer>();
    ASSERT_NE(trail2, nullptr);
    EXPECT_EQ(trail2->startWidth(), 0.5f);
    EXPECT_EQ(trail2->endWidth(), 0.25f);
    // Pointer equality: the copy refers to the same material object and does not clone it. Calling
    // material() on the source beforehand would have replaced what its shared slot holds.
    EXPECT_EQ(trail2->sharedMaterial(), material.Get());
    auto* mesh2 = copy->transform()->GetChild(0)->gameObject()->GetComponent<VornicEngine::MeshRenderer>();
    ASSERT_NE(mesh2, nullptr);
    EXPECT_FALSE(mesh2->enabled());
    EXPECT_EQ(mesh2->sharedMaterial(), material.Get());
    EXPECT_EQ(mesh2->lightmapIndex(), 2);
}

}  // namespace
