// The binding of BMGlyph, one glyph of a bitmap font.
#include "bindings/ui/UIBindings.h"

#include <string>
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
// set_kerning: the glyph gets a new empty list before the table is read, then each element 1..#t
// in turn (non-numbers as 0, odd lengths kept), which a generated setter (argument first) cannot do;
// a table that fails half way keeps what was read before the failure. Nil gives an empty list.
int SetKerningList(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, BMGlyph::StaticType());
    auto* glyph = static_cast<BMGlyph*>(self.Get());
    glyph->kerning.emplace();
    const size_t n = LuaDLL::lua_istable(L, 2) ? LuaDLL::lua_objlen(L, 2) : 0;
    // Pairs the glyph could not keep one by one (BMGlyph::SetKerning) are not taken as a list either.
    if (n > 2 * BMGlyph::kMaxKerningPairs)
        throw System::ArgumentException("a glyph keeps at most " + std::to_string(BMGlyph::kMaxKerningPairs) +
                                        " kerning pairs, the list has " + std::to_string(n) + " elements");
    for (size_t k = 1; k <= n; ++k) {
        LuaDLL::lua_pushnumber(L, static_cast<double>(k));
        LuaDLL::lua_gettable(L, 2);
        const int32_t value = LuaArg<int32_t>::Read(L, -1);
        LuaDLL::lua_pop(L, 1);
        // An index metamethod may have set a new list meanwhile: append to the one the glyph has.
        if (!glyph->kerning) glyph->kerning.emplace();
        glyph->kerning->push_back(value);
    }
    return 0;
}

constexpr LuaFunctionEntry kBMGlyphFunctions[] = {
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
    {"set_kerning", &Shim<&SetKerningList>},
    {"GetKerning", &Wrap<&BMGlyph::GetKerning>},
    {"SetKerning", &Wrap<&BMGlyph::SetKerning>},
    {"Trim", &Wrap<&BMGlyph::Trim>},
};

}  // namespace

const LuaClassBinding& LuaBMGlyph::Binding() {
    static const LuaClassBinding s_binding{&BMGlyph::StaticType, "BMGlyph", kBMGlyphFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
