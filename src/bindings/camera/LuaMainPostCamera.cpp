#include "bindings/camera/LuaMainPostCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "world/camera/MainPostCamera.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_postShader", &WrapGet<&MainPostCamera::postShader>},
    {"set_postShader", &WrapSet<&MainPostCamera::postShader>},
    {"get_PostCullMask", &WrapGet<&MainPostCamera::PostCullMask>},
    {"set_PostCullMask", &WrapSet<&MainPostCamera::PostCullMask>},
    {"get_CullMask", &WrapGet<&MainPostCamera::CullMask>},
    {"set_CullMask", &WrapSet<&MainPostCamera::CullMask>},
    {"get_postCam", &WrapGet<&MainPostCamera::postCam>},
    {"set_postCam", &WrapSet<&MainPostCamera::postCam>},
};

}  // namespace

const LuaClassBinding& LuaMainPostCamera::Binding() {
    static const LuaClassBinding s_binding{&MainPostCamera::StaticType, "MainPostCamera", kFunctions};
    return s_binding;
}

void LuaMainPostCamera::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
