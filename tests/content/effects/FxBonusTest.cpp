// The reward showcase: the show routine's timing with the default delays, the reset, and the
// warnings for missing children.
#include <gtest/gtest.h>

#include "EffectScene.h"
#include "content/effects/Fx_Bonus.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"

using namespace EffectScene;
using VornicEngine::GameObject;

namespace {

// Builds a showcase of five direction objects, each with five missile and effect pairs named from
// the component's own lists, all inactive. Tests drive it with injected T and R key presses or by
// calling PlaySubFx directly, then read the outcome from active flags, local positions and
// captured warnings.
class RewardShow : public ::testing::Test {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        root = MakeRef<GameObject>("bonus");
        // The root stays inactive until its children and lists are filled, so that Start, which
        // records the positions of the direction objects, finds all five.
        root->SetActive(false);
        bonus = root->AddComponent<Fx_Bonus>();
        bonus->backGroundFx = Child(*root, "background");
        bonus->backGroundFx->SetActive(false);
        bonus->fx1 = Child(*root, "main");
        bonus->fx1->SetActive(false);
        for (int d = 0; d < 5; ++d) {
            auto dir = Child(*root, "dir" + std::to_string(d));
            // Each direction gets its own x, equal to its index, so a position recorded or
            // restored under the wrong index shows up.
            dir->transform()->SetlocalPosition({static_cast<float>(d), 1.0f, 0.0f});
            for (int q = 0; q < 5; ++q) {
                // The missile is added before its effect, and ActiveChildren lists children in
                // sibling order; the show test relies on the missile's name coming first.
                Child(*dir, bonus->missleObjectName[q])->SetActive(false);
                Child(*dir, bonus->fxObjectName[q])->SetActive(false);
            }
            dir->SetActive(false);
            bonus->directionObjs.push_back(dir);
        }
        root->SetActive(true);
        Step(1, 0.05f);  // Start runs
    }
    void TearDown() override { VornicEngine::Player::Instance().Reset(); }

    // Presses the key for one frame of `dt`.
    static void Press(VornicEngine::KeyCode key, float dt) {
        // The key goes down before the step so that this frame sees it, and up afterwards so that
        // it is not held into the next one.
        VornicEngine::Input::InjectKey(key, true);
        Step(1, dt);
        VornicEngine::Input::InjectKey(key, false);
    }
    std::string ActiveDirections() const {
        std::string s;
        for (const auto& d : bonus->directionObjs) s += d->activeSelf() ? '1' : '0';
        return s;
    }
    // Active children of a direction object, by name.
    static std::vector<std::string> ActiveChildren(const GameObject& dir) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < dir.transform()->childCount(); ++i) {
            const GameObject* child = dir.transform()->GetChild(i)->gameObject();
            if (child->activeSelf()) names.push_back(child->name());
        }
        return names;
    }

    Ref<GameObject> root;
    Fx_Bonus* bonus = nullptr;
    // As a member it is constructed before SetUp runs, so warnings logged during Start are
    // captured too.
    EngineLogCapture log{EngineLogCapture::MainThread};
};

TEST_F(RewardShow, StartShowsTheBackgroundAndRecordsPositions) {
    EXPECT_TRUE(bonus->backGroundFx->activeSelf());
    ASSERT_EQ(bonus->oriPositions.size(), 5u);
    EXPECT_EQ(bonus->oriPositions[3].x, 3.0f);
}

