// The binding of VornicEngine.AsyncOperation: done flag, progress, priority and scene activation;
// every kind of operation the engine hands out answers it.
#include "bindings/engine/EngineBindings.h"

#include "engine/core/AsyncOperation.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AsyncOperation;

constexpr LuaFunctionEntry kAsyncOperationFunctions[] = {
    {"get_isDone", &Wrap<&AsyncOperation::isDone>},
    {"get_progress", &Wrap<&AsyncOperation::progress>},
    {"get_priority", &Wrap<&AsyncOperation::priority>},
    {"set_priority", &Wrap<&AsyncOperation::Setpriority>},
    {"get_allowSceneActivation", &Wrap<&AsyncOperation::allowSceneActivation>},
    {"set_allowSceneActivation", &Wrap<&AsyncOperation::SetallowSceneActivation>},
};

}  // namespace

const LuaClassBinding& LuaAsyncOperation::Binding() {
    static const LuaClassBinding s_binding{&AsyncOperation::StaticType, "VornicEngine.AsyncOperation",
                                           kAsyncOperationFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
