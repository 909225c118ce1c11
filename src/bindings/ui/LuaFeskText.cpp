// The binding of FeskText, the shared text engine's settings and text functions (static only).
#include "bindings/ui/UIBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "bindings/LuaStaticField.h"
#include "bindings/ui/LuaBetterList.h"
#include "bridge/BoxedKinds.h"
#include "system/Exception.h"
#include "system/Text/StringBuilder.h"
#include "ui/toolkit/text/BMSymbol.h"
#include "ui/toolkit/text/FeskText.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Color;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

// FeskText is no script object: only its static members are bound.
const System::Type& FeskTextType() {
    // The descriptor is made by hand, with System::Object as its base, and has the same shape as
    // the StaticType functions of the script classes, so the binding can take its address in the
    // same way. Being a local static, it is built once and keeps one address.
    static const System::Type s_type("FeskText", &System::Object::StaticType());
    return s_type;
}

// The text functions take toolkit text (UTF-16): indices and lengths count its code units.
void Prepare(const std::u16string& text) { FeskText::Prepare(text); }
// The index and the length go on unchanged. Positions worked out with Lua's byte-based string
// functions stop matching once the text is not plain ASCII: an accented e takes two bytes in UTF-8
// but one unit here, and a character beyond the basic plane takes four bytes but two units.
BMSymbol* GetSymbol(const std::u16string& text, int32_t index, int32_t textLength) {
    return FeskText::GetSymbol(text, index, textLength);
}
// The index is passed on as given; this wrapper neither shifts nor clamps it.
float ParseAlpha(const std::u16string& text, int32_t index) { return FeskText::ParseAlpha(text, index); }
// The three colour parsers stay separate rows because the script, not the wrapper, chooses the
// format by the name it calls.
Color ParseColor(const std::u16string& text, int32_t offset) { return FeskText::ParseColor(text, offset); }
Color ParseColor24(const std::u16string& text, int32_t offset) { return FeskText::ParseColor24(text, offset); }
Color ParseColor32(const std::u16string& text, int32_t offset) { return FeskText::ParseColor32(text, offset); }
// The two-argument EncodeColor gets a name of its own so that its address is unambiguous in the
// table, where it becomes EncodeColor_2. The colour-only overload is selected there with Pick.
std::u16string EncodeColorText(const std::u16string& text, const Color& c) { return FeskText::EncodeColor(text, c); }
std::u16string StripSymbols(const std::u16string& text) { return FeskText::StripSymbols(text); }
// Only the text is passed, so whatever font, size or region the measure depends on can come only
// from the engine's class-wide fields. A script must set those before it calls this or the fitting
// functions below.
Vector2 CalculatePrintedSize(const std::u16string& text) { return FeskText::CalculatePrintedSize(text); }
int32_t CalculateOffsetToFit(const std::u16string& text) { return FeskText::CalculateOffsetToFit(text); }
// This hands back text, whereas CalculateOffsetToFit hands back a number.
std::u16string GetEndOfLineThatFits(const std::u16string& text) { return FeskText::GetEndOfLineThatFits(text); }

// Only a boxed 16-bit character is a character: a script number or text fails the cast; none is 0.
bool IsHex(const System::Boxed<char16_t>* ch) { return FeskText::IsHex(ch != nullptr ? ch->Value : u'\0'); }

