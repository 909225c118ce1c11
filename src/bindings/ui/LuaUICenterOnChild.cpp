// The binding of UICenterOnChild, the centring of a scroll view on its nearest child.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/layout/UICenterOnChild.h"

namespace LuaGenerated {
namespace {

// Gives scripts a UICenterOnChild's centred object, its spring strength and page threshold, and
// its two centring calls; Binding() hands the table out with the class's type and script name. The
// centred object has a getter and no setter here. Pick fixes CenterOn to the overload that takes a
// Transform*.
constexpr LuaFunctionEntry kUICenterOnChildFunctions[] = {
    {"get_centeredObject", &Wrap<&UICenterOnChild::centeredObject>},
    {"get_springStrength", &WrapGet<&UICenterOnChild::springStrength>},
    {"set_springStrength", &WrapSet<&UICenterOnChild::springStrength>},
    {"get_nextPageThreshold", &WrapGet<&UICenterOnChild::nextPageThreshold>},
    {"set_nextPageThreshold", &WrapSet<&UICenterOnChild::nextPageThreshold>},
    {"Recenter", &Wrap<&UICenterOnChild::Recenter>},
    {"CenterOn", &Wrap<Pick<void(VornicEngine::Transform*)>(&UICenterOnChild::CenterOn)>},
};

}  // namespace

const LuaClassBinding& LuaUICenterOnChild::Binding() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const LuaClassBinding s_binding{&UICenterOnChild::StaticType, "UICenterOnChild", kUICenterOnChildFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
