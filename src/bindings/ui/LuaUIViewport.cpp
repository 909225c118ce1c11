// The binding of UIViewport, the camera viewport fitted between two points.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/placement/UIViewport.h"

namespace LuaGenerated {
namespace {

// Four fields, each with a getter and a setter, and no methods.
constexpr LuaFunctionEntry kUIViewportFunctions[] = {
    {"get_sourceCamera", &WrapGet<&UIViewport::sourceCamera>},
    {"set_sourceCamera", &WrapSet<&UIViewport::sourceCamera>},
    {"get_topLeft", &WrapGet<&UIViewport::topLeft>},
    {"set_topLeft", &WrapSet<&UIViewport::topLeft>},
    {"get_bottomRight", &WrapGet<&UIViewport::bottomRight>},
    {"set_bottomRight", &WrapSet<&UIViewport::bottomRight>},
    {"get_fullSize", &WrapGet<&UIViewport::fullSize>},
    {"set_fullSize", &WrapSet<&UIViewport::fullSize>},
};

}  // namespace

// Built on the first call and shared by every later one, so callers get a reference and must not
// expect a fresh copy.
const LuaClassBinding& LuaUIViewport::Binding() {
    // The list ends after the function table, so the remaining members, among them the
    // NoArgumentCall choice, keep their defaults.
    static const LuaClassBinding s_binding{&UIViewport::StaticType, "UIViewport", kUIViewportFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
