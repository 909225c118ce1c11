// The camera path mover over drama paths in a real script VM: the end callback once with the path's
// name, a callback that starts the next path, a replaced callback, and an unknown path.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaRegistryRef.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "content/drama/WPath.h"
#include "content/drama/WPathPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "world/camera/CGCameraMove.h"

using LuaInterface::LuaDLL;
using LuaInterface::LuaRegistryRef;
using VornicEngine::GameObject;
using VornicEngine::Vector3;

namespace {

// Plays camera paths through a CGCameraMove and records in a Lua table which end callbacks ran and
// with which path name. SetUp builds two paths under one parent object and hands that parent to
// the mover; Start begins a path and gives its event the camera transform to drive; the tests then
// step frames of 0.05 s and compare the joined table. The script function Intro calls back into
// C++ through StartOutro, so a second path begins while the first one's callback is still running.
class CGCameraMoveTest : public EngineFixture {
protected:
    void SetUp() override {
        m_state = std::make_unique<LuaInterface::LuaState>();
        // A raw pointer to the state that m_state owns, so TearDown nulls it before destroying the
        // state.
        LuaInterface::wLua::L = m_state.get();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(m_state->L());
        s_test = this;
        LuaDLL::lua_pushcfunction(m_state->L(), &StartOutro);
        LuaDLL::lua_setglobal(m_state->L(), "StartOutro");
        // Intro notes itself before it calls StartOutro, which keeps the table in the order the
        // paths ended.
        Run("calls = {} "
            "function Intro(path) calls[#calls + 1] = 'intro:' .. path; StartOutro() end "
            "function Outro(path) calls[#calls + 1] = 'outro:' .. path end "
            "function Never(path) calls[#calls + 1] = 'never:' .. path end");

        auto paths = MakeRef<GameObject>("paths");
        Path("intro", paths.Get());
        Path("outro", paths.Get());
        // These references keep the objects alive for the test, since m_move and m_camera are
        // plain pointers.
        m_objects.push_back(paths);
        auto mover = MakeRef<GameObject>("mover");
        m_objects.push_back(mover);
        m_move = mover->AddComponent<CGCameraMove>();
        m_move->SetGameObject(paths.Get());
        auto camera = MakeRef<GameObject>("camera");
        m_objects.push_back(camera);
        m_camera = camera->transform();
    }
    void TearDown() override {
        // The objects go first, while the Lua state still exists, because a mover may still hold a
        // callback reference into its registry.
        m_objects.clear();
        VornicEngine::Player::Instance().Reset();
        s_test = nullptr;
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
        LuaInterface::LuaStatic::Clear();
    }
    // Builds a path from (0, 0, 0) to (10, 0, 0). WPath is added last, when both points are
    // already children with their components. The end at x = 10 is where the first test expects
    // the camera.
    void Path(const std::string& name, GameObject* parent) {
        auto path = MakeRef<GameObject>(name);
        path->transform()->SetParent(parent->transform(), true);
        for (int k = 0; k < 2; ++k) {
            auto point = MakeRef<GameObject>("P" + std::to_string(k));
            point->transform()->SetParent(path->transform(), true);
            point->transform()->Setposition(Vector3(10.0f * k, 0, 0));
            point->AddComponent<RQK::WPathPoint>();
        }
        path->AddComponent<RQK::WPath>();
    }
    // A fatal assertion leaves only this helper, so the calling test carries on after a failed
    // chunk.
    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "test", true)) << chunk; }
    Ref<LuaRegistryRef> Callback(const char* global) {
        LuaDLL::lua_getglobal(m_state->L(), global);
        return LuaRegistryRef::CreateRef(m_state->L());
    }
    // The driver is set after MoveOnPath because it belongs to the event of the started path. The
    // check covers an unknown path, which may leave no live event.
    void Start(const std::string& path, const char* callback) {
        m_move->MoveOnPath(path, Callback(callback));
        if (VornicEngine::IsAlive(m_move->eventMove))
            m_move->eventMove->mDriver = Ref<VornicEngine::Transform>(m_camera);
    }
    // An empty table joins to an empty string, which the tests read as no callback so far. The
    // final pop keeps the Lua stack balanced, as this runs once per frame in a loop.
    std::string Calls() {
        Run("__joined = table.concat(calls, ' ')");
        LuaDLL::lua_getglobal(m_state->L(), "__joined");
        std::string out = LuaDLL::lua_tostring(m_state->L(), -1).value_or("");
        LuaDLL::lua_pop(m_state->L(), 1);
        return out;
    }
    // The limit of 1000 frames, 50 s of game time, keeps a path that does not end from hanging the
    // run; the expectations after it then fail.
    void PlayUntilIdle() {
        for (int i = 0; i < 1000 && m_move->isPlaying; ++i) Frames(1, 0.05f);
    }
    // A Lua C function is a plain function pointer without an object, hence s_test. Returning 0
    // means no results for the script.
    static int StartOutro(lua_State*) {
        s_test->Start("outro", "Outro");
        return 0;
    }

    static inline CGCameraMoveTest* s_test = nullptr;
    std::unique_ptr<LuaInterface::LuaState> m_state;
    std::vector<Ref<GameObject>> m_objects;
    CGCameraMove* m_move = nullptr;
    VornicEngine::Transform* m_camera = nullptr;
};

TEST_F(CGCameraMoveTest, ACallbackThatStartsTheNextPathKeepsThatPathsCallback) {
    Start("intro", "Intro");
    // Stops at the frame of the first callback, so the checks below see the outro while it is
    // still playing.
    for (int i = 0; i < 1000 && Calls().empty(); ++i) Frames(1, 0.05f);
    EXPECT_EQ(Calls(), "intro:intro");
    EXPECT_TRUE(m_move->isPlaying) << "the callback started the outro";
    EXPECT_EQ(m_move->currentPath, "outro");
    PlayUntilIdle();
    EXPECT_EQ(Calls(), "intro:intro outro:outro");
    for (int i = 0; i < 10; ++i) Frames(1, 0.05f);
    EXPECT_EQ(Calls(), "intro:intro outro:outro") << "each callback once";
    EXPECT_NEAR(m_camera->position().x, 10.0f, 1e-3f) << "the driver went along the path";
}

TEST_F(CGCameraMoveTest, ASecondPathReplacesTheCallbackWithoutCallingIt) {
    // The same path is used twice, so the callback is the only difference. A call of the replaced
    // one would show up as never:outro.
    Start("outro", "Never");
    Frames(2, 0.05f);
    Start("outro", "Outro");
    PlayUntilIdle();
    EXPECT_EQ(Calls(), "outro:outro");
}

TEST_F(CGCameraMoveTest, AnUnknownPathIsLoggedAndChangesNothing) {
    EngineLogCapture log;
    Start("nowhere", "Never");
    EXPECT_TRUE(log.Has("failed to find path name in CameraMove prefab:nowhere"));
    EXPECT_FALSE(m_move->isPlaying);
    // The path is known this time, so a callback that survived Clear would leave outro:intro in
    // the table.
    Start("intro", "Outro");
    m_move->Clear();
    PlayUntilIdle();
    Frames(5, 0.05f);
    EXPECT_EQ(Calls(), "") << "a cleared move calls nothing";
}

}  // namespace
