// The binding of VornicEngine.RectTransform: rectangle, anchors, anchored position, size offset,
// pivot, corner offsets, the two size setters and the four corners (generated list forms, and the
// hand-written forms that return them as four results).
#include "bindings/engine/EngineBindings.h"

#include <array>
#include <vector>

#include "engine/core/RectTransform.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using LuaInterface::LuaStatic;
using VornicEngine::RectTransform;
using VornicEngine::Vector3;

// Shared by both hand-written corner functions: they allocate no array of their own.
std::array<Vector3, 4> s_cornersBuffer;

// The caller's sequence becomes a new list for the engine to fill; it is dropped afterwards.
void GetLocalCorners(RectTransform& self, const std::vector<Vector3>& corners) {
    std::vector<Vector3> filled = corners;
    self.GetLocalCorners(std::span<Vector3>(filled));
}
void GetWorldCorners(RectTransform& self, const std::vector<Vector3>& corners) {
    std::vector<Vector3> filled = corners;
    self.GetWorldCorners(std::span<Vector3>(filled));
}

// The corner functions' self: nil is the argument error naming the class, a value that is no
// recorded userdata "Lua traceback:", another class a failed cast; a destroyed one passes.
RectTransform& CornerSelf(lua_State* L) {
    if (LuaDLL::lua_isnoneornil(L, 1)) {
        LuaDLL::luaL_argerror(L, 1, RectTransform::StaticType().FullName() + " expected, got nil");
    }
    const auto it = LuaStatic::objs.find(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, 1)));
    if (it == LuaStatic::objs.end()) {
        LuaStatic::traceback(L, "Lua traceback:");
        LuaDLL::lua_error(L);
    }
    auto* self = System::As<RectTransform>(it->second.Get());
    if (self == nullptr) detail::ThrowInvalidCast();
    return *self;
}

int PushCorners(lua_State* L) {
    for (const Vector3& corner : s_cornersBuffer) LuaStatic::WriteVector3ToLua(L, corner);
    return 4;
}

// Four results where the generated form returns none.
int GetLocalCornersForLua(lua_State* L) {
    CornerSelf(L).GetLocalCorners(s_cornersBuffer);
    return PushCorners(L);
}
int GetWorldCornersForLua(lua_State* L) {
    CornerSelf(L).GetWorldCorners(s_cornersBuffer);
    return PushCorners(L);
}

constexpr LuaFunctionEntry kRectTransformFunctions[] = {
    {"get_rect", &Wrap<&RectTransform::rect>},
    {"get_anchorMin", &Wrap<&RectTransform::anchorMin>},
    {"set_anchorMin", &Wrap<&RectTransform::SetanchorMin>},
    {"get_anchorMax", &Wrap<&RectTransform::anchorMax>},
    {"set_anchorMax", &Wrap<&RectTransform::SetanchorMax>},
    {"get_anchoredPosition3D", &Wrap<&RectTransform::anchoredPosition3D>},
    {"set_anchoredPosition3D", &Wrap<&RectTransform::SetanchoredPosition3D>},
    {"get_anchoredPosition", &Wrap<&RectTransform::anchoredPosition>},
    {"set_anchoredPosition", &Wrap<&RectTransform::SetanchoredPosition>},
    {"get_sizeDelta", &Wrap<&RectTransform::sizeDelta>},
    {"set_sizeDelta", &Wrap<&RectTransform::SetsizeDelta>},
    {"get_pivot", &Wrap<&RectTransform::pivot>},
    {"set_pivot", &Wrap<&RectTransform::Setpivot>},
    {"get_offsetMin", &Wrap<&RectTransform::offsetMin>},
    {"set_offsetMin", &Wrap<&RectTransform::SetoffsetMin>},
    {"get_offsetMax", &Wrap<&RectTransform::offsetMax>},
    {"set_offsetMax", &Wrap<&RectTransform::SetoffsetMax>},
    {"GetLocalCorners", &WrapSelf<&GetLocalCorners>},
    {"GetWorldCorners", &WrapSelf<&GetWorldCorners>},
    {"SetInsetAndSizeFromParentEdge", &Wrap<&RectTransform::SetInsetAndSizeFromParentEdge>},
    {"SetSizeWithCurrentAnchors", &Wrap<&RectTransform::SetSizeWithCurrentAnchors>},
    {"GetLocalCornersForLua", &ShimCount<&GetLocalCornersForLua, 4>},
    {"GetWorldCornersForLua", &ShimCount<&GetWorldCornersForLua, 4>},
};

}  // namespace

const LuaClassBinding& LuaRectTransform::Binding() {
    static const LuaClassBinding s_binding{&RectTransform::StaticType, "VornicEngine.RectTransform",
                                           kRectTransformFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
