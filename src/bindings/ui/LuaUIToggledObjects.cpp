// The binding of UIToggledObjects, the objects activated and deactivated by a toggle.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIToggledObjects.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kUIToggledObjectsFunctions[] = {
    {"Toggle", &Wrap<&UIToggledObjects::Toggle>},
};

}  // namespace

const LuaClassBinding& LuaUIToggledObjects::Binding() {
    static const LuaClassBinding s_binding{&UIToggledObjects::StaticType,
                                           "UIToggledObjects",
                                           kUIToggledObjectsFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
