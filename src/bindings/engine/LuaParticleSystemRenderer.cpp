// The binding of VornicEngine.ParticleSystemRenderer.
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "engine/render/ParticleSystemRenderer.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Mesh;
using VornicEngine::ParticleSystemRenderer;

// Fills the caller's table with the assigned meshes and returns the count (a fill-a-list reader).
int32_t GetMeshes(ParticleSystemRenderer& r, CallerList<Ref<Mesh>>& meshes) {
    // The engine is handed the caller list's own items to write into, so this function makes no
    // list of its own; the return value is the only word on how many meshes were written.
    const int32_t count = r.GetMeshes(meshes.items);
    // The list must carry the same count the script receives: with 3 meshes written, filled
    // becomes 3 and 3 is returned. The cast goes from signed to unsigned, so it relies on a count
    // that is not negative.
    meshes.filled = static_cast<size_t>(count);
    return count;
}

// Entries take three routes. Plain members use Wrap directly; GetMeshes uses WrapSelf because the
// free function above takes the renderer as its first parameter; SetMeshes is overloaded, so Pick
// spells out the wanted signature, since the bare member address would be ambiguous. The form with
// the extra integer is reached as SetMeshes_2, and meshCount has a getter alone.
constexpr LuaFunctionEntry kParticleSystemRendererFunctions[] = {
    {"get_renderMode", &Wrap<&ParticleSystemRenderer::renderMode>},
    {"set_renderMode", &Wrap<&ParticleSystemRenderer::SetrenderMode>},
    {"get_lengthScale", &Wrap<&ParticleSystemRenderer::lengthScale>},
    {"set_lengthScale", &Wrap<&ParticleSystemRenderer::SetlengthScale>},
    {"get_velocityScale", &Wrap<&ParticleSystemRenderer::velocityScale>},
    {"set_velocityScale", &Wrap<&ParticleSystemRenderer::SetvelocityScale>},
    {"get_cameraVelocityScale", &Wrap<&ParticleSystemRenderer::cameraVelocityScale>},
    {"set_cameraVelocityScale", &Wrap<&ParticleSystemRenderer::SetcameraVelocityScale>},
    {"get_normalDirection", &Wrap<&ParticleSystemRenderer::normalDirection>},
    {"set_normalDirection", &Wrap<&ParticleSystemRenderer::SetnormalDirection>},
    {"get_alignment", &Wrap<&ParticleSystemRenderer::alignment>},
    {"set_alignment", &Wrap<&ParticleSystemRenderer::Setalignment>},
    {"get_pivot", &Wrap<&ParticleSystemRenderer::pivot>},
    {"set_pivot", &Wrap<&ParticleSystemRenderer::Setpivot>},
    {"get_sortMode", &Wrap<&ParticleSystemRenderer::sortMode>},
    {"set_sortMode", &Wrap<&ParticleSystemRenderer::SetsortMode>},
    {"get_sortingFudge", &Wrap<&ParticleSystemRenderer::sortingFudge>},
    {"set_sortingFudge", &Wrap<&ParticleSystemRenderer::SetsortingFudge>},
    {"get_minParticleSize", &Wrap<&ParticleSystemRenderer::minParticleSize>},
    {"set_minParticleSize", &Wrap<&ParticleSystemRenderer::SetminParticleSize>},
    {"get_maxParticleSize", &Wrap<&ParticleSystemRenderer::maxParticleSize>},
    {"set_maxParticleSize", &Wrap<&ParticleSystemRenderer::SetmaxParticleSize>},
    {"get_mesh", &Wrap<&ParticleSystemRenderer::mesh>},
    {"set_mesh", &Wrap<&ParticleSystemRenderer::Setmesh>},
    {"get_meshCount", &Wrap<&ParticleSystemRenderer::meshCount>},
    {"get_trailMaterial", &Wrap<&ParticleSystemRenderer::trailMaterial>},
    {"set_trailMaterial", &Wrap<&ParticleSystemRenderer::SettrailMaterial>},
    {"GetMeshes", &WrapSelf<&GetMeshes>},
    {"SetMeshes", &Wrap<Pick<void(std::vector<Ref<Mesh>>)>(&ParticleSystemRenderer::SetMeshes)>},
    {"SetMeshes_2", &Wrap<Pick<void(std::vector<Ref<Mesh>>, int32_t)>(&ParticleSystemRenderer::SetMeshes)>},
    {"EnableVertexStreams", &Wrap<&ParticleSystemRenderer::EnableVertexStreams>},
    {"DisableVertexStreams", &Wrap<&ParticleSystemRenderer::DisableVertexStreams>},
    {"AreVertexStreamsEnabled", &Wrap<&ParticleSystemRenderer::AreVertexStreamsEnabled>},
    {"GetEnabledVertexStreams", &Wrap<&ParticleSystemRenderer::GetEnabledVertexStreams>},
};

}  // namespace

const LuaClassBinding& LuaParticleSystemRenderer::Binding() {
    // Made once, on the first call, and shared by later ones. The type goes in as the address of
    // StaticType, so the type object itself is not asked for on this line.
    static const LuaClassBinding s_binding{&ParticleSystemRenderer::StaticType,
                                           "VornicEngine.ParticleSystemRenderer",
                                           kParticleSystemRendererFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