// The position lists live for the call only; the scripts' tables are left as they were.
int32_t GetExactCharacterIndex(std::vector<Vector3> verts, std::vector<int32_t> indices, const Vector2& pos) {
    // Both vectors are this call's own copies, so they can be moved into the lists without copying
    // the elements. The lists are temporaries that last until the member has returned. An empty
    // table simply becomes a list of size 0, and the two sizes are not compared here.
    return FeskText::GetExactCharacterIndex(ToBetterList(std::move(verts)), ToBetterList(std::move(indices)), pos);
}
int32_t GetApproximateCharacterIndex(std::vector<Vector3> verts, std::vector<int32_t> indices, const Vector2& pos) {
    // The hand-over is the same as for the exact query; only the member that picks the index
    // differs.
    return FeskText::GetApproximateCharacterIndex(ToBetterList(std::move(verts)), ToBetterList(std::move(indices)),
                                                  pos);
}
void PrintApproximateCharacterPositions(const std::u16string& text, std::vector<Vector3> verts,
                                        std::vector<int32_t> indices) {
    // The lists are named variables here, not temporaries, so the member receives objects it can
    // append to. They are destroyed on return, and since the function is void the script gets none
    // of the positions back.
    BetterList<Vector3> v = ToBetterList(std::move(verts));
    BetterList<int32_t> i = ToBetterList(std::move(indices));
    FeskText::PrintApproximateCharacterPositions(text, v, i);
}
void PrintExactCharacterPositions(const std::u16string& text, std::vector<Vector3> verts,
                                  std::vector<int32_t> indices) {
    // As in the approximate version, each list starts with the elements of the script's table: a
    // table of four vertices arrives as a list of size 4, and what the member adds comes on top of
    // that.
    BetterList<Vector3> v = ToBetterList(std::move(verts));
    BetterList<int32_t> i = ToBetterList(std::move(indices));
    FeskText::PrintExactCharacterPositions(text, v, i);
}

// The builder is changed in place and handed back (none is the null-reference failure).
System::Text::StringBuilder* EndLine(System::Text::StringBuilder* s) {
    // The member runs before the return, so its failure on a missing builder reaches the script
    // instead of a nil result.
    FeskText::EndLine(s);
    return s;
}

// The wrapped text comes back after the fit flag.
bool WrapText(const std::u16string& text, std::u16string& finalText, bool wrapLineColors) {
    // finalText is a non-const reference, which makes it an out value: the wrapper returns it
    // after the bool. It is filled by the member, and this function does not alter it afterwards.
    return FeskText::WrapText(text, finalText, wrapLineColors);
}
// The long overload has its own name because the table needs one address per row. Three flags of
// the same type follow each other, so swapping two of them would still compile; their order has to
// match the member's.
bool WrapTextFull(const std::u16string& text, std::u16string& finalText, bool keepCharCount, bool wrapLineColors,
                  bool useEllipsis) {
    return FeskText::WrapText(text, finalText, keepCharCount, wrapLineColors, useEllipsis);
}

// The text with its links marked up; no text is the null-reference failure.
std::u16string ReplaceLinks(const std::optional<std::string>& text) {
    // The optional keeps nil apart from an empty string: nil throws here, while an empty string
    // holds a value and goes on to the member.
    if (!text) throw System::NullReferenceException("ReplaceLinks: the text is null");
    // The conversion makes a local UTF-16 string because the member edits its argument in place.
    // That string, not the script's, is what changes and is returned.
    std::u16string units = System::Text::Utf::ToUtf16(*text);
    FeskText::ReplaceLinks(units);
    return units;
}

// The ref forms below give the member's result and then each ref value as the member left it,
// which a generated wrapper (results, then out values only) cannot do.

// ParseSymbol(text, index): whether a tag was read, and the index after it.
int ParseSymbol(lua_State* L) {
    // Arguments are read by hand from their stack positions, since this function talks to Lua
    // directly and is registered through Shim.
    const std::u16string text = LuaArg<std::u16string>::Read(L, 1);
    // The index is not const because the member moves it forward past the tag it reads.
    int32_t index = LuaArg<int32_t>::Read(L, 2);
    // The call has to come before the pushes, as it settles both values. For instance, when a tag
    // of three units is read at index 5, the script receives true and 8.
    const bool found = FeskText::ParseSymbol(text, index);
    LuaDLL::lua_pushboolean(L, found);
    LuaDLL::lua_pushinteger(L, index);
    // This count must equal the number of pushes above, because Lua takes that many values from
    // the top of the stack as the results.
    return 2;
}

