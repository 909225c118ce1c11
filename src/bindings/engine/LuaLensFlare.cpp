// The binding of VornicEngine.LensFlare.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/LensFlare.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::LensFlare;

// The member pointers are template arguments, so a misspelt accessor fails to compile, while a
// misspelt script name does not. Setters keep the property's lower-case initial after Set, as in
// Setflare.
constexpr LuaFunctionEntry kLensFlareFunctions[] = {
    {"get_flare", &Wrap<&LensFlare::flare>},           {"set_flare", &Wrap<&LensFlare::Setflare>},
    {"get_brightness", &Wrap<&LensFlare::brightness>}, {"set_brightness", &Wrap<&LensFlare::Setbrightness>},
    {"get_fadeSpeed", &Wrap<&LensFlare::fadeSpeed>},   {"set_fadeSpeed", &Wrap<&LensFlare::SetfadeSpeed>},
    {"get_color", &Wrap<&LensFlare::color>},           {"set_color", &Wrap<&LensFlare::Setcolor>},
};

}  // namespace

const LuaClassBinding& LuaLensFlare::Binding() {
    // The empty braces leave the fourth member without entries, and they must stay so that
    // LookupArgumentError lands in the fifth.
    static const LuaClassBinding s_binding{
        &LensFlare::StaticType, "VornicEngine.LensFlare", kLensFlareFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
