// Bitmap fonts, glyphs and symbols: look-ups, kerning, trimming, replacement and symbol order.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "FixtureFont.h"
#include "engine/core/Object.h"
#include "system/Exception.h"

namespace ToolkitTests {
namespace {

using VornicEngine::GameObject;

TEST(BitmapFont, GlyphKerningAndTrimming) {
    BMGlyph g;
    EXPECT_EQ(g.GetKerning('A'), 0);
    g.SetKerning(0, 5);
    g.SetKerning('A', -1);
    g.SetKerning('A', -2);          // replaces the pair
    EXPECT_EQ(g.GetKerning(0), 0);  // previous 0 never kerns, even with a pair for it
    EXPECT_EQ(g.GetKerning('A'), -2);
    EXPECT_EQ(g.kerning->size(), 4u);

    struct Case {
        int32_t xMin, yMin, xMax, yMax;
        int32_t x, y, width, height, offsetX, offsetY;
    };
    for (const Case& c : {Case{0, 0, 100, 100, 10, 20, 8, 6, 1, 2}, Case{12, 0, 100, 100, 12, 20, 6, 6, 3, 2},
                          Case{0, 23, 15, 100, 10, 23, 5, 3, 1, 5}, Case{50, 50, 60, 60, 50, 50, 0, 0, 41, 32}}) {
        BMGlyph t;
        t.x = 10;
        t.y = 20;
        t.width = 8;
        t.height = 6;
        t.offsetX = 1;
        t.offsetY = 2;
        t.Trim(c.xMin, c.yMin, c.xMax, c.yMax);
        EXPECT_EQ(t.x, c.x);
        EXPECT_EQ(t.y, c.y);
        EXPECT_EQ(t.width, c.width);
        EXPECT_EQ(t.height, c.height);
        EXPECT_EQ(t.offsetX, c.offsetX);
        EXPECT_EQ(t.offsetY, c.offsetY);
    }

    BMFont font;
    EXPECT_FALSE(font.isValid());
    EXPECT_EQ(font.GetGlyph('a'), nullptr);
    BMGlyph* a = font.GetGlyph('a', true);
    BMGlyph* wide = font.GetGlyph(0x4E2D, true);
    EXPECT_EQ(font.GetGlyph('a'), a);
    EXPECT_EQ(font.GetGlyph(0x4E2D), wide);
    EXPECT_EQ(font.glyphCount(), 2);
    BMFont copy = font;  // a copy owns copies of the glyphs
    copy.GetGlyph('a')->advance = 9;
    EXPECT_EQ(a->advance, 0);
    font.Clear();
    EXPECT_EQ(font.GetGlyph('a'), nullptr);
    EXPECT_EQ(font.glyphCount(), 0);
}

// Fields, bounds and kerning amounts a script set to the ends of the int range: trimming and the
// glyph's quad and width are computed without wrapping (the sanitizer reports any overflow).
TEST(BitmapFont, ExtremeFieldsTrimAndMeasureWithoutWrapping) {
    struct Case {
        const char* name;
        int32_t x, width, offsetX;
        int32_t xMin, xMax;
        int32_t wantX, wantWidth, wantOffsetX;
    };
    for (const Case& c : {
             Case{"RightEdgePastIntMax", INT32_MAX, INT32_MAX, 0, 0, INT32_MAX, INT32_MAX, 0, 0},
             Case{"LeftCutFromIntMin", INT32_MIN, 10, 0, 0, 100, 0, 0, INT32_MAX},
             Case{"LeftCutIntoOffsetAtIntMax", -5, 20, INT32_MAX, 0, 100, 0, 15, INT32_MAX},
             Case{"BoundsAtBothEnds", 0, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, 0, INT32_MAX, INT32_MIN},
             Case{"EmptyRangeGivesNoWidth", 10, 10, 0, INT32_MAX, INT32_MIN, INT32_MAX, 0, INT32_MAX - 10},
         }) {
        SCOPED_TRACE(c.name);
        BMGlyph g;
        g.x = c.x;
        g.width = c.width;
        g.offsetX = c.offsetX;
        g.y = c.x;
        g.height = c.width;
        g.offsetY = c.offsetX;
        g.Trim(c.xMin, c.xMin, c.xMax, c.xMax);
        EXPECT_EQ(g.x, c.wantX);
        EXPECT_EQ(g.width, c.wantWidth);
        EXPECT_EQ(g.offsetX, c.wantOffsetX);
        EXPECT_EQ(g.y, c.wantX);
        EXPECT_EQ(g.height, c.wantWidth);
        EXPECT_EQ(g.offsetY, c.wantOffsetX);
    }

    BMFont table;
    BMGlyph* g = table.GetGlyph('B', true);
    for (const int32_t v : {INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(v);
        g->x = g->y = g->width = g->height = g->offsetX = g->offsetY = g->advance = v;
        g->SetKerning('A', v);
        EXPECT_EQ(g->GetKerning('A'), v);
        FeskText::GlyphInfo info;
        ASSERT_TRUE(FeskText::FillGlyph(&table, 1.0f, 'B', 'A', info));
        EXPECT_FLOAT_EQ(info.advance, 2.0f * static_cast<float>(v));
        EXPECT_FLOAT_EQ(info.v0.x, 2.0f * static_cast<float>(v));
        EXPECT_FLOAT_EQ(info.v1.y, -static_cast<float>(v));
        EXPECT_FLOAT_EQ(FeskText::GlyphWidthIn(&table, 1.0f, 'B', 'A'), 2.0f * static_cast<float>(v));
    }
}

// A glyph keeps at most one pair per UTF-16 code unit: a script adding pair after pair is stopped
// with an error there, while amounts of the pairs it has still change.
TEST(BitmapFont, KerningPairsAreBounded) {
    BMGlyph g;
    g.kerning.emplace();
    for (size_t i = 0; i < BMGlyph::kMaxKerningPairs; ++i) {
        g.kerning->push_back(static_cast<int32_t>(i) + 1);
        g.kerning->push_back(1);
    }
    EXPECT_THROW(g.SetKerning(INT32_MAX, 5), System::ArgumentException);  // no such pair, and no room
    EXPECT_EQ(g.kerning->size(), 2 * BMGlyph::kMaxKerningPairs);
    EXPECT_EQ(g.GetKerning(INT32_MAX), 0);
    g.SetKerning(static_cast<int32_t>(BMGlyph::kMaxKerningPairs), INT32_MIN);
    EXPECT_EQ(g.GetKerning(static_cast<int32_t>(BMGlyph::kMaxKerningPairs)), INT32_MIN);
}

TEST(BitmapFont, SymbolsMatchInInsertionOrder) {
    FixtureFont fixture;
    UIFont* font = fixture.font;
    font->AddSymbol(u":)", "smile");
    font->AddSymbol(u":))", "wink");
    font->AddSymbol(u":(", "missing");
    ASSERT_EQ(font->symbols().size(), 3u);
    EXPECT_EQ(font->MatchSymbol(u":))", 0, 3), font->GetSymbol(u":)", false));
    EXPECT_EQ(font->MatchSymbol(u":(", 0, 2), nullptr);                          // its sprite is not in the atlas
    EXPECT_EQ(font->MatchSymbol(u"x:)", 1, 99), font->GetSymbol(u":)", false));  // never past the end
    EXPECT_EQ(font->MatchSymbol(u":)", 1, 2), nullptr);
    // A script's offset and length may be anything: no match, and no overflow of their difference.
    for (const auto& [offset, length] :
         {std::pair{1, INT32_MIN}, std::pair{INT32_MAX, 3}, std::pair{0, INT32_MIN}, std::pair{INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(font->MatchSymbol(u":)", offset, length), nullptr) << offset << " " << length;
    }
    BMSymbol* wink = font->GetSymbol(u":))", false);
    font->RemoveSymbol(u":)");
    EXPECT_EQ(font->MatchSymbol(u":))", 0, 3), wink);
    EXPECT_EQ(wink->advance(), 10);  // padding on both sides
    EXPECT_EQ(wink->offsetX(), 1);
    EXPECT_TRUE(font->UsesSprite("wink"));
    EXPECT_TRUE(font->UsesSprite("glyphs"));
    EXPECT_FALSE(font->UsesSprite(""));
    font->RenameSymbol(u":))", u";)");
    EXPECT_EQ(font->MatchSymbol(u";)", 0, 2), wink);
}

// The font finds a symbol by its sequence without walking its list; what it finds stays the first
// symbol of that sequence in list order while scripts rename symbols, the font removes them, and a
// copied font answers with its own symbols.
TEST(BitmapFont, SymbolLookUpFollowsRenamesRemovalsAndCopies) {
    FixtureFont fixture;
    UIFont* font = fixture.font;
    font->AddSymbol(u"p", "smile");
    font->AddSymbol(u"q", "wink");
    BMSymbol* p = font->GetSymbol(u"p", false);
    BMSymbol* q = font->GetSymbol(u"q", false);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);

    p->Setsequence(u"q");  // as a script's set_sequence does: two symbols of one sequence, p first
    EXPECT_EQ(font->GetSymbol(u"q", false), p);
    EXPECT_EQ(font->GetSymbol(u"p", false), nullptr);
    font->AddSymbol(u"q", "glyphs");  // updates the first, adds nothing
    EXPECT_EQ(font->symbols().size(), 2u);
    EXPECT_EQ(p->spriteName, "glyphs");

    font->RemoveSymbol(u"q");  // the first goes; the second answers now
    EXPECT_EQ(font->GetSymbol(u"q", false), q);
    font->RenameSymbol(u"q", u"r");
    EXPECT_EQ(font->GetSymbol(u"q", false), nullptr);
    EXPECT_EQ(font->GetSymbol(u"r", false), q);
    q->Setsequence(std::nullopt);  // a symbol without a sequence is found by none
    EXPECT_EQ(font->GetSymbol(u"r", false), nullptr);
    EXPECT_EQ(font->GetSymbol(u"", false), nullptr);
    q->Setsequence(u"r");

    font->AddSymbol(u"s", "smile");
    Ref<GameObject> copyGo = VornicEngine::Object::Instantiate(fixture.go.Get());
    UIFont* copy = copyGo->GetComponent<UIFont>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->symbols().size(), 2u);
    EXPECT_EQ(copy->GetSymbol(u"r", false), copy->symbols()[0].Get());
    EXPECT_EQ(copy->GetSymbol(u"s", false), copy->symbols()[1].Get());
    copy->symbols()[0]->Setsequence(u"t");
    EXPECT_EQ(copy->GetSymbol(u"t", false), copy->symbols()[0].Get());
    EXPECT_EQ(font->GetSymbol(u"r", false), q);  // the original keeps its own
}

// Marking the font changed re-validates every symbol, also where a mark found nothing to do because
// no symbol had filled its cache since the last one.
TEST(BitmapFont, MarkingTheFontRevalidatesSymbolsAfterEveryUse) {
    FixtureFont fixture;
    UIFont* font = fixture.font;
    UISpriteData* smileSprite = fixture.atlas->GetSprite("smile");
    font->AddSymbol(u":)", "smile");
    font->AddSymbol(u";)", "wink");  // nothing was validated in between
    BMSymbol* smile = font->MatchSymbol(u":)", 0, 2);
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ(smile->width(), 12);
    for (const int32_t width : {20, 30}) {
        smileSprite->width = width;
        font->AddSymbol(u"x", "wink");
        font->AddSymbol(u"y", "wink");
        ASSERT_EQ(font->MatchSymbol(u":)", 0, 2), smile);
        EXPECT_EQ(smile->width(), width);
    }
    EXPECT_EQ(smile->length(), 2);
    font->MarkAsChanged();
    smile->Setsequence(u":))");
    font->MarkAsChanged();  // no symbol filled its cache since the last mark
    EXPECT_EQ(smile->length(), 3);
}

// Adding symbols costs the same for each one, however many the font holds: 200,000 of them, which
// a walk of the list (to find the sequence, or to mark each symbol) on every add would take minutes
// to add, and each is then found by its own sequence.
TEST(BitmapFont, AddingManySymbolsCostsTheSameForEach) {
    FixtureFont fixture;
    UIFont* font = fixture.font;
    constexpr int32_t kSymbols = 200000;
    auto sequenceOf = [](int32_t i) {
        return std::u16string{u'<', static_cast<char16_t>(0x4E00 + i % 20000), static_cast<char16_t>(u'a' + i / 20000)};
    };
    for (int32_t i = 0; i < kSymbols; ++i) font->AddSymbol(sequenceOf(i), i % 2 == 0 ? "smile" : "wink");
    ASSERT_EQ(font->symbols().size(), static_cast<size_t>(kSymbols));
    for (const int32_t i : {0, 1, 19999, 20000, kSymbols / 2, kSymbols - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(font->GetSymbol(sequenceOf(i), false), font->symbols()[static_cast<size_t>(i)].Get());
    }
    for (int32_t i = 0; i < kSymbols; ++i) font->AddSymbol(sequenceOf(i), "wink");  // updates, adds none
    EXPECT_EQ(font->symbols().size(), static_cast<size_t>(kSymbols));
    EXPECT_EQ(font->symbols().front()->spriteName, "wink");
}

TEST(BitmapFont, AReplacedFontAnswersFromItsReplacement) {
    FixtureFont fixture;
    fixture.font->AddSymbol(u":)", "smile");
    auto go = MakeRef<GameObject>("old font");
    UIFont* old = go->AddComponent<UIFont>();
    EXPECT_FALSE(old->isValid());
    EXPECT_EQ(old->texWidth(), 1);
    old->Setreplacement(fixture.font);
    EXPECT_TRUE(old->isValid());
    EXPECT_EQ(old->defaultSize(), 10);
    EXPECT_EQ(old->texWidth(), 256);
    EXPECT_TRUE(old->hasSymbols());
    EXPECT_EQ(old->atlas(), fixture.atlas);
    EXPECT_EQ(old->bmFont()->GetGlyph('a'), fixture.font->bmFont()->GetGlyph('a'));
    old->Setreplacement(old);  // a font cannot replace itself
    EXPECT_EQ(old->replacement(), nullptr);
    EXPECT_FALSE(old->isValid());
}

}  // namespace
}  // namespace ToolkitTests
