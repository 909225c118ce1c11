// The on-screen joystick: the drag moves the stick within the unit circle while it is pressed, the
// press state is shared, and letting go (or hiding the widget) centres it.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/GameObject.h"
#include "ui/UIJoystick.h"

namespace {

using VornicEngine::Vector2;
using VornicEngine::Vector3;

class UIJoystickTest : public EngineFixture {
protected:
    UIJoystick* Make() {
        m_go = System::MakeRef<VornicEngine::GameObject>("panel_joystick");
        auto* stick = m_go->AddComponent<UIJoystick>();
        stick->Setradius(50);
        return stick;
    }
    System::Ref<VornicEngine::GameObject> m_go;
};

TEST_F(UIJoystickTest, TheDragDeflectsTheStickWithinTheUnitCircleWhilePressed) {
    UIJoystick* stick = Make();
    stick->OnDrag({25, 0});
    EXPECT_EQ(stick->JoyStickValue.get(), Vector3()) << "not pressed: not moved";

    stick->OnPress(true);
    EXPECT_TRUE(stick->isPressed());
    EXPECT_TRUE(UIJoystickPressState::IsPressed);
    stick->OnDrag({25, 0});
    stick->OnDrag({0, -25});
    EXPECT_FLOAT_EQ(stick->JoyStickValue.x, 0.5f);
    EXPECT_FLOAT_EQ(stick->JoyStickValue.y, -0.5f);
    stick->OnDrag({200, 25});  // far beyond the radius: full deflection
    EXPECT_NEAR(stick->JoyStickValue.get().magnitude(), 1.0f, 1e-6f);
    EXPECT_NEAR(stick->JoyStickValue.x, 1.0f, 1e-6f);

    stick->OnPress(false);
    EXPECT_FALSE(UIJoystickPressState::IsPressed);
    EXPECT_EQ(stick->JoyStickValue.get(), Vector3());
    stick->OnPress(true);
    stick->OnDrag({10, 0});
    EXPECT_FLOAT_EQ(stick->JoyStickValue.x, 0.2f) << "a new press starts from the centre";
}

TEST_F(UIJoystickTest, HidingAPressedStickReleasesIt) {
    UIJoystick* stick = Make();
    stick->OnPress(true);
    stick->OnDrag({10, 10});
    m_go->SetActive(false);
    EXPECT_FALSE(stick->isPressed());
    EXPECT_FALSE(UIJoystickPressState::IsPressed);
    EXPECT_EQ(stick->JoyStickValue.get(), Vector3());
    stick->Setradius(0);
    EXPECT_EQ(stick->radius(), 1.0f);
}

}  // namespace
