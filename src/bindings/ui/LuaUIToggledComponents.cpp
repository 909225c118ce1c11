// The binding of UIToggledComponents, the components enabled and disabled by a toggle.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIToggledComponents.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kUIToggledComponentsFunctions[] = {
    {"Toggle", &Wrap<&UIToggledComponents::Toggle>},
};

}  // namespace

const LuaClassBinding& LuaUIToggledComponents::Binding() {
    static const LuaClassBinding s_binding{&UIToggledComponents::StaticType,
                                           "UIToggledComponents",
                                           kUIToggledComponentsFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
