// The binding of HeadLookAtCamera.
#include "bindings/camera/CameraBindings.h"

#include "engine/render/Camera.h"
#include "world/animation/HeadLookAtCamera.h"

namespace LuaGenerated {
namespace {

// The scripts hand an engine camera (the component takes any component standing for it).
void Init(HeadLookAtCamera& self, VornicEngine::Camera* camera, const std::string& headBoneName,
          const std::string& spine1BoneName, const std::string& spineBoneName) {
    // The three bone names are all strings, so the compiler would not notice a swap: the order is
    // head, spine1, spine, both here and in the script's call.
    self.Init(camera, headBoneName, spine1BoneName, spineBoneName);
}

// The get and set rows of a field must name the same member, or a script would read back something
// other than what it wrote. Init goes through WrapSelf because it is a free function taking the
// object first.
constexpr LuaFunctionEntry kHeadLookAtCameraFunctions[] = {
    {"get_targetSpeed", &WrapGet<&HeadLookAtCamera::targetSpeed>},
    {"set_targetSpeed", &WrapSet<&HeadLookAtCamera::targetSpeed>},
    {"get_headAngleLimit", &WrapGet<&HeadLookAtCamera::headAngleLimit>},
    {"set_headAngleLimit", &WrapSet<&HeadLookAtCamera::headAngleLimit>},
    {"get_spine1AnglePercent", &WrapGet<&HeadLookAtCamera::spine1AnglePercent>},
    {"set_spine1AnglePercent", &WrapSet<&HeadLookAtCamera::spine1AnglePercent>},
    {"SetEnabled", &Wrap<&HeadLookAtCamera::SetEnabled>},
    {"Init", &WrapSelf<&Init>},
};

}  // namespace

// Built on the first call, which comes from the start-up loop before main.
const LuaClassBinding& LuaHeadLookAtCamera::Binding() {
    static const LuaClassBinding s_binding{&HeadLookAtCamera::StaticType, "HeadLookAtCamera",
                                           kHeadLookAtCameraFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
