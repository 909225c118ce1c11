// The binding of ShowQuitTips.
#include "bindings/game/GameBindings.h"

#include "device/ShowQuitTips.h"

namespace LuaGenerated {
namespace {

// The hint is the class's own; the scripts call it on a live component.
void ShowQuitHint(ShowQuitTips&) { ShowQuitTips::ShowQuitHint(); }

constexpr LuaFunctionEntry kShowQuitTipsFunctions[] = {
    {"ShowQuitHint", &WrapSelf<&ShowQuitHint>},
};

}  // namespace

const LuaClassBinding& LuaShowQuitTips::Binding() {
    static const LuaClassBinding s_binding{&ShowQuitTips::StaticType, "ShowQuitTips", kShowQuitTipsFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
