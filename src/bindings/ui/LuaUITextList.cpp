// The binding of UITextList, the scrolling paragraph list.
#include "bindings/ui/UIBindings.h"

#include <string>

#include "ui/toolkit/text/UITextList.h"

namespace LuaGenerated {
namespace {

// Lets the scripts fill, clear and scroll a paragraph list. The label, scroll bar, style and
// history are bound as data members, while the scroll value goes through its accessor pair.  Add
// is overloaded, so Pick names the form that takes just the text, and that is the one form the
// scripts can call.
constexpr LuaFunctionEntry kUITextListFunctions[] = {
    {"get_textLabel", &WrapGet<&UITextList::textLabel>},
    {"set_textLabel", &WrapSet<&UITextList::textLabel>},
    {"get_scrollBar", &WrapGet<&UITextList::scrollBar>},
    {"set_scrollBar", &WrapSet<&UITextList::scrollBar>},
    {"get_style", &WrapGet<&UITextList::style>},
    {"set_style", &WrapSet<&UITextList::style>},
    {"get_paragraphHistory", &WrapGet<&UITextList::paragraphHistory>},
    {"set_paragraphHistory", &WrapSet<&UITextList::paragraphHistory>},
    {"get_scrollValue", &Wrap<&UITextList::scrollValue>},
    {"set_scrollValue", &Wrap<&UITextList::SetscrollValue>},
    {"get_isValid", &Wrap<&UITextList::isValid>},
    {"Clear", &Wrap<&UITextList::Clear>},
    {"Add", &Wrap<Pick<void(const std::u16string&)>(&UITextList::Add)>},
};

}  // namespace

// Built once, on the first call, then shared.
const LuaClassBinding& LuaUITextList::Binding() {
    static const LuaClassBinding s_binding{&UITextList::StaticType, "UITextList", kUITextListFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
