// The binding of UIButtonMessage, the button that sends a named message on the event chosen by its trigger.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIButtonMessage.h"

namespace LuaGenerated {
namespace {

// Lets Lua scripts configure a UIButtonMessage: the target, the message name, the trigger and
// whether children are included. All four are plain fields with a getter and a setter each, so the
// table needs no helper functions, and Binding() hands it out with the class's type and name.
constexpr LuaFunctionEntry kUIButtonMessageFunctions[] = {
    {"get_target", &WrapGet<&UIButtonMessage::target>},
    {"set_target", &WrapSet<&UIButtonMessage::target>},
    {"get_functionName", &WrapGet<&UIButtonMessage::functionName>},
    {"set_functionName", &WrapSet<&UIButtonMessage::functionName>},
    {"get_trigger", &WrapGet<&UIButtonMessage::trigger>},
    {"set_trigger", &WrapSet<&UIButtonMessage::trigger>},
    {"get_includeChildren", &WrapGet<&UIButtonMessage::includeChildren>},
    {"set_includeChildren", &WrapSet<&UIButtonMessage::includeChildren>},
};

}  // namespace

const LuaClassBinding& LuaUIButtonMessage::Binding() {
    // A function-local static, so it is built when the binding is first asked for and shared by
    // later callers.
    static const LuaClassBinding s_binding{&UIButtonMessage::StaticType,
                                           "UIButtonMessage",
                                           kUIButtonMessageFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
