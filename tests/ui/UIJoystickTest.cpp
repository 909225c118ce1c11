// The on-screen joystick: the stick follows the touch through the UI camera, the handle stays
// within the radius and the value is a direction, the indicator turns, and the scripts' global
// OnJoystickPress hears the first drag, every half second of a held drag and each release (its
// errors logged, the stick going on); the modes' visibility and disabling while held.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScriptListFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "ui/UIJoystick.h"
#include "ui/toolkit/input/UICamera.h"

namespace {

using namespace VornicEngine;

class UIJoystickTest : public ScriptListFixture {
protected:
    void SetUp() override {
        ScriptListFixture::SetUp();
        Screen::SetResolution(1280, 720, false);
        // An orthographic UI camera on which one unit is one pixel, the screen centre at (0, 0).
        m_cameraGo = Node("ui camera");
        m_cameraGo->transform()->Setposition({0, 0, -10});
        auto* camera = m_cameraGo->AddComponent<Camera>();
        camera->Setorthographic(true);
        camera->SetorthographicSize(360);
        UICamera::currentCamera = Ref<VornicEngine::Camera>(camera);
        ASSERT_TRUE(m_state->DoString("function OnJoystickPress(p) log[#log + 1] = tostring(p) end", "=test", true));
    }
    void TearDown() override {
        UICamera::currentCamera = nullptr;
        UICamera::SetlastTouchPosition({});
        UIJoystickPressState::IsPressed = false;
        ScriptListFixture::TearDown();
    }

    // The stick "panel_joystick" with a base widget and, under it, the handle and the indicator.
    UIJoystick* Make() {
        m_go = Node("panel_joystick");
        m_go->SetActive(false);
        auto base = Node("base", m_go.Get());
        auto handleGo = Node("handle", base.Get());
        auto dirGo = Node("dir", base.Get());
        auto* stick = m_go->AddComponent<UIJoystick>();
        stick->handle = Ref<Transform>(handleGo->transform());
        stick->dir = Ref<Transform>(dirGo->transform());
        stick->widgetsToFade = {Ref<UIWidget>(base->AddComponent<UIWidget>()),
                                Ref<UIWidget>(handleGo->AddComponent<UIWidget>())};
        m_go->SetActive(true);
        Frames(1);
        return stick;
    }
    // A touch at world (x, y).
    static void TouchAt(float x, float y) { UICamera::SetlastTouchPosition({640 + x, 360 + y}); }
    float Alpha(const UIJoystick* stick, size_t i) const { return stick->widgetsToFade[i]->alpha(); }

