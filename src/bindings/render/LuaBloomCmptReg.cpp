#include "bindings/render/LuaBloomCmptReg.h"

#include "content/render/BloomCmptReg.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"RefreshMaterial", &Wrap<&BloomCmptReg::RefreshMaterial>},
};

}  // namespace

const LuaClassBinding& LuaBloomCmptReg::Binding() {
    static const LuaClassBinding s_binding{&BloomCmptReg::StaticType, "BloomCmptReg", kFunctions};
    return s_binding;
}

void LuaBloomCmptReg::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
