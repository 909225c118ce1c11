// The binding of UIAtlas, the sprite atlas.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/widgets/UIAtlas.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Material;

// The list setter stores a new, empty list at once and appends the table's records one by one to
// the list the getter then answers (the replacement's, when the atlas forwards); a value that is
// not a record ends the call with the entries before it kept.
int SetSpriteList(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, UIAtlas::StaticType());
    auto* atlas = static_cast<UIAtlas*>(self.Get());
    atlas->SetspriteList({});
    const size_t n = LuaDLL::lua_objlen(L, 2);
    for (size_t i = 1; i <= n; ++i) {
        LuaDLL::lua_pushinteger(L, static_cast<int32_t>(i));
        LuaDLL::lua_gettable(L, 2);
        Ref<UISpriteData> record = LuaArg<Ref<UISpriteData>>::Read(L, -1);
        LuaDLL::lua_pop(L, 1);
        atlas->spriteList().push_back(std::move(record));
    }
    atlas->MarkSpriteListAsChanged();
    return 0;
}

constexpr LuaFunctionEntry kUIAtlasFunctions[] = {
    {"get_texture", &Wrap<&UIAtlas::texture>},
    {"get_pixelSize", &Wrap<&UIAtlas::pixelSize>},
    {"set_pixelSize", &Wrap<&UIAtlas::SetpixelSize>},
    {"get_spriteMaterial", &Wrap<&UIAtlas::spriteMaterial>},
    {"set_spriteMaterial", &Wrap<&UIAtlas::SetspriteMaterial>},
    {"get_spriteList", &Wrap<&UIAtlas::spriteList>},
    {"set_spriteList", &Shim<&SetSpriteList>},
    {"get_premultipliedAlpha", &Wrap<&UIAtlas::premultipliedAlpha>},
    {"get_replacement", &Wrap<&UIAtlas::replacement>},
    {"set_replacement", &Wrap<&UIAtlas::Setreplacement>},
    {"get_alone", &WrapGet<&UIAtlas::alone>},
    {"set_alone", &WrapSet<&UIAtlas::alone>},
    {"get_externalMaterialImagePath", &Wrap<&UIAtlas::externalMaterialImagePath>},
    {"MarkAsChanged", &Wrap<&UIAtlas::MarkAsChanged>},
    {"GetSprite", &Wrap<&UIAtlas::GetSprite>},
    {"SortAlphabetically", &Wrap<&UIAtlas::SortAlphabetically>},
    {"CheckIfRelated", &WrapStatic<&UIAtlas::CheckIfRelated>},
    {"SetExternalMaterial", &Wrap<&UIAtlas::SetExternalMaterial>},
};

}  // namespace

const LuaClassBinding& LuaUIAtlas::Binding() {
    static const LuaClassBinding s_binding{&UIAtlas::StaticType, "UIAtlas", kUIAtlasFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
