// The binding of the panel message handler GUIMsgHandler (SetMsgTable and Touch hand-written).
#include "bindings/ui/UIBindings.h"

#include "bindings/net/LuaObjectLookup.h"
#include "engine/core/GameObject.h"
#include "ui/GUIMsgHandler.h"

namespace LuaGenerated {
namespace {

using VornicEngine::GameObject;

// The object recorded for the userdata at `index`; no record (or no userdata) raises `missing`.
System::Object* Recorded(lua_State* L, int32_t index, const char* missing) {
    void* address = LuaDLL::lua_touserdata(L, index);
    auto it = LuaInterface::LuaStatic::objs.find(reinterpret_cast<int64_t>(address));
    if (address == nullptr || it == LuaInterface::LuaStatic::objs.end()) LuaNet::RaiseTraceback(L, missing);
    return it->second.Get();
}

// The handler at argument 1: a destroyed one is refused like an unknown value, before any
// reference is taken, so its registry references cannot outlive it.
GUIMsgHandler& Handler(lua_State* L, const char* missing) {
    System::Object* obj = Recorded(L, 1, missing);
    auto* handler = System::As<GUIMsgHandler>(obj);
    if (obj != nullptr && handler == nullptr) detail::ThrowInvalidCast();
    if (!VornicEngine::IsAlive(handler)) LuaNet::RaiseTraceback(L, "Lua traceback:");
    return *handler;
}

// Hand-written: both tables are checked before either becomes a registry reference, and any
// failure is raised as a script error with a traceback rather than returned as the error pair.
int SetMsgTable(lua_State* L) {
    return LuaNet::RaisingFailures(L, [L] {
        const Ref<GUIMsgHandler> self(&Handler(L, "Lua traceback:"));
        if (!LuaDLL::lua_istable(L, 2)) LuaNet::RaiseTraceback(L, "SetMsgTable #2 must be a table");
        if (!LuaDLL::lua_istable(L, 3)) LuaNet::RaiseTraceback(L, "SetMsgTable #3 must be a table");
        // The message table is referenced first, then the instance table.
        self->SetMsgTable(L, 2, 3);
        return 0;
    });
}

// Hand-written: its own look-ups and messages, and argument 2 must be exactly a scene object.
int Touch(lua_State* L) {
    return LuaNet::RaisingFailures(L, [L] {
        const Ref<GUIMsgHandler> self(&Handler(L, "Touch #1 must be GUIMsgHandler obj"));
        System::Object* obj = Recorded(L, 2, "Touch #2 must be GameObject");
        if (obj == nullptr)
            throw System::NullReferenceException("Object reference not set to an instance of an object.");
        if (&obj->GetType() != &GameObject::StaticType()) detail::ThrowInvalidCast();
        const Ref<GameObject> go(static_cast<GameObject*>(obj));
        self->Touch(go.Get());
        return 0;
    });
}

constexpr LuaFunctionEntry kGUIMsgHandlerFunctions[] = {
    {"UnTouch", &Wrap<&GUIMsgHandler::UnTouch>},
    {"SetMsgTable", &Shim<&SetMsgTable>},
    {"Touch", &Shim<&Touch>},
};

}  // namespace

const LuaClassBinding& LuaGUIMsgHandler::Binding() {
    static const LuaClassBinding s_binding{
        &GUIMsgHandler::StaticType, "GUIMsgHandler", kGUIMsgHandlerFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
