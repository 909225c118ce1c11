// The text bindings from the scripts: a label, the shared text engine, fonts with their bitmap data,
// glyphs and symbols, rich text and text lists. Texts cross as UTF-8 while the toolkit counts UTF-16
// code units; a text the toolkit does not have (no word, no link, no sequence, no kerning list)
// ends in the error pair, never in nil.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../ui/toolkit/text/FixtureFont.h"
#include "UIBindingFixture.h"
#include "bridge/BoxedKinds.h"
#include "system/Text/StringBuilder.h"
#include "ui/toolkit/richtext/FeskDevice.h"
#include "ui/toolkit/richtext/FeskHTML.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/text/BMSymbol.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/text/UITextList.h"

namespace BindingTest {
namespace {

using Kestrane::Fesk::FeskHTML;

// A label under the panel with the fixture font, the font's bitmap data and a spare data set, a
// symbol without a sequence, a boxed character, a rich-text component and two text lists on
// objects of one name.
class TextBinding : public UIBindingFixture {
protected:
    // The order matters. The base resets the engine before anything is made, and the static state
    // is cleared before the first label or list exists. Labels, fonts and the plain globals
    // follow; the rich-text engine is reset and given its device before the component that draws
    // with it is added. The text lists come last. Every object is published under a short global
    // name, and the tables of cases rely on those names.
    void SetUp() override {
        UIBindingFixture::SetUp();
        // Made after the engine was reset, which destroys what came before.
        fx.emplace();
        // The text engine's settings are static and shared by every caller. A case such as
        // CodeUnchecked leaves the alignment at 9, which the next test would otherwise start with.
        ToolkitTests::FeskTextScope::Reset();
        // Histories are kept by object name, and each test makes its lists on objects called
        // "chat", so the paragraphs of an earlier test would show up in the new lists.
        UITextList::ResetHistory();
        ResetRichText();
        // Indices into this label's text count UTF-16 units, tags included. In 'x', an emoji, a
        // space and 'yz', the emoji takes units 1 and 2, so index 4 is the y and
        // WordIndexInCodeUnits gets "yz". In LinkAtIndex the opening url tag takes 0 to 15 and [u]
        // takes 16 to 18, so index 20 is the o of "go".
        label = Node("label", panel->gameObject())->AddComponent<UILabel>();
        label->SetbitmapFont(fx->font);
        // The wrapping cases need a fixed line width, so each of them switches the method to 1 and
        // sets the width itself before calling ProcessText.
        label->SetoverflowMethod(UILabel::Overflow::ResizeFreely);
        // This label gets no font, so its processed text is none and the getter ends in an error.
        // AmbiguousFontTakesAUIFont also uses it, to see a font arrive where there was none.
        bare = Node("bare", panel->gameObject())->AddComponent<UILabel>();
        // A font without atlas, symbols or useful data. Its UV rectangle stays at the full 0 and 1
        // whatever is set, and it becomes a 12-point font only when FontTakesData hands it the
        // spare data.
        plainFont = Node("plain font")->AddComponent<UIFont>();
        // This is the 12 that FontTakesData reads back twice, as the font's size and as its
        // default size.
        spare->SetcharSize(12);
        // Passing true makes a missing glyph. These two, at codes 97 and 98, are the count of 2 in
        // GlyphTablesDistinctObjectsShared. The kerning cases use codes 70 to 75 to get glyphs
        // that do not exist yet; a new case should keep clear of both ranges.
        for (int32_t c : {'a', 'b'}) spare->GetGlyph(c, true)->advance = 5;
        SetGlobal("label", label);
        SetGlobal("bare", bare);
        SetGlobal("font", fx->font);
        SetGlobal("plainFont", plainFont);
        // The script gets the font's own data object, so glyphs made through bm belong to the
        // fixture font. GlyphMadeOnceThenSame adds glyph 9999 to it and counts the difference,
        // which keeps the case independent of how many glyphs the font starts with.
        SetGlobal("bm", fx->font->bmFont());
        SetGlobal("spare", spare.Get());
        SetGlobal("nosym", nosym.Get());
        // A character crosses to the scripts as a number; only a host can hand them a boxed one.
        LuaStatic::AddGameObject2Lua(L, boxedA.Get());
        // Setting the global takes the value just pushed off the Lua stack again, so the stack is
        // left balanced. IsHex accepts this boxed character, but refuses the number 65 and the
        // text 'A'.
        LuaDLL::lua_setglobal(L, "chr");
        SetGlobal("sb", builder.Get());
        // A sprite record is no font, which is what ReplacementRefusesARecord needs. Its name is
        // also the sprite the symbol cases use. MatchCountsCodeUnits puts a four-byte emoji before
        // ':)': it is two UTF-16 units, so the symbol is found at index 2 of a text of length 4,
        // and not at 4 of 6 as bytes would count.
        SetGlobal("record", fx->atlas->GetSprite("smile"));

        // The rich-text engine is static as well. It is cleared before the device is registered,
        // so the device below is the one this test works with.
        Kestrane::HtEngine::Reset();
        // Registered before the component exists, because a layout needs a device to make its
        // fonts and draw its runs.
        Kestrane::HtEngine::RegisterDevice(MakeRef<Kestrane::Fesk::FeskDevice>());
        html = Node("html", panel->gameObject())->AddComponent<FeskHTML>();
        // Its face "default" is the fixture font, through the engine's resource loader.
        Kestrane::HtEngine::m_loadRes = [go = fx->go](const std::string& path) {
            return path == "default" ? Ref<VornicEngine::Object>(go) : Ref<VornicEngine::Object>();
        };
        // A width is set because a new component has 0, as ComponentsByName reads from one it adds
        // itself.
        html->maxLineWidth = 400;
        SetGlobal("html", html);
        // The default-font setters take only engine fonts. This one is accepted there, while the
        // toolkit font published as font fails the cast.
        SetGlobal("ttf", EngineFont());

        // Both objects are called "chat" on purpose: the name is the key of the history, so list
        // and twin see the same paragraphs although they are separate components with separate
        // labels.
        for (int i = 0; i < 2; ++i) {
            Ref<VornicEngine::GameObject> chat = Node("chat", panel->gameObject());
            lists[i] = chat->AddComponent<UITextList>();
            // The label sits on a child object, so the list and the label it writes to do not
            // share a game object.
            UILabel* shown = Node("lines", chat.Get())->AddComponent<UILabel>();
            // A list counts as valid only if its label has a font. ScrollIgnoredWithoutFont takes
            // this one away and finds the list invalid and the scroll value still 0.
            shown->SetbitmapFont(fx->font);
            shown->SetDimensions(200, 100);
            // Without this assignment the list would behave like solo below.
            lists[i]->textLabel = Ref<UILabel>(shown);
        }
        SetGlobal("list", lists[0]);
        SetGlobal("twin", lists[1]);
        // A list without a label is invalid and ignores its scroll setter: 0.5 is set and 0 is
        // read. Its object has another name, so it also has a history of its own.
        unlabelled = Node("solo", panel->gameObject())->AddComponent<UITextList>();
        SetGlobal("solo", unlabelled);
    }
    // The scene goes first, while the font its labels refer to still exists; then the font, then
    // the static state. Clearing the statics here as well as in SetUp keeps other test classes in
    // the same program from inheriting a setting, a paragraph or a loader.
    void TearDown() override {
        UIBindingFixture::TearDown();
        // Destroys the fixture font now, instead of leaving it to the destructor of the test
        // class, which runs after the static state below is cleared.
        fx.reset();
        ToolkitTests::FeskTextScope::Reset();
        UITextList::ResetHistory();
        // The current root and default font are static references, so without this they would hold
        // objects of the finished test.
        ResetRichText();
        // This also ends the use of the loader installed in SetUp, which hands out the object of a
        // font that is gone by now.
        Kestrane::HtEngine::Reset();
    }
    // Puts the five statics into the state StaticsBeforeAnyLayout expects. Its answer "nilnil001"
    // is the empty root, the empty font, depth 0, then the codes of the two enum values below: 0
    // for ShrinkContent and 1 for OnDesktop.
    static void ResetRichText() {
        FeskHTML::currentRoot.Reset();
        FeskHTML::currentDefaultFont.Reset();
        FeskHTML::currentDepth = 0;
        FeskHTML::currentLabelOverflow = UILabel::Overflow::ShrinkContent;
        FeskHTML::currentLabelCrispness = UILabel::Crispness::OnDesktop;
    }

