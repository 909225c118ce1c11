// A label printing through a dynamic font: it lays out from the font's glyphs, and when the font's
// texture is rebuilt it asks again for its characters and is marked changed; labels of other fonts
// are left alone. A label may hold a dynamic font of its own (its use counted per font), and under
// `Always` keeps its text crisp: shrinking changes the font size, and the glyphs are rasterised at
// the UI root's pixel density.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../ToolkitFixture.h"
#include "engine/render/Font.h"
#include "engine/core/Player.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

using VornicEngine::CharacterInfo;
using VornicEngine::Font;
using VornicEngine::FontStyle;

class DynamicLabel : public ToolkitFixture {
protected:
    UILabel* MakeLabel(UIPanel* panel, UIFont* font, const char* text) {
        auto go = Node("label", panel->gameObject());
        keep.push_back(go);
        UILabel* label = go->AddComponent<UILabel>();
        label->SetbitmapFont(font);
        label->SetfontSize(20);
        label->Settext(text);
        return label;
    }
    // A panel under a flexible root whose pixel size adjustment is `adjustment` on the 720-high screen.
    UIPanel* PanelUnderRoot(float adjustment) {
        auto rootGo = Node("root");
        keep.push_back(rootGo);
        UIRoot* root = rootGo->AddComponent<UIRoot>();
        const int32_t height = static_cast<int32_t>(720 * adjustment);
        if (adjustment >= 1.0f) {
            root->minimumHeight = height;  // a screen lower than that is scaled up
        } else {
            root->minimumHeight = std::min(height, 320);
            root->maximumHeight = height;  // a screen higher than that is scaled down
        }
        EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), adjustment);
        auto go = Node("panel", rootGo.Get());
        keep.push_back(go);
        return go->AddComponent<UIPanel>();
    }
    UILabel* OwnFontLabel(UIPanel* panel, Font* font, const char* text) {
        auto go = Node("label", panel->gameObject());
        keep.push_back(go);
        UILabel* label = go->AddComponent<UILabel>();
        label->SettrueTypeFont(font);
        label->SetfontSize(20);
        label->Settext(text);
        return label;
    }
    static bool HasGlyph(Font* font, char32_t ch, int32_t size) {
        CharacterInfo info;
        return font->GetCharacterInfo(ch, info, size, FontStyle::Normal);
    }
    UIFont* MakeFont(Font* dynamic) {
        auto go = Node("font");
        keep.push_back(go);
        UIFont* font = go->AddComponent<UIFont>();
        font->SetdynamicFont(dynamic);
        return font;
    }
};

TEST_F(DynamicLabel, ARebuiltTextureReachesItsLabelsOnly) {
    Ref<Font> font = Font::CreateDynamicFontFromOSFont({"DejaVu Sans", "WenQuanYi Micro Hei"}, 20);
    Ref<Font> other = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(font && other) << "fonts-dejavu-core and fonts-wqy-microhei are needed (scripts/setup)";
    UIPanel* panel = MakePanel("panel");
    UILabel* mine = MakeLabel(panel, MakeFont(font.Get()), "Hello");
    UILabel* theirs = MakeLabel(panel, MakeFont(other.Get()), "World");
    Frames(1);
    mine->processedText();
    theirs->processedText();
    ASSERT_FALSE(mine->shouldBeProcessed());
    ASSERT_FALSE(theirs->shouldBeProcessed());
    const int32_t size = mine->finalFontSize();
    ASSERT_GT(size, 0);
    CharacterInfo h;
    ASSERT_TRUE(font->GetCharacterInfo(U'H', h, size, FontStyle::Normal));  // laid out through the font
    EXPECT_GT(mine->printedSize().x, 0.0f);

    // Enough large eastern glyphs to fill the first texture.
    std::u16string many;
    for (char16_t c = 0x4E00; c < 0x4E00 + 120; ++c) many += c;
    const int32_t side = font->texture()->width();
    font->RequestCharactersInTexture(many, 48, FontStyle::Normal);
    ASSERT_GT(font->texture()->width(), side);

    EXPECT_TRUE(mine->shouldBeProcessed());
    EXPECT_FALSE(theirs->shouldBeProcessed());
    for (const char32_t ch : {U'H', U'e', U'l', U'o'}) {
        CharacterInfo info;
        EXPECT_TRUE(font->GetCharacterInfo(ch, info, size, FontStyle::Normal)) << char(ch);
    }
    // The label lays out again from the moved glyphs.
    mine->processedText();
    EXPECT_FALSE(mine->shouldBeProcessed());
}

