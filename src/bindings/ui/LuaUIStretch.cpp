// The binding of UIStretch, the sizing of an object to a container.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/placement/UIStretch.h"

namespace LuaGenerated {
namespace {

// Opens the settings of a stretch to the scripts as plain fields, each with a getter and a setter
// row. The table has no method row, so through it a script can change the settings but cannot ask
// for the sizing to be done. Binding() ties the rows to the runtime type.
constexpr LuaFunctionEntry kUIStretchFunctions[] = {
    {"get_uiCamera", &WrapGet<&UIStretch::uiCamera>},
    {"set_uiCamera", &WrapSet<&UIStretch::uiCamera>},
    {"get_container", &WrapGet<&UIStretch::container>},
    {"set_container", &WrapSet<&UIStretch::container>},
    {"get_style", &WrapGet<&UIStretch::style>},
    {"set_style", &WrapSet<&UIStretch::style>},
    {"get_runOnlyOnce", &WrapGet<&UIStretch::runOnlyOnce>},
    {"set_runOnlyOnce", &WrapSet<&UIStretch::runOnlyOnce>},
    {"get_relativeSize", &WrapGet<&UIStretch::relativeSize>},
    {"set_relativeSize", &WrapSet<&UIStretch::relativeSize>},
    {"get_initialSize", &WrapGet<&UIStretch::initialSize>},
    {"set_initialSize", &WrapSet<&UIStretch::initialSize>},
    {"get_borderPadding", &WrapGet<&UIStretch::borderPadding>},
    {"set_borderPadding", &WrapSet<&UIStretch::borderPadding>},
};

}  // namespace

// The first call builds the binding and later ones return the same object.
const LuaClassBinding& LuaUIStretch::Binding() {
    static const LuaClassBinding s_binding{&UIStretch::StaticType, "UIStretch", kUIStretchFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