// ParseSymbol(text, index, colors, premultiply, sub, bold, italic, underline, strike, ignoreColor):
// the result and the seven ref values; the colour list lives for the call only.
int ParseSymbolStyled(lua_State* L) {
    const std::u16string text = LuaArg<std::u16string>::Read(L, 1);
    int32_t index = LuaArg<int32_t>::Read(L, 2);
    // The member gets a pointer to this local list, so colours it adds or removes are lost when
    // the call ends. A script that parses several tags in a row has to keep its own colour table
    // up to date.
    BetterList<Color> colors = ToBetterList(LuaArg<std::vector<Color>>::Read(L, 3));
    // premultiply is input only, so it is const and is not among the returned values.
    const bool premultiply = LuaArg<bool>::Read(L, 4);
    int32_t sub = LuaArg<int32_t>::Read(L, 5);
    // The array holds arguments 6 to 10 in the order bold, italic, underline, strike, ignoreColor.
    // A braced list is evaluated from left to right, so the reads also happen in that order.
    bool flags[5] = {LuaArg<bool>::Read(L, 6), LuaArg<bool>::Read(L, 7), LuaArg<bool>::Read(L, 8),
                     LuaArg<bool>::Read(L, 9), LuaArg<bool>::Read(L, 10)};
    // Each flag is passed as an element of the array, so the member writes its changes straight
    // into it.
    const bool found =
        FeskText::ParseSymbol(text, index, &colors, premultiply, sub, flags[0], flags[1], flags[2], flags[3], flags[4]);
    LuaDLL::lua_pushboolean(L, found);
    LuaDLL::lua_pushinteger(L, index);
    LuaDLL::lua_pushinteger(L, sub);
    // The loop returns the flags in the order in which they were read, so a script can assign the
    // results back to the same variables.
    for (const bool flag : flags) LuaDLL::lua_pushboolean(L, flag);
    // Eight values: the result, the index, sub and the five flags. Adding another ref value means
    // raising this number as well.
    return 8;
}

// ReplaceLink(text, index, prefix): the result, the text and the index.
int ReplaceLink(lua_State* L) {
    // The text is a local copy that the member may rewrite. Lua strings cannot be changed, so the
    // new text has to go back as a result.
    std::u16string text = LuaArg<std::u16string>::Read(L, 1);
    int32_t index = LuaArg<int32_t>::Read(L, 2);
    const std::u16string prefix = LuaArg<std::u16string>::Read(L, 3);
    const bool replaced = FeskText::ReplaceLink(text, index, prefix);
    // All three values are pushed whether or not a link was replaced, so the script can assign
    // them without testing the flag first.
    LuaDLL::lua_pushboolean(L, replaced);
    // The text goes through LuaResult because it is UTF-16 here and has to become a Lua string
    // again.
    LuaResult<std::u16string>::Push(L, text);
    // This index belongs with the returned text, so a script that carries on should keep the two
    // together and not apply the index to its old string.
    LuaDLL::lua_pushinteger(L, index);
    return 3;
}

// InsertHyperlink(text, index, keyword, link): the result, the text and the index.
int InsertHyperlink(lua_State* L) {
    std::u16string text = LuaArg<std::u16string>::Read(L, 1);
    int32_t index = LuaArg<int32_t>::Read(L, 2);
    // The keyword is argument 3 and the link argument 4. Both are plain text, so a script that
    // swaps them gets no type error.
    const std::u16string keyword = LuaArg<std::u16string>::Read(L, 3);
    const std::u16string link = LuaArg<std::u16string>::Read(L, 4);
    // Text and index are passed by reference and changed by the member, as in ReplaceLink; keyword
    // and link are only read.
    const bool inserted = FeskText::InsertHyperlink(text, index, keyword, link);
    LuaDLL::lua_pushboolean(L, inserted);
    LuaResult<std::u16string>::Push(L, text);
    LuaDLL::lua_pushinteger(L, index);
    return 3;
}

