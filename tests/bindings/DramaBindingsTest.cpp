// The drama bindings and the resources binding from a real VM: what the cutscene scripts call on the
// drama and its events, and loading a template from the built-in resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BindingFixture.h"
#include "content/drama/CGLuaDrama.h"
#include "content/drama/CGLuaEventTrigger.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "support/TempDir.h"

namespace BindingTest {
namespace {

// Builds a small scene, a root object with a drama and a child with a trap event, and hands both
// components to Lua as `drama` and `event`. One test drives them from script and checks their C++
// state afterwards; the other loads a template file through Resources.Load. The player is shared
// by the whole process, so it is reset before the scene is built and again when a test ends.
class DramaBindings : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        VornicEngine::Player::Instance().Reset();
        // Stands in for the cutscene scripts' release function. It appends the kind and a ';' on
        // each call, so a second release of the same event would show as a repeated name.
        Run("function DramaEvent_Release(data, kind, identity, event) released = (released or '') .. kind .. ';' end");
        m_root = MakeRef<VornicEngine::GameObject>("Scene3");
        m_drama = m_root->AddComponent<CGLuaDrama>();
        m_trap = MakeRef<VornicEngine::GameObject>("Trap");
        m_trap->transform()->SetParent(m_root->transform(), false);
        m_event = m_trap->AddComponent<CGLuaEventTrapTrigger>();
        VornicEngine::Player::Instance().Step(0.02f);
        SetGlobal("drama", m_drama);
        SetGlobal("event", m_event);
    }
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        BindingFixture::TearDown();
    }
    Ref<VornicEngine::GameObject> m_root;
    Ref<VornicEngine::GameObject> m_trap;
    CGLuaDrama* m_drama = nullptr;
    CGLuaEventTrapTrigger* m_event = nullptr;
};

// The cases run in order on one drama and one event, so the order matters: the event is finished
// before the release, and the stop comes last.
TEST_F(DramaBindings, TheScriptsFinishEventsAndReleaseTheDrama) {
    struct Case {
        const char* label;
        const char* chunk;
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {"IdentityIsTheObjectsName", "", "drama.identity", "Scene3"},
        {"IdentityCanBeSet", "drama.identity = 'Intro'", "drama.identity", "Intro"},
        {"QTEFlag", "drama.isQTEDrama = true", "tostring(drama.isQTEDrama)", "true"},
        {"AnEventThroughItsBoundBase", "event:Finish()", "tostring(event ~= nil)", "true"},
        {"ReleaseCallsTheScriptsOnce", "drama:ReleaseResource() drama:ReleaseResource()", "released",
         "CGLuaEventTrapTrigger;"},
        {"StopFinishes", "drama:Stop()", "'stopped'", "stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Run(c.chunk);
        EXPECT_EQ(Eval(c.expression), c.expected) << LogText();
    }
    // StopFinishes evaluates a constant text, so the effect of Stop is proved here, by the flag on
    // the C++ object.
    EXPECT_TRUE(m_event->IsFinish());
    EXPECT_TRUE(m_drama->isFinished);
}

// A template from the built-in resources comes as a new, active copy; a path leaving the folder
// gives nil.
TEST_F(DramaBindings, ResourcesLoadGivesATemplatesCopyOrNil) {
    const std::filesystem::path folder = MakeTempDir("gc_drama_res_");
    VornicEngine::Application::SetresourcesPath(folder.string());
    std::filesystem::create_directories(folder / "cutscene");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // script loads it.
    std::ofstream(folder / "cutscene" / "intro.prefab") << R"({"name": "Intro", "components": ["CGLuaDrama"]})";
    Run("loaded = Resources.Load('cutscene/intro')");
    EXPECT_EQ(Eval("type(loaded)"), "userdata");
    VornicEngine::GameObject* intro = VornicEngine::GameObject::Find("Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_NE(intro->GetComponent<CGLuaDrama>(), nullptr);
    EXPECT_EQ(Eval("tostring(Resources.Load('../intro'))"), "nil");
    EXPECT_EQ(Eval("tostring(Resources.Load('cutscene/none'))"), "nil");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace BindingTest
