// The binding of MainPostCamera.
#include "bindings/camera/CameraBindings.h"

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "world/camera/MainPostCamera.h"

namespace LuaGenerated {
namespace {

// Gives scripts read and write access to four fields of MainPostCamera. Each field has a getter
// row and a setter row built from the same member pointer, and Binding ties the table to the
// class's type and script name.
constexpr LuaFunctionEntry kMainPostCameraFunctions[] = {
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
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const LuaClassBinding s_binding{&MainPostCamera::StaticType, "MainPostCamera", kMainPostCameraFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
