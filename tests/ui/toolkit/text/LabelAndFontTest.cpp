// The label's settings and change tracking, and the font's replacement chain and atlas.
#include <gtest/gtest.h>

#include "../ToolkitFixture.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

using Labels = ToolkitFixture;

// Each test calls a setter and reads back the label's texts, limits and its shouldBeProcessed
// mark, or links two fonts with Setreplacement and asks the first what the second holds. Reading
// processedText on a label that has a font does the pending work and clears the mark, so tests
// read it before they look for what sets the mark again. A font with a replacement answers with
// that font's sprite name, atlas and material. LabelObject gives a test its own label; go is
// declared first because the initialiser of label uses it.
struct LabelObject {
    Ref<GameObject> go = MakeRef<GameObject>("label");
    UILabel* label = go->AddComponent<UILabel>();
};

TEST_F(Labels, SettingTheSameTextDoesNothingAndADifferentOneMarksTheLabel) {
    LabelObject o;
    auto font = MakeRef<GameObject>("font");
    // Without a font the label is not valid and nothing is processed, so the mark could not clear
    // and the checks for false below would fail.
    o.label->SetbitmapFont(font->AddComponent<UIFont>());
    o.label->Settext("hello");
    EXPECT_EQ(o.label->processedText(), u"hello");
    EXPECT_FALSE(o.label->shouldBeProcessed());
    o.label->Settext("hello");
    EXPECT_FALSE(o.label->shouldBeProcessed());
    // The mark is set here by a setting other than the text; the equal text just before left it
    // clear.
    o.label->SetsupportEncoding(false);
    EXPECT_TRUE(o.label->shouldBeProcessed());
    EXPECT_FALSE(o.label->supportEncoding());
    o.label->Settext("");
    EXPECT_EQ(o.label->text(), u"");
    EXPECT_EQ(o.label->processedText(), u" ");  // wrapping reads an empty text as one space
}

TEST_F(Labels, WithoutAFontNothingIsProcessed) {
    LabelObject o;
    o.label->Settext("x");
    EXPECT_FALSE(o.label->isValid());
    EXPECT_TRUE(o.label->shouldBeProcessed());
    EXPECT_EQ(o.label->defaultFontSize(), 16);
}

TEST_F(Labels, TheModifierChangesThePrintedTextOnly) {
    LabelObject o;
    o.label->Settext("Mixed Case");
    o.label->Setmodifier(UILabel::Modifier::ToUppercase);
    EXPECT_EQ(o.label->printedText(), u"MIXED CASE");
    // Each mode works from the stored text, not from the last printed one: after upper and lower
    // case, Custom still receives "Mixed Case".
    o.label->Setmodifier(UILabel::Modifier::ToLowercase);
    EXPECT_EQ(o.label->printedText(), u"mixed case");
    o.label->customModifier = [](const std::u16string& t) { return u"<" + t + u">"; };
    o.label->Setmodifier(UILabel::Modifier::Custom);
    EXPECT_EQ(o.label->printedText(), u"<Mixed Case>");
    EXPECT_EQ(o.label->text(), u"Mixed Case");
}

TEST_F(Labels, FontSizeIsClampedAndSingleLineMeansOneLine) {
    LabelObject o;
    // A size out of range is pulled to the nearer end of 0 to 256 instead of being refused.
    o.label->SetfontSize(300);
    EXPECT_EQ(o.label->fontSize(), 256);
    o.label->SetfontSize(-1);
    EXPECT_EQ(o.label->fontSize(), 0);
    o.label->SetmultiLine(false);
    EXPECT_EQ(o.label->maxLineCount(), 1);
    EXPECT_FALSE(o.label->multiLine());
}

TEST_F(Labels, AFontChangeReachesEveryLabelOfARelatedFont) {
    auto fonts = MakeRef<GameObject>("fonts");
    UIFont* base = fonts->AddComponent<UIFont>();
    auto other = MakeRef<GameObject>("other");
    UIFont* replacing = other->AddComponent<UIFont>();
    base->Setreplacement(replacing);
    LabelObject a;
    a.label->SetbitmapFont(base);
    a.label->Settext("a");
    Frames(1);
    // Processing clears the mark first, so the true further down can come from nothing but the
    // replacement's change.
    a.label->processedText();
    EXPECT_FALSE(a.label->shouldBeProcessed());
    replacing->SetspriteName("glyphs");
    // The replacement's change refreshes a label of the font it replaces.
    EXPECT_TRUE(a.label->shouldBeProcessed());
    // The label keeps the font it was given; it is that font which answers with the replacement's
    // sprite name.
    EXPECT_EQ(a.label->bitmapFont(), base);
    EXPECT_EQ(base->spriteName(), "glyphs");
}

TEST_F(Labels, TheReplacementChainAnswersForItsLastFont) {
    auto go = MakeRef<GameObject>("fonts");
    UIFont* a = go->AddComponent<UIFont>();
    auto go2 = MakeRef<GameObject>("fonts2");
    UIFont* b = go2->AddComponent<UIFont>();
    a->Setreplacement(b);
    EXPECT_TRUE(UIFont::CheckIfRelated(a, b));
    // The relation runs one way: the chain is followed from the first argument, and b has no
    // replacement that leads to a.
    EXPECT_FALSE(UIFont::CheckIfRelated(b, a));
    EXPECT_FALSE(UIFont::CheckIfRelated(a, nullptr));
    // A font cannot replace itself, and a pair never replaces each other.
    b->Setreplacement(a);
    // Linking b to a drops a's own link to b, so a walk along the chain cannot go in a circle.
    EXPECT_EQ(a->replacement(), nullptr);
    EXPECT_EQ(b->replacement(), a);
    a->Setreplacement(a);
    EXPECT_EQ(a->replacement(), nullptr);
}

TEST_F(Labels, AnAtlasGivesTheFontItsSpriteMaterial) {
    auto atlasObject = MakeRef<GameObject>("atlas");
    UIAtlas* atlas = atlasObject->AddComponent<UIAtlas>();
    auto mat = MakeRef<Material>("atlas material", "Unlit/Transparent Colored", std::vector<std::string>{});
    atlas->SetspriteMaterial(mat.Get());
    auto go = MakeRef<GameObject>("font");
    UIFont* font = go->AddComponent<UIFont>();
    auto go2 = MakeRef<GameObject>("replacement");
    UIFont* last = go2->AddComponent<UIFont>();
    font->Setreplacement(last);
    font->Setatlas(atlas);  // stored on the last font of the chain
    EXPECT_EQ(last->atlas(), atlas);
    EXPECT_EQ(font->atlas(), atlas);
    EXPECT_EQ(font->material(), mat.Get());
    // Without the glyph sprite the whole texture is used.
    EXPECT_EQ(font->uvRect().width, 1.0f);
    LabelObject o;
    o.label->SetbitmapFont(font);
    // The label is given no material itself; it arrives through font, last and atlas in turn.
    EXPECT_EQ(o.label->material(), mat.Get());
}

}  // namespace
}  // namespace ToolkitTests
