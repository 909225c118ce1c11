// The binding of VornicEngine.Camera.
#include "bindings/engine/EngineBindings.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Cubemap.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Camera;
using VornicEngine::Vector3;

// The list is returned by value, but its elements are pointers: a script gets the cameras
// themselves, not copies of them.
std::vector<Camera*> AllCameras() { return Camera::allCameras(); }
// The engine member takes a reference, which cannot be null, so this form takes a pointer and
// tests it first. Dereferencing a null source would be undefined behaviour; the throw turns it
// into an error before the receiving camera is touched.
void CopyFrom(Camera& self, const Camera* other) {
    if (other == nullptr) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    self.CopyFrom(*other);
}

// The viewport's size in whole pixels, as the scripts read it: an integer, truncated toward zero
// (a size that is no number reads 0, one beyond the 32-bit range the nearest end).
int32_t WholePixels(float size) {
    // This test has to come first. Every ordered comparison with NaN is false, so a NaN would pass
    // both range checks below and reach the cast, where converting it to an integer is undefined.
    if (std::isnan(size)) return 0;
    // The largest 32-bit integer, 2147483647, has no exact float form and becomes 2147483648, one
    // too many. The comparison must therefore be >= and not >, or a size of exactly 2147483648
    // would reach the cast out of range. The next smaller float, 2147483520, still converts.
    if (size >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    // The lower limit, -2147483648, is a power of two and exact as a float, so here the equal case
    // gives the same result with or without the clamp.
    if (size <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    // Only values strictly between the limits arrive here, so the cast is defined. It drops the
    // fraction: 1279.9 gives 1279 and -0.5 gives 0.
    return static_cast<int32_t>(size);
}
// The engine reports the width as a float, so the getter is bound to this function instead of to
// the member; binding the member directly would let fractions through to scripts.
int32_t PixelWidth(const Camera& c) { return WholePixels(c.pixelWidth()); }
int32_t PixelHeight(const Camera& c) { return WholePixels(c.pixelHeight()); }

// A converted point as three numbers: no script-side vector is made for the result.
template <Vector3 (Camera::*Convert)(const Vector3&) const>
int PointXYZ(lua_State* L) {
    // The static_cast below is unchecked and relies on the self having been read against Camera's
    // type, so the type named here and the cast must change together. The Ref is a local and so
    // lives until the function returns, covering the conversion call.
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, Camera::StaticType());
    // Stack slot 1 is the camera and slot 2 the point, as in a colon call. Convert is a template
    // argument, so each conversion gets its own plain function that Lua can call, with no lookup
    // at run time.
    const Vector3 p = (static_cast<Camera*>(self.Get())->*Convert)(LuaInterface::LuaStatic::ReadVector3FromLua(L, 2));
    // Lua hands results over in the order they were pushed, so x, y, z must stay in this order for
    // a script that writes local x, y, z = camera:WorldToScreenPointXYZ(point).
    LuaDLL::lua_pushnumber(L, p.x);
    LuaDLL::lua_pushnumber(L, p.y);
    LuaDLL::lua_pushnumber(L, p.z);
    // Tells Lua how many of the top stack values are results. It has to match the three pushes
    // above and the 3 given to ShimCount in the table.
    return 3;
}

// The pixel sizes go through WrapSelf to the rounding functions above and have no setters, while
// pixelRect and rect can be written. Likewise cameraToWorldMatrix is read-only and
// worldToCameraMatrix is not. The two XYZ entries repeat WorldToScreenPoint and
// WorldToViewportPoint with three numbers as results in place of a vector; a further conversion
// can be added the same way if it takes and returns a Vector3 and is const.
constexpr LuaFunctionEntry kCameraFunctions[] = {
    {"get_allCameras", &WrapStatic<&AllCameras>},
    {"get_current", &WrapStatic<&Camera::current>},
    {"get_main", &WrapStatic<&Camera::main>},
    {"get_actualRenderingPath", &Wrap<&Camera::actualRenderingPath>},
    {"get_aspect", &Wrap<&Camera::aspect>},
    {"set_aspect", &Wrap<&Camera::Setaspect>},
    {"get_backgroundColor", &Wrap<&Camera::backgroundColor>},
    {"set_backgroundColor", &Wrap<&Camera::SetbackgroundColor>},
    {"get_cameraToWorldMatrix", &Wrap<&Camera::cameraToWorldMatrix>},
    {"get_clearFlags", &Wrap<&Camera::clearFlags>},
    {"set_clearFlags", &Wrap<&Camera::SetclearFlags>},
    {"get_cullingMask", &Wrap<&Camera::cullingMask>},
    {"set_cullingMask", &Wrap<&Camera::SetcullingMask>},
    {"get_depth", &Wrap<&Camera::depth>},
    {"set_depth", &Wrap<&Camera::Setdepth>},
    {"get_depthTextureMode", &Wrap<&Camera::depthTextureMode>},
    {"set_depthTextureMode", &Wrap<&Camera::SetdepthTextureMode>},
    {"get_eventMask", &Wrap<&Camera::eventMask>},
    {"set_eventMask", &Wrap<&Camera::SeteventMask>},
    {"get_farClipPlane", &Wrap<&Camera::farClipPlane>},
    {"set_farClipPlane", &Wrap<&Camera::SetfarClipPlane>},
    {"get_fieldOfView", &Wrap<&Camera::fieldOfView>},
    {"set_fieldOfView", &Wrap<&Camera::SetfieldOfView>},
    {"get_hdr", &Wrap<&Camera::hdr>},
    {"set_hdr", &Wrap<&Camera::Sethdr>},
    {"get_layerCullDistances", &Wrap<&Camera::layerCullDistances>},
    {"set_layerCullDistances", &Wrap<&Camera::SetlayerCullDistances>},
    {"get_layerCullSpherical", &Wrap<&Camera::layerCullSpherical>},
    {"set_layerCullSpherical", &Wrap<&Camera::SetlayerCullSpherical>},
    {"get_nearClipPlane", &Wrap<&Camera::nearClipPlane>},
    {"set_nearClipPlane", &Wrap<&Camera::SetnearClipPlane>},
    {"get_orthographic", &Wrap<&Camera::orthographic>},
    {"set_orthographic", &Wrap<&Camera::Setorthographic>},
    {"get_orthographicSize", &Wrap<&Camera::orthographicSize>},
    {"set_orthographicSize", &Wrap<&Camera::SetorthographicSize>},
    {"get_pixelHeight", &WrapSelf<&PixelHeight>},
    {"get_pixelRect", &Wrap<&Camera::pixelRect>},
    {"set_pixelRect", &Wrap<&Camera::SetpixelRect>},
    {"get_pixelWidth", &WrapSelf<&PixelWidth>},
    {"get_projectionMatrix", &Wrap<&Camera::projectionMatrix>},
    {"set_projectionMatrix", &Wrap<&Camera::SetprojectionMatrix>},
    {"get_rect", &Wrap<&Camera::rect>},
    {"set_rect", &Wrap<&Camera::Setrect>},
    {"get_renderingPath", &Wrap<&Camera::renderingPath>},
    {"set_renderingPath", &Wrap<&Camera::SetrenderingPath>},
    {"get_stereoConvergence", &Wrap<&Camera::stereoConvergence>},
    {"set_stereoConvergence", &Wrap<&Camera::SetstereoConvergence>},
    {"get_stereoEnabled", &Wrap<&Camera::stereoEnabled>},
    {"get_stereoSeparation", &Wrap<&Camera::stereoSeparation>},
    {"set_stereoSeparation", &Wrap<&Camera::SetstereoSeparation>},
    {"get_targetTexture", &Wrap<&Camera::targetTexture>},
    {"set_targetTexture", &Wrap<&Camera::SettargetTexture>},
    {"get_transparencySortMode", &Wrap<&Camera::transparencySortMode>},
    {"set_transparencySortMode", &Wrap<&Camera::SettransparencySortMode>},
    {"get_useOcclusionCulling", &Wrap<&Camera::useOcclusionCulling>},
    {"set_useOcclusionCulling", &Wrap<&Camera::SetuseOcclusionCulling>},
    {"get_velocity", &Wrap<&Camera::velocity>},
    {"get_worldToCameraMatrix", &Wrap<&Camera::worldToCameraMatrix>},
    {"set_worldToCameraMatrix", &Wrap<&Camera::SetworldToCameraMatrix>},
    {"CalculateObliqueMatrix", &Wrap<&Camera::CalculateObliqueMatrix>},
    {"CopyFrom", &WrapSelf<&CopyFrom>},
    {"Render", &Wrap<&Camera::Render>},
    {"RenderToCubemap", &Wrap<&Camera::RenderToCubemap>},
    {"ResetAspect", &Wrap<&Camera::ResetAspect>},
    {"ResetProjectionMatrix", &Wrap<&Camera::ResetProjectionMatrix>},
    {"ResetReplacementShader", &Wrap<&Camera::ResetReplacementShader>},
    {"ResetWorldToCameraMatrix", &Wrap<&Camera::ResetWorldToCameraMatrix>},
    {"ScreenPointToRay", &Wrap<&Camera::ScreenPointToRay>},
    {"ScreenToViewportPoint", &Wrap<&Camera::ScreenToViewportPoint>},
    {"ScreenToWorldPoint", &Wrap<&Camera::ScreenToWorldPoint>},
    {"ViewportPointToRay", &Wrap<&Camera::ViewportPointToRay>},
    {"ViewportToScreenPoint", &Wrap<&Camera::ViewportToScreenPoint>},
    {"ViewportToWorldPoint", &Wrap<&Camera::ViewportToWorldPoint>},
    {"WorldToScreenPoint", &Wrap<&Camera::WorldToScreenPoint>},
    {"WorldToViewportPoint", &Wrap<&Camera::WorldToViewportPoint>},
    {"WorldToScreenPointXYZ", &ShimCount<&PointXYZ<&Camera::WorldToScreenPoint>, 3>},
    {"WorldToViewportPointXYZ", &ShimCount<&PointXYZ<&Camera::WorldToViewportPoint>, 3>},
};

}  // namespace

const LuaClassBinding& LuaCamera::Binding() {
    // Cameras define no metamethods, so the fourth argument is empty and only holds the place
    // before the no-argument mode.
    static const LuaClassBinding s_binding{
        &Camera::StaticType, "VornicEngine.Camera", kCameraFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
