// The binding of UV2ShareManager.
#include "bindings/render/RenderBindings.h"

#include "assets/lightmap/UV2ShareManager.h"

namespace LuaGenerated {
namespace {

// Load is reached through Wrap, which makes the script entry from the member pointer alone.
constexpr LuaFunctionEntry kUV2ShareManagerFunctions[] = {
    {"Load", &Wrap<&UV2ShareManager::Load>},
};

}  // namespace

const LuaClassBinding& LuaUV2ShareManager::Binding() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const LuaClassBinding s_binding{&UV2ShareManager::StaticType, "UV2ShareManager", kUV2ShareManagerFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
