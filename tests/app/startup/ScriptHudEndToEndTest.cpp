// The real executable on the demo assets: the demo scripts build a HUD panel through the bindings
// (a panel, a button with its collider, a panel message handler bound with SetMsgTable and wired
// with Touch, and a recycling scroll list whose rows one script function fills). The log shows the
// refused call without an instance table, the build, the rows filled with their indices from 1 and
// looked up both ways, the scroll, the handler's first tick into the scripts after the panels of the
// C++ side came up, and a tap of the input file on the button reaching the table's onPress and onClick.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "BootFixture.h"

namespace boot_test {
namespace {

TEST(ScriptHudEndToEnd, TheScriptBuiltPanelHearsTheInput) {
    const fs::path assets = MakeTempDir("gc_boot_script_hud_");
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    ASSERT_EQ(ExitCodeOf(std::string(GC_SOURCE_DIR) + "/scripts/demo-assets '" + assets.string() + "' '" + bin + "'"),
              0);
    WithoutDirectoryServer(assets);
    // The button sits at (-440, 220) UI units from the centre of the 1280 x 720 screen, a UI unit
    // being 720/640 pixels: (145, 607.5) in screen pixels from the bottom left. The logo holds the
    // start for about 120 frames; the panel is built at "StartGame".
    const fs::path input = assets / "script_hud_input.txt";
    std::ofstream(input) << "200 touch 0 began 145 607\n201 touch 0 ended 145 607\n";
    const fs::path out = assets / "client-output.txt";
    ASSERT_EQ(ExitCodeOf("'" + bin + "/game-client' --assets '" + assets.string() +
                         "' --frames 240 --headless -noresourceupdate --input '" + input.string() + "' > '" +
                         out.string() + "' 2>&1"),
              0)
        << ReadFile(out);
    const std::string log = ReadFile(assets / "." / "logs" / "gamelog.txt");
    size_t at = 0;
    for (const char* line : {
             "LUA: StartGame",
             "LUA: script hud: SetMsgTable without an instance table refused: SetMsgTable #3 must be a table",
             "LUA: script hud: panel script_hud with button script_button (160 x 60 at -440, 220) bound to "
             "ScriptHudPanel",
             "LUA: script hud: row 1 filled on row",
             "LUA: script hud: list of 20 rows, first index 1, item 1 row, the bar inside it is row 1",
             "LUA: script hud: list scrolled to row 8; row 1 no longer shown",
             "UI panel panel_hud(Clone) under the UI root with the message table HudPanel",
             "LUA: ScriptHudPanel tick script_hud (script hud)",
             "LUA: ScriptHudPanel onPress script_button true (script hud)",
             "LUA: ScriptHudPanel onPress script_button false (script hud)",
             "LUA: ScriptHudPanel onClick script_button (script hud)",
         }) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found;
    }
    std::error_code ec;
    fs::remove_all(assets, ec);
}

}  // namespace
}  // namespace boot_test
