// The effect-timing aid: its position marker and log lines, effects fired at their delays against
// the animation or its own clock, re-arming when the time goes back, the space bar restarting the
// animation, the pinned time, attaching to a bone, the flying effect and the pose file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/startup/playtest2.h"
#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using VornicEngine::Animation;
using VornicEngine::GameObject;
using VornicEngine::KeyCode;
using VornicEngine::Quaternion;
using VornicEngine::Transform;
using VornicEngine::Vector3;
using VornicEngine::WrapMode;

// Each Step advances by this, so frame counts in the tests turn into times: five steps are 0.1 s,
// the first frame past a 90 ms delay. Changing it shifts every expected frame number below.
constexpr float kEffectFrame = 0.02f;
// AddAnimation names its state with this and AddTester sets it as AnimationName; the two must
// agree for the tester to drive the clip.
const char* const kClip = "attack";

// Each test hangs a playtest2, and sometimes an Animation, on one host object and drives it by
// stepping the player by hand under a manual clock. The results are read back from the component's
// fields, the scene's root objects, the captured log and the pose file, which goes to a temporary
// working directory.
class EffectTiming : public ::testing::Test {
protected:
    EffectTiming() : m_scope(m_clock) {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        m_dir = MakeTempDir("gc_fxtiming_");
        m_oldWorkingDir = fs::current_path();
        // The pose file is opened by a relative name, so the working directory must be the
        // temporary one before any effect fires.
        fs::current_path(m_dir);
        m_log.emplace(EngineLogCapture::MainThread);
        m_host = MakeRef<GameObject>("Hero");
    }

    // Teardown runs in reverse: the log capture ends, the player is reset, and the old working
    // directory comes back before the temporary one is deleted, so the process is not left
    // standing in a removed directory. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    ~EffectTiming() override {
        m_log.reset();
        VornicEngine::Player::Instance().Reset();
        fs::current_path(m_oldWorkingDir);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // An effect template named `name`.
    Ref<Transform> Template(const std::string& name) {
        auto go = MakeRef<GameObject>(name);
        go->MakeTemplate();
        m_keep.push_back(go);
        return Ref<Transform>(go->transform());
    }

    // The delay is in milliseconds, while AniTime, clip lengths and the frame step are in seconds:
    // a delay of 90 is passed at time 0.1.
    playtest2::EffectDelay Effect(const std::string& templateName, float delayMs) {
        playtest2::EffectDelay fx;
        fx.effect = Template(templateName);
        fx.delayTime = delayMs;
        return fx;
    }

    // The host's animation with one clip of `length` seconds.
    Animation* AddAnimation(float length, WrapMode mode = WrapMode::Loop) {
        // The state is added but not played; in these tests the clip starts only when PressJump is
        // called.
        auto* animation = m_host->AddComponent<Animation>();
        animation->AddState(kClip, length)->SetwrapMode(mode);
        return animation;
    }

    // The fields are filled in before the first Step, the frame in which the marker is made and
    // the effect poses are logged. Tests that need a clip call AddAnimation first.
    playtest2* AddTester(std::vector<playtest2::EffectDelay> effects) {
        auto* tester = m_host->AddComponent<playtest2>();
        tester->DelayEffects = std::move(effects);
        tester->AnimationName = kClip;
        return tester;
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(kEffectFrame);
    }

    // Presses the space bar for one frame (the press is seen in that frame's Update).
    static void PressJump() {
        // The press itself costs one frame, and the clip stands at time 0 after it, so times in
        // the tests count from the Step calls that follow. The release is injected after the step
        // and leaves the key up for the next frame.
        VornicEngine::Input::InjectKey(KeyCode::Space, true);
        Step();
        VornicEngine::Input::InjectKey(KeyCode::Space, false);
    }

    // Live copies of a template, by the copy's name.
    static std::vector<GameObject*> Copies(const std::string& templateName) {
        // Only root objects are searched, so a copy attached to a bone is not found here; that
        // test reads effectInstance instead. The IsAlive check leaves out copies that are already
        // destroyed.
        std::vector<GameObject*> found;
        for (GameObject* go : VornicEngine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
            if (go->name() == templateName + "(Clone)" && VornicEngine::IsAlive(go)) found.push_back(go);
        }
        return found;
    }

