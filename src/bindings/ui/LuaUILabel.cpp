// The binding of UILabel, the text label.
#include "bindings/ui/UIBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "bindings/ui/LuaBetterList.h"
#include "bindings/ui/LuaUISides.h"
#include "system/Exception.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/text/UILabel.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Color;
using VornicEngine::Font;
using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

// The label's fonts: its bitmap font's dynamic font or its own, and either kind through one name.
Font* TrueTypeFont(UILabel& l) { return l.trueTypeFont(); }
// The setter takes only a Font, whereas the ambigiousFont pair below accepts the wider Object
// type.
void SetTrueTypeFont(UILabel& l, Font* value) { l.SettrueTypeFont(value); }
VornicEngine::Object* AmbigiousFont(UILabel& l) { return l.ambigiousFont(); }
// The value travels as a plain Object, so nothing here checks which kind of font it is; that is
// left to the label's setter.
void SetAmbigiousFont(UILabel& l, VornicEngine::Object* value) { l.SetambigiousFont(value); }

// Fixes the signature the binder sees: a UTF-16 string by constant reference and no result. The
// getter needs no such function and is bound to the member directly.
void SetText(UILabel& l, const std::u16string& text) { l.Settext(text); }

// A label that has never laid its text out (no font to lay it out with) has no processed text,
// which fails the push.
std::optional<std::u16string> ProcessedText(UILabel& l) {
    if (!l.isValid()) return std::nullopt;
    // An empty processed text is still returned as a present value, so a script can tell it apart
    // from a label that is not valid.
    return l.processedText();
}

// The result is a vector of its own, so later changes to the label's corners do not alter what the
// script received.
std::vector<Vector3> LabelLocalCorners(UILabel& l) { return CopySides(l.localCorners()); }
std::vector<Vector3> LabelWorldCorners(UILabel& l) { return CopySides(l.worldCorners()); }
std::vector<Vector3> LabelGetSides(UILabel& l, Transform* relativeTo) {
    // Pending text processing has to run before the sides are read, so that they describe the
    // label after its layout and not before it. The two corner getters above have no such step of
    // their own.
    if (l.shouldBeProcessed()) l.ProcessText();
    return CopySides(l.GetSides(relativeTo));
}

// Passes false for the flag, while the word and link look-ups by local position pass true, so the
// two routes need not agree on an index for the same point. A script that wants to choose the flag
// itself calls GetCharacterIndexAtPosition or its _2 form.
int32_t CharacterIndexAtWorld(UILabel& l, const Vector3& worldPos) {
    return l.GetCharacterIndexAtPosition(worldPos, false);
}
// The Vector2 argument alone selects the other overload of GetCharacterIndexAtPosition, since the
// flag is the same. Changing the parameter type would silently switch this to a different look-up.
int32_t CharacterIndexAtLocal(UILabel& l, const Vector2& localPos) {
    return l.GetCharacterIndexAtPosition(localPos, false);
}

// The word and link queries find no text as an empty one: no word or link there is the failed push.
std::optional<std::u16string> Found(std::u16string text) {
    if (text.empty()) return std::nullopt;
    // The string was taken by value, so returning it moves it into the optional without another
    // copy.
    return text;
}
// The label resolves the world position to a word in one call, so unlike the local version no flag
// is chosen here.
std::optional<std::u16string> WordAtWorld(UILabel& l, const Vector3& worldPos) {
    return Found(l.GetWordAtPosition(worldPos));
}
std::optional<std::u16string> WordAtLocal(UILabel& l, const Vector2& localPos) {
    // Works in two steps: the local position becomes a character index, with the flag set to true,
    // and that index is handed to the word look-up. An empty word from the second step turns into
    // nullopt in Found.
    return Found(l.GetWordAtCharacterIndex(l.GetCharacterIndexAtPosition(localPos, true)));
}
// For a script that already holds a character index; it shares the second step of WordAtLocal and
// skips the position look-up.
std::optional<std::u16string> WordAtIndex(UILabel& l, int32_t index) { return Found(l.GetWordAtCharacterIndex(index)); }
std::optional<std::u16string> UrlAtWorld(UILabel& l, const Vector3& worldPos) {
    return Found(l.GetUrlAtPosition(worldPos));
}
std::optional<std::u16string> UrlAtLocal(UILabel& l, const Vector2& localPos) {
    // Takes the same first step as WordAtLocal, including the true flag, so a word and a link
    // asked for at one point start from the same character index. Keep the two flags equal if
    // either is changed.
    return Found(l.GetUrlAtCharacterIndex(l.GetCharacterIndexAtPosition(localPos, true)));
}
// Ends in the same Found rule as the position forms, so a script handles a missing link alike
// whichever of the three names it calls.
std::optional<std::u16string> UrlAtIndex(UILabel& l, int32_t index) { return Found(l.GetUrlAtCharacterIndex(index)); }