// The get_ and set_ rows reach class-wide fields, so a value one script sets stays in force for
// whoever uses the engine next, until it is set again. Lua has no overloads, so each C++ overload
// gets its own name with a suffix such as _2, and Pick names the signature where the address alone
// would be ambiguous. Rows using Shim are the hand-written functions that push their own results;
// the others have their arguments and results handled by WrapStatic.
constexpr LuaFunctionEntry kFeskTextFunctions[] = {
    {"get_bitmapFont", &WrapStatic<&GetStatic<&FeskText::bitmapFont>>},
    {"set_bitmapFont", &WrapStatic<&SetStatic<&FeskText::bitmapFont>>},
    {"get_dynamicFont", &WrapStatic<&GetStatic<&FeskText::dynamicFont>>},
    {"set_dynamicFont", &WrapStatic<&SetStatic<&FeskText::dynamicFont>>},
    {"get_glyph", &WrapStatic<&GetStatic<&FeskText::glyph>>},
    {"set_glyph", &WrapStatic<&SetStatic<&FeskText::glyph>>},
    {"get_fontSize", &WrapStatic<&GetStatic<&FeskText::fontSize>>},
    {"set_fontSize", &WrapStatic<&SetStatic<&FeskText::fontSize>>},
    {"get_fontScale", &WrapStatic<&GetStatic<&FeskText::fontScale>>},
    {"set_fontScale", &WrapStatic<&SetStatic<&FeskText::fontScale>>},
    {"get_pixelDensity", &WrapStatic<&GetStatic<&FeskText::pixelDensity>>},
    {"set_pixelDensity", &WrapStatic<&SetStatic<&FeskText::pixelDensity>>},
    {"get_fontStyle", &WrapStatic<&GetStatic<&FeskText::fontStyle>>},
    {"set_fontStyle", &WrapStatic<&SetStatic<&FeskText::fontStyle>>},
    {"get_alignment", &WrapStatic<&GetStatic<&FeskText::alignment>>},
    {"set_alignment", &WrapStatic<&SetStatic<&FeskText::alignment>>},
    {"get_tint", &WrapStatic<&GetStatic<&FeskText::tint>>},
    {"set_tint", &WrapStatic<&SetStatic<&FeskText::tint>>},
    {"get_rectWidth", &WrapStatic<&GetStatic<&FeskText::rectWidth>>},
    {"set_rectWidth", &WrapStatic<&SetStatic<&FeskText::rectWidth>>},
    {"get_rectHeight", &WrapStatic<&GetStatic<&FeskText::rectHeight>>},
    {"set_rectHeight", &WrapStatic<&SetStatic<&FeskText::rectHeight>>},
    {"get_regionWidth", &WrapStatic<&GetStatic<&FeskText::regionWidth>>},
    {"set_regionWidth", &WrapStatic<&SetStatic<&FeskText::regionWidth>>},
    {"get_regionHeight", &WrapStatic<&GetStatic<&FeskText::regionHeight>>},
    {"set_regionHeight", &WrapStatic<&SetStatic<&FeskText::regionHeight>>},
    {"get_maxLines", &WrapStatic<&GetStatic<&FeskText::maxLines>>},
    {"set_maxLines", &WrapStatic<&SetStatic<&FeskText::maxLines>>},
    {"get_gradient", &WrapStatic<&GetStatic<&FeskText::gradient>>},
    {"set_gradient", &WrapStatic<&SetStatic<&FeskText::gradient>>},
    {"get_gradientBottom", &WrapStatic<&GetStatic<&FeskText::gradientBottom>>},
    {"set_gradientBottom", &WrapStatic<&SetStatic<&FeskText::gradientBottom>>},
    {"get_gradientTop", &WrapStatic<&GetStatic<&FeskText::gradientTop>>},
    {"set_gradientTop", &WrapStatic<&SetStatic<&FeskText::gradientTop>>},
    {"get_encoding", &WrapStatic<&GetStatic<&FeskText::encoding>>},
    {"set_encoding", &WrapStatic<&SetStatic<&FeskText::encoding>>},
    {"get_spacingX", &WrapStatic<&GetStatic<&FeskText::spacingX>>},
    {"set_spacingX", &WrapStatic<&SetStatic<&FeskText::spacingX>>},
    {"get_spacingY", &WrapStatic<&GetStatic<&FeskText::spacingY>>},
    {"set_spacingY", &WrapStatic<&SetStatic<&FeskText::spacingY>>},
    {"get_premultiply", &WrapStatic<&GetStatic<&FeskText::premultiply>>},
    {"set_premultiply", &WrapStatic<&SetStatic<&FeskText::premultiply>>},
    {"get_symbolStyle", &WrapStatic<&GetStatic<&FeskText::symbolStyle>>},
    {"set_symbolStyle", &WrapStatic<&SetStatic<&FeskText::symbolStyle>>},
    {"get_finalSize", &WrapStatic<&GetStatic<&FeskText::finalSize>>},
    {"set_finalSize", &WrapStatic<&SetStatic<&FeskText::finalSize>>},
    {"get_finalSpacingX", &WrapStatic<&GetStatic<&FeskText::finalSpacingX>>},
    {"set_finalSpacingX", &WrapStatic<&SetStatic<&FeskText::finalSpacingX>>},
    {"get_finalLineHeight", &WrapStatic<&GetStatic<&FeskText::finalLineHeight>>},
    {"set_finalLineHeight", &WrapStatic<&SetStatic<&FeskText::finalLineHeight>>},
    {"get_baseline", &WrapStatic<&GetStatic<&FeskText::baseline>>},
    {"set_baseline", &WrapStatic<&SetStatic<&FeskText::baseline>>},
    {"get_useSymbols", &WrapStatic<&GetStatic<&FeskText::useSymbols>>},
    {"set_useSymbols", &WrapStatic<&SetStatic<&FeskText::useSymbols>>},
    {"Update", &WrapStatic<Pick<void()>(&FeskText::Update)>},
    {"Update_2", &WrapStatic<Pick<void(bool)>(&FeskText::Update)>},
    {"Prepare", &WrapStatic<&Prepare>},
    {"GetSymbol", &WrapStatic<&GetSymbol>},
    {"GetGlyphWidth", &WrapStatic<&FeskText::GetGlyphWidth>},
    {"GetGlyph", &WrapStatic<&FeskText::GetGlyph>},
    {"ParseAlpha", &WrapStatic<&ParseAlpha>},
    {"ParseColor", &WrapStatic<&ParseColor>},
    {"ParseColor24", &WrapStatic<&ParseColor24>},
    {"ParseColor32", &WrapStatic<&ParseColor32>},
    {"EncodeColor", &WrapStatic<Pick<std::string(const Color&)>(&FeskText::EncodeColor)>},
    {"EncodeColor_2", &WrapStatic<&EncodeColorText>},
    {"EncodeAlpha", &WrapStatic<&FeskText::EncodeAlpha>},
    {"EncodeColor24", &WrapStatic<&FeskText::EncodeColor24>},
    {"EncodeColor32", &WrapStatic<&FeskText::EncodeColor32>},
    {"ParseSymbol", &Shim<&ParseSymbol>},
    {"IsHex", &WrapStatic<&IsHex>},
    {"ParseSymbol_2", &Shim<&ParseSymbolStyled>},
    {"StripSymbols", &WrapStatic<&StripSymbols>},
    {"GetExactCharacterIndex", &WrapStatic<&GetExactCharacterIndex>},
    {"GetApproximateCharacterIndex", &WrapStatic<&GetApproximateCharacterIndex>},
    {"EndLine", &WrapStatic<&EndLine>},
    {"CalculatePrintedSize", &WrapStatic<&CalculatePrintedSize>},
    {"CalculateOffsetToFit", &WrapStatic<&CalculateOffsetToFit>},
    {"GetEndOfLineThatFits", &WrapStatic<&GetEndOfLineThatFits>},
    {"WrapText", &WrapStatic<&WrapText>},
    {"WrapText_2", &WrapStatic<&WrapTextFull>},
    {"PrintApproximateCharacterPositions", &WrapStatic<&PrintApproximateCharacterPositions>},
    {"PrintExactCharacterPositions", &WrapStatic<&PrintExactCharacterPositions>},
    {"ReplaceLink", &Shim<&ReplaceLink>},
    {"InsertHyperlink", &Shim<&InsertHyperlink>},
    {"ReplaceLinks", &WrapStatic<&ReplaceLinks>},
};

}  // namespace

// Built once on the first call and shared afterwards. It uses the local FeskTextType where script
// classes give their own StaticType.
const LuaClassBinding& LuaFeskText::Binding() {
    static const LuaClassBinding s_binding{&FeskTextType, "FeskText", kFeskTextFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
