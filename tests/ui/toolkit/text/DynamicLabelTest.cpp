// A label printing through a dynamic font: it lays out from the font's glyphs, and when the font's
// texture is rebuilt it asks again for its characters and is marked changed; labels of other fonts
// are left alone.

#include <gtest/gtest.h>

#include "../ToolkitFixture.h"
#include "engine/Font.h"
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

}  // namespace
}  // namespace ToolkitTests
