// The binding of VornicEngine.RenderTexture: size, depth, format and the settings kept as data,
// buffer handles, the active target and the engine-wide switch, the temporary pool in five forms,
// creation and release of the resources, the shader global, the constructor.
#include "bindings/engine/EngineBindings.h"

#include <optional>
#include <string>

#include "engine/render/RenderTexture.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::RenderTexture;
using VornicEngine::RenderTextureFormat;
using VornicEngine::RenderTextureReadWrite;

// The shorter forms of the temporary request take the engine's defaults for what they leave out.
RenderTexture* GetTemporary2(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite) {
    // The full form is bound in the table straight from the engine's function. These shorter ones
    // need functions of their own because a default argument belongs to the call and not to the
    // function's address, so WrapStatic on the engine's pointer would expect the whole list.
    return RenderTexture::GetTemporary(width, height, depth, format, readWrite);
}
// Without a read-write mode, the fifth argument and what follows it take the values declared in
// the engine's header. A changed default there reaches scripts once this file is compiled again,
// with no edit here.
RenderTexture* GetTemporary3(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format) {
    return RenderTexture::GetTemporary(width, height, depth, format);
}
// The third integer is the depth and keeps its place from the longer forms, so a call with 256,
// 128, 24 asks for width 256, height 128 and depth 24.
RenderTexture* GetTemporary4(int32_t width, int32_t height, int32_t depth) {
    return RenderTexture::GetTemporary(width, height, depth);
}
// The shortest form: 256, 128 gives just the size, and the depth is defaulted too.
RenderTexture* GetTemporary5(int32_t width, int32_t height) { return RenderTexture::GetTemporary(width, height); }
// The native pointer has no binding: it crosses boxed, an opaque userdata.
Ref<System::Object> GetNativeDepthBufferPtr(RenderTexture& self) { return System::Box(self.GetNativeDepthBufferPtr()); }
// A missing name is a null argument to the engine.
void SetGlobalShaderProperty(RenderTexture& self, const std::optional<std::string>& propertyName) {
    // The check has to come before the dereference below, since reading an empty optional is
    // undefined behaviour. The message holds a line break: the second line names the argument at
    // fault.
    if (!propertyName) throw System::ArgumentNullException("Value cannot be null.\nParameter name: propertyName");
    // An empty string still counts as a name here: the optional holds a value, so it passes the
    // check and goes to the engine.
    self.SetGlobalShaderProperty(*propertyName);
}

