// The binding of RTT.
#include "bindings/render/RenderBindings.h"

#include "content/render/RTT.h"

namespace LuaGenerated {
namespace {

// Lets scripts read and replace pic on an RTT object, the one field in the table that Binding()
// attaches to the type.
constexpr LuaFunctionEntry kRTTFunctions[] = {
    {"get_pic", &WrapGet<&RTT::pic>},
    {"set_pic", &WrapSet<&RTT::pic>},
};

}  // namespace

const LuaClassBinding& LuaRTT::Binding() {
    static const LuaClassBinding s_binding{&RTT::StaticType, "RTT", kRTTFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
