// The input wrapper passes on the sensors of the engine's input: the current acceleration (the
// latest reading, kept while no new one comes), sensor compensation both ways, the gyroscope (or
// none) and the joysticks' names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/Player.h"
#include "world/Input2.h"

namespace {

using VornicEngine::Input;
using VornicEngine::Player;

class Input2Sensors : public ::testing::Test {
protected:
    void SetUp() override { Player::Instance().Reset(); }
    void TearDown() override { Player::Instance().Reset(); }
};

TEST_F(Input2Sensors, PassesOnTheEngineSensors) {
    EXPECT_EQ(Input2::acceleration().y, 0.0f);
    Input::InjectAcceleration({0.25f, -1.0f, 0.5f}, 0.02f);
    Input::InjectAcceleration({0.5f, -0.5f, 0.0f}, 0.02f);
    Player::Instance().Step(0.02f);
    EXPECT_EQ(Input2::acceleration().x, 0.5f) << "the latest reading of the frame";
    Player::Instance().Step(0.02f);
    EXPECT_EQ(Input2::acceleration().y, -0.5f) << "kept while no reading comes";
    EXPECT_EQ(Input2::accelerationEventCount(), 0);

    EXPECT_TRUE(Input2::compensateSensors());
    Input2::SetcompensateSensors(false);
    EXPECT_FALSE(Input::compensateSensors());

    EXPECT_EQ(Input2::gyro(), Input::gyro());
    EXPECT_NE(Input2::gyro(), nullptr);
    Input::SetgyroscopePresent(false);
    EXPECT_EQ(Input2::gyro(), nullptr);

    EXPECT_TRUE(Input2::GetJoystickNames().empty());
    Input::SetJoystickNames({"pad"});
    EXPECT_EQ(Input2::GetJoystickNames(), std::vector<std::string>{"pad"});
}

}  // namespace
