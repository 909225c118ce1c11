// The scene value and the scene manager through a real VM: scenes cross as handle values, a new
// userdata at every push, compared by `==`; instance methods write the value back, reads do not.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace BindingTest {
namespace {

// Two root objects in the active scene are the starting point of each test. The counts and names
// expected below, such as a root count of 2, depend on exactly these two.
class SceneScripts : public BindingFixture {
protected:
    void SetUp() override {
        // The player is one shared instance and the tests change its scenes: the last one ends
        // with "Next" active. The reset comes before the objects are made, so that they land in a
        // fresh "Main".
        VornicEngine::Player::Instance().Reset();
        BindingFixture::SetUp();
        // The order of creation matters, because the root list is expected to read first, then
        // second.
        first = MakeRef<VornicEngine::GameObject>("first");
        second = MakeRef<VornicEngine::GameObject>("second");
        // A component and not a game object, which makes it the wrong argument for
        // `MoveGameObjectToScene` and a bad element in a list of roots.
        light = second->AddComponent<VornicEngine::Light>();
        SetGlobal("first", first.Get());
        SetGlobal("light", light);
        // `Object` is fetched from the loaded modules so that its `IsEq` can be set against the
        // scene's own `==`.
        Run("SM = SceneManager Object = package.loaded['VornicEngine.Object']");
    }
    void TearDown() override {
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    // The host object behind a script global.
    System::Object* Behind(const char* global) {
        LuaDLL::lua_getglobal(L, global);
        // The lookup reads the value at the top of the stack, so it has to come before the pop.
        // The pop then leaves the stack as it was found.
        System::Object* obj = LuaInterface::LuaStatic::FindObj(L, -1);
        LuaDLL::lua_pop(L, 1);
        return obj;
    }
    Ref<VornicEngine::GameObject> first;
    Ref<VornicEngine::GameObject> second;
    VornicEngine::Light* light = nullptr;
};

TEST_F(SceneScripts, ValuesCompareByHandleNotByIdentity) {
    // `rawequal` is false because both calls push their own userdata, while `==` reaches the
    // scene's comparison. Lua doesn't call that comparison for operands of different types, so nil
    // and 5 are simply unequal. `Object.IsEq` doesn't look at the handle and finds two different
    // objects. Joined answers read in order: "10" is one loaded scene and none in the build
    // settings, and "false-1" is an invalid scene with build index -1.
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"rawequal(SM.GetActiveScene(), SM.GetActiveScene())", "false"},
        {"SM.GetActiveScene() == SM.GetActiveScene()", "true"},
        {"Object.IsEq(SM.GetActiveScene(), SM.GetActiveScene())", "false"},
        {"SM.GetActiveScene() == nil", "false"},
        {"SM.GetActiveScene() == 5", "false"},
        {"Scene.op_Inequality(SM.GetActiveScene(), nil)", "true"},
        {"Scene.op_Inequality(nil, nil)", "false"},
        {"SM.GetActiveScene():Equals(SM.GetActiveScene())", "true"},
        {"SM.GetActiveScene():Equals(nil)", "false"},
        {"SM.GetActiveScene():Equals(first)", "false"},
        {"SM.GetActiveScene():GetHashCode() == SM.GetActiveScene():GetHashCode()", "true"},
        {"SM.GetActiveScene():get_name() .. SM.GetActiveScene():get_path()", "MainMain"},
        {"tostring(SM.GetActiveScene():get_isLoaded()) .. SM.GetActiveScene():get_buildIndex()", "true0"},
        {"tostring(SM.GetActiveScene():get_isDirty()) .. SM.GetActiveScene():get_rootCount()", "false2"},
        {"SM.GetSceneByName('Main') == SM.GetActiveScene()", "true"},
        {"SM.GetSceneByPath('Main') == SM.GetSceneAt(0)", "true"},
        {"tostring(SM.GetSceneByName('none'):IsValid()) .. SM.GetSceneByName('none'):get_buildIndex()", "false-1"},
        {"SM.get_sceneCount() .. SM.get_sceneCountInBuildSettings()", "10"},
        {"#SM.GetAllScenes() .. tostring(SM.GetAllScenes()[1] == SM.GetActiveScene())", "1true"},
        // Nil stands for the default value, handle 0, and the engine answers for that.
        {"SM.SetActiveScene(nil)", "false"},
        {"SM.UnloadScene(nil)", "false"},
        {"SM.GetSceneByBuildIndex(7):IsValid()", "false"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
}

TEST_F(SceneScripts, SelfAndArgumentErrors) {
    // Wrong selves, wrong arguments, an empty and a taken scene name, an index past the single
    // scene, and a list whose second element is a component.
    for (const char* bad :
         {"Scene.get_name(nil)", "Scene.IsValid(first)", "Scene.get_rootCount(Color.Color())",
          "SM.MergeScenes(nil, SM.GetActiveScene())", "SM.SetActiveScene(first)",
          "SM.MoveGameObjectToScene(light, SM.GetActiveScene())", "SM.CreateScene('')", "SM.CreateScene('Main')",
          "SM.GetSceneAt(3)", "SM.GetSceneByName('none'):GetRootGameObjects()",
          "SM.GetActiveScene():GetRootGameObjects_2({first, light})"}) {
        const std::string error = ErrorOf(bad);
        EXPECT_FALSE(error.empty()) << bad;
        // Raising is not enough: a scene is a value, so its errors must not be the message that
        // object functions give for a bad self.
        EXPECT_EQ(error.find("nullobj call"), std::string::npos) << bad;
    }
    // A value self goes through the bridge's lookup: an unrecorded userdata is its argument error.
    EXPECT_NE(ErrorOf("Scene.get_name(newproxy())").find("GetObj: obj not exist"), std::string::npos);
}

TEST_F(SceneScripts, RootsAndTheListFillingForm) {
    EXPECT_EQ(Eval("(function() local r = SM.GetActiveScene():GetRootGameObjects() return #r .. r[1]:get_name() .. "
                   "r[2]:get_name() end)()"),
              "2firstsecond");
    // A scene without roots answers with an empty table and not with nil.
    EXPECT_EQ(Eval("#SM.CreateScene('Empty'):GetRootGameObjects()"), "0");
    // The scene has two roots, yet the list passed in keeps its one element, and `select('#')`
    // shows that the call pushes no result: 0, then 1, then true.
    EXPECT_EQ(Eval("(function() local t = {first} local n = select('#', SM.GetActiveScene():GetRootGameObjects_2(t)) "
                   "return n .. #t .. tostring(t[1] == first) end)()"),
              "01true");
}

// Identity of the host object is the probe here. Reads through the getters leave the one behind
// `s` in place, and `IsValid` puts another in its place that still equals the active scene.
TEST_F(SceneScripts, ReadsKeepTheUserdataMethodsWriteItBack) {
    Run("s = SM.GetActiveScene()");
    System::Object* boxed = Behind("s");
    Run("local n = s:get_name() local c = s:get_rootCount()");
    EXPECT_EQ(Behind("s"), boxed);
    Run("local v = s:IsValid()");
    EXPECT_NE(Behind("s"), boxed);
    EXPECT_EQ(Eval("s == SM.GetActiveScene()"), "true");
}

// The steps build on each other and can't be reordered. The load of "Next" is only queued here, so
// everything up to `ApplyPendingLoads` still runs against "Main".
TEST_F(SceneScripts, LoadsUnloadsMergesAndMoves) {
    EXPECT_EQ(Eval("type(SM.LoadSceneAsync_2('Next', nil))"), "userdata");
    EXPECT_EQ(Eval("tostring(SM.LoadSceneAsync_3(4))"), "nil") << "no build list: the engine gives no operation";
    Run("SM.LoadScene_4(4, 1)");
    Run("extra = SM.CreateScene('Extra') SM.MoveGameObjectToScene(first, extra) SM.MoveGameObjectToScene(nil, extra)");
    EXPECT_EQ(first->scene()->name(), "Extra");
    // "12" is one root in `extra` and two scenes. The move of nil added no root, and the load by
    // index 4 added no scene.
    EXPECT_EQ(Eval("extra:get_rootCount() .. SM.get_sceneCount()"), "12");
    // The merge empties and removes its first argument: `first` is back in "Main", the handle in
    // `extra` turns invalid and one scene is left.
    Run("SM.MergeScenes(extra, SM.GetActiveScene())");
    EXPECT_EQ(first->scene()->name(), "Main");
    EXPECT_EQ(Eval("tostring(extra:IsValid()) .. SM.get_sceneCount()"), "false1");
    Run("doomed = SM.CreateScene('Doomed')");
    EXPECT_EQ(Eval("type(SM.UnloadSceneAsync_3(doomed))"), "userdata");
    EXPECT_EQ(Eval("tostring(SM.UnloadSceneAsync_3(nil)) .. tostring(SM.UnloadScene_3('Main'))"), "nilfalse")
        << "the last loaded scene stays";
    // The pending load by name, mode nil read as single: the old scene goes, its objects with it.
    VornicEngine::SceneManager::ApplyPendingLoads();
    EXPECT_EQ(Eval("SM.GetActiveScene():get_name()"), "Next");
    // The merge had put `first` back into "Main", so it goes with that scene. The `Ref` keeps the
    // pointer usable for this check but doesn't keep the object alive for the engine.
    EXPECT_FALSE(VornicEngine::IsAlive(first.Get()));
}

}  // namespace
}  // namespace BindingTest
