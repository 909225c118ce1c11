// The binding of UIFont, the bitmap or dynamic font component.
#include "bindings/ui/UIBindings.h"

#include <string>
#include <vector>

#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISpriteData.h"
#include "ui/toolkit/text/UIFont.h"

namespace LuaGenerated {
namespace {

// The texture size setters write the last font's bitmap data; a font set to no data takes none.
void SetTexWidth(UIFont& f, int32_t value) {
    // The data pointer is fetched once and tested in the same condition. With null the value is
    // dropped without an error, so a script that needs the size to stick must set bmFont first.
    if (BMFont* data = f.bmFont()) data->SettexWidth(value);
}
void SetTexHeight(UIFont& f, int32_t value) {
    // The height is written on its own and leaves the width alone; a script that changes both
    // makes two calls, each looking the data up again.
    if (BMFont* data = f.bmFont()) data->SettexHeight(value);
}

// The symbols as a new table of the font's own symbol objects.
std::vector<Ref<BMSymbol>> Symbols(UIFont& f) { return {f.symbols().begin(), f.symbols().end()}; }

// The symbol calls take toolkit text (UTF-16); offsets count its code units.
BMSymbol* MatchSymbol(UIFont& f, const std::u16string& text, int32_t offset, int32_t textLength) {
    // Offset and length are passed on unchanged, so they must already be in UTF-16 units. Lua's #
    // operator counts bytes: "é:" held as UTF-8 is 3 bytes but 2 units, and a character outside
    // the basic plane takes 2 units by itself.
    return f.MatchSymbol(text, offset, textLength);
}
void AddSymbol(UIFont& f, const std::u16string& sequence, const std::string& spriteName) {
    // The sequence is UTF-16 but the sprite name is a plain std::string, so the two arguments are
    // converted differently.
    f.AddSymbol(sequence, spriteName);
}
void RemoveSymbol(UIFont& f, const std::u16string& sequence) { f.RemoveSymbol(sequence); }
void RenameSymbol(UIFont& f, const std::u16string& before, const std::u16string& after) {
    // The order matters: the sequence to look for comes first and its replacement second. Both
    // have the same type, so the compiler would not notice a swap.
    f.RenameSymbol(before, after);
}

// Both set_size and set_defaultSize call SetdefaultSize, while their getters call size() and
// defaultSize(), so a value set through one name need not be read back through the other getter
// alone. Entries such as texture, sprite, isValid and the shaders have no setter. Since
// get_symbols builds a new table, adding to or removing from that table leaves the font's list
// unchanged; AddSymbol and RemoveSymbol are the calls for that. CheckIfRelated is static and is
// wrapped without a font as its object.
constexpr LuaFunctionEntry kUIFontFunctions[] = {
    {"get_bmFont", &Wrap<&UIFont::bmFont>},
    {"set_bmFont", &Wrap<&UIFont::SetbmFont>},
    {"get_texWidth", &Wrap<&UIFont::texWidth>},
    {"set_texWidth", &WrapSelf<&SetTexWidth>},
    {"get_texHeight", &Wrap<&UIFont::texHeight>},
    {"set_texHeight", &WrapSelf<&SetTexHeight>},
    {"get_hasSymbols", &Wrap<&UIFont::hasSymbols>},
    {"get_symbols", &WrapSelf<&Symbols>},
    {"get_atlas", &Wrap<&UIFont::atlas>},
    {"set_atlas", &Wrap<&UIFont::Setatlas>},
    {"get_material", &Wrap<&UIFont::material>},
    {"set_material", &Wrap<&UIFont::Setmaterial>},
    {"get_premultipliedAlphaShader", &Wrap<&UIFont::premultipliedAlphaShader>},
    {"get_packedFontShader", &Wrap<&UIFont::packedFontShader>},
    {"get_texture", &Wrap<&UIFont::texture>},
    {"get_uvRect", &Wrap<&UIFont::uvRect>},
    {"set_uvRect", &Wrap<&UIFont::SetuvRect>},
    {"get_spriteName", &Wrap<&UIFont::spriteName>},
    {"set_spriteName", &Wrap<&UIFont::SetspriteName>},
    {"get_isValid", &Wrap<&UIFont::isValid>},
    {"get_size", &Wrap<&UIFont::size>},
    {"set_size", &Wrap<&UIFont::SetdefaultSize>},
    {"get_defaultSize", &Wrap<&UIFont::defaultSize>},
    {"set_defaultSize", &Wrap<&UIFont::SetdefaultSize>},
    {"get_sprite", &Wrap<&UIFont::sprite>},
    {"get_replacement", &Wrap<&UIFont::replacement>},
    {"set_replacement", &Wrap<&UIFont::Setreplacement>},
    {"get_isDynamic", &Wrap<&UIFont::isDynamic>},
    {"get_dynamicFont", &Wrap<&UIFont::dynamicFont>},
    {"set_dynamicFont", &Wrap<&UIFont::SetdynamicFont>},
    {"get_dynamicFontStyle", &Wrap<&UIFont::dynamicFontStyle>},
    {"set_dynamicFontStyle", &Wrap<&UIFont::SetdynamicFontStyle>},
    {"MarkAsChanged", &Wrap<&UIFont::MarkAsChanged>},
    {"UpdateUVRect", &Wrap<&UIFont::UpdateUVRect>},
    {"MatchSymbol", &WrapSelf<&MatchSymbol>},
    {"AddSymbol", &WrapSelf<&AddSymbol>},
    {"RemoveSymbol", &WrapSelf<&RemoveSymbol>},
    {"RenameSymbol", &WrapSelf<&RenameSymbol>},
    {"UsesSprite", &Wrap<&UIFont::UsesSprite>},
    {"CheckIfRelated", &WrapStatic<&UIFont::CheckIfRelated>},
};

}  // namespace

const LuaClassBinding& LuaUIFont::Binding() {
    // Built on the first call and shared by later ones; being const, it cannot be adjusted for one
    // caller.
    static const LuaClassBinding s_binding{&UIFont::StaticType, "UIFont", kUIFontFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
