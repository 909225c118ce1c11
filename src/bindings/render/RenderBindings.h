#pragma once
// The render binding classes: the render effects, the light-map classes, the material effects and the
// material-layer map.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaBloomCmptReg {
    static const LuaClassBinding& Binding();
};
struct LuaCBEncodeHDR {
    static const LuaClassBinding& Binding();
};
struct LuaColorCorrection {
    static const LuaClassBinding& Binding();
};
struct LuaCommandBuffer_ClearWater {
    static const LuaClassBinding& Binding();
};
struct LuaGlarewick {
    static const LuaClassBinding& Binding();
};
struct LuaInteractiveGrass {
    static const LuaClassBinding& Binding();
};
struct LuaInteractiveGrassMove {
    static const LuaClassBinding& Binding();
};
struct LuaLightmapSavingData {
    static const LuaClassBinding& Binding();
};
struct LuaLightmapToCharacter {
    static const LuaClassBinding& Binding();
};
struct LuaLightmapToCharacterConfig {
    static const LuaClassBinding& Binding();
};
struct LuaMaterialFx {
    static const LuaClassBinding& Binding();
};
struct LuaMaterialFxPlayer {
    static const LuaClassBinding& Binding();
};
struct LuaRTT {
    static const LuaClassBinding& Binding();
};
struct LuaRadialBlur {
    static const LuaClassBinding& Binding();
};
struct LuaUV2ShareManager {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated

namespace LuaGenerated::LuaMaterialLayer {

struct LuaMaterialLayerSetting {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaMaterialLayer

namespace LuaGenerated::LuaVornicStandardAssets::LuaCinematicEffects {

struct LuaPimbrelBloom {
    static const LuaClassBinding& Binding();
    struct LuaSettings {
        static const LuaClassBinding& Binding();
    };
};

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaCinematicEffects

namespace LuaGenerated::LuaVornicStandardAssets::LuaImageEffects {

struct LuaDepthOfFieldDeprecated {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaImageEffects

namespace LuaGenerated::LuaVornicStandardAssets::LuaWater {

struct LuaReflectionWater {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaWater
