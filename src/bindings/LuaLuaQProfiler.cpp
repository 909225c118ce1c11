// The binding of the script profiler switch LuaQProfiler (global `LuaQProfiler`).
#include "bindings/SampleAndProfilerBindings.h"

#include "bridge/LuaQProfiler.h"

namespace LuaGenerated {
namespace {

using LuaInterface::LuaQProfiler;

constexpr LuaFunctionEntry kLuaQProfilerFunctions[] = {
    {"Start", &WrapStatic<&LuaQProfiler::Start>},
    {"Shutdown", &WrapStatic<&LuaQProfiler::Shutdown>},
    {"Update", &WrapStatic<&LuaQProfiler::Update>},
};

}  // namespace

const LuaClassBinding& LuaLuaQProfiler::Binding() {
    static const LuaClassBinding s_binding{&LuaQProfiler::StaticType, "LuaQProfiler", kLuaQProfilerFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