// The caret and highlight geometries are widget buffers the scripts cannot hold: only none is taken.
void PrintOverlay(UILabel& l, int32_t start, int32_t end, System::Object* caret, System::Object* highlight,
                  const Color& caretColor, const Color& highlightColor) {
    // One non-null geometry is enough to refuse the call, even if the other is null. The test
    // comes before the label is touched, so a refused call has no effect on it.
    if (caret != nullptr || highlight != nullptr)
        throw System::InvalidCastException("a geometry is not a script object");
    // Both pointers are known to be null by now. Literal nullptr is passed because the parameters
    // are typed as System::Object and could not stand in for the widget's own geometry type.
    l.PrintOverlay(start, end, nullptr, nullptr, caretColor, highlightColor);
}

// The geometry lists live for the call only.
void OnFill(UILabel& l, std::vector<Vector3> verts, std::vector<Vector2> uvs, std::vector<Color> cols) {
    // The vectors arrive by value and are not used again, so each can be moved into its list.
    BetterList<Vector3> v = ToBetterList(std::move(verts));
    BetterList<Vector2> u = ToBetterList(std::move(uvs));
    BetterList<Color> c = ToBetterList(std::move(cols));
    // Nothing is returned, so whatever the label writes into the three lists does not travel back
    // to the script's tables.
    l.OnFill(v, u, c);
}
Vector2 ApplyOffset(UILabel& l, std::vector<Vector3> verts, int32_t start) {
    BetterList<Vector3> v = ToBetterList(std::move(verts));
    // The returned Vector2 is the script's only result; the vertex list itself ends with the call.
    return l.ApplyOffset(v, start);
}
void ApplyShadow(UILabel& l, std::vector<Vector3> verts, std::vector<Vector2> uvs, std::vector<Color> cols,
                 int32_t start, int32_t end, float x, float y) {
    BetterList<Vector3> v = ToBetterList(std::move(verts));
    BetterList<Vector2> u = ToBetterList(std::move(uvs));
    BetterList<Color> c = ToBetterList(std::move(cols));
    // The range and the x and y distances reach the label exactly as given. The caller has to
    // choose start and end to suit the lists it passes, as nothing here adjusts them.
    l.ApplyShadow(v, u, c, start, end, x, y);
}

int32_t LabelCalculateOffsetToFit(UILabel& l, const std::u16string& text) { return l.CalculateOffsetToFit(text); }

// The wrapped text comes back as a second result.
bool WrapUnlimited(UILabel& l, const std::u16string& text, std::u16string& finalText) {
    // The bool is the direct result, and finalText is filled by the label through the reference.
    return l.Wrap(text, finalText);
}
bool WrapHeight(UILabel& l, const std::u16string& text, std::u16string& finalText, int32_t height) {
    // Has the same out-parameter as the form above, but with the height given by the script. It
    // needs its own Lua name, Wrap_2, because a name in the table stands for one function.
    return l.Wrap(text, finalText, height);
}

