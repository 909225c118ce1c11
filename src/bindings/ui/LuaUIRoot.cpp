// The binding of UIRoot, the UI root's scaling and broadcast.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/root/UIRoot.h"

namespace LuaGenerated {
namespace {

// The broadcasts take the message name as a view: read as a text first.
void RootBroadcast(const std::string& funcName) { UIRoot::Broadcast(funcName); }
// A separate helper because the second overload also takes an object. funcName lives until
// Broadcast returns, so the view of it stays valid throughout the call.
void RootBroadcastWith(const std::string& funcName, System::Object* param) { UIRoot::Broadcast(funcName, param); }

// The two GetPixelSizeAdjustment overloads differ in kind: the GameObject form is static and uses
// WrapStatic, while the int form is a const method and needs a UIRoot. The const in its Pick is
// part of the signature and must match. Their script names end in the argument type, so the choice
// is explicit.
constexpr LuaFunctionEntry kUIRootFunctions[] = {
    {"get_scalingStyle", &WrapGet<&UIRoot::scalingStyle>},
    {"set_scalingStyle", &WrapSet<&UIRoot::scalingStyle>},
    {"get_manualHeight", &WrapGet<&UIRoot::manualHeight>},
    {"set_manualHeight", &WrapSet<&UIRoot::manualHeight>},
    {"get_minimumHeight", &WrapGet<&UIRoot::minimumHeight>},
    {"set_minimumHeight", &WrapSet<&UIRoot::minimumHeight>},
    {"get_maximumHeight", &WrapGet<&UIRoot::maximumHeight>},
    {"set_maximumHeight", &WrapSet<&UIRoot::maximumHeight>},
    {"get_adjustByDPI", &WrapGet<&UIRoot::adjustByDPI>},
    {"set_adjustByDPI", &WrapSet<&UIRoot::adjustByDPI>},
    {"get_shrinkPortraitUI", &WrapGet<&UIRoot::shrinkPortraitUI>},
    {"set_shrinkPortraitUI", &WrapSet<&UIRoot::shrinkPortraitUI>},
    {"get_activeHeight", &Wrap<&UIRoot::activeHeight>},
    {"get_pixelSizeAdjustment", &Wrap<&UIRoot::pixelSizeAdjustment>},
    {"GetPixelSizeAdjustment_GameObject",
     &WrapStatic<Pick<float(VornicEngine::GameObject*)>(&UIRoot::GetPixelSizeAdjustment)>},
    {"GetPixelSizeAdjustment_int", &Wrap<Pick<float(int32_t) const>(&UIRoot::GetPixelSizeAdjustment)>},
    {"Broadcast_string", &WrapStatic<&RootBroadcast>},
    {"Broadcast_string_object", &WrapStatic<&RootBroadcastWith>},
};

}  // namespace

const LuaClassBinding& LuaUIRoot::Binding() {
    // The fourth and fifth members are left at their defaults, unlike in the bindings that name
    // LookupArgumentError.
    static const LuaClassBinding s_binding{&UIRoot::StaticType, "UIRoot", kUIRootFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
