// The panels config/ui_panels.json names, set up once "StartGame" has run: each template copied under
// the UI root on the root's layer, with a panel message handler bound to the named script table that
// ticks into it (every TickCount-th frame); a bad file or entry logged and skipped, the good entries
// beside it still set up; no file, no panels.

#include <cctype>

#include "BootFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/GUIMsgHandler.h"
#include "ui/GUIRoot.h"

namespace boot_test {
namespace {

// The game's scripts: the default globals and a message table that records its ticks.
const std::string kGameWithTable =
    std::string(kDefaultGame) +
    "Ticks = {}\nNumbersPanel = { tick = function(self, name) Ticks[#Ticks + 1] = name end }\n";

// One good entry, a template of two objects this test writes.
constexpr const char* kGood = R"({"Prefab": "ui/prefab/test_panel", "Table": "NumbersPanel", "TickCount": 2})";

class UIPanelLoaderTest : public BootFixture {
protected:
    // Starts the game with the file (none when empty) and runs a few frames more.
    void StartWith(const std::string& file) {
        Write("Lua/Game.lua", kGameWithTable);
        Write("Resources/ui/prefab/test_panel.prefab", R"({"name": "test_panel", "children": [{"name": "Face"}]})");
        if (!file.empty()) Write("config/ui_panels.json", file);
        StartGame();
        ASSERT_TRUE(m_entry->IsInited());
        for (int i = 0; i < 6; ++i) Step();
    }
    static VornicEngine::GameObject* Panel(const std::string& name) {
        VornicEngine::Transform* found = GUIRoot::GetUIRootObj()->transform()->Find(name);
        return found != nullptr ? found->gameObject() : nullptr;
    }
};

TEST_F(UIPanelLoaderTest, APanelIsCopiedUnderTheRootOnItsLayerAndTicksIntoItsTable) {
    StartWith(std::string(R"({"Panels": [)") + kGood + "]}");
    EXPECT_TRUE(Logged("UI panel test_panel(Clone) under the UI root with the message table NumbersPanel"));
    VornicEngine::GameObject* panel = Panel("test_panel(Clone)");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetComponent<GUIMsgHandler>(), nullptr);
    const int32_t layer = GUIRoot::GetUIRootObj()->layer();
    for (VornicEngine::Transform* t : panel->GetComponentsInChildren<VornicEngine::Transform>(true)) {
        EXPECT_EQ(t->gameObject()->layer(), layer) << t->gameObject()->name();
    }
    // Six frames at a tick every second frame.
    EXPECT_EQ(Eval("#Ticks"), "3");
    EXPECT_EQ(Eval("Ticks[1]"), "test_panel(Clone)");
}

TEST_F(UIPanelLoaderTest, NoFileNoPanels) {
    StartWith("");
    EXPECT_EQ(m_log->CountContaining("ui_panels.json"), 0);
    EXPECT_EQ(m_log->CountContaining("UI panel "), 0);
    EXPECT_EQ(Panel("test_panel(Clone)"), nullptr);
}

struct BadCase {
    const char* what;
    std::string file;
    const char* logged;  // the start of the error line
    bool goodPanelToo;   // the good entry beside the bad one is still set up
};

class UIPanelLoaderBad : public UIPanelLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(UIPanelLoaderBad, IsLoggedAndSkipped) {
    const BadCase& c = GetParam();
    StartWith(c.file);
    EXPECT_EQ(m_log->CountContaining(c.logged), 1) << c.what;
    EXPECT_EQ(Panel("test_panel(Clone)") != nullptr, c.goodPanelToo) << c.what;
    EXPECT_EQ(Eval("#Ticks"), c.goodPanelToo ? "3" : "0") << c.what;
}

std::string WithGood(const std::string& bad) { return std::string(R"({"Panels": [)") + bad + ", " + kGood + "]}"; }

INSTANTIATE_TEST_SUITE_P(
    Cases, UIPanelLoaderBad,
    ::testing::Values(BadCase{"no JSON", "{\"Panels\": [", "ui_panels.json cannot be read: ", false},
                      BadCase{"no list", R"({"Panels": {"Prefab": "x"}})", "ui_panels.json: \"Panels\" is no list",
                              false},
                      BadCase{"no table name", WithGood(R"({"Prefab": "ui/prefab/test_panel"})"),
                              "ui_panels.json: a panel needs \"Prefab\" and \"Table\" texts", true},
                      BadCase{"a number for a name", WithGood(R"({"Prefab": 5, "Table": "NumbersPanel"})"),
                              "ui_panels.json: a panel needs \"Prefab\" and \"Table\" texts", true},
                      BadCase{"no global name", WithGood(R"({"Prefab": "ui/prefab/x", "Table": "Numbers.Panel"})"),
                              "ui_panels.json: \"Numbers.Panel\" is no script global name", true},
                      BadCase{"no template", WithGood(R"({"Prefab": "ui/prefab/none", "Table": "NumbersPanel"})"),
                              "ui_panels.json: the panel template ui/prefab/none cannot be loaded", true},
                      BadCase{"a template outside the resources",
                              WithGood(R"({"Prefab": "../config/platform", "Table": "NumbersPanel"})"),
                              "ui_panels.json: the panel template ../config/platform cannot be loaded", true}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// A table name the scripts never made: the panel is there, with a handler that calls nothing.
TEST_F(UIPanelLoaderTest, AGlobalThatIsNoTableLeavesThePanelWithoutAMessageTable) {
    StartWith(R"({"Panels": [{"Prefab": "ui/prefab/test_panel", "Table": "Missing"}]})");
    EXPECT_EQ(m_log->CountContaining(
                  "ui_panels.json: the script global Missing is no table; test_panel(Clone) gets no message table"),
              1);
    EXPECT_NE(Panel("test_panel(Clone)"), nullptr);
    EXPECT_EQ(Eval("#Ticks"), "0");
}

}  // namespace
}  // namespace boot_test
