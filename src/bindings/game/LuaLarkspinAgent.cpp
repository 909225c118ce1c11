// The binding of LarkspinAgent.
#include "bindings/game/GameBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "android/LarkspinAgent.h"

namespace LuaGenerated {
namespace {

using AgentText = std::optional<std::string>;

// The facade is a static class: a type of the binding's own gives it its name.
const System::Type& LarkspinAgentType() {
    // A function-local static, so the type is made on the first call and its address stays the
    // same afterwards. Its base is System::Object, and no instance is ever bound through it, as
    // every entry in the table is static.
    static const System::Type s_type("LarkspinAgent", &System::Object::StaticType());
    return s_type;
}

// The option fields are class-wide variables, read and set without an object.
template <int32_t* Field>
int32_t Get() {
    // The variable's address is a template argument, so each field gets a function of its own that
    // takes no parameters, which is the shape WrapStatic is given here. The variable is read at
    // the time of the call, so a change made from C++ shows in the next read.
    return *Field;
}
// The counterpart of Get: the value is stored exactly as it arrives, and a Get on the same field
// returns it. After set_FPS_OPT(2), get_FPS_OPT() gives 2.
template <int32_t* Field>
void Set(int32_t value) {
    *Field = value;
}

// A script name can stand for only one function, so the three PutArray overloads get three names,
// and the script picks the element type by the name it calls: PutArray for texts, PutArray_2 for
// 32-bit integers and PutArray_3 for doubles. A list such as {1.5, 2.5} therefore belongs with
// PutArray_3. Each option needs its get and set entries to name the same field, since nothing else
// ties the pair together.
constexpr LuaFunctionEntry kLarkspinAgentFunctions[] = {
    {"get_GPU_OPT", &WrapStatic<&Get<&LarkspinAgent::GPU_OPT>>},
    {"set_GPU_OPT", &WrapStatic<&Set<&LarkspinAgent::GPU_OPT>>},
    {"get_CPU_OPT", &WrapStatic<&Get<&LarkspinAgent::CPU_OPT>>},
    {"set_CPU_OPT", &WrapStatic<&Set<&LarkspinAgent::CPU_OPT>>},
    {"get_FPS_OPT", &WrapStatic<&Get<&LarkspinAgent::FPS_OPT>>},
    {"set_FPS_OPT", &WrapStatic<&Set<&LarkspinAgent::FPS_OPT>>},
    {"get_PSS_OPT", &WrapStatic<&Get<&LarkspinAgent::PSS_OPT>>},
    {"set_PSS_OPT", &WrapStatic<&Set<&LarkspinAgent::PSS_OPT>>},
    {"get_DC_OPT", &WrapStatic<&Get<&LarkspinAgent::DC_OPT>>},
    {"set_DC_OPT", &WrapStatic<&Set<&LarkspinAgent::DC_OPT>>},
    {"get_TRI_OPT", &WrapStatic<&Get<&LarkspinAgent::TRI_OPT>>},
    {"set_TRI_OPT", &WrapStatic<&Set<&LarkspinAgent::TRI_OPT>>},
    {"get_TEX_OPT", &WrapStatic<&Get<&LarkspinAgent::TEX_OPT>>},
    {"set_TEX_OPT", &WrapStatic<&Set<&LarkspinAgent::TEX_OPT>>},
    {"get_MONO_OPT", &WrapStatic<&Get<&LarkspinAgent::MONO_OPT>>},
    {"set_MONO_OPT", &WrapStatic<&Set<&LarkspinAgent::MONO_OPT>>},
    {"get_NET_OPT", &WrapStatic<&Get<&LarkspinAgent::NET_OPT>>},
    {"set_NET_OPT", &WrapStatic<&Set<&LarkspinAgent::NET_OPT>>},
    {"get_LOW_QUALITY", &WrapStatic<&Get<&LarkspinAgent::LOW_QUALITY>>},
    {"set_LOW_QUALITY", &WrapStatic<&Set<&LarkspinAgent::LOW_QUALITY>>},
    {"get_MEDIUM_QUALITY", &WrapStatic<&Get<&LarkspinAgent::MEDIUM_QUALITY>>},
    {"set_MEDIUM_QUALITY", &WrapStatic<&Set<&LarkspinAgent::MEDIUM_QUALITY>>},
    {"get_HIGH_QUALITY", &WrapStatic<&Get<&LarkspinAgent::HIGH_QUALITY>>},
    {"set_HIGH_QUALITY", &WrapStatic<&Set<&LarkspinAgent::HIGH_QUALITY>>},
    {"SetUserId", &WrapStatic<&LarkspinAgent::SetUserId>},
    {"SetAppId", &WrapStatic<&LarkspinAgent::SetAppId>},
    {"InitContext", &WrapStatic<&LarkspinAgent::InitContext>},
    {"MarkLoadlevel", &WrapStatic<&LarkspinAgent::MarkLoadlevel>},
    {"MarkLoadlevelCompleted", &WrapStatic<&LarkspinAgent::MarkLoadlevelCompleted>},
    {"MarkLevelFin", &WrapStatic<&LarkspinAgent::MarkLevelFin>},
    {"DisableOpts", &WrapStatic<&LarkspinAgent::DisableOpts>},
    {"UpdateNetLatency", &WrapStatic<&LarkspinAgent::UpdateNetLatency>},
    {"PutKVI", &WrapStatic<&LarkspinAgent::PutKVI>},
    {"PutKVS", &WrapStatic<&LarkspinAgent::PutKVS>},
    {"PutKVD", &WrapStatic<&LarkspinAgent::PutKVD>},
    {"PutArray", &WrapStatic<Pick<void(const AgentText&, const std::vector<AgentText>&)>(&LarkspinAgent::PutArray)>},
    {"PutArray_2", &WrapStatic<Pick<void(const AgentText&, const std::vector<int32_t>&)>(&LarkspinAgent::PutArray)>},
    {"PutArray_3", &WrapStatic<Pick<void(const AgentText&, const std::vector<double>&)>(&LarkspinAgent::PutArray)>},
    {"EnableDebugMode", &WrapStatic<&LarkspinAgent::EnableDebugMode>},
};

}  // namespace

const LuaClassBinding& LuaLarkspinAgent::Binding() {
    // The type comes from the local function above instead of a StaticType on the class. The
    // binding is built once, on the first call.
    static const LuaClassBinding s_binding{&LarkspinAgentType, "LarkspinAgent", kLarkspinAgentFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