TEST_F(RewardShow, ShowPlaysEachDirectionAfterItsDelay) {
    constexpr float dt = 0.01f;
    Press(VornicEngine::KeyCode::T, dt);
    // Read after the press, this is the time of the frame that handled the key, from which the
    // first delay is measured.
    const float began = VornicEngine::Time::time();
    EXPECT_TRUE(bonus->fx1->activeSelf());
    EXPECT_FALSE(bonus->backGroundFx->activeSelf());
    // The frame time at which each direction first shows; a wait ends within one frame after it is due.
    std::vector<float> shown(5, -1.0f);
    // The delays add up to 1.5 s, and five waits can each end up to one 0.01 s frame late, so the
    // last direction is due by about 1.55 s.
    while (VornicEngine::Time::time() < began + 2.0f) {
        Step(1, dt);
        for (size_t d = 0; d < 5; ++d) {
            if (shown[d] < 0.0f && bonus->directionObjs[d]->activeSelf()) shown[d] = VornicEngine::Time::time();
        }
    }
    const float waits[] = {0.6f, 0.4f, 0.3f, 0.1f, 0.1f};
    float previous = began;
    for (size_t d = 0; d < 5; ++d) {
        ASSERT_GE(shown[d], 0.0f) << d;
        // Accepts a gap from the delay itself to one frame more: 0.6 to 0.61 s for the first, with
        // 0.0001 s of slack for float rounding. Each gap starts where the previous direction was
        // seen, so lateness does not add up.
        EXPECT_NEAR(shown[d] - previous, waits[d] + dt / 2, dt / 2 + 1e-4f) << d;
        previous = shown[d];
    }
    // Each played direction shows one missile and one effect, of the same quality.
    for (const auto& dir : bonus->directionObjs) {
        const auto names = ActiveChildren(*dir);
        ASSERT_EQ(names.size(), 2u) << dir->name();
        EXPECT_EQ(names[0], names[1] + "_missile");
    }
    EXPECT_TRUE(log.Texts(VornicEngine::LogType::Warning).empty());
}

TEST_F(RewardShow, ResetHidesEverythingAndRestoresPositions) {
    // The state is disturbed first in each way that the reset has to undo: a played direction, a
    // moved object, the main effect on and the background off.
    bonus->PlaySubFx(SubFxDirection::Right, SubFxQuality::Green);
    bonus->directionObjs[3]->transform()->SetlocalPosition({9.0f, 9.0f, 9.0f});
    bonus->fx1->SetActive(true);
    bonus->backGroundFx->SetActive(false);
    Press(VornicEngine::KeyCode::R, 0.05f);
    EXPECT_EQ(ActiveDirections(), "00000");
    EXPECT_TRUE(ActiveChildren(*bonus->directionObjs[3]).empty());
    EXPECT_EQ(bonus->directionObjs[3]->transform()->localPosition().x, 3.0f);
    EXPECT_EQ(bonus->directionObjs[3]->transform()->localPosition().y, 1.0f);
    EXPECT_TRUE(bonus->backGroundFx->activeSelf());
    EXPECT_FALSE(bonus->fx1->activeSelf());
}

TEST_F(RewardShow, MissingChildrenAreWarnedByDirectionAndQuality) {
    // Destroyed immediately, because the children must be gone before PlaySubFx looks for them in
    // this same frame.
    VornicEngine::Object::DestroyImmediate(bonus->directionObjs[1]->transform()->Find("blue_missile")->gameObject());
    VornicEngine::Object::DestroyImmediate(bonus->directionObjs[1]->transform()->Find("blue")->gameObject());
    bonus->PlaySubFx(SubFxDirection::TopLeft, SubFxQuality::Blue);
    // A missing missile does not end the call: the effect is still looked for and warned about
    // second, and the direction object is still activated.
    EXPECT_EQ(log.Texts(VornicEngine::LogType::Warning),
              (std::vector<std::string>{"can't find missle TopLeft   Blue", "can't find TopLeft   Blue"}));
    EXPECT_TRUE(bonus->directionObjs[1]->activeSelf());
}

TEST_F(RewardShow, RandomQualityCoversZeroToFour) {
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 500; ++i) {
        const int32_t q = Fx_Bonus::RandomQuality();
        // These checks have to be fatal, since the value indexes the five counters right after.
        ASSERT_GE(q, 0);
        ASSERT_LE(q, 4);
        ++seen[q];
    }
    // With five equally likely values, the chance that 500 draws miss a given one is 0.8 to the
    // power 500, far too small to make the test flaky.
    for (int q = 0; q < 5; ++q) EXPECT_GT(seen[q], 0) << q;
}

}  // namespace