    // A missing file gives an empty string, so a comparison with an expected pose fails rather
    // than throws.
    static std::string ReadPoseFile() {
        std::ifstream in(fs::path(playtest2::PoseFileName), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Declared before m_scope, which is built from it and must be destroyed first.
    VornicEngine::ManualClock m_clock;
    VornicEngine::ClockService::Scope m_scope;
    fs::path m_dir;
    fs::path m_oldWorkingDir;
    std::optional<EngineLogCapture> m_log;
    Ref<GameObject> m_host;
    std::vector<Ref<GameObject>> m_keep;
};

TEST_F(EffectTiming, StartMakesAMeshlessMarkerAtTheLastEffectPoseAndLogsEachPose) {
    auto a = Effect("FxA", 0.0f);
    a.fxpos = {1.0f, 2.0f, 3.0f};
    a.fxrot = {0.0f, 90.0f, 0.0f};
    auto b = Effect("FxB", 0.0f);
    b.fxpos = {-4.0f, 0.5f, 0.0f};
    b.fxrot = {-90.0f, 0.0f, 0.0f};
    playtest2* tester = AddTester({a, b});
    Step();

    GameObject* marker = GameObject::Find("▶特效位置◀▶Hero◀");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker, tester->GfxPos_obj.Get());
    EXPECT_EQ(marker->GetComponent<VornicEngine::MeshFilter>(), nullptr) << "the mesh is removed";
    EXPECT_NE(marker->GetComponent<VornicEngine::MeshRenderer>(), nullptr);
    EXPECT_EQ(marker->transform()->position(), b.fxpos);
    EXPECT_EQ(marker->transform()->rotation(), Quaternion::Euler(b.fxrot));
    EXPECT_EQ(tester->pos, b.fxpos);
    EXPECT_EQ(tester->rot, Quaternion::Euler(b.fxrot));

    std::vector<std::string> poses;
    for (const auto& line : m_log->Texts()) {
        if (line.rfind("特效位置", 0) == 0) poses.push_back(line);
    }
    // The second angle was set as -90 and is logged as 270, the same turn expressed from 0 to 360.
    const std::vector<std::string> expected = {"特效位置(1.0, 2.0, 3.0)特效角度(0.0, 90.0, 0.0)",
                                               "特效位置(-4.0, 0.5, 0.0)特效角度(270.0, 0.0, 0.0)"};
    EXPECT_EQ(poses, expected);
}

// Delays in milliseconds and the frame (from 1) whose Update first sees the time past them, with
// the component's own clock: frame n sees (n - 1) * 20 ms.
struct DelayCase {
    float delayMs;
    int firstFrame;
};

TEST_F(EffectTiming, EffectsFireOnceAtTheirDelayOnTheOwnClock) {
    // At 20 ms a frame, 30 ms is first passed in frame 3 (40 ms), 70 in frame 5 (80 ms) and 150 in
    // frame 9 (160 ms). Apart from 0, no delay falls on a frame's own time, so rounding cannot
    // move the expected frame.
    const std::vector<DelayCase> cases = {{0.0f, 1}, {30.0f, 3}, {70.0f, 5}, {150.0f, 9}};
    std::vector<playtest2::EffectDelay> effects;
    for (size_t i = 0; i < cases.size(); ++i) effects.push_back(Effect("Fx" + std::to_string(i), cases[i].delayMs));
    playtest2* tester = AddTester(effects);
    for (int frame = 1; frame <= 12; ++frame) {
        Step();
        for (size_t i = 0; i < cases.size(); ++i) {
            const bool due = frame >= cases[i].firstFrame;
            EXPECT_EQ(tester->DelayEffects[i].played, due) << "effect " << i << " frame " << frame;
            EXPECT_EQ(Copies("Fx" + std::to_string(i)).size(), due ? 1u : 0u) << "effect " << i << " frame " << frame;
        }
    }
    // Twelve frames leave the clock at 0.24 s although the twelfth saw 0.22 s: the effects are
    // checked before the clock moves on.
    EXPECT_NEAR(tester->AniTime, 12 * kEffectFrame, 1e-5f);
    EXPECT_EQ(tester->flyobj.Get(), tester->DelayEffects.back().effectInstance.Get()) << "the last one fired flies";
}

TEST_F(EffectTiming, JumpRestartsTheAnimationAndReArmsTheEffectsAhead) {
    Animation* animation = AddAnimation(1.0f);
    playtest2* tester = AddTester({Effect("Early", 0.0f), Effect("Late", 90.0f)});
    Step(3);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(Copies("Late").size(), 0u) << "a stopped animation stays at time 0";
    EXPECT_EQ(Copies("Early").size(), 1u);

    PressJump();
    EXPECT_TRUE(animation->IsPlaying(kClip));
    EXPECT_FLOAT_EQ((*animation)[kClip]->time(), 0.0f);
    Step(4);
    EXPECT_EQ(Copies("Late").size(), 0u) << "0.08 s into the clip";
    Step();
    ASSERT_EQ(Copies("Late").size(), 1u) << "0.1 s into the clip";
    GameObject* first = Copies("Late")[0];

    // Ten more frames bring the clip to 0.3 s. The jump then sets it back to 0, which is before
    // Late's 90 ms, so Late is armed again and fires five frames later at 0.1 s.
    Step(10);
    PressJump();
    EXPECT_FALSE(tester->DelayEffects[1].played) << "the time went back before the delay";
    EXPECT_TRUE(tester->DelayEffects[0].played) << "a delay of 0 is never ahead of the time";
    Step(5);
    const auto late = Copies("Late");
    ASSERT_EQ(late.size(), 1u) << "the previous instance is destroyed when the effect fires again";
    EXPECT_NE(late[0], first);
    EXPECT_EQ(Copies("Early").size(), 1u);
}

TEST_F(EffectTiming, TheEndOfAOnceClipRewindsAndReArms) {
    // The clip lasts ten frames. Late fires at 0.1 s, and six more steps would reach 0.22 s, past
    // the end, so the time returns to 0 and re-arms it. Re-arming alone does not destroy the copy,
    // which is why one remains.
    Animation* animation = AddAnimation(0.2f, WrapMode::Once);
    playtest2* tester = AddTester({Effect("Late", 90.0f)});
    Step();
    PressJump();
    Step(5);
    EXPECT_TRUE(tester->DelayEffects[0].played);
    Step(6);  // past the clip's end: the state stops at time 0
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(tester->DelayEffects[0].played);
    EXPECT_EQ(Copies("Late").size(), 1u);
}

TEST_F(EffectTiming, UseTimePinsTheAnimationToAniTime) {
    Animation* animation = AddAnimation(1.0f);
    playtest2* tester = AddTester({Effect("Before", 400.0f), Effect("After", 600.0f)});
    tester->UseTime = true;
    // The pinned time is 500 ms, between the two delays: Before (400) is due and After (600) must
    // never be.
    tester->AniTime = 0.5f;
    Step();
    EXPECT_FLOAT_EQ((*animation)[kClip]->time(), 0.5f);
    EXPECT_EQ(Copies("Before").size(), 1u);
    PressJump();
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_FLOAT_EQ((*animation)[kClip]->time(), 0.5f) << "frame " << i;
    }
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_FLOAT_EQ(tester->AniTime, 0.5f) << "a pinned time does not run";
    EXPECT_EQ(Copies("After").size(), 0u);
    EXPECT_EQ(Copies("Before").size(), 1u);
}