    // Optional so that the font can be built in the middle of SetUp and destroyed in the middle of
    // TearDown. As a plain member it would be made before the engine reset.
    std::optional<ToolkitTests::FixtureFont> fx;
    UILabel* label = nullptr;
    UILabel* bare = nullptr;
    UIFont* plainFont = nullptr;
    // Member initialisers run when gtest constructs the test object, before SetUp. Each test
    // therefore gets new data, and a case such as ClearEmpties may wipe it.
    Ref<BMFont> spare = MakeRef<BMFont>();
    // The sequence is set to none, which differs from an empty text: reading the text or its
    // length is an error. The length is measured at the first successful read and then kept, so
    // LengthCachedOnFirstRead still gets 3 after 'abc' has been replaced by 'abcdef'.
    Ref<BMSymbol> nosym = [] {
        auto s = MakeRef<BMSymbol>();
        s->Setsequence(std::nullopt);
        return s;
    }();
    // The u prefix makes this a UTF-16 character, the kind IsHex tests for; a plain char would be
    // boxed as another type.
    Ref<System::Object> boxedA = System::Box(u'A');
    // The text does not end in a space, so the first EndLine on it appends. The fixture keeps the
    // reference, and tests can look at the same builder the script changes.
    Ref<System::Text::StringBuilder> builder = MakeRef<System::Text::StringBuilder>(u"abc");
    FeskHTML* html = nullptr;
    // An engine font, loaded once for the whole run and kept to its end (no scene object: the resets
    // keep it).
    static VornicEngine::Font* EngineFont() {
        // The reference is allocated and not deleted, so no static destructor lets go of the font
        // at exit, when the engine's own statics may already be gone. The load happens at the
        // first call, so it runs after an engine set up by the base fixture.
        static const auto* s_font =
            new Ref<VornicEngine::Font>(VornicEngine::Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 16));
        return s_font->Get();
    }
    // Index 0 is the global list and index 1 is twin. The components belong to their game objects;
    // these are plain pointers to look at them from C++.
    UITextList* lists[2] = {};
    UITextList* unlabelled = nullptr;
};

// The parameter sits in a subclass, so the tests written with TEST_F on TextBinding stay free of
// it. In the tables, select('#', ...) counts the results of a call, and an extra pair of
// parentheses cuts them down to the first: WrapTooLow gets "2|false" from two results whose first
// is false. Comparisons with rawequal ask for the same handle, not just an equal value.
class TextCases : public TextBinding, public ::testing::WithParamInterface<UICase> {};

// The comparison is on text, so numbers appear as Lua prints them. PrintedSizeInCodeUnits, for
// example, expects "12" for 'ab' at size 10, which is 6 for each of the two characters.
TEST_P(TextCases, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// gtest uses this name in the test's full name and accepts only letters, digits and underscores,
// without repeats in one table. BitmapFontRefusesALabel may stand in both Label and Engine,
// because the table's name comes in front.
std::string CaseName(const ::testing::TestParamInfo<UICase>& info) { return info.param.name; }

// Numbers cross by the member's type: single precision narrowed, integers truncated, codes unchecked,
// a non-number as 0 and a numeric text as its number.
INSTANTIATE_TEST_SUITE_P(
    Scalars, TextCases,
    ::testing::Values(
        UICase{"SingleNarrowed",
               "(function() FeskText.set_fontScale(1.1) local v = FeskText.get_fontScale() "
               "return v ~= 1.1 and math.abs(v - 1.1) < 1e-7 end)()",
               "true"},
        UICase{"NonNumberIsZero", "(function() FeskText.set_fontSize('abc') return FeskText.get_fontSize() end)()",
               "0"},
        UICase{"NumericText", "(function() FeskText.set_rectWidth('42') return FeskText.get_rectWidth() end)()", "42"},
        UICase{"IntegerTruncated", "(function() label:set_fontSize(12.9) return label:get_fontSize() end)()", "12"},
        UICase{"CodeUnchecked", "(function() FeskText.set_alignment(9) return FeskText.get_alignment() end)()", "9"},
        UICase{"CustomModifier", "(function() label:set_modifier(255) return label:get_modifier() end)()", "255"},
        UICase{"CrispnessField",
               "(function() label:set_keepCrispWhenShrunk(2) return label:get_keepCrispWhenShrunk() end)()", "2"},
        UICase{"ListScrollNarrowed",
               "(function() list:set_scrollValue(0.1) local v = list:get_scrollValue() "
               "return v ~= 0.1 and string.format('%.9g', v) end)()",
               "0.100000001"},
        UICase{"StyleUnchecked", "(function() list:set_style(9) return list:get_style() end)()", "9"},
        UICase{"AutoScrollUnchecked", "(function() html:set_autoScroll(5) return html:get_autoScroll() end)()", "5"}),
    CaseName);

// Out and ref results: the member's result first, then each ref value as the member left it; the
// lists a member takes live for the call only.
INSTANTIATE_TEST_SUITE_P(
    OutAndRef, TextCases,
    ::testing::Values(
        UICase{"WrapFitsAndText",
               "(function() label:set_overflowMethod(1) label:set_lineWidth(200) label:ProcessText() local ok, t = "
               "label:Wrap('hello world') return tostring(ok) .. '|' .. t "
               "end)()",
               "true|hello world"},
        UICase{"WrapWithHeight",
               "(function() label:set_fontSize(10) label:set_overflowMethod(1) label:set_lineWidth(40) "
               "label:ProcessText() "
               "local ok, t = label:Wrap_2('hello world', 1000) return tostring(ok) .. '|' .. t:gsub('\\n', '/') "
               "end)()",
               "true|hello/world"},
        UICase{"WrapTooLow",
               "(function() label:set_fontSize(10) label:set_overflowMethod(1) label:set_lineWidth(40) "
               "label:ProcessText() "
               "return select('#', label:Wrap_2('hello world', 5)) .. '|' .. tostring((label:Wrap_2('hello world', "
               "5))) end)()",
               "2|false"},
        UICase{"ParseSymbolTwo",
               "table.concat({tostring((FeskText.ParseSymbol('[b]x', 0))), "
               "select(2, FeskText.ParseSymbol('[b]x', 0))}, '|')",
               "true|3"},
        UICase{"ParseSymbolEightListKept",
               "(function() local c = {Color.Color(1, 0, 0, 1), Color.Color(0, 0, 1, 1)} local first = c[1] "
               "local r = {FeskText.ParseSymbol_2('[b]x', 0, c, false, 0, false, false, false, false, false)} "
               "for i = 1, 8 do r[i] = tostring(r[i]) end "
               "return #r .. ':' .. table.concat(r, ',') .. ':' .. #c .. tostring(rawequal(c[1], first)) end)()",
               "8:true,3,0,true,false,false,false,false:2true"},
        UICase{"ParseSymbolColourListUnchanged",
               "(function() local c = {} FeskText.ParseSymbol_2('[ff0000]x', 0, c, false, 0, false, false, false, "
               "false, false) return #c end)()",
               "0"},
        UICase{"ReplaceLinkThree",
               "(function() local r = {FeskText.ReplaceLink('see http://x.y now', 0, 'http://')} "
               "return #r .. '|' .. tostring(r[1]) .. '|' .. r[2] end)()",
               "3|true|see [url=http://x.y][u]x.y[/u][/url] now"},
        UICase{"ReplaceLinkNothing",
               "table.concat({tostring((FeskText.ReplaceLink('abc', 1, 'http://'))), "
               "select(2, FeskText.ReplaceLink('abc', 1, 'http://'))}, '|')",
               "false|abc|-1"},
        UICase{"InsertHyperlinkThree",
               "(function() local r = {FeskText.InsertHyperlink('go home', 0, 'home', 'http://h')} "
               "return #r .. '|' .. tostring(r[1]) .. '|' .. r[2] end)()",
               "3|true|go [url=http://h][u]home[/u][/url]"},
        UICase{"OnFillNilLists",
               "(function() label:set_text('hi') local v = {} return select('#', label:OnFill(nil, nil, nil)) .. '|' "
               ".. select('#', label:OnFill(v, {}, {})) .. '|' .. #v end)()",
               "0|0|0"},
        UICase{"ApplyOffsetOnlyTheOffset",
               "(function() local v = {{x = 1, y = 2, z = 0}} local r = {label:ApplyOffset(v, 0)} "
               "return #r .. '|' .. v[1].x end)()",
               "1|1"},
        UICase{"PrintPositionsGiveNothingBack",
               "(function() local v, i = {}, {} return select('#', FeskText.PrintExactCharacterPositions('ab', v, "
               "i)) .. '|' .. #v .. '|' .. #i end)()",
               "0|0|0"},
        UICase{"WrapTextTwo", "select('#', FeskText.WrapText('abc', false))", "2"},
        UICase{"WrapTextEllipsisTwo", "select('#', FeskText.WrapText_2('abc', false, true, true))", "2"}),
    CaseName);

// Bitmap data and glyphs: looked up or made once, kerning lists absent until set, odd lists kept.
INSTANTIATE_TEST_SUITE_P(
    FontData, TextCases,
    ::testing::Values(
        UICase{"GlyphMadeOnceThenSame",
               "(function() local n = bm:get_glyphCount() local g = bm:GetGlyphEx(9999, true) "
               "return tostring(rawequal(g, bm:GetGlyphEx(9999, true))) .. '|' .. (bm:get_glyphCount() - n) .. '|' "
               ".. g:get_index() .. '|' .. g:get_width() end)()",
               "true|1|9999|0"},
        UICase{"MissingGlyphNotMade",
               "(function() local n = bm:get_glyphCount() return tostring(bm:GetGlyph(12345)) .. '|' .. "
               "tostring(bm:GetGlyphEx(12345, false)) .. '|' .. tostring(bm:GetGlyphEx(12345)) .. '|' .. "
               "(bm:get_glyphCount() - n) end)()",
               "nil|nil|nil|0"},
        UICase{"NewGlyphHasNoKerningList",
               "(function() local g = spare:GetGlyphEx(70, true) return "
               "err(g.get_kerning, g):match('no kerning list') .. '|' .. g:GetKerning(65) end)()",
               "no kerning list|0"},
        UICase{"SetKerningOverwrites",
               "(function() local g = spare:GetGlyphEx(71, true) g:SetKerning(65, -2) local a = "
               "table.concat(g:get_kerning(), ',') .. '=' .. g:GetKerning(65) g:SetKerning(65, 3) "
               "return a .. '|' .. table.concat(g:get_kerning(), ',') end)()",
               "65,-2=-2|65,3"},
        UICase{"NilKerningIsEmpty",
               "(function() local g = spare:GetGlyphEx(72, true) g:set_kerning(nil) return #g:get_kerning() end)()",
               "0"},
        UICase{"OddKerningKept",
               "(function() local g = spare:GetGlyphEx(73, true) g:set_kerning({65, -2, 66}) "
               "return table.concat(g:get_kerning(), ',') .. '|' .. g:GetKerning(0) end)()",
               "65,-2,66|0"},
        UICase{"KerningListBeyondTheBoundRefused",
               "(function() local g = spare:GetGlyphEx(75, true) local t = {} for i = 1, 2 * 65536 + 1 do t[i] = i end "
               "return err(g.set_kerning, g, t):match('at most 65536 kerning pairs') .. '|' .. #g:get_kerning() end)()",
               "at most 65536 kerning pairs|0"},
        UICase{"ClearEmpties",
               "(function() spare:Clear() return tostring(spare:get_isValid()) .. '|' .. spare:get_glyphCount() .. "
               "'|' .. #spare:get_glyphs() end)()",
               "false|0|0"},
        UICase{"KerningTableFailingHalfWay",
               "(function() local g = spare:GetGlyphEx(74, true) g:SetKerning(65, 1) "
               "local t = setmetatable({9, nil, 3}, {__index = function() error('stop') end}) "
               "return err(g.set_kerning, g, t):match('stop') .. '|' .. table.concat(g:get_kerning(), ',') end)()",
               "stop|9"},
        UICase{"GlyphTablesDistinctObjectsShared",
               "(function() local a, b = spare:get_glyphs(), spare:get_glyphs() "
               "return tostring(a ~= b and rawequal(a[1], b[1]) and #a == 2) end)()",
               "true"},
        UICase{"FontDataSameObject", "rawequal(font:get_bmFont(), font:get_bmFont())", "true"},
        UICase{"FontIsNoBitmapData", "err(BMFont.get_charSize, font):sub(1, 12)", "nullobj call"},
        UICase{"SetDataToNone",
               "(function() plainFont:set_bmFont(nil) return tostring(plainFont:get_bmFont()) .. '|' .. "
               "plainFont:get_texWidth() .. '|' .. tostring(plainFont:get_isValid()) end)()",
               "nil|1|false"},
        UICase{"FontTakesData",
               "(function() plainFont:set_bmFont(spare) return tostring(rawequal(plainFont:get_bmFont(), spare)) .. "
               "'|' .. plainFont:get_size() .. '|' .. plainFont:get_defaultSize() end)()",
               "true|12|12"},
        UICase{"SizeOfBitmapFontKept",
               "(function() font:set_size(30) return font:get_size() .. '|' .. font:get_defaultSize() end)()", "10|10"},
        UICase{"RelatedWithNone",
               "tostring(UIFont.CheckIfRelated(nil, font)) .. tostring(UIFont.CheckIfRelated(font, nil)) .. "
               "tostring(UIFont.CheckIfRelated(font, font))",
               "falsefalsetrue"},
        UICase{"ReplacementRefusesARecord", "err(font.set_replacement, font, record):match('cast is not valid')",
               "cast is not valid"},
        UICase{"UVRectWithoutAtlas",
               "(function() plainFont:set_uvRect({x = 0.5, y = 0.5, width = 0.1, height = 0.1}) "
               "local r = plainFont:get_uvRect() return r.x .. ',' .. r.width end)()",
               "0,1"},
        UICase{"NoSymbolsEmptyTable", "#plainFont:get_symbols()", "0"},
        UICase{"SymbolsSnapshot",
               "(function() font:AddSymbol('<3', 'smile') local a, b = font:get_symbols(), font:get_symbols() "
               "return tostring(a ~= b and rawequal(a[#a], b[#b])) .. '|' .. a[#a]:get_sequence() end)()",
               "true|<3"}),
    CaseName);

// Symbols: the length measured once, fields stored as given, validation against an atlas.
INSTANTIATE_TEST_SUITE_P(
    Symbols, TextCases,
    ::testing::Values(
        UICase{"NoSequenceLength", "err(nosym.get_length, nosym):match('no sequence')", "no sequence"},
        UICase{"NoSequenceText", "err(nosym.get_sequence, nosym):match('cannot be null')", "cannot be null"},
        UICase{"LengthCachedOnFirstRead",
               "(function() nosym:set_sequence('abc') local a = nosym:get_length() nosym:set_sequence('abcdef') "
               "return a .. '|' .. nosym:get_length() end)()",
               "3|3"},
        UICase{"NumberSequence", "(function() nosym:set_sequence(123) return nosym:get_sequence() end)()", "123"},
        UICase{"ValidateNone", "tostring(nosym:Validate(nil))", "false"},
        UICase{"NilSpriteName",
               "(function() nosym:set_spriteName(nil) return err(nosym.get_spriteName, nosym) ~= "
               "'no error' end)()",
               "true"},
        UICase{"MatchCountsCodeUnits",
               "(function() font:AddSymbol(':)', 'smile') local t = '\\240\\159\\152\\128:)' "
               "return tostring(font:MatchSymbol(t, 2, 4) ~= nil) .. tostring(font:MatchSymbol(t, 4, 6)) end)()",
               "truenil"},
        UICase{"FontIsNoSymbol", "err(BMSymbol.get_width, font):sub(1, 12)", "nullobj call"}),
    CaseName);

// The label: UTF-16 text and indices, null texts as the error pair, colours as copies.
INSTANTIATE_TEST_SUITE_P(
    Label, TextCases,
    ::testing::Values(
        UICase{"SurrogatePairRoundTrip",
               "(function() local t = 'a\\240\\159\\152\\128b' label:set_text(t) return label:get_text() == t and "
               "#label:get_text() end)()",
               "6"},
        UICase{"WordIndexInCodeUnits",
               "(function() label:set_text('x\\240\\159\\152\\128 yz') return label:GetWordAtCharacterIndex(4) end)()",
               "yz"},
        UICase{"NoWordIsAnError",
               "(function() label:set_text('ab') return err(label.GetWordAtCharacterIndex, label, 40):match('cannot be "
               "null') end)()",
               "cannot be null"},
        UICase{"NoLinkIsAnError", "err(label.GetUrlAtCharacterIndex, label, -1):match('cannot be null')",
               "cannot be null"},
        UICase{"LinkAtIndex",
               "(function() label:set_text('[url=http://a/b][u]go[/u][/url] x') return "
               "label:GetUrlAtCharacterIndex(20) end)()",
               "http://a/b"},
        UICase{"ProcessedTextWithoutFont", "err(bare.get_processedText, bare):match('cannot be null')",
               "cannot be null"},
        UICase{"ProcessedText", "(function() label:set_text('hi there') return label:get_processedText() end)()",
               "hi there"},
        UICase{"NilTextIsEmpty", "(function() label:set_text(nil) return '[' .. label:get_text() .. ']' end)()", "[]"},
        UICase{"PrintedSize",
               "(function() label:set_text('hello') local s = label:get_printedSize() return s.x > 0 and s.y > 0 "
               "end)()",
               "true"},
        UICase{"NilColourIsZero",
               "(function() label:set_textColor(nil) local c = label:get_textColor() "
               "return c:get_r() + c:get_g() + c:get_b() + c:get_a() end)()",
               "0"},
        UICase{"ColourIsACopy",
               "(function() local a, b = label:get_textColor(), label:get_textColor() a:set_r(0) "
               "return tostring(rawequal(a, b)) .. '|' .. b:get_r() .. '|' .. label:get_textColor():get_r() end)()",
               "false|1|1"},
        UICase{"ColourRefusesANumber", "err(label.set_textColor, label, 5):match('cast is not valid')",
               "cast is not valid"},
        UICase{"CornersNewTables",
               "(function() local a, b = label:get_localCorners(), label:get_localCorners() "
               "return tostring(a ~= b) .. '|' .. #a .. '|' .. keys(a) end)()",
               "true|4|1,2,3,4"},
        UICase{"SpriteIsNoLabel", "err(UILabel.get_text, s):sub(1, 12)", "nullobj call"},
        UICase{"AmbiguousFontTakesAUIFont",
               "(function() bare:set_ambigiousFont(font) return rawequal(bare:get_ambigiousFont(), font) and "
               "rawequal(bare:get_bitmapFont(), font) end)()",
               "true"},
        UICase{"AmbiguousFontOtherObject",
               "(function() label:set_ambigiousFont(go) return tostring(label:get_trueTypeFont()) .. '|' .. "
               "tostring(rawequal(label:get_bitmapFont(), font)) end)()",
               "nil|true"},
        UICase{"BitmapFontRefusesALabel",
               "(function() local e = err(label.set_bitmapFont, label, bare) return e:match('cast is not valid') .. "
               "tostring(rawequal(label:get_bitmapFont(), font)) end)()",
               "cast is not validtrue"}),
    CaseName);

// The shared text engine: its context, characters only as boxed characters, builders and links.
INSTANTIATE_TEST_SUITE_P(
    Engine, TextCases,
    ::testing::Values(
        UICase{"IsHexNil", "tostring(FeskText.IsHex(nil))", "false"},
        UICase{"IsHexBoxedChar", "tostring(FeskText.IsHex(chr))", "true"},
        UICase{"IsHexNumberRefused", "err(FeskText.IsHex, 65):match('cast is not valid')", "cast is not valid"},
        UICase{"IsHexTextRefused", "err(FeskText.IsHex, 'A'):match('cast is not valid')", "cast is not valid"},
        UICase{"EndLineNone", "err(FeskText.EndLine, nil):match('builder is null')", "builder is null"},
        UICase{"EndLineSameBuilder", "rawequal(FeskText.EndLine(sb), sb)", "true"},
        UICase{"ReplaceLinksNone", "err(FeskText.ReplaceLinks, nil):match('text is null')", "text is null"},
        UICase{"ReplaceLinks", "FeskText.ReplaceLinks('a http://b.c/x d https://e.f/ y')",
               "a [url=http://b.c/x][u]b.c[/u][/url] d [url=https://e.f/][u]e.f[/u][/url] y"},
        UICase{"EncodeNilColour", "FeskText.EncodeColor(nil)", "000000"},
        UICase{"EncodeColourText", "FeskText.EncodeColor_2('hi', Color.Color(1, 0, 0, 1))", "[c][FF0000]hi[-][/c]"},
        UICase{"TintIsACopy",
               "(function() local t = FeskText.get_tint() t:set_r(0) return FeskText.get_tint():get_r() end)()", "1"},
        UICase{"NilTintIsZero",
               "(function() FeskText.set_tint(nil) local t = FeskText.get_tint() return t:get_r() + t:get_a() end)()",
               "0"},
        UICase{"BitmapFontRefusesALabel",
               "(function() FeskText.set_bitmapFont(font) local e = err(FeskText.set_bitmapFont, label) "
               "return e:match('cast is not valid') .. tostring(rawequal(FeskText.get_bitmapFont(), font)) end)()",
               "cast is not validtrue"},
        UICase{"GlyphWidthWithoutPrevious",
               "(function() FeskText.set_bitmapFont(font) FeskText.set_fontSize(10) FeskText.Update() "
               "return FeskText.GetGlyphWidth(65) .. '|' .. FeskText.GetGlyphWidth(86, 65) end)()",
               "6|5"},
        UICase{"GlyphRecordShared",
               "(function() FeskText.set_bitmapFont(font) FeskText.Update() local a = FeskText.GetGlyph(65, 0) "
               "local b = FeskText.GetGlyph(66, 0) return rawequal(a, b) and rawequal(a, FeskText.get_glyph()) end)()",
               "true"},
        UICase{"NoSymbolIsNil", "tostring(FeskText.GetSymbol('abc', 0, 3))", "nil"},
        UICase{"PrintedSizeInCodeUnits",
               "(function() FeskText.set_bitmapFont(font) FeskText.set_fontSize(10) FeskText.Update() "
               "return FeskText.CalculatePrintedSize('ab').x end)()",
               "12"}),
    CaseName);

// Rich text and text lists by their effects on the components.
INSTANTIATE_TEST_SUITE_P(
    RichTextAndLists, TextCases,
    ::testing::Values(
        UICase{"StaticsBeforeAnyLayout",
               "tostring(FeskHTML.get_currentRoot()) .. tostring(FeskHTML.get_currentDefaultFont()) .. "
               "FeskHTML.get_currentDepth() .. FeskHTML.get_currentLabelOverflow() .. "
               "FeskHTML.get_currentLabelCrispness()",
               "nilnil001"},
        UICase{"StaticSetterWithMethodSyntax",
               "(function() html:set_currentDepth(7) return FeskHTML.get_currentDepth() .. '|' .. "
               "err(html.set_currentDefaultFont, html):match('cast is not valid') end)()",
               "0|cast is not valid"},
        // The default fonts are engine fonts; a toolkit font fails the cast.
        UICase{"DefaultFontIsAnEngineFont",
               "(function() html:set_defaultFont(ttf) local a = rawequal(html:get_defaultFont(), ttf) "
               "local e = err(html.set_defaultFont, html, font) html:set_defaultFont(nil) "
               "return tostring(a) .. '|' .. tostring(e:match('cast is not valid')) .. '|' .. "
               "tostring(html:get_defaultFont()) end)()",
               "true|cast is not valid|nil"},
        UICase{"CurrentDefaultFontIsAnEngineFont",
               "(function() FeskHTML.set_currentDefaultFont(ttf) "
               "local a = rawequal(FeskHTML.get_currentDefaultFont(), ttf) "
               "local e = err(FeskHTML.set_currentDefaultFont, font) FeskHTML.set_currentDefaultFont(nil) "
               "return tostring(a) .. '|' .. tostring(e:match('cast is not valid')) .. '|' .. "
               "tostring(FeskHTML.get_currentDefaultFont()) end)()",
               "true|cast is not valid|nil"},
        // The runs of the face "default" print in the default engine font.
        UICase{"RunsPrintInTheDefaultEngineFont",
               "(function() html:set_defaultFont(ttf) html:ForceHtmlText('one two') "
               "local t = html:get_transform() local n = 0 "
               "for i = 0, t:get_childCount() - 1 do local l = t:GetChild(i):GetComponent('UILabel') "
               "if l and rawequal(l:get_trueTypeFont(), ttf) then n = n + 1 end end return n end)()",
               "2"},
        UICase{"TextTwice", "(function() html:set__html('x') return html:get_html() .. html:get__html() end)()", "xx"},
        UICase{"TargetStored",
               "(function() html:set_target(tr) local a = rawequal(html:get_target(), tr) html:set_target(nil) "
               "return tostring(a) .. tostring(html:get_target()) end)()",
               "truenil"},
        UICase{"ScrollClampedOnValidList",
               "(function() list:set_scrollValue(1.5) local a = list:get_scrollValue() list:set_scrollValue(-2) "
               "return a .. '|' .. list:get_scrollValue() end)()",
               "1|0"},
        UICase{"ScrollIgnoredWithoutLabel",
               "(function() solo:set_scrollValue(0.5) return solo:get_scrollValue() .. tostring(solo:get_isValid()) "
               "end)()",
               "0false"},
        UICase{"ScrollIgnoredWithoutFont",
               "(function() list:get_textLabel():set_bitmapFont(nil) list:set_scrollValue(0.5) "
               "return list:get_scrollValue() .. tostring(list:get_isValid()) end)()",
               "0false"},
        UICase{"NilLabelInvalid",
               "(function() local a = list:get_isValid() list:set_textLabel(nil) "
               "return tostring(a) .. tostring(list:get_isValid()) .. tostring(list:get_textLabel()) end)()",
               "truefalsenil"},
        UICase{"LabelRefusesASprite", "err(list.set_textLabel, list, s):match('cast is not valid')",
               "cast is not valid"},
        UICase{"HistoryDefault", "list:get_paragraphHistory()", "100"},
        UICase{"ComponentsByName",
               "(function() local h, l = go:AddComponent('FeskHTML'), go:AddComponent('UITextList') "
               "local f, t = go:AddComponent('UIFont'), go:AddComponent('UILabel') t:set_bitmapFont(f) "
               "return h:get_maxLineWidth() .. '|' .. l:get_paragraphHistory() .. '|' .. "
               "tostring(rawequal(t:get_font(), f)) end)()",
               "0|100|true"}),
    CaseName);

// A new text and then the same text in one frame keep the request: the text given last is the one
// drawn at the next frame, and a forced request lays it out once more.
TEST_F(TextBinding, SameTextAgainKeepsTheLayoutRequest) {
    // The forced text is laid out within the call, so the count read next already includes it and
    // everything below is measured against that.
    Run("html:ForceHtmlText('first')");
    const int32_t before = html->layoutCount();
    // The second call finds its text already stored but not yet drawn. If it took that as nothing
    // to do and dropped the pending request, 'second' would stay undrawn.
    Run("html:set_html('second') html:set_html('second')");
    // Two frames, not one: the first takes the request, the second shows that it is not served
    // twice.
    Frames(2);
    EXPECT_EQ(html->layoutCount(), before + 1) << "one layout for the two sets";
    EXPECT_EQ(Eval("html:get_html()"), "second");
    // The text has not changed, so only the flag can cause the layout counted below.
    Run("html:set_forceUpdateNow(true)");
    Frames(1);
    EXPECT_EQ(html->layoutCount(), before + 2);
    EXPECT_EQ(Eval("tostring(html:get_forceUpdateNow())"), "false") << "the request is taken";
    // Here the text equals the one already drawn and no request is pending, so the count must
    // stand still. This is the opposite of the double call above.
    Run("html:set_html('second')");
    Frames(1);
    EXPECT_EQ(html->layoutCount(), before + 2) << "the drawn text again asks for nothing";
    // A different text asks again, which shows that the skipped request before did not block later
    // ones.
    Run("html:set_html('third')");
    Frames(1);
    EXPECT_EQ(html->layoutCount(), before + 3);
}

// A stored size of 0 makes every size query lay the text out again; a stored text asks for nothing.
TEST_F(TextBinding, SizeQueriesLayOutAtHeightZero) {
    // The setter with two underscores only stores the field; set_html is the one that also asks
    // for a layout. The frame after it would have served a request.
    Run("html:set__html('hello')");
    Frames(1);
    EXPECT_EQ(html->layoutCount(), 0) << "storing the field asks for no layout";
    // Nothing is laid out yet, so the height is still 0 and the query has to do the layout itself,
    // inside the call and without a frame.
    EXPECT_NE(Eval("html:TotlaHeight()"), "0");
    EXPECT_EQ(html->layoutCount(), 1);
    // The value is thrown away; what counts is that the layout count does not move.
    Eval("html:TotlaHeight()");
    EXPECT_EQ(html->layoutCount(), 1) << "a known height is answered as stored";
    // Writing 0 makes the height unknown again, although the text was not touched.
    Run("html:set_height(0)");
    Eval("html:TotlaHeight()");
    EXPECT_EQ(html->layoutCount(), 2);
    // The width has the same rule with its own query: a stored 0 brings the third layout.
    Run("html:set_width(0)");
    Eval("html:TotalWidth()");
    EXPECT_EQ(html->layoutCount(), 3);
}

// Lists on objects of one name share one history, also with a list made later; the 101st paragraph
// drops the first.
TEST_F(TextBinding, ListsShareTheirHistoryByName) {
    // Only list adds, and the checks below read through its twin. The limit is 100, the value
    // HistoryDefault reads, so p1 is dropped and p2 to p101 remain.
    Run("for i = 1, 101 do list:Add('p' .. i) end");
    // An assertion that stops the test, because front() and back() on an empty list would be
    // undefined.
    ASSERT_EQ(lists[1]->paragraphs().size(), 100u);
    EXPECT_EQ(lists[1]->paragraphs().front().text, u"p2");
    EXPECT_EQ(lists[1]->paragraphs().back().text, u"p101");
    // Made without a parent, while the other two sit under the panel: the name alone decides which
    // history a list gets.
    auto* later = Node("chat")->AddComponent<UITextList>();
    EXPECT_EQ(later->paragraphs().size(), 100u);
    // Clearing through one list empties the shared history, so the other two see it empty without
    // being called.
    Run("twin:Clear()");
    EXPECT_TRUE(lists[0]->paragraphs().empty());
    EXPECT_TRUE(later->paragraphs().empty());
}

// The builder is changed in place: a trailing space becomes the line end, otherwise one is appended.
TEST_F(TextBinding, EndLineChangesTheBuilder) {
    // "abc" has no trailing space, so the line end is added and the text grows from three units to
    // four.
    Run("FeskText.EndLine(sb)");
    EXPECT_EQ(builder->Units(), u"abc\n");
    // The builder is refilled, not replaced, so the global sb still names the object the test
    // looks at.
    builder->Clear().Append(u"ab ");
    Run("FeskText.EndLine(sb)");
    // The length stays at three units: the space was overwritten, with no line end added behind
    // it.
    EXPECT_EQ(builder->Units(), u"ab\n");
}

// Settings a script gives the text engine or a label (NaN, infinities, zero, negative, huge) end
// every measuring, wrapping and printing call: with a result or an error, never a hang.
TEST_F(TextBinding, HostileSettingsEndEveryCall) {
    // In Lua, 0/0 is NaN and 1/0 is infinity, and neither raises an error, so these values really
    // reach the setters. Some entries set an input such as the font size, others set a value the
    // engine works with directly, such as the final size or line height.
    const char* const settings[] = {
        "FeskText.set_fontScale(0/0)",      "FeskText.set_fontScale(1/0)",       "FeskText.set_fontScale(-1)",
        "FeskText.set_fontSize(-5)",        "FeskText.set_fontSize(100000)",     "FeskText.set_finalLineHeight(0)",
        "FeskText.set_finalLineHeight(-1)", "FeskText.set_finalLineHeight(0/0)", "FeskText.set_spacingX(0/0)",
        "FeskText.set_spacingY(-1000)",     "FeskText.set_rectWidth(-1)",        "FeskText.set_regionWidth(0)",
        "FeskText.set_regionHeight(-1)",    "FeskText.set_maxLines(-1)",         "FeskText.set_finalSize(0)",
        "FeskText.set_finalSpacingX(-1/0)", "FeskText.set_pixelDensity(0/0)",    "FeskText.set_glyph(nil)",
    };
    // The calls that measure, wrap, print or look up a glyph. Line breaks are written with two
    // backslashes, so that C++ passes the escape on and Lua turns it into the line break.
    const char* const calls[] = {
        "FeskText.CalculatePrintedSize('ab\\ncd [b]e[/b]')",
        "FeskText.WrapText('hello world again and again', true)",
        "FeskText.WrapText_2('hello world again and again', true, true, true)",
        "FeskText.PrintExactCharacterPositions('abc def', {}, {})",
        "FeskText.PrintApproximateCharacterPositions('abc def', {}, {})",
        "FeskText.GetEndOfLineThatFits('abcdef ghijk')",
        "FeskText.CalculateOffsetToFit('abcdef ghijk')",
        "FeskText.GetGlyph(65, 66)",
    };
    // 18 settings, each with and without Update(), and 8 calls make 288 combinations. There is no
    // expectation on any result: the test passes if every one of them returns.
    for (const char* setting : settings) {
        // Once the value is used as it was stored, and once after Update() has run with it, since
        // the two can leave the engine in different states.
        for (const bool update : {false, true}) {
            // Gives both passes a valid font and a size of 10 before the setting goes in, so that
            // a missing font does not end the calls before they meet the setting.
            Run("FeskText.set_bitmapFont(font) FeskText.set_fontSize(10) FeskText.Update()");
            // The setter and Update() may raise an error, which pcall takes; the calls below are
            // then made all the same.
            Run(std::string("pcall(function() ") + setting + (update ? " FeskText.Update()" : "") + " end)");
            // Each call has its own pcall, so an error in one does not keep the next from being
            // tried.
            for (const char* call : calls) Run(std::string("pcall(function() return ") + call + " end)");
        }
        // After both passes everything is put back, so each setting is tested alone and not
        // together with the ones before it.
        ToolkitTests::FeskTextScope::Reset();
    }
    // Settings that only matter together stand in one entry: the float spacing with the switch
    // that turns it on, or the line width with an overflow method that has a fixed width.
    const char* const labelSettings[] = {
        "label:set_floatSpacingY(0/0) label:set_useFloatSpacing(true)",
        "label:set_floatSpacingX(-1/0) label:set_useFloatSpacing(true)",
        "label:set_effectDistance({x = 0/0, y = 1/0}) label:set_effectStyle(3)",
        "label:set_lineWidth(-5) label:set_overflowMethod(1) label:set_overflowEllipsis(true)",
        "label:set_maxLineCount(-1) label:set_overflowMethod(0)",
        "label:set_spacingY(-100000) label:set_overflowMethod(3)",
    };
    // The same label serves all rounds and is not reset in between, so a later entry meets what
    // the earlier ones left, for example the float spacing switched on by the first.
    for (const char* setting : labelSettings) {
        // The text is set again in each round. It has a line break, a colour tag and several
        // words, which gives wrapping, line counting and tag parsing something to do.
        Run(std::string("label:set_text('one two three\\nfour [ff0000]five[-] six') ") + setting);
        Run("pcall(function() return label:get_printedSize(), label:get_processedText() end)");
        // The height limit is NaN here. Every ordering comparison with NaN is false, so a wrapping
        // loop that waits for the limit to be passed would need another way to end.
        Run("pcall(function() return label:Wrap_2('one two three four five', 0/0) end)");
        // The mesh is filled first, then a character is looked up at a position with x as NaN and
        // y as infinity, which lies at no distance that can be compared in the usual way.
        Run("pcall(function() local v = {} label:OnFill(v, {}, {}) return label:GetCharacterIndexAtPosition_2({x = "
            "0/0, y = 1/0}, true) end)");
    }
}

}  // namespace
}  // namespace BindingTest
