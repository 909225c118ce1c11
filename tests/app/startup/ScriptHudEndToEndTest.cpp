// The real executable on the demo assets: the demo scripts build the demo's panels through the
// bindings, and no panel comes from the client's own set-up. The HUD panel: a skill button with its
// collider, a backing with a label and a progress bar, a sound toggle and a channel popup, drawn
// from the demo's white atlas and font, a panel message handler bound with SetMsgTable and wired
// with Touch, a recycling scroll list whose rows one script function fills, and a tween that fades
// the panel in and calls the scripts when it ends. The login panel: an input field and a button
// under a handler of its own. The chat and floating-number templates, put under the UI root by the
// scripts with handlers of their own. The log shows the refused call without an instance table,
// the builds, the rows filled with their indices from 1 and looked up both ways, the scroll, the
// fade's finish, the HUD handler's first tick (which gives the skill button the bar's change entry),
// and the input file's taps and typing reaching the tables: the HUD button's press and click (which
// reports the bar), the field's click, change and submit, and the login button's click, which puts
// the typed name on the HUD's label, moves the HUD's bar (heard by the HUD's table) and reports the
// game login. The last frame's capture shows the script-built panels in their tints.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "DemoRun.h"
#include "CaptureImage.h"

namespace boot_test {
namespace {

class ScriptHudEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demo.MakeAssets()); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(assets, ec);
    }

    // Runs the client for `frames` frames on the input file with the extra options; the log, or ""
    // after a failed run (which the test is then failed for).
    std::string Run(const fs::path& input, int frames, const std::string& options = "") {
        const int rc = demo.Run(frames, "--input '" + input.string() + "' " + options);
        EXPECT_EQ(rc, 0) << demo.Output();
        return rc == 0 ? demo.Log() : std::string();
    }

    const DemoRun demo{"gc_boot_script_hud_"};
    const fs::path& assets = demo.assets;
    const fs::path& out = demo.out;
};

// Each line is in the log from `from` on, after the one before it; where the last one is (npos
// after a failure).
size_t ExpectInOrder(const std::string& log, const std::vector<const char*>& lines, size_t from = 0) {
    for (const char* line : lines) {
        const size_t found = log.find(line, from);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        if (found == std::string::npos) return found;
        from = found;
    }
    return from;
}

// The HUD's skill button tapped: its click reports the bar (its click entry is the bar's change
// entry, given at the HUD's first tick), then the handler hears the click and a number floats.
const std::vector<const char*> kSkillTap = {
    "LUA: ScriptHudPanel onPress script_button true (script hud)",
    "LUA: ScriptHudPanel onPress script_button false (script hud)",
    "LUA: ScriptHudPanel onScroll script_bar 0.5 (script hud)",
    "LUA: ScriptHudPanel onClick script_button (script hud)",
    "LUA: hud number: damage 1237 floats as ",
};

// The login panel's field tapped, typed into and submitted and its button tapped, which moves the
// HUD's bar, puts the name on the HUD's label and reports the game login (none: no account here).
const std::vector<const char*> kLoginTapsAndTyping = {
    "LUA: ScriptLoginPanel onClick script_account (script login)",
    "LUA: ScriptLoginPanel onTextChange script_account hero (script login)",
    "LUA: ScriptLoginPanel onSubmit script_account hero (script login)",
    "LUA: ScriptLoginPanel onClick script_login_button (script login)",
    "LUA: ScriptHudPanel onScroll script_bar 0.6 (script hud)",
    "LUA: script login: HUD label \"Hero hero\", bar 0.6",
    "LUA: script login: not logged in to the game server",
};

// What the HUD's first tick does with the skill button and the bar (DemoHud.lua).
const std::vector<const char*> kHudControls = {
    "LUA: ScriptHudPanel tick script_hud (script hud)",          "LUA: demo hud: skill button click entries 1",
    "LUA: ScriptHudPanel onScroll script_bar 0.75 (script hud)", "LUA: demo hud: HP bar value 0.75",
    "LUA: demo hud: HP bar value 0.5 without a report",
};

// No panel of the client's own set-up, no script error in a panel's call, no widget on a layer other
// than its panel's.
void ExpectOnlyScriptPanels(const std::string& log) {
    EXPECT_EQ(log.find("UI panel "), std::string::npos) << "a panel of the client's set-up\n" << log;
    EXPECT_EQ(log.find("GUIMsgHandler "), std::string::npos) << "a script error in a panel's call\n" << log;
    EXPECT_EQ(log.find("You can't place widgets on a layer"), std::string::npos) << log;
}