// The wrapper must match the shape of its target: Wrap for a member function, WrapSelf for a free
// function whose first parameter is the object, WrapStatic for one that needs no object.
// DiscardContents is overloaded, so Pick names the signature wanted; a bare address would be
// ambiguous. The script's Release goes to ReleaseBuffers, a different name on the C++ side. The
// format can be set, while sRGB and the two buffers have a getter alone. The last entry constructs
// from exactly three integers.
constexpr LuaFunctionEntry kRenderTextureFunctions[] = {
    {"get_width", &Wrap<&RenderTexture::width>},
    {"set_width", &Wrap<&RenderTexture::Setwidth>},
    {"get_height", &Wrap<&RenderTexture::height>},
    {"set_height", &Wrap<&RenderTexture::Setheight>},
    {"get_depth", &Wrap<&RenderTexture::depth>},
    {"set_depth", &Wrap<&RenderTexture::Setdepth>},
    {"get_isPowerOfTwo", &Wrap<&RenderTexture::isPowerOfTwo>},
    {"set_isPowerOfTwo", &Wrap<&RenderTexture::SetisPowerOfTwo>},
    {"get_sRGB", &Wrap<&RenderTexture::sRGB>},
    {"get_format", &Wrap<&RenderTexture::format>},
    {"set_format", &Wrap<&RenderTexture::Setformat>},
    {"get_useMipMap", &Wrap<&RenderTexture::useMipMap>},
    {"set_useMipMap", &Wrap<&RenderTexture::SetuseMipMap>},
    {"get_autoGenerateMips", &Wrap<&RenderTexture::autoGenerateMips>},
    {"set_autoGenerateMips", &Wrap<&RenderTexture::SetautoGenerateMips>},
    {"get_dimension", &Wrap<&RenderTexture::dimension>},
    {"set_dimension", &Wrap<&RenderTexture::Setdimension>},
    {"get_isCubemap", &Wrap<&RenderTexture::isCubemap>},
    {"set_isCubemap", &Wrap<&RenderTexture::SetisCubemap>},
    {"get_isVolume", &Wrap<&RenderTexture::isVolume>},
    {"set_isVolume", &Wrap<&RenderTexture::SetisVolume>},
    {"get_volumeDepth", &Wrap<&RenderTexture::volumeDepth>},
    {"set_volumeDepth", &Wrap<&RenderTexture::SetvolumeDepth>},
    {"get_antiAliasing", &Wrap<&RenderTexture::antiAliasing>},
    {"set_antiAliasing", &Wrap<&RenderTexture::SetantiAliasing>},
    {"get_enableRandomWrite", &Wrap<&RenderTexture::enableRandomWrite>},
    {"set_enableRandomWrite", &Wrap<&RenderTexture::SetenableRandomWrite>},
    {"get_colorBuffer", &Wrap<&RenderTexture::colorBuffer>},
    {"get_depthBuffer", &Wrap<&RenderTexture::depthBuffer>},
    {"get_active", &WrapStatic<&RenderTexture::active>},
    {"set_active", &WrapStatic<&RenderTexture::Setactive>},
    {"get_enabled", &WrapStatic<&RenderTexture::enabled>},
    {"set_enabled", &WrapStatic<&RenderTexture::Setenabled>},
    {"GetTemporary", &WrapStatic<&RenderTexture::GetTemporary>},
    {"GetTemporary_2", &WrapStatic<&GetTemporary2>},
    {"GetTemporary_3", &WrapStatic<&GetTemporary3>},
    {"GetTemporary_4", &WrapStatic<&GetTemporary4>},
    {"GetTemporary_5", &WrapStatic<&GetTemporary5>},
    {"ReleaseTemporary", &WrapStatic<&RenderTexture::ReleaseTemporary>},
    {"Create", &Wrap<&RenderTexture::Create>},
    {"Release", &Wrap<&RenderTexture::ReleaseBuffers>},
    {"IsCreated", &Wrap<&RenderTexture::IsCreated>},
    {"DiscardContents", &Wrap<Pick<void()>(&RenderTexture::DiscardContents)>},
    {"DiscardContents_2", &Wrap<Pick<void(bool, bool)>(&RenderTexture::DiscardContents)>},
    {"MarkRestoreExpected", &Wrap<&RenderTexture::MarkRestoreExpected>},
    {"GenerateMips", &Wrap<&RenderTexture::GenerateMips>},
    {"GetNativeDepthBufferPtr", &WrapSelf<&GetNativeDepthBufferPtr>},
    {"SetGlobalShaderProperty", &WrapSelf<&SetGlobalShaderProperty>},
    {"GetTexelOffset", &Wrap<&RenderTexture::GetTexelOffset>},
    {"SupportsStencil", &WrapStatic<&RenderTexture::SupportsStencil>},
    {"RenderTexture", &Construct<RenderTexture, int32_t, int32_t, int32_t>},
};

}  // namespace

const LuaClassBinding& LuaRenderTexture::Binding() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. StaticType is given as a function address and is not called here. The empty braces
    // stand for the metamethods, of which this class has none; they must stay, because the fields
    // are matched by position and the argument-error setting comes after them.
    static const LuaClassBinding s_binding{&RenderTexture::StaticType,
                                           "VornicEngine.RenderTexture",
                                           kRenderTextureFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
