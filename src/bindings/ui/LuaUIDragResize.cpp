// The binding of UIDragResize, the handle that resizes a target widget.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/dragdrop/UIDragResize.h"
#include "ui/toolkit/widgets/UIWidget.h"

namespace LuaGenerated {
namespace {

// Opens the resize handle's target, pivot, size limits and anchor flag to scripts, and Binding()
// ties them to the class's type and script name. The entries are all bound to data members, so no
// method of UIDragResize runs on a set. The four limits are separate fields: setting minWidth
// stores that one number and leaves maxWidth and both heights as they were.
constexpr LuaFunctionEntry kUIDragResizeFunctions[] = {
    {"get_target", &WrapGet<&UIDragResize::target>},
    {"set_target", &WrapSet<&UIDragResize::target>},
    {"get_pivot", &WrapGet<&UIDragResize::pivot>},
    {"set_pivot", &WrapSet<&UIDragResize::pivot>},
    {"get_minWidth", &WrapGet<&UIDragResize::minWidth>},
    {"set_minWidth", &WrapSet<&UIDragResize::minWidth>},
    {"get_minHeight", &WrapGet<&UIDragResize::minHeight>},
    {"set_minHeight", &WrapSet<&UIDragResize::minHeight>},
    {"get_maxWidth", &WrapGet<&UIDragResize::maxWidth>},
    {"set_maxWidth", &WrapSet<&UIDragResize::maxWidth>},
    {"get_maxHeight", &WrapGet<&UIDragResize::maxHeight>},
    {"set_maxHeight", &WrapSet<&UIDragResize::maxHeight>},
    {"get_updateAnchors", &WrapGet<&UIDragResize::updateAnchors>},
    {"set_updateAnchors", &WrapSet<&UIDragResize::updateAnchors>},
};

}  // namespace

const LuaClassBinding& LuaUIDragResize::Binding() {
    // The no-argument rule is named here because leaving it out would select LuaClassBinding's
    // default instead.
    static const LuaClassBinding s_binding{
        &UIDragResize::StaticType, "UIDragResize", kUIDragResizeFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
