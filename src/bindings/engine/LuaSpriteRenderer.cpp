#include "bindings/engine/LuaSpriteRenderer.h"

#include "engine/render/SpriteRenderer.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::SpriteRenderer;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_sprite", &Wrap<&SpriteRenderer::sprite>}, {"set_sprite", &Wrap<&SpriteRenderer::Setsprite>},
    {"get_color", &Wrap<&SpriteRenderer::color>},   {"set_color", &Wrap<&SpriteRenderer::Setcolor>},
    {"get_flipX", &Wrap<&SpriteRenderer::flipX>},   {"set_flipX", &Wrap<&SpriteRenderer::SetflipX>},
    {"get_flipY", &Wrap<&SpriteRenderer::flipY>},   {"set_flipY", &Wrap<&SpriteRenderer::SetflipY>},
};

}  // namespace

const LuaClassBinding& LuaSpriteRenderer::Binding() {
    static const LuaClassBinding s_binding{&SpriteRenderer::StaticType, "VornicEngine.SpriteRenderer", kFunctions};
    return s_binding;
}

void LuaSpriteRenderer::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
