// The binding of VornicEngine.Texture, the texture base.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/Texture.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Texture;

// Every entry but the last is a member function, so the script passes the texture as self.
// SetGlobalAnisotropicFilteringLimits goes through WrapStatic because it acts on no single
// texture.
constexpr LuaFunctionEntry kTextureFunctions[] = {
    {"get_anisoLevel", &Wrap<&Texture::anisoLevel>},
    {"set_anisoLevel", &Wrap<&Texture::SetanisoLevel>},
    {"get_filterMode", &Wrap<&Texture::filterMode>},
    {"set_filterMode", &Wrap<&Texture::SetfilterMode>},
    {"get_width", &Wrap<&Texture::width>},
    {"set_width", &Wrap<&Texture::Setwidth>},
    {"get_height", &Wrap<&Texture::height>},
    {"set_height", &Wrap<&Texture::Setheight>},
    {"get_mipMapBias", &Wrap<&Texture::mipMapBias>},
    {"set_mipMapBias", &Wrap<&Texture::SetmipMapBias>},
    {"get_wrapMode", &Wrap<&Texture::wrapMode>},
    {"set_wrapMode", &Wrap<&Texture::SetwrapMode>},
    {"SetGlobalAnisotropicFilteringLimits", &WrapStatic<&Texture::SetGlobalAnisotropicFilteringLimits>},
};

}  // namespace

const LuaClassBinding& LuaTexture::Binding() {
    // Built on the first call and kept for the life of the process, so every caller gets the same
    // object. The empty braces only fill the position before the last argument, which selects how
    // a call without arguments is answered.
    static const LuaClassBinding s_binding{
        &Texture::StaticType, "VornicEngine.Texture", kTextureFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
