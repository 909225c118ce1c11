// The effect's detail switch: key objects by level, particle restart and clear, trail and billboard
// sizes kept at their recorded values, and the template components FxDuration and FxScale.
#include <gtest/gtest.h>

#include "EffectScene.h"
#include "content/effects/FxDuration.h"
#include "content/effects/FxScale.h"
#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "system/Exception.h"

using namespace EffectScene;
using VornicEngine::GameObject;
using VornicEngine::ParticleSystem;
using VornicEngine::TrailRenderer;

namespace {

// Drives FxLOD, FxScale and FxDuration directly on small effects built by MakeEffect, with no pool
// or player of effects in between. The FxLOD tests mostly follow one path: add components, call
// RecordSizeInformation so that the component knows them and their sizes, change something, then
// call TurnEnable, Stop or ScaleParticle and read the result back from the engine objects.
// Components added after the recording would be missing from its lists, so the order matters. The
// fixture resets the shared engine Player before and after each test, so one test's state does not
// reach the next.
class EffectLod : public ::testing::Test {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
    }
    void TearDown() override { VornicEngine::Player::Instance().Reset(); }

    // Collects engine log entries for the life of the test; the scaling test reads the refused
    // call back from here, since echoing to standard error is switched off.
    EngineLogCapture log{EngineLogCapture::MainThread};
};

// One row of the level table. The active string has one character per key object, in the order of
// priorities, with 1 for an active object and 0 for an inactive one.
struct ThresholdCase {
    const char* name;
    std::vector<int32_t> priorities;
    int32_t threshold;
    const char* active;
};

class Thresholds : public EffectLod, public ::testing::WithParamInterface<ThresholdCase> {};

// The same threshold is passed when disabling, yet the expected string is then all zeros:
// switching off hides the key objects whatever their priority.
TEST_P(Thresholds, EnablingShowsExactlyTheKeyObjectsOfTheLevel) {
    const ThresholdCase& c = GetParam();
    auto effect = MakeEffect(0, c.priorities);
    auto* lod = effect->GetComponent<FxLOD>();
    lod->TurnEnable(true, c.threshold, 1.0f);
    EXPECT_EQ(ActiveKeys(*lod), c.active);
    lod->TurnEnable(false, c.threshold, 1.0f);
    EXPECT_EQ(ActiveKeys(*lod), std::string(c.priorities.size(), '0'));
}

