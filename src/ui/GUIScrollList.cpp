#include "ui/GUIScrollList.h"

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Transform.h"

SYSTEM_TYPE_CREATABLE(GUIScrollList);

using namespace VornicEngine;
using LuaInterface::LuaDLL;
using LuaInterface::wLua;

namespace {

// The nearest component on the object or above that takes item events (the panel message handler).
Component* FindHandler(GameObject* go) {
    for (Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        GameObject* at = t->gameObject();
        if (at == nullptr) break;
        for (const Ref<Component>& c : at->components()) {
            if (dynamic_cast<PanelItemEvents*>(c.Get()) != nullptr) return c.Get();
        }
    }
    return nullptr;
}

}  // namespace

void GUIScrollList::Awake() {
    mMsgHandler = Ref<Component>(FindHandler(gameObject()));
    auto* list = GetComponent<UIScrollList>();
    if (list == nullptr) return;
    // The list keeps these after this component is gone: each checks the token first.
    const auto alive = mAlive.Share();
    list->onUpdateItem.get().push_back([alive, this](Transform* item, int32_t idx) {
        if (*alive) onUpdateItem(item, idx);
    });
    list->onClick.get().push_back([alive, this](GameObject* go) {
        if (*alive) _onClick(go);
    });
    list->onPress.get().push_back([alive, this](GameObject* go, bool state) {
        if (*alive) _onPress(go, state);
    });
    list->onDoubleClick.get().push_back([alive, this](GameObject* go) {
        if (*alive) _onDoubleClick(go);
    });
}

PanelItemEvents* GUIScrollList::msgHandler() const {
    return IsAlive(mMsgHandler) ? dynamic_cast<PanelItemEvents*>(mMsgHandler.get().Get()) : nullptr;
}

void GUIScrollList::ReleaseRef() {
    const int32_t ref = mUpdateFuncRef;
    mUpdateFuncRef = kNoRef;
    if (ref >= 0 && wLua::L != nullptr) LuaDLL::luaL_unref(wLua::L->L(), LuaInterface::LUA_REGISTRYINDEX, ref);
}

void GUIScrollList::setUpdateFunc(int32_t ref) {
    if (ref == mUpdateFuncRef) return;
    ReleaseRef();
    mUpdateFuncRef = ref;
}

void GUIScrollList::OnDestroy() {
    mAlive.Clear();
    ReleaseRef();
}

void GUIScrollList::onUpdateItem(Transform* item, int32_t idx) {
    // kNoRef and the reference of nil both mean that no function is set.
    if (!IsAlive(item) || mUpdateFuncRef < 0 || wLua::L == nullptr) return;
    lua_State* L = wLua::L->L();
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, mUpdateFuncRef);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, item->gameObject());
    LuaDLL::lua_pushnumber(L, static_cast<double>(idx) + 1.0);
    // The call may destroy this component: nothing of it is read afterwards.
    wLua::L->Call(2);
}

void GUIScrollList::_onClick(GameObject* go) {
    if (PanelItemEvents* handler = msgHandler()) handler->OnClickHandle(go);
}

void GUIScrollList::_onPress(GameObject* go, bool state) {
    if (PanelItemEvents* handler = msgHandler()) handler->OnPressHandle(go, state);
}

void GUIScrollList::_onDoubleClick(GameObject* go) {
    if (PanelItemEvents* handler = msgHandler()) handler->OnDoubleClickHandle(go);
}
