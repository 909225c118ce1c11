// The binding of ECUIInput, the game's own text-input component.
#include "bindings/ui/UIBindings.h"

#include "ui/ECUIInput.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kECUIInputFunctions[] = {
    {"get_value", &Wrap<&ECUIInput::value>},
    {"set_value", &Wrap<&ECUIInput::Setvalue>},
};

}  // namespace

const LuaClassBinding& LuaECUIInput::Binding() {
    static const LuaClassBinding s_binding{&ECUIInput::StaticType, "ECUIInput", kECUIInputFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
