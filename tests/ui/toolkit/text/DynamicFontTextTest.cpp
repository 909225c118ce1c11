// Text measured and printed through a dynamic (FreeType) font: the baseline, widths, quads and
// texture corners from the font's glyphs, pixel density, missing characters, and the font asset's
// dynamic settings.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FixtureFont.h"
#include "engine/render/Font.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"

namespace ToolkitTests {
namespace {

using VornicEngine::CharacterInfo;
using VornicEngine::Color;
using VornicEngine::Font;
using VornicEngine::FontStyle;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

class DynamicFontTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font) << "fonts-dejavu-core and fonts-wqy-microhei are needed (scripts/setup)";
        FeskTextScope::Reset();
        FeskText::dynamicFont = font;
        FeskText::fontSize = 20;
        FeskText::Update();
    }
    void TearDown() override { FeskTextScope::Reset(); }
    CharacterInfo Info(char32_t ch, int32_t size = 20, FontStyle style = FontStyle::Normal) {
        CharacterInfo info;
        font->RequestCharactersInTexture(std::u16string(1, static_cast<char16_t>(ch)), size, style);
        EXPECT_TRUE(font->GetCharacterInfo(ch, info, size, style));
        return info;
    }

    Ref<Font> font = Font::CreateDynamicFontFromOSFont({"DejaVu Sans", "WenQuanYi Micro Hei"}, 20);
};

TEST_F(DynamicFontTextTest, BaselineCentresTheParenthesis) {
    const CharacterInfo paren = Info(U')');
    const float expected =
        static_cast<float>(FeskText::Round(static_cast<float>(paren.maxY) + (20.0f - paren.maxY + paren.minY) * 0.5f));
    EXPECT_EQ(FeskText::baseline, expected);
    EXPECT_EQ(FeskText::finalSize, 20);
}

TEST_F(DynamicFontTextTest, WidthsAndPrintedSizeAreTheGlyphAdvances) {
    const CharacterInfo a = Info(U'A'), v = Info(U'V'), han = Info(U'中');
    EXPECT_EQ(FeskText::GetGlyphWidth(u'A', 0), static_cast<float>(a.advance));
    const Vector2 size = FeskText::CalculatePrintedSize(u"AV中");
    EXPECT_EQ(size.x, static_cast<float>(a.advance + v.advance + han.advance));
    EXPECT_EQ(size.y, 20.0f);
    // A character no face has costs nothing.
    EXPECT_EQ(FeskText::CalculatePrintedSize(u"A\xE000").x, static_cast<float>(a.advance));
    // Pixel density renders at a smaller size and scales back up.
    FeskText::pixelDensity = 2.0f;
    FeskText::Update();
    EXPECT_EQ(FeskText::finalSize, 10);
    EXPECT_EQ(FeskText::GetGlyphWidth(u'A', 0), 2.0f * static_cast<float>(Info(U'A', 10).advance));
}

TEST_F(DynamicFontTextTest, PrintedQuadsUseTheGlyphsCornersAndUVs) {
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<Color> cols;
    FeskText::Print(u"A\xE000g", verts, &uvs, &cols);
    ASSERT_EQ(verts.size, 8);  // the private-use character prints nothing
    const CharacterInfo a = Info(U'A'), g = Info(U'g');
    const float base = FeskText::baseline;
    struct Case {
        const CharacterInfo& info;
        int32_t first;
        float penX;
    };
    for (const Case& c : {Case{a, 0, 0.0f}, Case{g, 4, static_cast<float>(a.advance)}}) {
        SCOPED_TRACE(c.info.index);
        const float x0 = c.penX + c.info.minX, x1 = c.penX + c.info.maxX;
        const float yTop = c.info.maxY - base, yBottom = c.info.minY - base;
        // The four corners go (v0.x, v0.y), (v0.x, v1.y), (v1.x, v1.y), (v1.x, v0.y) with u0..u3.
        const Vector3 expected[4] = {{x0, yTop, 0}, {x0, yBottom, 0}, {x1, yBottom, 0}, {x1, yTop, 0}};
        const Vector2 uv[4] = {c.info.uvTopLeft, c.info.uvBottomLeft, c.info.uvBottomRight, c.info.uvTopRight};
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(verts[c.first + k].x, expected[k].x) << k;
            EXPECT_EQ(verts[c.first + k].y, expected[k].y) << k;
            EXPECT_EQ(uvs[c.first + k].x, uv[k].x) << k;
            EXPECT_EQ(uvs[c.first + k].y, uv[k].y) << k;
        }
    }
}

