// The binding of BloomCmptReg.
#include "bindings/render/RenderBindings.h"

#include "content/render/BloomCmptReg.h"

namespace LuaGenerated {
namespace {

// Wrap takes the member pointer as a template argument, so the script's RefreshMaterial is tied to
// the method at compile time.
constexpr LuaFunctionEntry kBloomCmptRegFunctions[] = {
    {"RefreshMaterial", &Wrap<&BloomCmptReg::RefreshMaterial>},
};

}  // namespace

const LuaClassBinding& LuaBloomCmptReg::Binding() {
    // Created once, on the first call.
    static const LuaClassBinding s_binding{&BloomCmptReg::StaticType, "BloomCmptReg", kBloomCmptRegFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