// Labels whose glyphs do not fit the largest glyph texture: the texture is rebuilt with what fits,
// the labels ask again, and the rebuilds stop within a frame or two: none follows in the frames
// after. What does not fit is reported once: beyond one label's own glyphs, or beyond what two
// labels that could each fit alone need together (neither pushes the other's glyphs out again and
// again, a rebuild a frame for ever).
TEST_F(DynamicLabel, GlyphsBeyondTheLargestTextureEndTheRebuildChain) {
    struct Case {
        const char* name;
        std::vector<std::pair<char16_t, int>> texts;  // first eastern character and count, per label
        size_t leftOutWarnings;
    };
    const Case cases[] = {
        {"one label with more glyphs than fit", {{0x4E00, 100}}, 1},
        {"two labels that fit one at a time", {{0x4E00, 45}, {0x5000, 45}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Font> font = Font::CreateDynamicFontFromOSFont({"WenQuanYi Micro Hei"}, 20);
        ASSERT_TRUE(font) << "fonts-wqy-microhei is needed (scripts/setup)";
        int rebuilt = 0;
        const int32_t listener = Font::textureRebuilt().Add([&rebuilt](Font*) { ++rebuilt; });
        const size_t warningsBefore = Logged(VornicEngine::LogType::Warning).size();
        UIPanel* panel = MakePanel("panel");
        std::vector<UILabel*> labels;
        for (const auto& [first, count] : c.texts) {
            std::u16string text;
            for (char16_t ch = first; ch < first + count; ++ch) text += ch;
            auto go = Node("label", panel->gameObject());
            keep.push_back(go);
            UILabel* label = go->AddComponent<UILabel>();
            label->SettrueTypeFont(font.Get());
            label->SetoverflowMethod(UILabel::Overflow::ResizeFreely);
            label->SetfontSize(256);
            label->Settext(text);
            labels.push_back(label);
        }
        Frames(2);
        EXPECT_GE(rebuilt, 1);
        EXPECT_LE(rebuilt, 8) << "the rebuilds go on";
        rebuilt = 0;
        Frames(3);
        EXPECT_EQ(rebuilt, 0) << "a settled font is rebuilt again";
        Font::textureRebuilt().Remove(listener);
        const auto warnings = Logged(VornicEngine::LogType::Warning);
        size_t leftOut = 0;
        for (size_t i = warningsBefore; i < warnings.size(); ++i) {
            leftOut += warnings[i].find("do not fit the largest texture") != std::string::npos;
        }
        EXPECT_EQ(leftOut, c.leftOutWarnings);
        EXPECT_EQ(font->texture()->width(), Font::kMaxSide);
        for (UILabel* label : labels) VornicEngine::Object::DestroyImmediate(label->gameObject());
    }
}

// A dynamic font's labels draw with the engine font's material over its glyph texture; a font with
// a material of its own draws that one, over the dynamic font's current texture.
TEST_F(DynamicLabel, LabelsDrawWithTheFontsMaterialAndTexture) {
    Ref<Font> dynamic = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(dynamic) << "fonts-dejavu-core is needed (scripts/setup)";
    UIPanel* panel = MakePanel("panel");
    UIFont* plain = MakeFont(dynamic.Get());
    UILabel* label = MakeLabel(panel, plain, "Hello");
    Frames(1);
    EXPECT_EQ(label->material(), dynamic->material());
    EXPECT_EQ(label->mainTexture(), dynamic->texture());

    UIFont* own = MakeFont(dynamic.Get());
    auto material = MakeRef<Material>(Shader::Find("Unlit/Transparent Colored"));
    keepMats.push_back(material);
    own->Setmaterial(material.Get());
    EXPECT_EQ(own->material(), material.Get());
    EXPECT_EQ(material->mainTexture().Get(), dynamic->texture());
}

// The label's own dynamic font: it prints, draws with the font's material, and every enabled label
// counts once for the font it prints with, whichever way the font was set; disabling or destroying
// a label ends its count.
TEST_F(DynamicLabel, OwnDynamicFontIsCountedWhileTheLabelIsEnabled) {
    Ref<Font> a = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    Ref<Font> b = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(a && b) << "fonts-dejavu-core is needed (scripts/setup)";
    UIPanel* panel = MakePanel("panel");
    UILabel* first = OwnFontLabel(panel, a.Get(), "Hello");
    UILabel* second = OwnFontLabel(panel, a.Get(), "World");
    Frames(1);
    EXPECT_TRUE(first->isValid());
    EXPECT_EQ(first->trueTypeFont(), a.Get());
    EXPECT_EQ(first->ambigiousFont(), a.Get());
    EXPECT_EQ(first->bitmapFont(), nullptr);
    EXPECT_EQ(first->material(), a->material());
    EXPECT_GT(first->printedSize().x, 0.0f);
    EXPECT_EQ(first->defaultFontSize(), 20);  // a dynamic font prints at the label's own size
    EXPECT_EQ(UILabel::FontUsage(a.Get()), 2);

    UIFont* wrapping = MakeFont(a.Get());
    struct Step {
        const char* what;
        std::function<void()> act;
        int32_t usageA, usageB;
    };
    const Step steps[] = {
        {"the second takes b through ambigiousFont", [&] { second->SetambigiousFont(b.Get()); }, 1, 1},
        {"an object that is no font changes nothing", [&] { second->SetambigiousFont(panel); }, 1, 1},
        {"a UIFont over a counts for a", [&] { second->SetambigiousFont(wrapping); }, 2, 0},
        {"the first is disabled", [&] { first->gameObject()->SetActive(false); }, 1, 0},
        {"and enabled again", [&] { first->gameObject()->SetActive(true); }, 2, 0},
        {"none drops the first's font", [&] { first->SettrueTypeFont(nullptr); }, 1, 0},
        {"the second is destroyed", [&] { VornicEngine::Object::DestroyImmediate(second->gameObject()); }, 0, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(UILabel::FontUsage(a.Get()), step.usageA) << step.what;
        EXPECT_EQ(UILabel::FontUsage(b.Get()), step.usageB) << step.what;
    }
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(first->ambigiousFont(), nullptr);
}

// Back from a pause a label of its own dynamic font lays out and draws again.
TEST_F(DynamicLabel, ResumeFromPauseRedrawsTheLabel) {
    Ref<Font> font = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(font) << "fonts-dejavu-core is needed (scripts/setup)";
    UILabel* label = OwnFontLabel(MakePanel("panel"), font.Get(), "Hello");
    Frames(1);
    label->processedText();
    ASSERT_FALSE(label->shouldBeProcessed());
    VornicEngine::Player::Instance().SendApplicationPause(true);
    EXPECT_FALSE(label->shouldBeProcessed());
    VornicEngine::Player::Instance().SendApplicationPause(false);
    EXPECT_TRUE(label->shouldBeProcessed());
}

// Crispness, as a table: under `Always` a dynamic font shrinks by its size and rasterises at the
// root's pixel density (size / density), laid out at about the same width; the other modes scale the
// glyphs of the label's own size and ignore the density.
struct CrispCase {
    const char* name;
    UILabel::Crispness crispness;
    float adjustment;
    int32_t width;            // the label's width ("Hello world" at 20 needs about 110)
    int32_t finalFontSize;    // after processing
    int32_t rasterisedAt;     // the glyph size asked of the font
    int32_t notRasterisedAt;  // a size the label must not have asked for (0: none to check)
    float printedWidth;       // within a half
};

class CrispLabel : public DynamicLabel, public ::testing::WithParamInterface<CrispCase> {};

TEST_P(CrispLabel, SizeAndDensityFollowTheMode) {
    const CrispCase& c = GetParam();
    Ref<Font> font = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(font) << "fonts-dejavu-core is needed (scripts/setup)";
    UILabel* label = OwnFontLabel(PanelUnderRoot(c.adjustment), font.Get(), "");
    label->keepCrispWhenShrunk = c.crispness;
    label->SetoverflowMethod(UILabel::Overflow::ShrinkContent);
    label->SetDimensions(c.width, 24);
    label->Settext("Hello world");
    Frames(1);
    label->processedText();
    EXPECT_EQ(label->keepCrisp(), c.crispness == UILabel::Crispness::Always);
    EXPECT_EQ(label->finalFontSize(), c.finalFontSize);
    EXPECT_TRUE(HasGlyph(font.Get(), U'H', c.rasterisedAt));
    if (c.notRasterisedAt > 0) {
        EXPECT_FALSE(HasGlyph(font.Get(), U'H', c.notRasterisedAt));
    }
    // Whatever the density, the text is laid out at about the size asked, inside its box.
    EXPECT_LE(label->printedSize().x, static_cast<float>(c.width));
    EXPECT_NEAR(label->printedSize().x, c.printedWidth, 0.5f);

    // A rebuilt texture asks again at the size the label rasterises.
    std::u16string many;
    for (char16_t ch = 0x4E00; ch < 0x4E00 + 120; ++ch) many += ch;
    font->RequestCharactersInTexture(many, 48, FontStyle::Normal);
    EXPECT_TRUE(HasGlyph(font.Get(), U'H', c.rasterisedAt));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CrispLabel,
    ::testing::Values(
        // 20 does not fit 80 wide: shrinking goes by two down to 14, each size tried rasterised
        // under Always; the other modes draw the glyphs of 20 smaller.
        CrispCase{"AlwaysShrinksTheFontSize", UILabel::Crispness::Always, 1.0f, 80, 14, 14, 0, 80.0f},
        CrispCase{"OnDesktopScalesTheGlyphs", UILabel::Crispness::OnDesktop, 1.0f, 80, 14, 20, 14, 78.4f},
        CrispCase{"NeverScalesTheGlyphs", UILabel::Crispness::Never, 1.0f, 80, 14, 20, 14, 78.4f},
        // Twice the density: glyphs of 10 drawn at twice their size; the other modes ignore it.
        CrispCase{"AlwaysRasterisesAtTheDensity", UILabel::Crispness::Always, 2.0f, 200, 20, 10, 20, 112.0f},
        CrispCase{"OnDesktopIgnoresTheDensity", UILabel::Crispness::OnDesktop, 2.0f, 200, 20, 20, 10, 112.0f},
        // Half the density: glyphs of 40 drawn at half their size.
        CrispCase{"AlwaysAtHalfTheDensity", UILabel::Crispness::Always, 0.5f, 200, 20, 40, 20, 112.0f}),
    [](const ::testing::TestParamInfo<CrispCase>& info) { return std::string(info.param.name); });

// A root whose density moves (the screen changed) makes a crisp label lay out again at the new one
// when it is next drawn.
TEST_F(DynamicLabel, ACrispLabelFollowsTheRootsNewDensity) {
    Ref<Font> font = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(font) << "fonts-dejavu-core is needed (scripts/setup)";
    UIPanel* panel = PanelUnderRoot(2.0f);
    UILabel* label = OwnFontLabel(panel, font.Get(), "");
    label->keepCrispWhenShrunk = UILabel::Crispness::Always;
    label->SetDimensions(200, 24);
    label->Settext("Hello");
    Frames(1);
    label->processedText();
    ASSERT_TRUE(HasGlyph(font.Get(), U'H', 10));
    ASSERT_FALSE(HasGlyph(font.Get(), U'H', 5));
    panel->transform()->parent()->GetComponent<UIRoot>()->minimumHeight = 720 * 4;
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<Color> cols;
    label->OnFill(verts, uvs, cols);
    EXPECT_TRUE(HasGlyph(font.Get(), U'H', 5));
    EXPECT_GT(verts.size, 0);
}

}  // namespace
}  // namespace ToolkitTests