// The text engine keeps the glyphs it read from a dynamic font; what it measures and prints must
// still be the font's glyph of the moment after every change that could leave a kept one stale: a
// glyph the font did not have being added, a rebuild that moves every glyph in the texture, another
// size, style, scale or font.
TEST_F(DynamicFontTextTest, KeptGlyphsFollowTheFontAndTheSettings) {
    Ref<Font> mono = Font::CreateDynamicFontFromOSFont({"DejaVu Sans Mono"}, 20);
    ASSERT_TRUE(mono);
    // Q is not in the texture yet: no width, until a request puts it there.
    EXPECT_EQ(FeskText::GetGlyphWidth(u'Q', 0), 0.0f);
    EXPECT_EQ(FeskText::CalculatePrintedSize(u"QQ").x, 2.0f * static_cast<float>(Info(U'Q').advance));
    EXPECT_EQ(FeskText::GetGlyphWidth(u'Q', 0), static_cast<float>(Info(U'Q').advance));

    CharacterInfo beforeRebuild;
    struct Case {
        const char* what;
        std::function<void()> change;
        Font* font;
        int32_t size;
        FontStyle style;
        float scale;
    };
    const Case cases[] = {
        {"another size", [] { FeskText::fontSize = 31; }, font.Get(), 31, FontStyle::Normal, 1.0f},
        {"another style",
         [] {
             FeskText::fontSize = 20;
             FeskText::fontStyle = 1;
         },
         font.Get(), 20, FontStyle::Bold, 1.0f},
        {"another scale",
         [] {
             FeskText::fontStyle = 0;
             FeskText::fontScale = 1.5f;
         },
         font.Get(), 20, FontStyle::Normal, 1.5f},
        {"a rebuild that moved every glyph",
         [&] {
             FeskText::fontScale = 1.0f;
             ASSERT_TRUE(font->GetCharacterInfo(U'W', beforeRebuild, 20, FontStyle::Normal));
             std::u16string many;  // enough large eastern glyphs to overflow the first texture
             for (char16_t c = 0x4E00; c < 0x4E00 + 120; ++c) many += c;
             font->RequestCharactersInTexture(many, 48, FontStyle::Normal);
         },
         font.Get(), 20, FontStyle::Normal, 1.0f},
        {"another font", [&] { FeskText::dynamicFont = mono; }, mono.Get(), 20, FontStyle::Normal, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The glyphs read (and kept) before the change.
        BetterList<Vector3> verts;
        BetterList<Vector2> uvs;
        FeskText::Print(u"Wi", verts, &uvs, nullptr);
        c.change();
        FeskText::Update();
        c.font->RequestCharactersInTexture(u"Wi", c.size, c.style);
        CharacterInfo w, i;
        ASSERT_TRUE(c.font->GetCharacterInfo(U'W', w, c.size, c.style));
        ASSERT_TRUE(c.font->GetCharacterInfo(U'i', i, c.size, c.style));
        EXPECT_EQ(FeskText::GetGlyphWidth(u'W', 0), static_cast<float>(w.advance) * c.scale);
        EXPECT_EQ(FeskText::CalculatePrintedSize(u"Wi").x, static_cast<float>(w.advance + i.advance) * c.scale);
        verts.Clear();
        uvs.Clear();
        FeskText::Print(u"Wi", verts, &uvs, nullptr);
        ASSERT_EQ(verts.size, 8);
        EXPECT_EQ(verts[0].x, static_cast<float>(w.minX) * c.scale);
        EXPECT_EQ(verts[2].x, static_cast<float>(w.maxX) * c.scale);
        EXPECT_EQ(verts[4].x, static_cast<float>(w.advance + i.minX) * c.scale);
        EXPECT_EQ(uvs[0].x, w.uvTopLeft.x);
        EXPECT_EQ(uvs[0].y, w.uvTopLeft.y);
        EXPECT_EQ(uvs[6].x, i.uvBottomRight.x);
        EXPECT_EQ(uvs[6].y, i.uvBottomRight.y);
    }
    CharacterInfo afterRebuild;
    ASSERT_TRUE(font->GetCharacterInfo(U'W', afterRebuild, 20, FontStyle::Normal));
    EXPECT_NE(afterRebuild.uvTopRight.x, beforeRebuild.uvTopRight.x);  // the rebuild did move it
}

TEST_F(DynamicFontTextTest, TheFontAssetCarriesTheDynamicFont) {
    FixtureFont fixture;
    UIFont* asset = fixture.font;
    EXPECT_FALSE(asset->isDynamic());
    asset->SetdynamicFont(font.Get());
    asset->SetdefaultSize(24);
    asset->SetdynamicFontStyle(FontStyle::Bold);
    EXPECT_TRUE(asset->isDynamic());
    EXPECT_TRUE(asset->isValid());
    EXPECT_EQ(asset->defaultSize(), 24);
    EXPECT_EQ(asset->dynamicFontStyle(), FontStyle::Bold);
    EXPECT_EQ(asset->dynamicTexture(), font->texture());

    // Two assets over fonts with the same first name are related; a bitmap one is not.
    FixtureFont other, plain;
    Ref<Font> second = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 12);
    other.font->SetdynamicFont(second.Get());
    EXPECT_TRUE(UIFont::CheckIfRelated(asset, other.font));
    EXPECT_FALSE(UIFont::CheckIfRelated(asset, plain.font));
    // A replacement drops the dynamic font.
    asset->Setreplacement(plain.font);
    asset->Setreplacement(nullptr);
    EXPECT_FALSE(asset->isDynamic());
}

}  // namespace
}  // namespace ToolkitTests
