// The binding of the recycling scroll list UIScrollList (1-based indices, hand-written).
#include "bindings/ui/UIBindings.h"

#include "engine/core/GameObject.h"
#include "ui/GUIScrollList.h"
#include "ui/UIScrollList.h"
#include "ui/toolkit/core/FeskTools.h"

namespace LuaGenerated {
namespace {

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;

// The list at argument 1, held for the call ("nullobj call" when missing, of another class or destroyed).
Ref<UIScrollList> Self(lua_State* L) {
    return Ref<UIScrollList>(
        static_cast<UIScrollList*>(detail::ReadReferenceSelf(L, UIScrollList::StaticType()).Get()));
}

// The scripts count items from 1 and the list from 0; a script index below 1 gives -1 (ignored).
int32_t ItemIndex(lua_State* L, int32_t slot) {
    const int32_t index = LuaDLL::lua_tointeger(L, slot);
    return index >= 1 ? index - 1 : -1;
}

// Hand-written: the count passes unchanged (a count, not an index).
int setCount(lua_State* L) {
    Self(L)->setCount(LuaDLL::lua_tointeger(L, 2));
    return 0;
}

// Hand-written: the function goes to the list's GUIScrollList as one registry reference, which
// replaces (and releases) the one it held; no connector or no function leaves the old one in force.
int setUpdateFunc(lua_State* L) {
    const Ref<UIScrollList> self = Self(L);
    GUIScrollList* connector = self->GetComponent<GUIScrollList>();
    if (!IsAlive(connector) || !LuaDLL::lua_isfunction(L, 2)) return 0;
    LuaDLL::lua_pushvalue(L, 2);
    connector->setUpdateFunc(LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX));
    return 0;
}

// Hand-written: two forms by argument count. (list, index) gives the shown item's scene object;
// any other count takes argument 1 as a scene object inside an item and gives the item's scene
// object and its index. A failed test gives no results, never "nullobj call".
int getItem(lua_State* L) {
    const Ref<System::Object> first = LuaInterface::Funcs::GetObj(L, 1);
    if (LuaDLL::lua_gettop(L) == 2) {
        const Ref<UIScrollList> list(System::As<UIScrollList>(first.Get()));
        if (!IsAlive(list)) return 0;
        const int32_t index = ItemIndex(L, 2);
        if (index < 0) return 0;
        Transform* item = list->getItem(index);
        if (!IsAlive(item)) return 0;
        return LuaInterface::LuaStatic::AddGameObject2Lua(L, item->gameObject());
    }
    if (first == nullptr || &first->GetType() != &GameObject::StaticType()) return 0;
    auto* go = static_cast<GameObject*>(first.Get());
    if (!IsAlive(go)) return 0;
    auto* item = FeskTools::FindInParents<UIScrollList::UIScrollListItem>(go);
    if (!IsAlive(item)) return 0;
    LuaInterface::LuaStatic::AddGameObject2Lua(L, item->gameObject());
    LuaDLL::lua_pushinteger(L, item->mItemIndex + 1);
    return 2;
}

// Hand-written: the first shown item's index, from 1.
int getFirstIndex(lua_State* L) {
    LuaDLL::lua_pushinteger(L, Self(L)->getFirstIndex() + 1);
    return 1;
}

// Hand-written: scrolls to an item counted from 1; below 1 nothing.
int setFirstIndex(lua_State* L) {
    const Ref<UIScrollList> self = Self(L);
    if (const int32_t index = ItemIndex(L, 2); index >= 0) self->setFirstIndex(index);
    return 0;
}

// Hand-written: as setFirstIndex, scrolling to the end for an item past the last first cell.
int setFirstIndexOrToEnd(lua_State* L) {
    const Ref<UIScrollList> self = Self(L);
    if (const int32_t index = ItemIndex(L, 2); index >= 0) self->setFirstIndexOrToEnd(index);
    return 0;
}

// Hand-written: empties the list (a count of 0).
int clear(lua_State* L) {
    Self(L)->setCount(0);
    return 0;
}

// Hand-written, as the other list calls are: the self test of the list's own functions.
int forceUpdate(lua_State* L) {
    Self(L)->forceUpdate();
    return 0;
}
int forceMoved(lua_State* L) {
    Self(L)->forceMoved();
    return 0;
}
int scrollToBegin(lua_State* L) {
    Self(L)->scrollToBegin();
    return 0;
}
int scrollToEnd(lua_State* L) {
    Self(L)->scrollToEnd();
    return 0;
}

constexpr LuaFunctionEntry kUIScrollListFunctions[] = {
    {"get_CellSize", &WrapGet<&UIScrollList::CellSize>},
    {"set_CellSize", &WrapSet<&UIScrollList::CellSize>},
    {"setCount", &Shim<&setCount>},
    {"setUpdateFunc", &Shim<&setUpdateFunc>},
    {"getItem", &Shim<&getItem>},
    {"getFirstIndex", &Shim<&getFirstIndex>},
    {"setFirstIndex", &Shim<&setFirstIndex>},
    {"setFirstIndexOrToEnd", &Shim<&setFirstIndexOrToEnd>},
    {"clear", &Shim<&clear>},
    {"forceUpdate", &Shim<&forceUpdate>},
    {"forceMoved", &Shim<&forceMoved>},
    {"scrollToBegin", &Shim<&scrollToBegin>},
    {"scrollToEnd", &Shim<&scrollToEnd>},
};

}  // namespace

const LuaClassBinding& LuaUIScrollList::Binding() {
    static const LuaClassBinding s_binding{
        &UIScrollList::StaticType, "UIScrollList", kUIScrollListFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