TEST_F(EffectTiming, UseTimeWithoutAnimationKeepsTheOwnClockStill) {
    playtest2* tester = AddTester({Effect("Before", 400.0f), Effect("After", 600.0f)});
    tester->UseTime = true;
    tester->AniTime = 0.5f;
    // If the clock ran, twenty frames would add 0.4 s and reach 0.9 s, enough to fire After at 0.6
    // s.
    Step(20);
    EXPECT_FLOAT_EQ(tester->AniTime, 0.5f);
    EXPECT_EQ(Copies("Before").size(), 1u);
    EXPECT_EQ(Copies("After").size(), 0u);
}

TEST_F(EffectTiming, AStillPinnedAnimationStopsTheFrameBeforeTheFlight) {
    // The clip is never played here. In the first frame its time still has to move from 0 to 0.5,
    // so the frame goes on to the flight and the effect moves 10 * 0.02 = 0.2 along z. Later
    // frames find the time already in place and end before the flight.
    AddAnimation(1.0f);
    playtest2* tester = AddTester({Effect("Fx", 0.0f)});
    tester->UseTime = true;
    tester->AniTime = 0.5f;
    tester->flyspeed = 10.0f;
    Step();
    ASSERT_TRUE(VornicEngine::IsAlive(tester->flyobj));
    const Vector3 afterFirst = tester->flyobj->position();
    EXPECT_EQ(afterFirst, Vector3(0.0f, 0.0f, 10.0f * kEffectFrame)) << "the first frame flies";
    Step(5);
    EXPECT_EQ(tester->flyobj->position(), afterFirst) << "the stopped state is already at the pinned time";
}

