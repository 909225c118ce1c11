#include "bindings/ui/LuaUISpriteAnimation.h"

#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UISpriteAnimation.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_frames", &Wrap<&UISpriteAnimation::frames>},
    {"get_framesPerSecond", &Wrap<&UISpriteAnimation::framesPerSecond>},
    {"set_framesPerSecond", &Wrap<&UISpriteAnimation::SetframesPerSecond>},
    {"get_namePrefix", &Wrap<&UISpriteAnimation::namePrefix>},
    {"set_namePrefix", &Wrap<&UISpriteAnimation::SetnamePrefix>},
    {"get_loop", &Wrap<&UISpriteAnimation::loop>},
    {"set_loop", &Wrap<&UISpriteAnimation::Setloop>},
    {"get_isPlaying", &Wrap<&UISpriteAnimation::isPlaying>},
    {"RebuildSpriteList", &Wrap<&UISpriteAnimation::RebuildSpriteList>},
    {"ResetToBeginning", &Wrap<&UISpriteAnimation::ResetToBeginning>},
};

}  // namespace

const LuaClassBinding& LuaUISpriteAnimation::Binding() {
    static const LuaClassBinding s_binding{&UISpriteAnimation::StaticType, "UISpriteAnimation", kFunctions};
    return s_binding;
}

void LuaUISpriteAnimation::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
