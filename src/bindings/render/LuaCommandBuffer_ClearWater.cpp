// The binding of CommandBuffer_ClearWater.
#include "bindings/render/RenderBindings.h"

#include "content/render/CommandBuffer_ClearWater.h"

namespace LuaGenerated {
namespace {

// Lists what Lua can call on CommandBuffer_ClearWater, in two groups. The first five rows use
// WrapStatic and work without an object, while OnEnable, OnDisable and OnWillRenderObject use Wrap
// and act on an instance, so a script can run these handlers itself. Binding() joins the table to
// the type and hands out one shared record.
constexpr LuaFunctionEntry kCommandBuffer_ClearWaterFunctions[] = {
    {"get_functionEnabled", &WrapStatic<&CommandBuffer_ClearWater::functionEnabled>},
    {"set_functionEnabled", &WrapStatic<&CommandBuffer_ClearWater::SetfunctionEnabled>},
    {"RendererEnter", &WrapStatic<&CommandBuffer_ClearWater::RendererEnter>},
    {"RendererExit", &WrapStatic<&CommandBuffer_ClearWater::RendererExit>},
    {"RendererClear", &WrapStatic<&CommandBuffer_ClearWater::RendererClear>},
    {"OnEnable", &Wrap<&CommandBuffer_ClearWater::OnEnable>},
    {"OnDisable", &Wrap<&CommandBuffer_ClearWater::OnDisable>},
    {"OnWillRenderObject", &Wrap<&CommandBuffer_ClearWater::OnWillRenderObject>},
};

}  // namespace

const LuaClassBinding& LuaCommandBuffer_ClearWater::Binding() {
    static const LuaClassBinding s_binding{&CommandBuffer_ClearWater::StaticType, "CommandBuffer_ClearWater",
                                           kCommandBuffer_ClearWaterFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
