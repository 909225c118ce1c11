// The binding of VornicEngine.MeshRenderer.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/MeshRenderer.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::MeshRenderer;

// The string and the accessor are matched only by standing in the same entry; the compiler does
// not check that a set name goes with a setter.
constexpr LuaFunctionEntry kMeshRendererFunctions[] = {
    {"get_additionalVertexStreams", &Wrap<&MeshRenderer::additionalVertexStreams>},
    {"set_additionalVertexStreams", &Wrap<&MeshRenderer::SetadditionalVertexStreams>},
};

}  // namespace

const LuaClassBinding& LuaMeshRenderer::Binding() {
    // A function-local static is constructed once, on first use, so the returned reference stays
    // valid after the call returns.
    static const LuaClassBinding s_binding{&MeshRenderer::StaticType,
                                           "VornicEngine.MeshRenderer",
                                           kMeshRendererFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
