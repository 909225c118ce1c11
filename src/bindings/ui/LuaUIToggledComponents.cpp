#include "bindings/ui/LuaUIToggledComponents.h"

#include "ui/toolkit/controls/UIToggledComponents.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"Toggle", &Wrap<&UIToggledComponents::Toggle>},
};

}  // namespace

const LuaClassBinding& LuaUIToggledComponents::Binding() {
    static const LuaClassBinding s_binding{&UIToggledComponents::StaticType, "UIToggledComponents", kFunctions};
    return s_binding;
}

void LuaUIToggledComponents::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
