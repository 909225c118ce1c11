// The binding of FeskHTML, the rich-text component.
#include "bindings/ui/UIBindings.h"

#include <string>

#include "bindings/LuaStaticField.h"
#include "ui/toolkit/richtext/FeskHTML.h"

namespace LuaGenerated {
namespace {

using Kestrane::Fesk::FeskHTML;

// The text setters take the binder's text; the update flags are members the copy does not take.
void SetHtml(FeskHTML& h, const std::string& text) { h.Sethtml(text); }
// ForceHtmlText is a separate row from set_html: this one goes to the member of the same name,
// while set_html goes through Sethtml. Neither wrapper touches forceUpdateNow.
void ForceHtmlText(FeskHTML& h, const std::string& text) { h.ForceHtmlText(text); }
// The flag comes back as a plain bool, so a script holds a snapshot and has to call again to see a
// later change.
bool ForceUpdateNow(FeskHTML& h) { return h.forceUpdateNow; }
// This only assigns the member. It does not call ForceUpdate, which scripts reach through a row of
// its own.
void SetForceUpdateNow(FeskHTML& h, bool on) { h.forceUpdateNow = on; }

// Scripts find these functions by the exact string, so a name such as TotlaHeight has to keep its
// spelling. The current... rows go through WrapStatic and reach class-wide fields, so a write
// there is seen by every component, while depth, labelOverflow and the like belong to the one
// component passed. The html pair calls the accessors; the _html pair reads and writes the field
// directly and so skips Sethtml.
constexpr LuaFunctionEntry kFeskHTMLFunctions[] = {
    {"get_html", &Wrap<&FeskHTML::html>},
    {"set_html", &WrapSelf<&SetHtml>},
    {"get_currentRoot", &WrapStatic<&GetStatic<&FeskHTML::currentRoot>>},
    {"set_currentRoot", &WrapStatic<&SetStatic<&FeskHTML::currentRoot>>},
    {"get_currentDepth", &WrapStatic<&GetStatic<&FeskHTML::currentDepth>>},
    {"set_currentDepth", &WrapStatic<&SetStatic<&FeskHTML::currentDepth>>},
    {"get_currentLabelOverflow", &WrapStatic<&GetStatic<&FeskHTML::currentLabelOverflow>>},
    {"set_currentLabelOverflow", &WrapStatic<&SetStatic<&FeskHTML::currentLabelOverflow>>},
    {"get_currentLabelCrispness", &WrapStatic<&GetStatic<&FeskHTML::currentLabelCrispness>>},
    {"set_currentLabelCrispness", &WrapStatic<&SetStatic<&FeskHTML::currentLabelCrispness>>},
    {"get_currentDefaultFont", &WrapStatic<&GetStatic<&FeskHTML::currentDefaultFont>>},
    {"set_currentDefaultFont", &WrapStatic<&SetStatic<&FeskHTML::currentDefaultFont>>},
    {"get__html", &WrapGet<&FeskHTML::_html>},
    {"set__html", &WrapSet<&FeskHTML::_html>},
    {"get_maxLineWidth", &WrapGet<&FeskHTML::maxLineWidth>},
    {"set_maxLineWidth", &WrapSet<&FeskHTML::maxLineWidth>},
    {"get_autoScroll", &WrapGet<&FeskHTML::autoScroll>},
    {"set_autoScroll", &WrapSet<&FeskHTML::autoScroll>},
    {"get_depth", &WrapGet<&FeskHTML::depth>},
    {"set_depth", &WrapSet<&FeskHTML::depth>},
    {"get_labelOverflow", &WrapGet<&FeskHTML::labelOverflow>},
    {"set_labelOverflow", &WrapSet<&FeskHTML::labelOverflow>},
    {"get_labelCrispness", &WrapGet<&FeskHTML::labelCrispness>},
    {"set_labelCrispness", &WrapSet<&FeskHTML::labelCrispness>},
    {"get_defaultFont", &WrapGet<&FeskHTML::defaultFont>},
    {"set_defaultFont", &WrapSet<&FeskHTML::defaultFont>},
    {"get_height", &Wrap<&FeskHTML::height>},
    {"set_height", &Wrap<&FeskHTML::Setheight>},
    {"get_width", &Wrap<&FeskHTML::width>},
    {"set_width", &Wrap<&FeskHTML::Setwidth>},
    {"get_target", &WrapGet<&FeskHTML::target>},
    {"set_target", &WrapSet<&FeskHTML::target>},
    {"get_forceUpdateNow", &WrapSelf<&ForceUpdateNow>},
    {"set_forceUpdateNow", &WrapSelf<&SetForceUpdateNow>},
    {"ForceHtmlText", &WrapSelf<&ForceHtmlText>},
    {"ForceUpdate", &Wrap<&FeskHTML::ForceUpdate>},
    {"TotlaHeight", &Wrap<&FeskHTML::TotlaHeight>},
    {"TotalWidth", &Wrap<&FeskHTML::TotalWidth>},
};

}  // namespace

// The binding is built on the first call and the same object is returned from then on, so callers
// may keep the reference.
const LuaClassBinding& LuaFeskHTML::Binding() {
    // StaticType is handed over as a function address, not as its result.
    static const LuaClassBinding s_binding{&FeskHTML::StaticType, "FeskHTML", kFeskHTMLFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