    Ref<GameObject> m_cameraGo;
    Ref<GameObject> m_go;
};

TEST_F(UIJoystickTest, AStickWakesAtItsCornerAndShowsHalfVisible) {
    UIJoystick* stick = Make();
    EXPECT_EQ(m_go->transform()->localPosition(), Vector3(75, 75, 0));
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_FLOAT_EQ(Alpha(stick, 0), 0.5f);
    EXPECT_TRUE(Log().empty()) << "a stick at rest says nothing";
}

TEST_F(UIJoystickTest, ThePressPlacesTheStickAndTheDragSetsItsDirection) {
    struct Case {
        const char* name;
        Vector2 drag;    // from the press point
        Vector3 handle;  // the handle's local place afterwards
        Vector3 value;
        float dirAngle;  // the indicator's z rotation, as its signed angle
    };
    const Case cases[] = {
        {"twice the radius right", {100, 0}, {50, 0, 0}, {1, 0, 0}, 0},
        {"half the radius right", {25, 0}, {25, 0, 0}, {1, 0, 0}, 0},
        {"straight down", {0, -30}, {0, -30, 0}, {0, -1, 0}, -90},
        {"straight up", {0, 80}, {0, 50, 0}, {0, 1, 0}, 90},
        {"no drag", {0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIJoystick* stick = Make();
        stick->radius = 50;
        TouchAt(100, 200);
        stick->OnPress(true);
        EXPECT_TRUE(UIJoystickPressState::IsPressed);
        EXPECT_LT(Vector3::Distance(stick->userInitTouchPos.get(), Vector3(100, 200, 0)), 1e-3f);
        EXPECT_LT(Vector3::Distance(stick->widgetsToFade[0]->transform()->position(), Vector3(100, 200, 0)), 1e-3f);
        TouchAt(100 + c.drag.x, 200 + c.drag.y);
        stick->OnDrag(c.drag);
        const Vector3 local = stick->handle->localPosition();
        EXPECT_NEAR(local.x, c.handle.x, 1e-3f);
        EXPECT_NEAR(local.y, c.handle.y, 1e-3f);
        EXPECT_NEAR(stick->JoyStickValue.x, c.value.x, 1e-5f);
        EXPECT_NEAR(stick->JoyStickValue.y, c.value.y, 1e-5f);
        float angle = stick->dir->localEulerAngles().z;
        if (angle > 180) angle -= 360;
        EXPECT_NEAR(angle, c.dirAngle, 1e-3f);
        // Letting go keeps the last value, centres the handle and ends the hold.
        stick->OnPress(false);
        EXPECT_NEAR(stick->LastJoyStickValue.x, c.value.x, 1e-5f);
        EXPECT_EQ(stick->JoyStickValue.get(), Vector3());
        EXPECT_FALSE(stick->IsPressed());
        EXPECT_FALSE(UIJoystickPressState::IsPressed);
        Object::DestroyImmediate(m_go.Get());
    }
}

TEST_F(UIJoystickTest, TheScriptsHearTheFirstDragEveryHalfSecondAndTheRelease) {
    UIJoystick* stick = Make();
    int pressEvents = 0, releaseEvents = 0;
    stick->JoystickPress.get().Add([&] { ++pressEvents; });
    stick->JoystickRelease.get().Add([&] { ++releaseEvents; });

    // A press without a drag sends no press message; its release still does.
    TouchAt(0, 0);
    stick->OnPress(true);
    Frames(40);
    stick->OnPress(false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"false"}));

    // Held and moved for 1.2 s after the first drag: three press messages.
    ClearLog();
    stick->OnPress(true);
    TouchAt(20, 0);
    stick->OnDrag({20, 0});
    Frames(60);  // 1.2 s
    EXPECT_EQ(Log(), (std::vector<std::string>{"true", "true", "true"}));
    EXPECT_EQ(pressEvents, 3);

    // Disabling while held releases once.
    ClearLog();
    stick->Disable();
    EXPECT_EQ(Log(), (std::vector<std::string>{"false"}));
    EXPECT_EQ(releaseEvents, 2);
    EXPECT_FALSE(UIJoystickPressState::IsPressed);
}

TEST_F(UIJoystickTest, AFailingScriptIsLoggedAndTheStickGoesOn) {
    UIJoystick* stick = Make();
    ASSERT_TRUE(m_state->DoString("function OnJoystickPress(p) error('stick broke') end", "=test", true));
    const int top = LuaDLL::lua_gettop(L);
    TouchAt(0, 0);
    stick->OnPress(true);
    TouchAt(0, 10);
    stick->OnDrag({0, 10});
    Frames(30);
    stick->OnPress(false);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    int errors = 0;
    for (const std::string& e : Logged(LogType::Error)) errors += e.find("stick broke") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 3) << "press, press again after half a second, release";
    EXPECT_FALSE(stick->IsPressed());

    // No function at all: nothing is called and nothing logged.
    ASSERT_TRUE(m_state->DoString("OnJoystickPress = nil", "=test", true));
    const size_t before = Logged(LogType::Error).size();
    stick->OnPress(true);
    stick->OnDrag({0, 0});
    stick->OnPress(false);
    EXPECT_EQ(Logged(LogType::Error).size(), before);
}

TEST_F(UIJoystickTest, TheModesDecideWhetherTheStickShowsAtRest) {
    UIJoystick* stick = Make();
    Frames(50);  // the fade that starts with the stick has run
    stick->SwitchJoyStickMode(false);
    Frames(50);
    EXPECT_FLOAT_EQ(Alpha(stick, 0), 0.0f) << "hidden until pressed";
    TouchAt(0, 0);
    stick->OnPress(true);
    Frames(10);
    EXPECT_FLOAT_EQ(Alpha(stick, 0), 1.0f) << "a press shows it";
    stick->OnPress(false);
    stick->SwitchJoyStickMode(true);
    EXPECT_FLOAT_EQ(Alpha(stick, 0), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(stick, 1), 0.5f);
}

TEST_F(UIJoystickTest, BadSettingsDoNotBreakTheStick) {
    UIJoystick* stick = Make();
    for (const float radius : {0.0f, -5.0f, std::nanf("")}) {
        SCOPED_TRACE(radius);
        stick->radius = radius;
        stick->fadeOutDelay = std::nanf("");
        TouchAt(0, 0);
        stick->OnPress(true);
        TouchAt(30, 40);
        stick->OnDrag({30, 40});
        EXPECT_TRUE(std::isfinite(stick->JoyStickValue.x));
        EXPECT_LE(stick->JoyStickValue.get().magnitude(), 1.0001f);
        stick->OnPress(false);
        Frames(5);
    }
    // Without a camera a press holds the stick and a release lets it go.
    UICamera::currentCamera = nullptr;
    stick->OnPress(true);
    stick->OnDrag({5, 5});
    stick->OnPress(false);
    EXPECT_FALSE(UIJoystickPressState::IsPressed);
}

}  // namespace
