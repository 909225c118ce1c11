// Scene loads: what survives, when the load completes, and the operation routines wait on.

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

using SceneTest = EngineFixture;

TEST_F(SceneTest, LoadingDestroysAllButTheKeptObjectsAtTheNextFrame) {
    auto kept = Make("kept");
    kept->AddComponent<Recorder>(&log, "K");
    auto child = Make("kept child");
    child->transform()->SetParent(kept->transform());
    auto dropped = Make("dropped");
    dropped->AddComponent<Recorder>(&log, "D");
    // The call is given a component, yet the whole game object is kept, and its child with it:
    // both end up in the DontDestroyOnLoad scene.
    Object::DontDestroyOnLoad(kept->GetComponent<Recorder>());
    Object::DontDestroyOnLoad(child.Get());  // not a root: refused

    std::vector<std::string> loaded;
    // The handler holds a reference to the local vector, so it must be removed by its id before
    // the test ends, or a later load would write to a dead object.
    const int32_t id = SceneManager::sceneLoaded().Add([&loaded](Scene* scene, LoadSceneMode mode) {
        loaded.push_back(scene->name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        // This object becomes the only root of Town, which shows that new objects already go to
        // the loaded scene while handlers run.
        MakeRef<GameObject>("made on load");
    });
    log.clear();
    SceneManager::LoadScene("Town");
    EXPECT_TRUE(IsAlive(dropped)) << "the load completes at the next frame";
    Frame();
    SceneManager::sceneLoaded().Remove(id);

    EXPECT_EQ(loaded, (std::vector<std::string>{"Town single"}));
    EXPECT_FALSE(IsAlive(dropped));
    EXPECT_TRUE(IsAlive(kept));
    EXPECT_TRUE(IsAlive(child));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Town");
    EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->scene(), kept->scene());
    ASSERT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects()[0]->name(), "made on load");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // The marker opens the frame, the dropped object is then torn down, and only afterwards does
    // the kept one get its first Start. D has no Start because it died before its first frame.
    EXPECT_EQ(log, (CallLog{"--", "D.OnDisable", "D.OnDestroy", "K.Start", "K.Update", "K.LateUpdate"}));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    auto go = Make("stays");
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Frame();
    EXPECT_TRUE(IsAlive(go));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    Scene* extra = SceneManager::GetSceneByName("Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(SceneManager::SetActiveScene(extra));
    EXPECT_EQ(Make("new")->scene(), extra);
    // With two scenes loaded the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(SceneManager::GetSceneAt(2), System::ArgumentOutOfRangeException);
    EXPECT_THROW(SceneManager::LoadScene(""), System::ArgumentException);
}

// The log is taken by reference and used again after the wait, so it must outlive the routine.
Routine LoadAndReport(CallLog& log) {
    auto op = SceneManager::LoadSceneAsync("Next", LoadSceneMode::Additive);
    log.push_back(op->isDone() ? "done at once" : "loading");
    co_await op;
    log.push_back("loaded " + std::to_string(Time::frameCount()));
}

TEST_F(SceneTest, ARoutineWaitsForTheLoad) {
    auto go = Make("loader");
    // The recorder has no log of its own and only hosts the routine, so the entries compared below
    // come from the routine and the frame markers. The routine runs to its first wait inside
    // StartCoroutine, which puts "loading" ahead of the first marker.
    go->AddComponent<Recorder>(nullptr, "L")->StartCoroutine(LoadAndReport(log));
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"loading", "--", "loaded 1", "--"}));
}

TEST(TimeTest, ScaledDeltaIsCappedAndScaled) {
    Player::Instance().Reset();
    Time::SetmaximumDeltaTime(0.25f);
    Time::SettimeScale(2.0f);
    // The cap applies before the scale: 1.0 is cut to 0.25, then doubled to 0.5. Scaling first
    // would give 2.0, cut to 0.25. The unscaled values keep the full 1.0.
    Player::Instance().Step(1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_THROW(Time::SettimeScale(-1.0f), System::ArgumentOutOfRangeException);
    EXPECT_THROW(Time::SetmaximumDeltaTime(0.0f), System::ArgumentOutOfRangeException);
    Player::Instance().Reset();
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
}  // namespace EngineTests
