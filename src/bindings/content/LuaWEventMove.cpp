#include "bindings/content/LuaWEventMove.h"

#include "bindings/content/LuaPathMoveFields.h"
#include "content/drama/WEventMove.h"

namespace LuaGenerated::LuaRQK {
namespace {

using RQK::WEventMove;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_mTarget", &WrapSelf<&PathTarget<WEventMove>>},
    {"set_mTarget", &WrapSelf<&SetPathTarget<WEventMove>>},
    {"get_mDriver", &WrapSelf<&PathDriver<WEventMove>>},
    {"set_mDriver", &WrapSelf<&SetPathDriver<WEventMove>>},
};

}  // namespace

const LuaClassBinding& LuaWEventMove::Binding() {
    static const LuaClassBinding s_binding{&WEventMove::StaticType, "RQK.WEventMove", kFunctions};
    return s_binding;
}

void LuaWEventMove::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaRQK
