// The binding of VornicEngine.Light.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/Light.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Light;

// The engine keeps no already-lightmapped flag: it reads false, and the setter takes nothing.
bool AlreadyLightmapped(Light&) { return false; }
// There is no parameter for the assigned value, so nothing in this function converts or stores it:
// after a script assigns true, the getter above still returns false. Both functions take the light
// as their first parameter because WrapSelf binds free functions that way, in place of a member
// pointer.
void SetAlreadyLightmapped(Light&) {}

// Three wrappers appear here and must match the kind of function behind them: Wrap for members of
// Light, WrapSelf for the two free functions above, and WrapStatic for pixelLightCount and
// GetLights, which belong to the class and take no light. isBaked and commandBufferCount have a
// getter but no setter entry, so this table gives scripts no way to assign them.
constexpr LuaFunctionEntry kLightFunctions[] = {
    {"get_type", &Wrap<&Light::type>},
    {"set_type", &Wrap<&Light::Settype>},
    {"get_color", &Wrap<&Light::color>},
    {"set_color", &Wrap<&Light::Setcolor>},
    {"get_intensity", &Wrap<&Light::intensity>},
    {"set_intensity", &Wrap<&Light::Setintensity>},
    {"get_bounceIntensity", &Wrap<&Light::bounceIntensity>},
    {"set_bounceIntensity", &Wrap<&Light::SetbounceIntensity>},
    {"get_shadows", &Wrap<&Light::shadows>},
    {"set_shadows", &Wrap<&Light::Setshadows>},
    {"get_shadowStrength", &Wrap<&Light::shadowStrength>},
    {"set_shadowStrength", &Wrap<&Light::SetshadowStrength>},
    {"get_shadowResolution", &Wrap<&Light::shadowResolution>},
    {"set_shadowResolution", &Wrap<&Light::SetshadowResolution>},
    {"get_shadowCustomResolution", &Wrap<&Light::shadowCustomResolution>},
    {"set_shadowCustomResolution", &Wrap<&Light::SetshadowCustomResolution>},
    {"get_shadowBias", &Wrap<&Light::shadowBias>},
    {"set_shadowBias", &Wrap<&Light::SetshadowBias>},
    {"get_shadowNormalBias", &Wrap<&Light::shadowNormalBias>},
    {"set_shadowNormalBias", &Wrap<&Light::SetshadowNormalBias>},
    {"get_shadowNearPlane", &Wrap<&Light::shadowNearPlane>},
    {"set_shadowNearPlane", &Wrap<&Light::SetshadowNearPlane>},
    {"get_shadowSoftness", &Wrap<&Light::shadowSoftness>},
    {"set_shadowSoftness", &Wrap<&Light::SetshadowSoftness>},
    {"get_shadowSoftnessFade", &Wrap<&Light::shadowSoftnessFade>},
    {"set_shadowSoftnessFade", &Wrap<&Light::SetshadowSoftnessFade>},
    {"get_range", &Wrap<&Light::range>},
    {"set_range", &Wrap<&Light::Setrange>},
    {"get_spotAngle", &Wrap<&Light::spotAngle>},
    {"set_spotAngle", &Wrap<&Light::SetspotAngle>},
    {"get_cookieSize", &Wrap<&Light::cookieSize>},
    {"set_cookieSize", &Wrap<&Light::SetcookieSize>},
    {"get_cookie", &Wrap<&Light::cookie>},
    {"set_cookie", &Wrap<&Light::Setcookie>},
    {"get_flare", &Wrap<&Light::flare>},
    {"set_flare", &Wrap<&Light::Setflare>},
    {"get_renderMode", &Wrap<&Light::renderMode>},
    {"set_renderMode", &Wrap<&Light::SetrenderMode>},
    {"get_alreadyLightmapped", &WrapSelf<&AlreadyLightmapped>},
    {"set_alreadyLightmapped", &WrapSelf<&SetAlreadyLightmapped>},
    {"get_bakedIndex", &Wrap<&Light::bakedIndex>},
    {"set_bakedIndex", &Wrap<&Light::SetbakedIndex>},
    {"get_isBaked", &Wrap<&Light::isBaked>},
    {"get_cullingMask", &Wrap<&Light::cullingMask>},
    {"set_cullingMask", &Wrap<&Light::SetcullingMask>},
    {"get_commandBufferCount", &Wrap<&Light::commandBufferCount>},
    {"get_pixelLightCount", &WrapStatic<&Light::pixelLightCount>},
    {"set_pixelLightCount", &WrapStatic<&Light::SetpixelLightCount>},
    {"AddCommandBuffer", &Wrap<&Light::AddCommandBuffer>},
    {"RemoveCommandBuffer", &Wrap<&Light::RemoveCommandBuffer>},
    {"RemoveCommandBuffers", &Wrap<&Light::RemoveCommandBuffers>},
    {"RemoveAllCommandBuffers", &Wrap<&Light::RemoveAllCommandBuffers>},
    {"GetCommandBuffers", &Wrap<&Light::GetCommandBuffers>},
    {"GetLights", &WrapStatic<&Light::GetLights>},
};

}  // namespace

// The first call builds the binding and later calls return the same one. It ties the engine type,
// the script-visible name and the function table together, so a new Light function needs only a
// new table entry and no change here.
const LuaClassBinding& LuaLight::Binding() {
    // StaticType is passed by address and not called at this point. The last argument selects how
    // a call without arguments is reported, the same choice as for LensFlare, Material and Mesh.
    static const LuaClassBinding s_binding{
        &Light::StaticType, "VornicEngine.Light", kLightFunctions, {}, NoArgumentCall::LookupArgumentError};
    // Returned by reference to the one static instance; a copy would be a second object with its
    // own address.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
