// The binding of BMFont, a bitmap font's glyph table.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/text/BMFont.h"

namespace LuaGenerated {
namespace {

// GetGlyph is overloaded, so its address alone is ambiguous; Pick names the signature, and the
// form with the extra bool gets the script name GetGlyphEx. The rows for isValid, glyphCount and
// glyphs have no setter beside them, so this table gives scripts no way to assign those three.
constexpr LuaFunctionEntry kBMFontFunctions[] = {
    {"get_isValid", &Wrap<&BMFont::isValid>},
    {"get_charSize", &Wrap<&BMFont::charSize>},
    {"set_charSize", &Wrap<&BMFont::SetcharSize>},
    {"get_baseOffset", &Wrap<&BMFont::baseOffset>},
    {"set_baseOffset", &Wrap<&BMFont::SetbaseOffset>},
    {"get_texWidth", &Wrap<&BMFont::texWidth>},
    {"set_texWidth", &Wrap<&BMFont::SettexWidth>},
    {"get_texHeight", &Wrap<&BMFont::texHeight>},
    {"set_texHeight", &Wrap<&BMFont::SettexHeight>},
    {"get_glyphCount", &Wrap<&BMFont::glyphCount>},
    {"get_spriteName", &Wrap<&BMFont::spriteName>},
    {"set_spriteName", &Wrap<&BMFont::SetspriteName>},
    {"get_glyphs", &Wrap<&BMFont::glyphs>},
    {"GetGlyph", &Wrap<Pick<BMGlyph*(int32_t)>(&BMFont::GetGlyph)>},
    {"GetGlyphEx", &Wrap<Pick<BMGlyph*(int32_t, bool)>(&BMFont::GetGlyph)>},
    {"Clear", &Wrap<&BMFont::Clear>},
    {"Trim", &Wrap<&BMFont::Trim>},
};

}  // namespace

const LuaClassBinding& LuaBMFont::Binding() {
    // Only three initialisers are given, so the later settings that the ActiveAnimation binding
    // spells out keep their defaults here.
    static const LuaClassBinding s_binding{&BMFont::StaticType, "BMFont", kBMFontFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
