// The real executable on the demo assets with the demo's input file: the scripts put the chat and
// the numbers templates under the UI root with handlers of their own; the chat panel's recycling
// scroll list fills its few rich-text rows through the script's update function (indices from 1),
// lays the first row out, and a drag over the list refills the rows that scroll in with the next
// indices; the HUD's skill button floats a damage number made of the digit atlas' sprites, which
// then rises. The screen image just before the drag shows the number's digits below the button.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>

#include "BootFixture.h"
#include "engine/render/Texture2D.h"
#include "system/IO/File.h"

namespace boot_test {
namespace {

TEST(ChatListEndToEnd, TheListRefillsScrolledRowsAndTheSkillButtonFloatsANumber) {
    const fs::path assets = MakeTempDir("gc_boot_chat_list_");
    const std::string bin = std::string(GC_BINARY_DIR) + "/bin";
    ASSERT_EQ(ExitCodeOf(std::string(GC_SOURCE_DIR) + "/scripts/demo-assets '" + assets.string() + "' '" + bin + "'"),
              0);
    WithoutDirectoryServer(assets);
    const std::string input = std::string(GC_SOURCE_DIR) + "/demo/input/demo_input.txt";
    const fs::path out = assets / "client-output.txt";
    const fs::path shot = assets / "number.png";
    ASSERT_EQ(ExitCodeOf("'" + bin + "/game-client' --assets '" + assets.string() +
                         "' --frames 760 --headless -noresourceupdate --input '" + input + "' --capture 660 '" +
                         shot.string() + "' > '" + out.string() + "' 2>&1"),
              0)
        << ReadFile(out);
    const std::string log = ReadFile(assets / "." / "logs" / "gamelog.txt");
    size_t at = 0;
    for (const char* line : {
             "LUA: script ui: panel_chat under the UI root with the message table ChatPanel",
             "LUA: script ui: panel_hudnumber under the UI root with the message table HudNumberPanel",
             "LUA: ChatPanel item update 1 on Chat_Row: message 1",
             "LUA: ChatPanel item update 2 on Chat_Row: message 2",
             "LUA: ChatPanel item update 3 on Chat_Row: message 3",
             "LUA: ChatPanel item update 4 on Chat_Row: message 4",
             "LUA: ChatPanel item update 5 on Chat_Row: message 5",
             "LUA: ChatPanel: 40 chat lines in rich-text rows, first index 1",
             "LUA: ChatPanel: row 1 laid out in rich text, ",
             "LUA: ScriptHudPanel onClick script_button (script hud)",
             "LUA: hud number: damage 1237 floats as Attack1 24x28, Attack2 24x28, Attack3 24x28, Attack7 24x28",
             "LUA: hud number: risen to ",
             "input: frame 690: touch 0 began 235 40",
             "LUA: ChatPanel item update 6 on Chat_Row: message 6",
             "LUA: ChatPanel item update 7 on Chat_Row: message 7",
             "input: frame 700: touch 0 ended 235 175",
         }) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found;
    }
    // The pool holds five rows: each line was filled once, and a scroll refills only the rows that
    // came into view (no line beyond the eighth, no refill of the first five).
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Occurrences(log, "LUA: ChatPanel item update " + std::to_string(i) + " on "), 1u) << i << "\n" << log;
    }
    EXPECT_EQ(Occurrences(log, "LUA: ChatPanel item update 9 on "), 0u) << log;
    // The first row's layout has a size and drew pieces.
    const size_t laid = log.find("LUA: ChatPanel: row 1 laid out in rich text, ");
    EXPECT_EQ(log.find("LUA: ChatPanel: row 1 laid out in rich text, 0 x", laid), std::string::npos) << log;
    EXPECT_EQ(log.find(" 0 units in 0 pieces", laid), std::string::npos) << log;
    // No script error in the chat panel's or the numbers panel's calls, nor in the HUD's click.
    for (const char* panel :
         {"GUIMsgHandler panel_chat", "GUIMsgHandler panel_hudnumber", "GUIMsgHandler script_hud.onClick"}) {
        EXPECT_EQ(log.find(panel), std::string::npos) << panel << "\n" << log;
    }
    EXPECT_EQ(log.find("the message Add needs a text"), std::string::npos) << log;

    // The digits in the atlas' orange red, where the numbers panel shows them (410, -100 UI units,
    // a UI unit 720/640 pixels around the screen's centre, and risen a little): glyph pixels, not a
    // filled block.
    ASSERT_TRUE(fs::exists(shot)) << ReadFile(out);
    const auto bytes = System::IO::File::ReadAllBytes(shot.string());
    const Ref<VornicEngine::Texture2D> image = VornicEngine::Texture2D::Decode(shot.string(), bytes);
    ASSERT_TRUE(image);
    int32_t orange = 0, all = 0;
    for (int32_t y = 360 + 60 * 9 / 8; y < 360 + 125 * 9 / 8; ++y) {
        for (int32_t x = 640 + 340 * 9 / 8; x < 640 + 480 * 9 / 8; ++x, ++all) {
            const uint8_t* p = image->rgba().data() + (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
            if (p[0] > 200 && p[1] > 50 && p[1] < 140 && p[2] < 90) ++orange;
        }
    }
    EXPECT_GT(orange, 200) << "no digits drawn";
    EXPECT_LT(orange, all / 2) << "a block, not digits";
    // The chat rows' text (lower left, inside the list's clip): bright glyph pixels of every run, on
    // the rows' dark backing.
    int32_t bright = 0, area = 0;
    for (int32_t y = 520; y < 690; ++y) {
        for (int32_t x = 60; x < 410; ++x, ++area) {
            const uint8_t* p = image->rgba().data() + (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
            if (std::max({p[0], p[1], p[2]}) > 150) ++bright;
        }
    }
    EXPECT_GT(bright, 1500) << "the chat rows show too little text";
    EXPECT_LT(bright, area / 3) << "a block, not text";
    std::error_code ec;
    fs::remove_all(assets, ec);
}

}  // namespace
}  // namespace boot_test
