#include "bindings/engine/LuaMeshRenderer.h"

#include "engine/render/MeshRenderer.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::MeshRenderer;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_additionalVertexStreams", &Wrap<&MeshRenderer::additionalVertexStreams>},
    {"set_additionalVertexStreams", &Wrap<&MeshRenderer::SetadditionalVertexStreams>},
};

}  // namespace

const LuaClassBinding& LuaMeshRenderer::Binding() {
    static const LuaClassBinding s_binding{&MeshRenderer::StaticType, "VornicEngine.MeshRenderer", kFunctions};
    return s_binding;
}

void LuaMeshRenderer::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