// Priority -1 marks a low-detail substitute that appears at level 0 only. With {-1, 0, 2} level 0
// gives 100, the substitute in place of the level 0 object; with {0, 0, 2} there is no substitute,
// so both zeros show, giving 110. Above 0 the substitutes are hidden and priorities from 0 up to
// the level show: level 5 on {-1, 0, 5, 6} gives 0110, the bound being inclusive.
INSTANTIATE_TEST_SUITE_P(Levels, Thresholds,
                         ::testing::Values(ThresholdCase{"ZeroPrefersLowSubstitutes", {-1, 0, 2}, 0, "100"},
                                           ThresholdCase{"ZeroWithoutSubstitutesShowsLevelZero", {0, 0, 2}, 0, "110"},
                                           ThresholdCase{"FiveShowsZeroToFive", {-1, 0, 5, 6}, 5, "0110"},
                                           ThresholdCase{"TenShowsAllButSubstitutes", {-1, 0, 5, 6}, 10, "0111"},
                                           ThresholdCase{"NegativeShowsNothing", {-1, 0, 2}, -1, "000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectLod, NullKeyObjectsAreSkippedAndAMissingPriorityIsAnError) {
    auto effect = MakeEffect(0, {0, 1});
    auto* lod = effect->GetComponent<FxLOD>();
    // The null object and its priority go in at the front of both lists, because the two are
    // matched by index. The real key objects move to indices 1 and 2.
    lod->allKeyGameObjects.insert(lod->allKeyGameObjects.begin(), Ref<GameObject>());
    lod->priorities.insert(lod->priorities.begin(), 0);
    lod->TurnEnable(true, 1, 1.0f);
    EXPECT_TRUE(lod->allKeyGameObjects[1]->activeSelf());
    // Leaves three key objects but two priorities, so the lookup for the object at index 2 runs
    // past the end and must throw instead of reading out of range.
    lod->priorities.pop_back();
    EXPECT_THROW(lod->TurnEnable(true, 1, 1.0f), System::IndexOutOfRangeException);
}

// One trail width case. The numbers are start widths, except endAfter; the test sets each end
// width to half of the start width, both when recording and when changing it.
struct TrailCase {
    const char* name;
    float recorded;
    float current;
    float scale;
    float startAfter;
    float endAfter;
};

class TrailRescale : public EffectLod, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(TrailRescale, EnablingBringsTrailsBackToTheirRecordedWidth) {
    const TrailCase& c = GetParam();
    auto effect = MakeEffect(0, {});
    auto* trail = Child(*effect, "trail")->AddComponent<TrailRenderer>();
    trail->SetstartWidth(c.recorded);
    trail->SetendWidth(c.recorded / 2);
    auto* lod = effect->GetComponent<FxLOD>();
    // Must come before the widths are changed below: the values held at this moment are the ones
    // that enabling scales back to.
    lod->RecordSizeInformation();
    trail->SetstartWidth(c.current);
    trail->SetendWidth(c.current / 2);
    lod->TurnEnable(true, 10, c.scale);
    EXPECT_FLOAT_EQ(trail->startWidth(), c.startAfter);
    EXPECT_FLOAT_EQ(trail->endWidth(), c.endAfter);
}

// The target is the recorded width times the scale. Recorded 2 with scale 3 gives a start of 6 and
// an end of 3, and a trail at 1 and 0.5 returns to 2 and 1. A width of 1.99 against 2 is off by
// 0.5 percent, so it stays as it is rather than being corrected.
INSTANTIATE_TEST_SUITE_P(Widths, TrailRescale,
                         ::testing::Values(TrailCase{"AtRecordedWidthUntouched", 2.0f, 2.0f, 1.0f, 2.0f, 1.0f},
                                           TrailCase{"AtHalfDoubled", 2.0f, 1.0f, 1.0f, 2.0f, 1.0f},
                                           TrailCase{"WithinOnePercentUntouched", 2.0f, 1.99f, 1.0f, 1.99f, 0.995f},
                                           TrailCase{"ScaleMultipliesTheTarget", 2.0f, 2.0f, 3.0f, 6.0f, 3.0f},
                                           // A trail shrunk to nothing has no width to scale back from.
                                           TrailCase{"ZeroWidthLeftAlone", 2.0f, 0.0f, 1.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectLod, DisablingClearsEveryParticleAndEnablingRestartsOnlyActiveOnes) {
    auto effect = MakeEffect(0, {0, 5});
    auto* onRoot = effect->AddComponent<ParticleSystem>();
    auto* onKey0 = effect->GetComponent<FxLOD>()->allKeyGameObjects[0]->AddComponent<ParticleSystem>();
    auto* onKey1 = effect->GetComponent<FxLOD>()->allKeyGameObjects[1]->AddComponent<ParticleSystem>();
    auto* lod = effect->GetComponent<FxLOD>();
    lod->RecordSizeInformation();
    // Proves that the recording found the system on the root as well as those on both key objects;
    // the checks below depend on all three being known.
    ASSERT_EQ(lod->particleSystems.size(), 3u);
    for (ParticleSystem* ps : {onRoot, onKey0, onKey1}) {
        ps->Play();
        ps->Emit(7);
    }
    lod->TurnEnable(false, 10, 1.0f);
    for (ParticleSystem* ps : {onRoot, onKey0, onKey1}) {
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), 0);
    }
    // Gives the stopped systems particles again, so that a count of 0 after enabling shows a clear
    // before the restart and not just the leftover of the disable.
    for (ParticleSystem* ps : {onRoot, onKey0, onKey1}) ps->Emit(3);
    // Level 0 shows key0 only: key1's system stays off, with what it had.
    lod->TurnEnable(true, 0, 1.0f);
    EXPECT_TRUE(onRoot->isPlaying());
    EXPECT_EQ(onRoot->particleCount(), 0);
    EXPECT_TRUE(onKey0->isPlaying());
    EXPECT_EQ(onKey0->particleCount(), 0);
    EXPECT_FALSE(onKey1->isPlaying());
    EXPECT_EQ(onKey1->particleCount(), 3);
}

// Stop differs from TurnEnable(false): emission ends but the four live particles remain, while the
// renderers listed as sudden vanish at once.
TEST_F(EffectLod, StopEndsEmissionAndHidesSuddenRenderersUntilTheNextEnable) {
    auto effect = MakeEffect(0, {});
    auto* ps = effect->AddComponent<ParticleSystem>();
    auto* sudden = Child(*effect, "flash")->AddComponent<VornicEngine::MeshRenderer>();
    auto* lod = effect->GetComponent<FxLOD>();
    lod->RecordSizeInformation();
    // The list is filled by hand, with an empty reference first, so Stop and TurnEnable must step
    // over it and still reach the real renderer behind it.
    lod->suddenDisappearRenderers = {Ref<VornicEngine::Renderer>(), Ref<VornicEngine::Renderer>(sudden)};
    ps->Play();
    ps->Emit(4);
    lod->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4);  // live particles finish on their own
    EXPECT_FALSE(sudden->enabled());
    lod->TurnEnable(true, 10, 1.0f);
    EXPECT_TRUE(sudden->enabled());
}

TEST_F(EffectLod, RecordingTakesInactiveObjectsAndOnlyBillboardShaders) {
    // The shader name decides what counts as a billboard. This one is in mixed case and the
    // rescale test uses lower case with another ending; both are recorded, while
    // Particles/Additive is not.
    auto billboard =
        MakeRef<VornicEngine::Material>("glow", "* Billboard/VertexColor/Additive", std::vector<std::string>{});
    billboard->SetFloat("_Scale", 4.0f);
    auto plain = MakeRef<VornicEngine::Material>("plain", "Particles/Additive", std::vector<std::string>{});
    auto effect = MakeEffect(0, {}, plain);
    auto hidden = Child(*effect, "hidden");
    // Deactivated before its components are added, so a search limited to active objects would
    // find neither the particle system nor the billboard.
    hidden->SetActive(false);
    hidden->AddComponent<ParticleSystem>()->SetstartSize(3.0f);
    hidden->AddComponent<VornicEngine::MeshRenderer>()->SetsharedMaterial(billboard);
    auto* lod = effect->GetComponent<FxLOD>();
    lod->RecordSizeInformation();
    EXPECT_TRUE(lod->IsSizeRecorded());
    EXPECT_EQ(lod->oriParticlesSize, std::vector<float>{3.0f});
    ASSERT_EQ(lod->billBoards.size(), 1u);
    EXPECT_EQ(lod->billBoards[0]->gameObject(), hidden.Get());
    EXPECT_EQ(lod->oriBillBoardsSize, std::vector<float>{4.0f});
}

// Two separate corrections are checked. The material value becomes the recorded 2 times the scale
// 3, which is 6, and the child's local scale becomes 1/4 = 0.25, which cancels the root's scale of
// 4. The material handed in keeps its 2, since other renderers may use it too.
TEST_F(EffectLod, BillboardRescaleWorksOnTheRendererOwnMaterialAndUndoesTheWorldScale) {
    auto shared = MakeRef<VornicEngine::Material>("glow", "* billboard/vertexcolor/add", std::vector<std::string>{});
    shared->SetFloat("_Scale", 2.0f);
    auto effect = MakeEffect(0, {});
    auto* renderer = Child(*effect, "board")->AddComponent<VornicEngine::MeshRenderer>();
    renderer->SetsharedMaterial(shared);
    auto* lod = effect->GetComponent<FxLOD>();
    lod->RecordSizeInformation();
    effect->transform()->SetlocalScale({4.0f, 4.0f, 4.0f});
    lod->TurnEnable(true, 10, 3.0f);
    ASSERT_NE(renderer->sharedMaterial(), shared.Get());
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Scale"), 6.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Scale"), 2.0f);
    EXPECT_FLOAT_EQ(renderer->transform()->localScale().y, 0.25f);
}

