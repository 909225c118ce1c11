// The binding of BMSymbol, a font's inline symbol.
#include "bindings/ui/UIBindings.h"

#include <optional>
#include <string>

#include "system/Text/Utf.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/text/BMSymbol.h"

namespace LuaGenerated {
namespace {

// The sequence is toolkit text (UTF-16) that a script may also set to none; none fails the push.
std::optional<std::string> Sequence(BMSymbol& s) {
    if (!s.sequence()) return std::nullopt;
    return System::Text::Utf::ToUtf8(*s.sequence());
}
void SetSequence(BMSymbol& s, const std::optional<std::string>& value) {
    if (value)
        s.Setsequence(System::Text::Utf::ToUtf16(*value));
    else
        s.Setsequence(std::nullopt);
}

constexpr LuaFunctionEntry kBMSymbolFunctions[] = {
    {"get_sequence", &WrapSelf<&Sequence>},
    {"set_sequence", &WrapSelf<&SetSequence>},
    {"get_spriteName", &WrapGet<&BMSymbol::spriteName>},
    {"set_spriteName", &WrapSet<&BMSymbol::spriteName>},
    {"get_length", &Wrap<&BMSymbol::length>},
    {"get_offsetX", &Wrap<&BMSymbol::offsetX>},
    {"get_offsetY", &Wrap<&BMSymbol::offsetY>},
    {"get_width", &Wrap<&BMSymbol::width>},
    {"get_height", &Wrap<&BMSymbol::height>},
    {"get_advance", &Wrap<&BMSymbol::advance>},
    {"get_uvRect", &Wrap<&BMSymbol::uvRect>},
    {"MarkAsChanged", &Wrap<&BMSymbol::MarkAsChanged>},
    {"Validate", &Wrap<&BMSymbol::Validate>},
};

}  // namespace

const LuaClassBinding& LuaBMSymbol::Binding() {
    static const LuaClassBinding s_binding{&BMSymbol::StaticType, "BMSymbol", kBMSymbolFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
