#include "bindings/engine/LuaAsyncOperation.h"

#include "engine/core/AsyncOperation.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AsyncOperation;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_isDone", &Wrap<&AsyncOperation::isDone>},
    {"get_progress", &Wrap<&AsyncOperation::progress>},
    {"get_priority", &Wrap<&AsyncOperation::priority>},
    {"set_priority", &Wrap<&AsyncOperation::Setpriority>},
    {"get_allowSceneActivation", &Wrap<&AsyncOperation::allowSceneActivation>},
    {"set_allowSceneActivation", &Wrap<&AsyncOperation::SetallowSceneActivation>},
};

}  // namespace

const LuaClassBinding& LuaAsyncOperation::Binding() {
    static const LuaClassBinding s_binding{&AsyncOperation::StaticType, "VornicEngine.AsyncOperation", kFunctions};
    return s_binding;
}

void LuaAsyncOperation::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