TEST_F(EffectLod, ScaleParticleMultipliesEverySizeAndRefusesZero) {
    auto effect = MakeEffect(0, {});
    auto* ps = effect->AddComponent<ParticleSystem>();
    ps->SetstartSize(1.0f);
    ps->SetstartSpeed(2.0f);
    ps->SetstartRotation(30.0f);
    ps->SetgravityModifier(0.5f);
    auto* lod = effect->GetComponent<FxLOD>();
    // A factor of 0 would wipe out sizes that no later factor could bring back, so the call logs
    // an error and leaves the system alone.
    lod->ScaleParticle(ps, 0.0f, 2.0f);
    EXPECT_EQ(log.Texts(VornicEngine::LogType::Error), std::vector<std::string>{"should not scale to 0, skipped."});
    EXPECT_FLOAT_EQ(ps->startSize(), 1.0f);
    // The two factors multiply to 1.5 * 2 = 3, and each property is scaled by that: size 1 to 3,
    // speed 2 to 6, rotation 30 to 90, gravity 0.5 to 1.5.
    lod->ScaleParticle(ps, 1.5f, 2.0f);
    EXPECT_FLOAT_EQ(ps->startSize(), 3.0f);
    EXPECT_FLOAT_EQ(ps->startSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(ps->startRotation(), 90.0f);
    EXPECT_FLOAT_EQ(ps->gravityModifier(), 1.5f);
}

// Before any recording the list is empty and the answer is 0. With 1.5 and 4 recorded it is the
// larger value, not their sum.
TEST_F(EffectLod, MaxLifeTimeIsTheLongestMultiplierOrZero) {
    auto effect = MakeEffect(0, {});
    auto* lod = effect->GetComponent<FxLOD>();
    EXPECT_EQ(lod->GetParticleSystemsMaxLifeTime(), 0.0f);
    effect->AddComponent<ParticleSystem>()->SetstartLifetimeMultiplier(1.5f);
    Child(*effect, "b")->AddComponent<ParticleSystem>()->SetstartLifetimeMultiplier(4.0f);
    lod->RecordSizeInformation();
    EXPECT_EQ(lod->GetParticleSystemsMaxLifeTime(), 4.0f);
}

// References held by the component must be moved over to the copy's own children when a template
// is instantiated. If they still pointed at the source, switching the copy would show and hide the
// source's objects.
TEST_F(EffectLod, CopiesOfATemplatePointAtTheirOwnObjects) {
    auto source = MakeEffect(3, {-1, 0});
    source->transform()->GetChild(0)->gameObject()->AddComponent<ParticleSystem>()->SetstartSize(2.0f);
    source->GetComponent<FxLOD>()->RecordSizeInformation();
    source->MakeTemplate();
    auto copy = VornicEngine::Object::Instantiate(source.Get());
    auto* lod = copy->GetComponent<FxLOD>();
    ASSERT_NE(lod, nullptr);
    EXPECT_EQ(lod->costLevel, 3);
    EXPECT_EQ(lod->priorities, (std::vector<int32_t>{-1, 0}));
    ASSERT_EQ(lod->allKeyGameObjects.size(), 2u);
    EXPECT_TRUE(lod->allKeyGameObjects[1]->transform()->IsChildOf(copy->transform()));
    ASSERT_EQ(lod->particleSystems.size(), 1u);
    EXPECT_EQ(lod->particleSystems[0]->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(lod->particleSystems[0]->startSize(), 2.0f);
    EXPECT_EQ(lod->oriParticlesSize, std::vector<float>{2.0f});
}

TEST_F(EffectLod, FxScaleScalesActiveParticleSystemsOnceByTheWorldScale) {
    auto root = MakeRef<GameObject>("scaled");
    // Kept inactive while the parts are put together, so that FxScale first runs at the
    // SetActive(true) below, when the scale and the particle values are in place.
    root->SetActive(false);
    // The axes differ to show which one counts: size goes from 1 to 2, so the factor is x and not
    // the 5 of y and z. Lifetime goes from 3 to 6 and gravity from 0.5 to 1, while speed stays at
    // 7.
    root->transform()->SetlocalScale({2.0f, 5.0f, 5.0f});
    auto* active = Child(*root, "a")->AddComponent<ParticleSystem>();
    auto inactiveObject = Child(*root, "b");
    inactiveObject->SetActive(false);
    auto* inactive = inactiveObject->AddComponent<ParticleSystem>();
    for (ParticleSystem* ps : {active, inactive}) {
        ps->SetstartSize(1.0f);
        ps->SetstartLifetimeMultiplier(3.0f);
        ps->SetgravityModifier(0.5f);
        ps->SetstartSpeed(7.0f);
    }
    auto* scale = root->AddComponent<FxScale>();
    root->SetActive(true);
    EXPECT_FLOAT_EQ(active->startSize(), 2.0f);
    EXPECT_FLOAT_EQ(active->startLifetimeMultiplier(), 6.0f);
    EXPECT_FLOAT_EQ(active->gravityModifier(), 1.0f);
    EXPECT_FLOAT_EQ(active->startSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(inactive->startSize(), 1.0f);
    EXPECT_EQ(scale->particleSystems.size(), 1u);
    // A second activation must not scale again, or the size would go from 2 to 4.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(active->startSize(), 2.0f);
}

TEST_F(EffectLod, FxDurationDefaultsToOneSecondAndIsCopied) {
    auto source = MakeRef<GameObject>("timed");
    source->MakeTemplate();
    EXPECT_EQ(source->AddComponent<FxDuration>()->duration, 1.0f);
    // Changed away from the default of 1, so that a copy that merely got a fresh component would
    // fail the check below.
    source->GetComponent<FxDuration>()->duration = 2.5f;
    auto copy = VornicEngine::Object::Instantiate(source.Get());
    ASSERT_NE(copy->GetComponent<FxDuration>(), nullptr);
    EXPECT_EQ(copy->GetComponent<FxDuration>()->duration, 2.5f);
}

}  // namespace
