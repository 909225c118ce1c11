// The binding of VornicEngine.SkinnedMeshRenderer: bones, root bone, quality, mesh, update and
// motion-vector flags, local bounds, baking and blend-shape weights (the renderer base's functions
// come through the class link).
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::SkinnedMeshRenderer;
using VornicEngine::Transform;

// The whole list is read (each element a transform, nil an empty slot) before the engine gets it,
// so a bad element leaves the old bones in place.
void SetBones(SkinnedMeshRenderer& self, const std::vector<Ref<Transform>>& bones) {
    self.Setbones(PlainPointers(bones));
}

constexpr LuaFunctionEntry kSkinnedMeshRendererFunctions[] = {
    {"get_bones", &Wrap<&SkinnedMeshRenderer::bones>},
    {"set_bones", &WrapSelf<&SetBones>},
    {"get_rootBone", &Wrap<&SkinnedMeshRenderer::rootBone>},
    {"set_rootBone", &Wrap<&SkinnedMeshRenderer::SetrootBone>},
    {"get_quality", &Wrap<&SkinnedMeshRenderer::quality>},
    {"set_quality", &Wrap<&SkinnedMeshRenderer::Setquality>},
    {"get_sharedMesh", &Wrap<&SkinnedMeshRenderer::sharedMesh>},
    {"set_sharedMesh", &Wrap<&SkinnedMeshRenderer::SetsharedMesh>},
    {"get_updateWhenOffscreen", &Wrap<&SkinnedMeshRenderer::updateWhenOffscreen>},
    {"set_updateWhenOffscreen", &Wrap<&SkinnedMeshRenderer::SetupdateWhenOffscreen>},
    {"get_skinnedMotionVectors", &Wrap<&SkinnedMeshRenderer::skinnedMotionVectors>},
    {"set_skinnedMotionVectors", &Wrap<&SkinnedMeshRenderer::SetskinnedMotionVectors>},
    {"get_localBounds", &Wrap<&SkinnedMeshRenderer::localBounds>},
    {"set_localBounds", &Wrap<&SkinnedMeshRenderer::SetlocalBounds>},
    {"BakeMesh", &Wrap<&SkinnedMeshRenderer::BakeMesh>},
    {"GetBlendShapeWeight", &Wrap<&SkinnedMeshRenderer::GetBlendShapeWeight>},
    {"SetBlendShapeWeight", &Wrap<&SkinnedMeshRenderer::SetBlendShapeWeight>},
};

}  // namespace

const LuaClassBinding& LuaSkinnedMeshRenderer::Binding() {
    static const LuaClassBinding s_binding{&SkinnedMeshRenderer::StaticType,
                                           "VornicEngine.SkinnedMeshRenderer",
                                           kSkinnedMeshRendererFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
