// The real executable on the demo assets: the demo's HUD scripts find their widgets under the UI
// root, set a sprite's width, the root panel's alpha and clip offset and reposition a grid, give a
// status label a font of their own and a two-line text with a colour tag (two lines of 8 characters
// at advance 6, one a space of 4: 46 x 20, the tag taking no room), and the log holds each value as
// the scripts read it back, then the input camera's touch count. Once the HUD panel the scripts
// build ticks, its skill button gets the bar's change entry as its click entry and the bar values
// that report themselves or not; no widget is placed on a layer other than its panel's.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BootFixture.h"
#include "DemoRun.h"

namespace boot_test {
namespace {

TEST(HudEndToEnd, TheDemoLogsTheHudValuesItReadsBack) {
    const DemoRun demo("gc_boot_hud_");
    ASSERT_TRUE(demo.MakeAssets());
    // The logo holds the start for about 120 frames; the HUD is built at "StartGame".
    ASSERT_EQ(demo.Run(150), 0) << demo.Output();
    const std::string log = demo.Log();
    size_t at = 0;
    for (const char* line :
         {"LUA: StartGame", "LUA: demo hud: sprite slot_1 width 120", "LUA: demo hud: panel alpha 0.5",
          "LUA: demo hud: panel clip offset (4, -2)", "LUA: demo hud: grid of 3 slots, the third at x 160",
          "LUA: demo hud: label printed size (46, 20)", "LUA: demo hud: input camera touch count 0",
          "LUA: ScriptHudPanel tick script_hud (script hud)", "LUA: demo hud: skill button click entries 1",
          "LUA: ScriptHudPanel onScroll script_bar 0.75 (script hud)", "LUA: demo hud: HP bar value 0.75",
          "LUA: demo hud: HP bar value 0.5 without a report"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found;
    }
    EXPECT_EQ(log.find("LUA: ScriptHudPanel onScroll script_bar 0.5"), std::string::npos) << "reported unasked\n"
                                                                                          << log;
    EXPECT_EQ(log.find("You can't place widgets on a layer"), std::string::npos) << log;
    std::error_code ec;
    fs::remove_all(demo.assets, ec);
}

}  // namespace
}  // namespace boot_test