TEST_F(ScriptHudEndToEnd, TheScriptBuiltPanelsHearTheInputAndAreDrawn) {
    // Screen pixels from the bottom left of the 1280 x 720 screen, a UI unit being 720/640 pixels
    // around the centre: the HUD button at (410, 60) UI units is (1101, 427.5); the login field at
    // (0, 0) is (640, 360) and the login button at (0, -60) is (640, 292.5). The logo holds the
    // start for about 120 frames; the panels are built at "StartGame" and the HUD fades in over 1 s.
    const fs::path input = assets / "script_hud_input.txt";
    std::ofstream(input) << "200 touch 0 began 1101 427\n201 touch 0 ended 1101 427\n"
                            "205 touch 0 began 640 360\n206 touch 0 ended 640 360\n"
                            "208 type hero\n210 key Return down\n211 key Return up\n"
                            "215 touch 0 began 640 292\n216 touch 0 ended 640 292\n";
    const fs::path capture = assets / "captures" / "last.png";
    const std::string log = Run(input, 240, "--capture 240 '" + capture.string() + "'");
    ASSERT_FALSE(log.empty());
    const size_t built = ExpectInOrder(
        log, {
                 "LUA: StartGame",
                 "LUA: script hud: label \"Script HUD\", bar script_bar at 0.25",
                 "LUA: script hud: sound toggle script_sound, channel popup script_channel of 3 channels",
                 "LUA: script hud: SetMsgTable without an instance table refused: SetMsgTable #3 must be a table",
                 "LUA: script hud: panel script_hud with button script_button (160 x 44 at 410, 60) bound to "
                 "ScriptHudPanel",
                 "LUA: script hud: row 1 filled on row",
                 "LUA: script hud: list of 20 rows, first index 1, item 1 row, the bar inside it is row 1",
                 "LUA: script hud: list scrolled to row 8; row 1 no longer shown",
                 "LUA: script hud: fading in from alpha 0 to 1 over 1 s",
                 "LUA: script login: panel script_login with field script_account and button script_login_button bound "
                 "to ScriptLoginPanel",
                 "LUA: script ui: panel_chat under the UI root with the message table ChatPanel",
                 "LUA: script ui: panel_hudnumber under the UI root with the message table HudNumberPanel",
             });
    const size_t controls = ExpectInOrder(log, kHudControls, built == std::string::npos ? 0 : built);
    const size_t faded = ExpectInOrder(log, {"LUA: script hud: faded in, panel alpha 1"}, built);
    const size_t tapped =
        ExpectInOrder(log, kSkillTap, std::max(controls, faded) == std::string::npos ? 0 : std::max(controls, faded));
    ASSERT_NE(ExpectInOrder(log, kLoginTapsAndTyping, tapped == std::string::npos ? 0 : tapped), std::string::npos);
    EXPECT_EQ(log.find("faded in", log.find("faded in") + 1), std::string::npos) << "the fade ends once";
    ExpectOnlyScriptPanels(log);

    // The capture: each probe lies on one script-built sprite and away from the others, and shows the
    // sprite's tint of the atlas's white, not the cameras' clear (taken where no panel lies). The bar's
    // probe is green only once the login button moved the bar from 0.25 to 0.6.
    const Ref<VornicEngine::Texture2D> image = Png(capture);
    ASSERT_TRUE(image) << ReadFile(out);
    const Rgb clear = PixelAt(*image, ScreenX(0), ScreenY(180));
    struct Probe {
        const char* what;
        float x, y;
        Rgb tint;
    };
    const Probe probes[] = {
        {"the HUD's backing", 280, 95, {26, 89, 102}},
        {"the HUD's bar, filled past 0.25", 400, 115, {77, 217, 102}},
        {"the HUD's bar, empty past 0.6", 500, 115, {51, 51, 64}},
        {"the HUD's button, beside its caption", 345, 50, {230, 128, 26}},
        {"a row of the scroll list", -440, 80, {77, 77, 102}},
        {"the login panel's backing", -130, -60, {64, 51, 102}},
        {"the login field, beside its text", 100, 0, {31, 31, 46}},
        {"the login button, beside its caption", 70, -72, {51, 115, 204}},
    };
    for (const Probe& p : probes) {
        const Rgb got = PixelAt(*image, ScreenX(p.x), ScreenY(p.y));
        EXPECT_GT(got.Distance(clear), 8) << p.what << " is the background";
        EXPECT_LE(got.Distance(p.tint), 6) << p.what << ": " << got.r << " " << got.g << " " << got.b;
    }
    // The HUD label's rectangle holds the glyphs of the name typed into the login field.
    int32_t bright = 0;
    for (int32_t y = ScreenY(160); y < ScreenY(140); ++y) {
        for (int32_t x = ScreenX(300); x < ScreenX(520); ++x) {
            const Rgb p = PixelAt(*image, x, y);
            if (std::min({p.r, p.g, p.b}) > 180) ++bright;
        }
    }
    EXPECT_GT(bright, 50) << "no glyphs in the HUD label";
}

// The demo's own input file (what scripts/run plays) drives the script-built panels: the login
// first, then the HUD's toggle, skill button and channel popup, whose choice shows on its face.
TEST_F(ScriptHudEndToEnd, TheDemoInputFileDrivesTheScriptBuiltPanels) {
    const std::string log = Run(fs::path(GC_SOURCE_DIR) / "demo" / "input" / "demo_input.txt", 680);
    const size_t faded = ExpectInOrder(log, {"LUA: script hud: faded in, panel alpha 1", "input: frame 600: "});
    const size_t login = ExpectInOrder(log, kLoginTapsAndTyping, faded == std::string::npos ? 0 : faded);
    const size_t toggled = ExpectInOrder(
        log,
        {"input: frame 620: ", "LUA: ScriptHudPanel onToggle script_sound true (script hud)", "input: frame 630: "},
        login == std::string::npos ? 0 : login);
    // The click reports the bar's value of the login's 0.6.
    std::vector<const char*> skill = kSkillTap;
    skill[2] = "LUA: ScriptHudPanel onScroll script_bar 0.6 (script hud)";
    const size_t skilled = ExpectInOrder(log, skill, toggled == std::string::npos ? 0 : toggled);
    ExpectInOrder(log,
                  {"input: frame 640: ", "LUA: ScriptHudPanel onClick script_channel (script hud)",
                   "LUA: ScriptHudPanel onSelect script_channel Team 1 (script hud)"},
                  skilled == std::string::npos ? 0 : skilled);
    ExpectOnlyScriptPanels(log);
}

}  // namespace
}  // namespace boot_test
