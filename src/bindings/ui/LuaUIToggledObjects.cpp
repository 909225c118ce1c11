#include "bindings/ui/LuaUIToggledObjects.h"

#include "ui/toolkit/controls/UIToggledObjects.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"Toggle", &Wrap<&UIToggledObjects::Toggle>},
};

}  // namespace

const LuaClassBinding& LuaUIToggledObjects::Binding() {
    static const LuaClassBinding s_binding{&UIToggledObjects::StaticType, "UIToggledObjects", kFunctions};
    return s_binding;
}

void LuaUIToggledObjects::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