// Overloads appear to scripts as separate names with a number added: GetCharacterIndex takes a
// world position, GetCharacterIndex_2 a local one, and GetCharacterIndex_3 an index with a key
// code. Where an overloaded member is bound directly, Pick spells out the signature, since its
// bare address would be ambiguous. The names are what scripts call, so renaming or renumbering an
// entry breaks them.
constexpr LuaFunctionEntry kUILabelFunctions[] = {
    {"get_finalFontSize", &Wrap<&UILabel::finalFontSize>},
    {"get_isAnchoredHorizontally", &Wrap<&UILabel::isAnchoredHorizontally>},
    {"get_isAnchoredVertically", &Wrap<&UILabel::isAnchoredVertically>},
    {"get_material", &Wrap<&UILabel::material>},
    {"set_material", &Wrap<&UILabel::Setmaterial>},
    {"get_font", &Wrap<&UILabel::font>},
    {"set_font", &Wrap<&UILabel::Setfont>},
    {"get_bitmapFont", &Wrap<&UILabel::bitmapFont>},
    {"set_bitmapFont", &Wrap<&UILabel::SetbitmapFont>},
    {"get_trueTypeFont", &WrapSelf<&TrueTypeFont>},
    {"set_trueTypeFont", &WrapSelf<&SetTrueTypeFont>},
    {"get_ambigiousFont", &WrapSelf<&AmbigiousFont>},
    {"set_ambigiousFont", &WrapSelf<&SetAmbigiousFont>},
    {"get_text", &Wrap<&UILabel::text>},
    {"set_text", &WrapSelf<&SetText>},
    {"get_textColor", &Wrap<&UILabel::textColor>},
    {"set_textColor", &Wrap<&UILabel::SettextColor>},
    {"get_defaultFontSize", &Wrap<&UILabel::defaultFontSize>},
    {"get_fontSize", &Wrap<&UILabel::fontSize>},
    {"set_fontSize", &Wrap<&UILabel::SetfontSize>},
    {"get_fontStyle", &Wrap<&UILabel::fontStyle>},
    {"set_fontStyle", &Wrap<&UILabel::SetfontStyle>},
    {"get_alignment", &Wrap<&UILabel::alignment>},
    {"set_alignment", &Wrap<&UILabel::Setalignment>},
    {"get_applyGradient", &Wrap<&UILabel::applyGradient>},
    {"set_applyGradient", &Wrap<&UILabel::SetapplyGradient>},
    {"get_gradientTop", &Wrap<&UILabel::gradientTop>},
    {"set_gradientTop", &Wrap<&UILabel::SetgradientTop>},
    {"get_gradientBottom", &Wrap<&UILabel::gradientBottom>},
    {"set_gradientBottom", &Wrap<&UILabel::SetgradientBottom>},
    {"get_spacingX", &Wrap<&UILabel::spacingX>},
    {"set_spacingX", &Wrap<&UILabel::SetspacingX>},
    {"get_spacingY", &Wrap<&UILabel::spacingY>},
    {"set_spacingY", &Wrap<&UILabel::SetspacingY>},
    {"get_useFloatSpacing", &Wrap<&UILabel::useFloatSpacing>},
    {"set_useFloatSpacing", &Wrap<&UILabel::SetuseFloatSpacing>},
    {"get_floatSpacingX", &Wrap<&UILabel::floatSpacingX>},
    {"set_floatSpacingX", &Wrap<&UILabel::SetfloatSpacingX>},
    {"get_floatSpacingY", &Wrap<&UILabel::floatSpacingY>},
    {"set_floatSpacingY", &Wrap<&UILabel::SetfloatSpacingY>},
    {"get_effectiveSpacingY", &Wrap<&UILabel::effectiveSpacingY>},
    {"get_effectiveSpacingX", &Wrap<&UILabel::effectiveSpacingX>},
    {"get_overflowEllipsis", &Wrap<&UILabel::overflowEllipsis>},
    {"set_overflowEllipsis", &Wrap<&UILabel::SetoverflowEllipsis>},
    {"get_overflowWidth", &Wrap<&UILabel::overflowWidth>},
    {"set_overflowWidth", &Wrap<&UILabel::SetoverflowWidth>},
    {"get_supportEncoding", &Wrap<&UILabel::supportEncoding>},
    {"set_supportEncoding", &Wrap<&UILabel::SetsupportEncoding>},
    {"get_symbolStyle", &Wrap<&UILabel::symbolStyle>},
    {"set_symbolStyle", &Wrap<&UILabel::SetsymbolStyle>},
    {"get_overflowMethod", &Wrap<&UILabel::overflowMethod>},
    {"set_overflowMethod", &Wrap<&UILabel::SetoverflowMethod>},
    {"get_lineWidth", &Wrap<&UILabel::lineWidth>},
    {"set_lineWidth", &Wrap<&UILabel::SetlineWidth>},
    {"get_lineHeight", &Wrap<&UILabel::lineHeight>},
    {"set_lineHeight", &Wrap<&UILabel::SetlineHeight>},
    {"get_multiLine", &Wrap<&UILabel::multiLine>},
    {"set_multiLine", &Wrap<&UILabel::SetmultiLine>},
    {"get_localCorners", &WrapSelf<&LabelLocalCorners>},
    {"get_worldCorners", &WrapSelf<&LabelWorldCorners>},
    {"get_drawingDimensions", &Wrap<&UILabel::drawingDimensions>},
    {"get_maxLineCount", &Wrap<&UILabel::maxLineCount>},
    {"set_maxLineCount", &Wrap<&UILabel::SetmaxLineCount>},
    {"get_effectStyle", &Wrap<&UILabel::effectStyle>},
    {"set_effectStyle", &Wrap<&UILabel::SeteffectStyle>},
    {"get_effectColor", &Wrap<&UILabel::effectColor>},
    {"set_effectColor", &Wrap<&UILabel::SeteffectColor>},
    {"get_effectDistance", &Wrap<&UILabel::effectDistance>},
    {"set_effectDistance", &Wrap<&UILabel::SeteffectDistance>},
    {"get_shrinkToFit", &Wrap<&UILabel::shrinkToFit>},
    {"set_shrinkToFit", &Wrap<&UILabel::SetshrinkToFit>},
    {"get_processedText", &WrapSelf<&ProcessedText>},
    {"get_printedSize", &Wrap<&UILabel::printedSize>},
    {"get_localSize", &Wrap<&UILabel::localSize>},
    {"get_modifier", &Wrap<&UILabel::modifier>},
    {"set_modifier", &Wrap<&UILabel::Setmodifier>},
    {"get_printedText", &Wrap<&UILabel::printedText>},
    {"get_keepCrispWhenShrunk", &WrapGet<&UILabel::keepCrispWhenShrunk>},
    {"set_keepCrispWhenShrunk", &WrapSet<&UILabel::keepCrispWhenShrunk>},
    {"GetSides", &WrapSelf<&LabelGetSides>},
    {"MarkAsChanged", &Wrap<&UILabel::MarkAsChanged>},
    {"ProcessText", &Wrap<Pick<void()>(&UILabel::ProcessText)>},
    {"MakePixelPerfect", &Wrap<&UILabel::MakePixelPerfect>},
    {"AssumeNaturalSize", &Wrap<&UILabel::AssumeNaturalSize>},
    {"GetCharacterIndex", &WrapSelf<&CharacterIndexAtWorld>},
    {"GetCharacterIndex_2", &WrapSelf<&CharacterIndexAtLocal>},
    {"GetCharacterIndexAtPosition", &Wrap<Pick<int32_t(const Vector3&, bool)>(&UILabel::GetCharacterIndexAtPosition)>},
    {"GetCharacterIndexAtPosition_2",
     &Wrap<Pick<int32_t(const Vector2&, bool)>(&UILabel::GetCharacterIndexAtPosition)>},
    {"GetWordAtPosition", &WrapSelf<&WordAtWorld>},
    {"GetWordAtPosition_2", &WrapSelf<&WordAtLocal>},
    {"GetWordAtCharacterIndex", &WrapSelf<&WordAtIndex>},
    {"GetUrlAtPosition", &WrapSelf<&UrlAtWorld>},
    {"GetUrlAtPosition_2", &WrapSelf<&UrlAtLocal>},
    {"GetUrlAtCharacterIndex", &WrapSelf<&UrlAtIndex>},
    {"GetCharacterIndex_3", &Wrap<Pick<int32_t(int32_t, VornicEngine::KeyCode)>(&UILabel::GetCharacterIndex)>},
    {"PrintOverlay", &WrapSelf<&PrintOverlay>},
    {"OnFill", &WrapSelf<&OnFill>},
    {"ApplyOffset", &WrapSelf<&ApplyOffset>},
    {"ApplyShadow", &WrapSelf<&ApplyShadow>},
    {"CalculateOffsetToFit", &WrapSelf<&LabelCalculateOffsetToFit>},
    {"SetCurrentProgress", &Wrap<&UILabel::SetCurrentProgress>},
    {"SetCurrentPercent", &Wrap<&UILabel::SetCurrentPercent>},
    {"SetCurrentSelection", &Wrap<&UILabel::SetCurrentSelection>},
    {"Wrap", &WrapSelf<&WrapUnlimited>},
    {"Wrap_2", &WrapSelf<&WrapHeight>},
    {"UpdateFeskText", &Wrap<&UILabel::UpdateFeskText>},
};

}  // namespace

const LuaClassBinding& LuaUILabel::Binding() {
    // Only the type, name and functions are given, so the remaining settings keep the defaults of
    // LuaClassBinding, unlike the text input's binding, which names its own lookup error.
    static const LuaClassBinding s_binding{&UILabel::StaticType, "UILabel", kUILabelFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
