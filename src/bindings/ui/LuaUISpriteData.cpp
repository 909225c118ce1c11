// The binding of UISpriteData, one sprite record of an atlas.
#include "bindings/ui/UIBindings.h"

#include "system/Exception.h"
#include "ui/toolkit/widgets/UISpriteData.h"

namespace LuaGenerated {
namespace {

// The copies take the other record by reference: a missing one is the null-reference failure, and
// the target stays as it was.
const UISpriteData& Source(const UISpriteData* from) {
    // Turns the pointer that comes from the script into the reference the record's own methods
    // take. The test has to come first, because forming a reference from a null pointer is
    // undefined behaviour.
    if (from == nullptr) throw System::NullReferenceException("the record to copy from is null");
    return *from;
}
// Source runs while the argument is being evaluated, before the member CopyFrom is entered. That
// order is what leaves the target untouched when the throw happens.
void CopyFrom(UISpriteData& to, const UISpriteData* from) { to.CopyFrom(Source(from)); }
// Goes through the same null check as CopyFrom, then calls the record's border copy.
void CopyBorderFrom(UISpriteData& to, const UISpriteData* from) { to.CopyBorderFrom(Source(from)); }

// The rectangle, border and padding numbers are bound as data members, while the name goes through
// the scriptName accessor pair. The rows hasBorder and hasPadding call member functions and have
// no setter row. The CopyFrom and CopyBorderFrom rows name the guarded functions above, not the
// members of the same name; binding the members directly would skip the null check. The last row
// carries the class's own name and is the constructor, through Construct.
constexpr LuaFunctionEntry kUISpriteDataFunctions[] = {
    {"get_name", &Wrap<&UISpriteData::scriptName>},
    {"set_name", &Wrap<&UISpriteData::SetscriptName>},
    {"get_x", &WrapGet<&UISpriteData::x>},
    {"set_x", &WrapSet<&UISpriteData::x>},
    {"get_y", &WrapGet<&UISpriteData::y>},
    {"set_y", &WrapSet<&UISpriteData::y>},
    {"get_width", &WrapGet<&UISpriteData::width>},
    {"set_width", &WrapSet<&UISpriteData::width>},
    {"get_height", &WrapGet<&UISpriteData::height>},
    {"set_height", &WrapSet<&UISpriteData::height>},
    {"get_borderLeft", &WrapGet<&UISpriteData::borderLeft>},
    {"set_borderLeft", &WrapSet<&UISpriteData::borderLeft>},
    {"get_borderRight", &WrapGet<&UISpriteData::borderRight>},
    {"set_borderRight", &WrapSet<&UISpriteData::borderRight>},
    {"get_borderTop", &WrapGet<&UISpriteData::borderTop>},
    {"set_borderTop", &WrapSet<&UISpriteData::borderTop>},
    {"get_borderBottom", &WrapGet<&UISpriteData::borderBottom>},
    {"set_borderBottom", &WrapSet<&UISpriteData::borderBottom>},
    {"get_paddingLeft", &WrapGet<&UISpriteData::paddingLeft>},
    {"set_paddingLeft", &WrapSet<&UISpriteData::paddingLeft>},
    {"get_paddingRight", &WrapGet<&UISpriteData::paddingRight>},
    {"set_paddingRight", &WrapSet<&UISpriteData::paddingRight>},
    {"get_paddingTop", &WrapGet<&UISpriteData::paddingTop>},
    {"set_paddingTop", &WrapSet<&UISpriteData::paddingTop>},
    {"get_paddingBottom", &WrapGet<&UISpriteData::paddingBottom>},
    {"set_paddingBottom", &WrapSet<&UISpriteData::paddingBottom>},
    {"get_hasBorder", &Wrap<&UISpriteData::hasBorder>},
    {"get_hasPadding", &Wrap<&UISpriteData::hasPadding>},
    {"SetRect", &Wrap<&UISpriteData::SetRect>},
    {"SetPadding", &Wrap<&UISpriteData::SetPadding>},
    {"SetBorder", &Wrap<&UISpriteData::SetBorder>},
    {"CopyFrom", &WrapSelf<&CopyFrom>},
    {"CopyBorderFrom", &WrapSelf<&CopyBorderFrom>},
    {"UISpriteData", &Construct<UISpriteData>},
};

}  // namespace

// One binding object serves all callers; it is built on the first call.
const LuaClassBinding& LuaUISpriteData::Binding() {
    static const LuaClassBinding s_binding{&UISpriteData::StaticType, "UISpriteData", kUISpriteDataFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