TEST_F(EffectTiming, FiredEffectsFlyAlongTheirForwardAxis) {
    auto fx = Effect("Fx", 0.0f);
    fx.fxpos = {1.0f, 0.0f, 0.0f};
    fx.fxrot = {0.0f, 90.0f, 0.0f};  // forward is +x
    playtest2* tester = AddTester({fx});
    tester->flyspeed = 5.0f;
    Step(4);
    ASSERT_TRUE(VornicEngine::IsAlive(tester->flyobj));
    EXPECT_EQ(tester->flyobj->rotation(), Quaternion::Euler(fx.fxrot));
    const Vector3 flown = tester->flyobj->position();
    // The effect already flies in the frame that fires it, so all four frames count: 1 + 4 * 0.02
    // * 5 = 1.4.
    EXPECT_NEAR(flown.x, 1.0f + 4 * kEffectFrame * 5.0f, 1e-4f);
    EXPECT_NEAR(flown.y, 0.0f, 1e-4f);
    EXPECT_NEAR(flown.z, 0.0f, 1e-4f);
}

TEST_F(EffectTiming, ABoundEffectTakesTheBonePoseAndBecomesItsChild) {
    auto bone = MakeRef<GameObject>("Bip01 R Hand");
    bone->transform()->SetPositionAndRotation({5.0f, 1.0f, -2.0f}, Quaternion::Euler(0.0f, 45.0f, 0.0f));
    auto fx = Effect("Fx", 0.0f);
    // This position differs from the bone's, so the checks can tell which one the instance took.
    fx.fxpos = {1.0f, 2.0f, 3.0f};
    fx.bindbone = Ref<Transform>(bone->transform());
    playtest2* tester = AddTester({fx});
    Step();
    const Ref<Transform>& instance = tester->DelayEffects[0].effectInstance;
    ASSERT_TRUE(VornicEngine::IsAlive(instance));
    EXPECT_EQ(instance->parent(), bone->transform());
    EXPECT_EQ(instance->position(), bone->transform()->position());
    EXPECT_EQ(instance->rotation(), bone->transform()->rotation());
    EXPECT_EQ(instance->localPosition(), Vector3::zero());
    // The pose file keeps the marker's pose, not the bone's.
    EXPECT_EQ(ReadPoseFile(), "位置(1.0, 2.0, 3.0)角度(0.0, 0.0, 0.0)");
}

TEST_F(EffectTiming, FiringWritesTheMarkerPoseToTheFileInTheWorkingDirectory) {
    // Frame 1 sees 0 ms, so no file exists yet. The next two frames see 20 and 40 ms, so the
    // effect has fired by then whichever way the comparison at exactly 20 goes.
    auto fx = Effect("Fx", 20.0f);
    fx.fxpos = {0.5f, -1.2f, 8.0f};
    fx.fxrot = {0.0f, 180.0f, 0.0f};
    AddTester({fx});
    Step();
    EXPECT_FALSE(fs::exists(m_dir / playtest2::PoseFileName)) << "nothing fired yet";
    Step(2);
    EXPECT_EQ(ReadPoseFile(), "位置(0.5, -1.2, 8.0)角度(0.0, 180.0, 0.0)");
}

// A link planted at the pose file's name is replaced by the file, never written through.
TEST_F(EffectTiming, ThePoseFileReplacesALinkAtItsName) {
    const fs::path victim = m_dir / "victim";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // link is made.
    std::ofstream(victim, std::ios::binary) << "untouched";
    fs::create_symlink(victim, m_dir / playtest2::PoseFileName);
    AddTester({Effect("Fx", 0.0f)});
    Step(2);
    EXPECT_FALSE(fs::is_symlink(m_dir / playtest2::PoseFileName));
    EXPECT_EQ(ReadPoseFile().rfind("位置", 0), 0u);
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "untouched");
}

TEST_F(EffectTiming, EnablingAgainReArmsEveryEffect) {
    playtest2* tester = AddTester({Effect("Fx", 0.0f)});
    Step();
    ASSERT_EQ(Copies("Fx").size(), 1u);
    GameObject* first = Copies("Fx")[0];
    // Disabling leaves the played mark alone; enabling clears it. The next frame is already past
    // the delay of 0, so the effect fires at once and its new copy replaces the old one.
    tester->Setenabled(false);
    EXPECT_TRUE(tester->DelayEffects[0].played);
    tester->Setenabled(true);
    EXPECT_FALSE(tester->DelayEffects[0].played);
    Step();
    const auto copies = Copies("Fx");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0], first);
}

}  // namespace
