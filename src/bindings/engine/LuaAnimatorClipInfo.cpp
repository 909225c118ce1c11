#include "bindings/engine/LuaAnimatorClipInfo.h"

#include "engine/animation/AnimatorClipInfo.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AnimatorClipInfo;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_clip", &WrapRead<&AnimatorClipInfo::clip>},
    {"get_weight", &WrapGet<&AnimatorClipInfo::weight>},
};

const System::Type& AnimatorClipInfoType() { return System::Boxed<AnimatorClipInfo>::StaticType(); }

}  // namespace

const LuaClassBinding& LuaAnimatorClipInfo::Binding() {
    static const LuaClassBinding s_binding{&AnimatorClipInfoType, "VornicEngine.AnimatorClipInfo", kFunctions};
    return s_binding;
}

void LuaAnimatorClipInfo::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
