#include "bindings/LuaLuaQProfiler.h"

#include "bridge/LuaQProfiler.h"

namespace LuaGenerated {
namespace {

using LuaInterface::LuaQProfiler;

constexpr LuaFunctionEntry kFunctions[] = {
    {"Start", &WrapStatic<&LuaQProfiler::Start>},
    {"Shutdown", &WrapStatic<&LuaQProfiler::Shutdown>},
    {"Update", &WrapStatic<&LuaQProfiler::Update>},
};

}  // namespace

const LuaClassBinding& LuaLuaQProfiler::Binding() {
    static const LuaClassBinding s_binding{&LuaQProfiler::StaticType, "LuaQProfiler", kFunctions};
    return s_binding;
}

void LuaLuaQProfiler::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
