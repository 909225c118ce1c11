// The binding of the extended toggle UIToggleEx.
#include "bindings/ui/UIBindings.h"

#include <vector>

#include "bindings/LuaListField.h"
#include "engine/animation/Animation.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/events/EventDelegate.h"

namespace LuaGenerated {
namespace {

// The class-wide list as the scripts read it: its first `size` entries, a destroyed toggle as nil.
std::vector<UIToggleEx*> ToggleList() {
    // Bound by reference, so only the entries returned below are copied.
    const BetterList<UIToggleEx*>& list = UIToggleEx::list;
    // The end is taken from size, not from the buffer's own end, as the buffer can be longer than
    // the part in use. With 8 slots and a size of 3 the scripts get the first 3; with a size of 0
    // both iterators are equal and the result is empty.
    return {list.buffer.begin(), list.buffer.begin() + list.size};
}
// The setter needs the class-wide list itself, and the copy made by ToggleList could not be
// written back. The get_list row therefore uses ToggleList and the set_list row uses this.
BetterList<UIToggleEx*>& ListField() { return UIToggleEx::list; }

// UIToggleEx::current is a class-wide pointer, so this reads it without any toggle as argument.
UIToggleEx* CurrentToggle() { return UIToggleEx::current; }
// Replaces the class-wide pointer and does nothing else; no toggle is called or changed.
void SetCurrentToggle(UIToggleEx* toggle) { UIToggleEx::current = toggle; }

// The change list is held apart from a copy of the toggle; the scripts see the list itself.
const EventDelegate::List& OnChange(const UIToggleEx& t) { return t.onChange.get(); }
// The writable counterpart of OnChange, for the setter. Both go through get(), so a list set by a
// script is the one that the getter shows next.
EventDelegate::List& OnChangeField(UIToggleEx& t) { return t.onChange.get(); }

// Where UIToggle uses the ready-made wrappers for its list and its callbacks, this table goes
// through the helpers above: ToggleList and ListField for the class-wide list, OnChange and
// OnChangeField for the callbacks. The value and isChecked rows call accessors, and the remaining
// settings are bound as data members.
constexpr LuaFunctionEntry kUIToggleExFunctions[] = {
    {"get_value", &Wrap<&UIToggleEx::value>},
    {"set_value", &Wrap<&UIToggleEx::Setvalue>},
    {"get_isChecked", &Wrap<&UIToggleEx::isChecked>},
    {"set_isChecked", &Wrap<&UIToggleEx::SetisChecked>},
    {"get_list", &WrapStatic<&ToggleList>},
    {"set_list", &WrapSetStaticListOf<&ListField>},
    {"get_current", &WrapStatic<&CurrentToggle>},
    {"set_current", &WrapStatic<&SetCurrentToggle>},
    {"get_group", &WrapGet<&UIToggleEx::group>},
    {"set_group", &WrapSet<&UIToggleEx::group>},
    {"get_activeSprite", &WrapGet<&UIToggleEx::activeSprite>},
    {"set_activeSprite", &WrapSet<&UIToggleEx::activeSprite>},
    {"get_activeAnimation", &WrapGet<&UIToggleEx::activeAnimation>},
    {"set_activeAnimation", &WrapSet<&UIToggleEx::activeAnimation>},
    {"get_inactiveSprite", &WrapGet<&UIToggleEx::inactiveSprite>},
    {"set_inactiveSprite", &WrapSet<&UIToggleEx::inactiveSprite>},
    {"get_inactiveAnimation", &WrapGet<&UIToggleEx::inactiveAnimation>},
    {"set_inactiveAnimation", &WrapSet<&UIToggleEx::inactiveAnimation>},
    {"get_startsActive", &WrapGet<&UIToggleEx::startsActive>},
    {"set_startsActive", &WrapSet<&UIToggleEx::startsActive>},
    {"get_instantTween", &WrapGet<&UIToggleEx::instantTween>},
    {"set_instantTween", &WrapSet<&UIToggleEx::instantTween>},
    {"get_optionCanBeNone", &WrapGet<&UIToggleEx::optionCanBeNone>},
    {"set_optionCanBeNone", &WrapSet<&UIToggleEx::optionCanBeNone>},
    {"get_onChange", &WrapSelf<&OnChange>},
    {"set_onChange", &WrapSetListOf<&OnChangeField>},
    {"GetActiveToggle", &WrapStatic<&UIToggleEx::GetActiveToggle>},
};

}  // namespace

const LuaClassBinding& LuaUIToggleEx::Binding() {
    // Passing LookupArgumentError as the fifth argument needs the empty fourth one before it, as
    // in the UIToggle binding.
    static const LuaClassBinding s_binding{
        &UIToggleEx::StaticType, "UIToggleEx", kUIToggleExFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
