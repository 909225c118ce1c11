// The binding of CBEncodeHDR.
#include "bindings/render/RenderBindings.h"

#include "content/render/CBEncodeHDR.h"

namespace LuaGenerated {
namespace {

// Scripts reach the bDirty field through a pair of functions; both are made from the same member
// pointer, so a set is seen by the next get.
constexpr LuaFunctionEntry kCBEncodeHDRFunctions[] = {
    {"get_bDirty", &WrapGet<&CBEncodeHDR::bDirty>},
    {"set_bDirty", &WrapSet<&CBEncodeHDR::bDirty>},
};

}  // namespace

const LuaClassBinding& LuaCBEncodeHDR::Binding() {
    static const LuaClassBinding s_binding{&CBEncodeHDR::StaticType, "CBEncodeHDR", kCBEncodeHDRFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
