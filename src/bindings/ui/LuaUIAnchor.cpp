// The binding of UIAnchor, the placing of an object at a container's side.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/placement/UIAnchor.h"

namespace LuaGenerated {
namespace {

// Gives scripts read and write access to the anchor's settings, one get and set pair for each. The
// pairs are bound to the members themselves with the field wrappers, and the table offers no
// function that applies the placement.
constexpr LuaFunctionEntry kUIAnchorFunctions[] = {
    {"get_uiCamera", &WrapGet<&UIAnchor::uiCamera>},
    {"set_uiCamera", &WrapSet<&UIAnchor::uiCamera>},
    {"get_container", &WrapGet<&UIAnchor::container>},
    {"set_container", &WrapSet<&UIAnchor::container>},
    {"get_side", &WrapGet<&UIAnchor::side>},
    {"set_side", &WrapSet<&UIAnchor::side>},
    {"get_runOnlyOnce", &WrapGet<&UIAnchor::runOnlyOnce>},
    {"set_runOnlyOnce", &WrapSet<&UIAnchor::runOnlyOnce>},
    {"get_relativeOffset", &WrapGet<&UIAnchor::relativeOffset>},
    {"set_relativeOffset", &WrapSet<&UIAnchor::relativeOffset>},
    {"get_pixelOffset", &WrapGet<&UIAnchor::pixelOffset>},
    {"set_pixelOffset", &WrapSet<&UIAnchor::pixelOffset>},
};

}  // namespace

// One binding serves all callers; it is built when first asked for, not at program start.
const LuaClassBinding& LuaUIAnchor::Binding() {
    static const LuaClassBinding s_binding{&UIAnchor::StaticType, "UIAnchor", kUIAnchorFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
