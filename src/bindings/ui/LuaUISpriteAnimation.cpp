// The binding of UISpriteAnimation, the sprite's frame animation over atlas records.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UISpriteAnimation.h"

namespace LuaGenerated {
namespace {

// Lets the scripts steer a sprite animation: its speed, name prefix and looping can be read and
// set, while the frames and the playing state can only be read. Reads and writes go through the
// animation's member functions, and two more rows let a script rebuild the sprite list or go back
// to the beginning.
constexpr LuaFunctionEntry kUISpriteAnimationFunctions[] = {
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

// Later calls return the object that the first call built.
const LuaClassBinding& LuaUISpriteAnimation::Binding() {
    static const LuaClassBinding s_binding{&UISpriteAnimation::StaticType, "UISpriteAnimation",
                                           kUISpriteAnimationFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
