// The binding of VornicEngine.SpriteRenderer: sprite, tint and mirroring (the renderer base's
// functions come through the class link).
#include "bindings/engine/EngineBindings.h"

#include "engine/render/SpriteRenderer.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::SpriteRenderer;

// Each property is a getter and setter pair on the renderer itself, so all entries use Wrap and
// none WrapStatic. The names are what scripts look up; renaming one breaks the scripts that use
// it.
constexpr LuaFunctionEntry kSpriteRendererFunctions[] = {
    {"get_sprite", &Wrap<&SpriteRenderer::sprite>}, {"set_sprite", &Wrap<&SpriteRenderer::Setsprite>},
    {"get_color", &Wrap<&SpriteRenderer::color>},   {"set_color", &Wrap<&SpriteRenderer::Setcolor>},
    {"get_flipX", &Wrap<&SpriteRenderer::flipX>},   {"set_flipX", &Wrap<&SpriteRenderer::SetflipX>},
    {"get_flipY", &Wrap<&SpriteRenderer::flipY>},   {"set_flipY", &Wrap<&SpriteRenderer::SetflipY>},
};

}  // namespace

const LuaClassBinding& LuaSpriteRenderer::Binding() {
    // SpriteRenderer supplies its own StaticType, so no local type function is needed. The empty
    // braces fill the metamethod place ahead of the no-argument-call mode.
    static const LuaClassBinding s_binding{&SpriteRenderer::StaticType,
                                           "VornicEngine.SpriteRenderer",
                                           kSpriteRendererFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
