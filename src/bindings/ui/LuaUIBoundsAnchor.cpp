// The binding of the bounds anchor UIBoundsAnchor.
#include "bindings/ui/UIBindings.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "ui/UIBoundsAnchor.h"

namespace LuaGenerated {
namespace {

// runOnlyOnce belongs to the unbound screen-fit base: reached through the anchor itself.
bool RunOnlyOnce(const UIBoundsAnchor& a) { return a.runOnlyOnce; }
// A pointer to an inherited member has the base class in its type, so binding the field directly
// would name the unbound base as the receiver; taking the anchor by reference keeps UIBoundsAnchor
// as the class.
void SetRunOnlyOnce(UIBoundsAnchor& a, bool value) { a.runOnlyOnce = value; }

// Every setting here is a plain field bound by its member pointer, except runOnlyOnce, which goes
// through the two functions above.
constexpr LuaFunctionEntry kUIBoundsAnchorFunctions[] = {
    {"get_uiCamera", &WrapGet<&UIBoundsAnchor::uiCamera>},
    {"set_uiCamera", &WrapSet<&UIBoundsAnchor::uiCamera>},
    {"get_container", &WrapGet<&UIBoundsAnchor::container>},
    {"set_container", &WrapSet<&UIBoundsAnchor::container>},
    {"get_side", &WrapGet<&UIBoundsAnchor::side>},
    {"set_side", &WrapSet<&UIBoundsAnchor::side>},
    {"get_boundsPivot", &WrapGet<&UIBoundsAnchor::boundsPivot>},
    {"set_boundsPivot", &WrapSet<&UIBoundsAnchor::boundsPivot>},
    {"get_runOnlyOnce", &WrapSelf<&RunOnlyOnce>},
    {"set_runOnlyOnce", &WrapSelf<&SetRunOnlyOnce>},
    {"get_relativeOffset", &WrapGet<&UIBoundsAnchor::relativeOffset>},
    {"set_relativeOffset", &WrapSet<&UIBoundsAnchor::relativeOffset>},
    {"get_pixelOffset", &WrapGet<&UIBoundsAnchor::pixelOffset>},
    {"set_pixelOffset", &WrapSet<&UIBoundsAnchor::pixelOffset>},
};

}  // namespace

const LuaClassBinding& LuaUIBoundsAnchor::Binding() {
    // The function-local static is constructed once, on the first call, and later calls return the
    // same object. The empty braces fill the fourth member so that the argument-error mode can be
    // given as the fifth.
    static const LuaClassBinding s_binding{&UIBoundsAnchor::StaticType,
                                           "UIBoundsAnchor",
                                           kUIBoundsAnchorFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
