#include "bindings/ui/LuaUICenterOnChild.h"

#include "ui/toolkit/layout/UICenterOnChild.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_centeredObject", &Wrap<&UICenterOnChild::centeredObject>},
    {"get_springStrength", &WrapGet<&UICenterOnChild::springStrength>},
    {"set_springStrength", &WrapSet<&UICenterOnChild::springStrength>},
    {"get_nextPageThreshold", &WrapGet<&UICenterOnChild::nextPageThreshold>},
    {"set_nextPageThreshold", &WrapSet<&UICenterOnChild::nextPageThreshold>},
    {"Recenter", &Wrap<&UICenterOnChild::Recenter>},
    {"CenterOn", &Wrap<Pick<void(VornicEngine::Transform*)>(&UICenterOnChild::CenterOn)>},
};

}  // namespace

const LuaClassBinding& LuaUICenterOnChild::Binding() {
    static const LuaClassBinding s_binding{&UICenterOnChild::StaticType, "UICenterOnChild", kFunctions};
    return s_binding;
}

void LuaUICenterOnChild::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
