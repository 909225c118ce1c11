// Resource templates setting up this folder's components: a recycling scroll list's cell size,
// segment and trim, a HUD number's atlas (shared by path with the toolkit's sprites) and scale,
// and values out of range or leading nowhere refused with the setting named.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/GUITemplateSettings.h"
#include "ui/HUDNumber.h"
#include "ui/UIScrollList.h"
#include "ui/toolkit/templates/UISharedAssets.h"
#include "ui/toolkit/templates/UITemplateSettings.h"

namespace {

using namespace VornicEngine;

// Loads prefab templates written to a temporary folder and checks what the UI components take from
// them. SetUp points the resources path at that folder, registers the shader and both sets of
// template settings, then writes the atlas template and its texture, so each test has only to
// write its own prefab and load it. Resources path, shader registry and shared atlases are
// process-wide, and TearDown puts back or empties them. Good values are read from the built
// components, bad ones are looked for in the log.
constexpr const char* kAtlas = R"({"components": [{"type": "UIAtlas", "shader": "Unlit/Transparent Colored",
    "texture": "Kestrane/white_texture", "sprites": [{"name": "Attack1", "rect": [0, 0, 8, 8]}]}]})";

class GUITemplateSettingsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_oldResources = Application::resourcesPath();
        Application::SetresourcesPath(m_dir.Path().string());
        Shader::ResetRegistry();
        // The atlas template names this shader, so the name has to be in the freshly emptied
        // registry before a template is loaded.
        Shader::Add("Unlit/Transparent Colored");
        UITemplateSettings::Register();
        GUITemplateSettings::Register();
        const auto white = MakeRef<Texture2D>(8, 8, TextureFormat::RGBA32, false);
        // 8 x 8 = 64 opaque white pixels, just enough for the one sprite's rectangle, which covers
        // the whole texture.
        white->SetPixels32(std::vector<Color32>(64, Color32(255, 255, 255, 255)));
        m_dir.Write("Kestrane/digits.prefab", kAtlas);
        WriteBytes(m_dir.Path() / "Kestrane" / "white_texture.png", white->EncodeToPNG());
    }
    void TearDown() override {
        // Atlases shared by path would otherwise carry over into a later test, which has a folder
        // of its own.
        UISharedAssets::Clear();
        Shader::ResetRegistry();
        Application::SetresourcesPath(m_oldResources);
        EngineFixture::TearDown();
    }

    TempDir m_dir{"gc_ui_gui_templates_"};
    std::string m_oldResources;
    EngineLogCapture m_log;
};

TEST_F(GUITemplateSettingsTest, AListAndANumberTakeTheirSettings) {
    m_dir.Write("panel.prefab", R"({"children": [
        {"name": "List", "children": [{"name": "Row"}],
         "components": [{"type": "UIScrollList", "cellSize": 40, "segment": 2, "trim": true}]},
        {"name": "Numbers", "components": [{"type": "HUDNumber", "atlas": "Kestrane/digits", "scale": 1.5}]},
        {"name": "Defaults", "components": ["UIScrollList", "HUDNumber"]}]})");
    const Ref<GameObject> panel = Resources::Load<GameObject>("panel");
    ASSERT_TRUE(panel) << m_log.Joined();
    auto* list = panel->transform()->Find("List")->gameObject()->GetComponent<UIScrollList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::make_tuple(list->CellSize, list->segment, list->trim), std::make_tuple(40, 2, true));
    auto* numbers = panel->transform()->Find("Numbers")->gameObject()->GetComponent<HUDNumber>();
    ASSERT_NE(numbers, nullptr);
    // Comparing pointers shows that the component and a lookup by path share one atlas rather than
    // each holding a copy.
    EXPECT_EQ(numbers->atlas.Get(), UISharedAssets::Atlas("Kestrane/digits"));
    EXPECT_EQ(numbers->scale, 1.5f);
    // The number's sprites take the atlas' sizes times the scale.
    numbers->Add("damage1", 0.0f);
    ASSERT_EQ(numbers->live().size(), 1u);
    // The text damage1 gives the one sprite Attack1, 8 wide in the atlas: 8 * 1.5 = 12.
    EXPECT_EQ(numbers->live()[0]->contents[0]->width(), 12);
    auto* plain = panel->transform()->Find("Defaults")->gameObject()->GetComponent<UIScrollList>();
    // Components listed by bare name take no settings and keep their defaults.
    EXPECT_EQ(std::make_tuple(plain->CellSize, plain->segment, plain->trim), std::make_tuple(100, 1, false));
    EXPECT_EQ(panel->transform()->Find("Defaults")->gameObject()->GetComponent<HUDNumber>()->scale, 1.0f);
    Object::DestroyImmediate(panel.Get());
}

TEST_F(GUITemplateSettingsTest, BadValuesFailTheTemplateNamingTheSetting) {
    // The sizes go past either end: 0 is below 1, 5000 above 4096, 2000 above 1024. A trim of 1 is
    // refused because a number is not a boolean, and CellSize because setting names are
    // case-sensitive. The scale's range leaves out its lower end, so 0 fails like -2.
    const struct {
        const char* component;
        const char* error;
    } cases[] = {
        {R"({"type": "UIScrollList", "cellSize": 0})", "\"cellSize\" of UIScrollList of bad is outside 1..4096"},
        {R"({"type": "UIScrollList", "cellSize": 5000})", "\"cellSize\" of UIScrollList of bad is outside 1..4096"},
        {R"({"type": "UIScrollList", "segment": 2000})", "\"segment\" of UIScrollList of bad is outside 1..1024"},
        {R"({"type": "UIScrollList", "trim": 1})", "\"trim\" of UIScrollList of bad"},
        {R"({"type": "UIScrollList", "CellSize": 40})", "unknown setting \"CellSize\" of UIScrollList of bad"},
        {R"({"type": "HUDNumber", "atlas": "nothing/here"})",
         "\"atlas\" of HUDNumber of bad names no atlas: nothing/here"},
        {R"({"type": "HUDNumber", "scale": 0})", "\"scale\" of HUDNumber of bad is outside 0..100 (above 0)"},
        {R"({"type": "HUDNumber", "scale": -2})", "\"scale\" of HUDNumber of bad is outside 0..100 (above 0)"},
        {R"({"type": "HUDNumber", "scale": 1e9})", "\"scale\" of HUDNumber of bad is outside 0..100 (above 0)"},
    };
    for (const auto& c : cases) {
        m_dir.Write("bad.prefab", std::string(R"({"components": [)") + c.component + "]}");
        // Emptied for each case, so the count of 1 below means that this load named its setting
        // exactly once, with no line left from the case before.
        m_log.Clear();
        EXPECT_FALSE(Resources::Load("bad")) << c.component;
        EXPECT_EQ(m_log.CountContaining(c.error), 1) << c.component << "\n" << m_log.Joined();
    }
}

}  // namespace
