// The binding of VornicEngine.MeshFilter.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/MeshFilter.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::MeshFilter;

// Each script name is tied to one engine accessor at compile time, so a renamed member stops the
// build here while the name scripts use stays as written.
constexpr LuaFunctionEntry kMeshFilterFunctions[] = {
    {"get_mesh", &Wrap<&MeshFilter::mesh>},
    {"set_mesh", &Wrap<&MeshFilter::Setmesh>},
    {"get_sharedMesh", &Wrap<&MeshFilter::sharedMesh>},
    {"set_sharedMesh", &Wrap<&MeshFilter::SetsharedMesh>},
};

}  // namespace

const LuaClassBinding& LuaMeshFilter::Binding() {
    // Built on the first call and reused by later ones; StaticType is passed as a function and not
    // called here.
    static const LuaClassBinding s_binding{&MeshFilter::StaticType,
                                           "VornicEngine.MeshFilter",
                                           kMeshFilterFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
