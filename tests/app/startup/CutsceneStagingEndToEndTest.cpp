// The real executable on the demo assets: the demo cutscene's scripts find its greeting by path
// through the engine bindings, move and turn it, and log its position, its point on the screen of a
// camera looking at it and a material tint.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BootFixture.h"
#include "DemoRun.h"

namespace boot_test {
namespace {

TEST(EndToEnd, TheCutsceneStagesItsGreetingThroughTheEngineBindings) {
    const DemoRun demo("gc_boot_stage_");
    ASSERT_TRUE(demo.MakeAssets());
    ASSERT_EQ(demo.Run(140), 0) << demo.Output();
    const std::string log = demo.Log();
    const size_t placed = log.find("LUA: cutscene: Greeting at 1.00 2.00 3.00, turned 90.0");
    ASSERT_NE(placed, std::string::npos) << log;
    const size_t seen = log.find("LUA: cutscene: Greeting on screen at ", placed);
    ASSERT_NE(seen, std::string::npos) << log;
    EXPECT_NE(log.find(", 10.0 ahead", seen), std::string::npos) << "the camera stands 10 units before it";
    EXPECT_NE(log.find("LUA: cutscene: Greeting tint RGBA(1.000, 0.500, 0.250, 1.000)", seen), std::string::npos)
        << log;
    EXPECT_NE(log.find("LUA: cutscene: Drama_Finish DemoCutscene", seen), std::string::npos)
        << "the cutscene runs on after its staging";
    std::error_code ec;
    fs::remove_all(demo.assets, ec);
}

}  // namespace
}  // namespace boot_test
