// The binding of VornicEngine.LineRenderer: widths, width curve, colours, colour gradient, points
// (one at a time, from a table, into a table), space, corner and cap vertices, texture mode (the
// renderer base's functions come through the class link).
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "engine/render/LineRenderer.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using LuaInterface::LuaStatic;
using VornicEngine::LineRenderer;
using VornicEngine::Vector3;

// The list is read whole before the engine gets it.
void SetPositions(LineRenderer& self, const std::vector<Vector3>& positions) { self.SetPositions(positions); }

// A fill-a-list reader: the table sizes a host list, the engine fills it, and only the count comes
// back; the caller's table is left as it was.
int GetPositions(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, LineRenderer::StaticType());
    std::vector<Vector3> positions = LuaArg<std::vector<Vector3>>::Read(L, 2);
    const int32_t count = static_cast<LineRenderer*>(self.Get())->GetPositions(positions);
    LuaDLL::lua_pushinteger(L, count);
    return 1;
}

constexpr LuaFunctionEntry kLineRendererFunctions[] = {
    {"get_startWidth", &Wrap<&LineRenderer::startWidth>},
    {"set_startWidth", &Wrap<&LineRenderer::SetstartWidth>},
    {"get_endWidth", &Wrap<&LineRenderer::endWidth>},
    {"set_endWidth", &Wrap<&LineRenderer::SetendWidth>},
    {"get_widthCurve", &Wrap<&LineRenderer::widthCurve>},
    {"set_widthCurve", &Wrap<&LineRenderer::SetwidthCurve>},
    {"get_widthMultiplier", &Wrap<&LineRenderer::widthMultiplier>},
    {"set_widthMultiplier", &Wrap<&LineRenderer::SetwidthMultiplier>},
    {"get_startColor", &Wrap<&LineRenderer::startColor>},
    {"set_startColor", &Wrap<&LineRenderer::SetstartColor>},
    {"get_endColor", &Wrap<&LineRenderer::endColor>},
    {"set_endColor", &Wrap<&LineRenderer::SetendColor>},
    {"get_colorGradient", &Wrap<&LineRenderer::colorGradient>},
    {"set_colorGradient", &Wrap<&LineRenderer::SetcolorGradient>},
    {"get_positionCount", &Wrap<&LineRenderer::positionCount>},
    {"set_positionCount", &Wrap<&LineRenderer::SetpositionCount>},
    {"get_useWorldSpace", &Wrap<&LineRenderer::useWorldSpace>},
    {"set_useWorldSpace", &Wrap<&LineRenderer::SetuseWorldSpace>},
    {"get_numCornerVertices", &Wrap<&LineRenderer::numCornerVertices>},
    {"set_numCornerVertices", &Wrap<&LineRenderer::SetnumCornerVertices>},
    {"get_numCapVertices", &Wrap<&LineRenderer::numCapVertices>},
    {"set_numCapVertices", &Wrap<&LineRenderer::SetnumCapVertices>},
    {"get_textureMode", &Wrap<&LineRenderer::textureMode>},
    {"set_textureMode", &Wrap<&LineRenderer::SettextureMode>},
    {"SetWidth", &Wrap<&LineRenderer::SetWidth>},
    {"SetColors", &Wrap<&LineRenderer::SetColors>},
    {"SetVertexCount", &Wrap<&LineRenderer::SetVertexCount>},
    {"SetPosition", &Wrap<&LineRenderer::SetPosition>},
    {"GetPosition", &Wrap<&LineRenderer::GetPosition>},
    {"SetPositions", &WrapSelf<&SetPositions>},
    {"GetPositions", &Shim<&GetPositions>},
};

}  // namespace

const LuaClassBinding& LuaLineRenderer::Binding() {
    static const LuaClassBinding s_binding{&LineRenderer::StaticType,
                                           "VornicEngine.LineRenderer",
                                           kLineRendererFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
