// The binding of the HUD follower HUDFollowTarget.
#include "bindings/ui/UIBindings.h"

#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "ui/HUDFollowTarget.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Camera;

// The shared settings: no self; a setter takes its value from argument 1.
Camera* GameCamera() { return HUDFollowTarget::gameCamera.Get(); }
// The camera slots are static members, so one assignment from a script changes the camera for
// every follower that reads them, not just for one object. The raw pointer is wrapped in a Ref
// because that is the type the field stores.
void SetGameCamera(Camera* camera) { HUDFollowTarget::gameCamera = Ref<Camera>(camera); }
Camera* UiCamera() { return HUDFollowTarget::uiCamera.Get(); }
void SetUiCamera(Camera* camera) { HUDFollowTarget::uiCamera = Ref<Camera>(camera); }
float CullDistance() { return HUDFollowTarget::cullDistance; }
// The number is stored as it comes, with no clamp, so a zero or negative distance reaches the
// field unchanged.
void SetCullDistance(float value) { HUDFollowTarget::cullDistance = value; }
float CullZDepth() { return HUDFollowTarget::cullZDepth; }
void SetCullZDepth(float value) { HUDFollowTarget::cullZDepth = value; }

// Per-object fields go through WrapGet and WrapSet with a member pointer. A static field has no
// member pointer, so each shared setting needs its pair of free functions above and WrapStatic
// here.
constexpr LuaFunctionEntry kHUDFollowTargetFunctions[] = {
    {"get_target", &WrapGet<&HUDFollowTarget::target>},
    {"set_target", &WrapSet<&HUDFollowTarget::target>},
    {"get_gameCamera", &WrapStatic<&GameCamera>},
    {"set_gameCamera", &WrapStatic<&SetGameCamera>},
    {"get_uiCamera", &WrapStatic<&UiCamera>},
    {"set_uiCamera", &WrapStatic<&SetUiCamera>},
    {"get_disableIfInvisible", &WrapGet<&HUDFollowTarget::disableIfInvisible>},
    {"set_disableIfInvisible", &WrapSet<&HUDFollowTarget::disableIfInvisible>},
    {"get_enableAll", &WrapGet<&HUDFollowTarget::enableAll>},
    {"set_enableAll", &WrapSet<&HUDFollowTarget::enableAll>},
    {"get_cullDistance", &WrapStatic<&CullDistance>},
    {"set_cullDistance", &WrapStatic<&SetCullDistance>},
    {"get_cullZDepth", &WrapStatic<&CullZDepth>},
    {"set_cullZDepth", &WrapStatic<&SetCullZDepth>},
    {"get_offset", &WrapGet<&HUDFollowTarget::offset>},
    {"set_offset", &WrapSet<&HUDFollowTarget::offset>},
    {"SetVisible", &Wrap<&HUDFollowTarget::SetVisible>},
};

}  // namespace

const LuaClassBinding& LuaHUDFollowTarget::Binding() {
    // The values are positional, so the empty braces must stay for the last one to land in its
    // place. The static is built on the first call and outlives it, which keeps the returned
    // reference valid.
    static const LuaClassBinding s_binding{&HUDFollowTarget::StaticType,
                                           "HUDFollowTarget",
                                           kHUDFollowTargetFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
