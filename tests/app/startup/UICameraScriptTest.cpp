// The input camera's script call "OnClickUICamera", installed by the bootstrap: made only once the
// game is initialised, with the touch position as a script vector, in protected mode, so that a
// failing or missing function is logged and the touch is processed as usual.

#include "BootFixture.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/input/UICamera.h"

namespace boot_test {
namespace {

class UICameraScript : public BootFixture {
protected:
    UICameraScript() { UICamera::ResetState(); }
    ~UICameraScript() override { UICamera::ResetState(); }

    // An input camera over the screen, with the press callback counting presses.
    void MakeCamera() {
        m_camera = MakeRef<VornicEngine::GameObject>("UI Camera");
        auto* cam = m_camera->AddComponent<VornicEngine::Camera>();
        cam->Setorthographic(true);
        m_camera->AddComponent<UICamera>();
        UICamera::onPress = [this](VornicEngine::GameObject*, bool down) { m_presses += down ? 1 : 0; };
        UICamera::fallThrough = m_camera;  // every touch lands somewhere and is pressed
    }

    void Tap(float x, float y) {
        VornicEngine::Input::InjectTouch(0, VornicEngine::TouchPhase::Began, {x, y});
        Step();
        VornicEngine::Input::InjectTouch(0, VornicEngine::TouchPhase::Ended, {x, y});
        Step();
        Step();
    }

    bool LoggedPart(const std::string& part) const {
        for (const auto& line : m_log->Texts()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    Ref<VornicEngine::GameObject> m_camera;
    int m_presses = 0;
};

TEST_F(UICameraScript, CalledWithThePositionOnceTheGameIsInitialised) {
    Write("Lua/Game.lua", std::string(kDefaultGame) +
                              "Clicks = {}\nfunction OnClickUICamera(v) Clicks[#Clicks + 1] = v.x .. ',' .. v.y end\n");
    Wake();
    MakeCamera();
    ASSERT_FALSE(m_entry->IsInited());
    Tap(10, 20);
    EXPECT_EQ(m_presses, 1) << "the touch is processed before the game is initialised";
    for (int i = 0; i < 60 && !m_entry->IsInited(); ++i) Step();
    ASSERT_TRUE(m_entry->IsInited());
    EXPECT_EQ(Eval("#Clicks"), "0") << "no call before";
    Tap(30, 40);
    EXPECT_EQ(Eval("table.concat(Clicks, ' ')"), "30,40");
    EXPECT_EQ(m_presses, 2);
}

TEST_F(UICameraScript, AFailingOrMissingFunctionIsLoggedAndTheTouchGoesOn) {
    Write("Lua/Game.lua", std::string(kDefaultGame) + "function OnClickUICamera(v) error('click broke') end\n");
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    MakeCamera();
    Step();
    Tap(5, 5);
    EXPECT_TRUE(LoggedPart("click broke"));
    EXPECT_EQ(m_presses, 1) << "the press is processed after the failed call";
    EXPECT_EQ(Eval("1 + 1"), "2") << "the VM stays usable";
    lua_State* L = LuaInterface::wLua::L->L();
    EXPECT_EQ(LuaInterface::LuaDLL::lua_gettop(L), 0) << "the stack is left balanced";

    ASSERT_EQ(Eval("(function() OnClickUICamera = nil return 1 end)()"), "1");
    Tap(6, 6);
    EXPECT_EQ(m_presses, 2) << "a missing function is logged and the touch goes on";
    EXPECT_EQ(LuaInterface::LuaDLL::lua_gettop(L), 0);
}

}  // namespace
}  // namespace boot_test
