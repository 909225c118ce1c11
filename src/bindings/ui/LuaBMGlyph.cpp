#include "bindings/ui/LuaBMGlyph.h"

#include <vector>

#include "system/Exception.h"
#include "ui/toolkit/text/BMGlyph.h"

namespace LuaGenerated {
namespace {

// The kerning list as a new table; a glyph that never had a list is the null-reference failure.
std::vector<int32_t> Kerning(BMGlyph& g) {
    if (!g.kerning) throw System::NullReferenceException("the glyph has no kerning list");
    return *g.kerning;
}
// A whole new list, odd lengths kept; nil gives an empty list.
void SetKerningList(BMGlyph& g, const std::vector<int32_t>& pairs) { g.kerning = pairs; }

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_index", &WrapGet<&BMGlyph::index>},
    {"set_index", &WrapSet<&BMGlyph::index>},
    {"get_x", &WrapGet<&BMGlyph::x>},
    {"set_x", &WrapSet<&BMGlyph::x>},
    {"get_y", &WrapGet<&BMGlyph::y>},
    {"set_y", &WrapSet<&BMGlyph::y>},
    {"get_width", &WrapGet<&BMGlyph::width>},
    {"set_width", &WrapSet<&BMGlyph::width>},
    {"get_height", &WrapGet<&BMGlyph::height>},
    {"set_height", &WrapSet<&BMGlyph::height>},
    {"get_offsetX", &WrapGet<&BMGlyph::offsetX>},
    {"set_offsetX", &WrapSet<&BMGlyph::offsetX>},
    {"get_offsetY", &WrapGet<&BMGlyph::offsetY>},
    {"set_offsetY", &WrapSet<&BMGlyph::offsetY>},
    {"get_advance", &WrapGet<&BMGlyph::advance>},
    {"set_advance", &WrapSet<&BMGlyph::advance>},
    {"get_channel", &WrapGet<&BMGlyph::channel>},
    {"set_channel", &WrapSet<&BMGlyph::channel>},
    {"get_kerning", &WrapSelf<&Kerning>},
    {"set_kerning", &WrapSelf<&SetKerningList>},
    {"GetKerning", &Wrap<&BMGlyph::GetKerning>},
    {"SetKerning", &Wrap<&BMGlyph::SetKerning>},
    {"Trim", &Wrap<&BMGlyph::Trim>},
};

}  // namespace

const LuaClassBinding& LuaBMGlyph::Binding() {
    static const LuaClassBinding s_binding{&BMGlyph::StaticType, "BMGlyph", kFunctions};
    return s_binding;
}

void LuaBMGlyph::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
