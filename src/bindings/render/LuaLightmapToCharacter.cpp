// The binding of LightmapToCharacter: static members only.
#include "bindings/render/RenderBindings.h"

#include "content/render/LightmapToCharacter.h"
#include "content/render/LightmapToCharacterConfig.h"

namespace LuaGenerated {
namespace {

// LightmapToCharacter is a static class: no script object, only its static members are bound.
const System::Type& LightmapToCharacterType() {
    // Takes the place of the StaticType that the other bound classes supply themselves, and ties
    // the name to the type of System::Object. As a static local it is built once and keeps one
    // address for later callers.
    static const System::Type s_type("LightmapToCharacter", &System::Object::StaticType());
    return s_type;
}

// All rows use WrapStatic, as there is no instance to pass: a setter receives its value as the
// first argument. Seven get_ and set_ pairs come first, then four operations. What a script sets
// here belongs to the class as a whole and not to one character.
constexpr LuaFunctionEntry kLightmapToCharacterFunctions[] = {
    {"get_MapSize", &WrapStatic<&LightmapToCharacter::MapSize>},
    {"set_MapSize", &WrapStatic<&LightmapToCharacter::SetMapSize>},
    {"get_SceneCenterOffset", &WrapStatic<&LightmapToCharacter::SceneCenterOffset>},
    {"set_SceneCenterOffset", &WrapStatic<&LightmapToCharacter::SetSceneCenterOffset>},
    {"get_Effective", &WrapStatic<&LightmapToCharacter::Effective>},
    {"set_Effective", &WrapStatic<&LightmapToCharacter::SetEffective>},
    {"get_DefaultColor", &WrapStatic<&LightmapToCharacter::DefaultColor>},
    {"set_DefaultColor", &WrapStatic<&LightmapToCharacter::SetDefaultColor>},
    {"get_BlendSourceColors", &WrapStatic<&LightmapToCharacter::BlendSourceColors>},
    {"set_BlendSourceColors", &WrapStatic<&LightmapToCharacter::SetBlendSourceColors>},
    {"get_BlendTargetColors", &WrapStatic<&LightmapToCharacter::BlendTargetColors>},
    {"set_BlendTargetColors", &WrapStatic<&LightmapToCharacter::SetBlendTargetColors>},
    {"get_Blend", &WrapStatic<&LightmapToCharacter::Blend>},
    {"set_Blend", &WrapStatic<&LightmapToCharacter::SetBlend>},
    {"SetLightmapConfig", &WrapStatic<&LightmapToCharacter::SetLightmapConfig>},
    {"FindColorInLightmap", &WrapStatic<&LightmapToCharacter::FindColorInLightmap>},
    {"Clear", &WrapStatic<&LightmapToCharacter::Clear>},
    {"SetBlendConfig", &WrapStatic<&LightmapToCharacter::SetBlendConfig>},
};

}  // namespace

const LuaClassBinding& LuaLightmapToCharacter::Binding() {
    // The class name appears here and in LightmapToCharacterType, and nothing links the two
    // strings, so a rename has to change both.
    static const LuaClassBinding s_binding{&LightmapToCharacterType, "LightmapToCharacter",
                                           kLightmapToCharacterFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
