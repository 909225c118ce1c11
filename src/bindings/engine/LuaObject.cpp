// The binding of VornicEngine.Object, the engine's object base (short name shared with the root object).
#include "bindings/engine/EngineBindings.h"

#include <cstdint>

#include "bridge/LuaStatic.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using LuaInterface::LuaStatic;
using VornicEngine::GameObject;
using VornicEngine::Object;
using VornicEngine::Quaternion;
using VornicEngine::Vector3;

// A copy of a scene object, or of a component's scene object giving the copy's component at the same
// place; the engine copies nothing else.
Ref<Object> CloneOf(Object* original, const Vector3* position, const Quaternion* rotation) {
    if (original == nullptr) throw System::ArgumentException("The Object you want to instantiate is null.");
    GameObject* go = System::As<GameObject>(original);
    auto* component = System::As<VornicEngine::Component>(original);
    if (go == nullptr && component != nullptr) go = component->gameObject();
    if (go == nullptr) throw System::ArgumentException("Only scene objects and components can be instantiated.");
    Ref<GameObject> copy =
        position != nullptr ? Object::Instantiate(go, *position, *rotation) : Object::Instantiate(go);
    if (component == nullptr || copy == nullptr) return copy;
    const auto from = go->components();
    const auto to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i].Get() == component) return to[i];
    }
    return nullptr;
}

Ref<Object> Instantiate(Object* original) { return CloneOf(original, nullptr, nullptr); }
Ref<Object> InstantiateEx(Object* original, const Vector3& position, const Quaternion& rotation) {
    return CloneOf(original, &position, &rotation);
}

// The engine's immediate destroy; the assets flag matters only to an editor, which this is not.
void DestroyImmediate(Object* obj, bool /*allowDestroyingAssets*/) { Object::DestroyImmediate(obj); }

// The delayed destroy, then the bridge forgets the userdata at once: the scripts' handle is dead from
// this call on, whatever the delay (the binder cannot forget an argument's userdata).
int Destroy(lua_State* L) {
    Ref<Object> obj = LuaArg<Ref<Object>>::Read(L, 1);
    const float delay = LuaArg<float>::Read(L, 2);
    Object::Destroy(obj.Get(), delay);
    LuaStatic::RemoveGameObject(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, 1)));
    return 0;
}

// One side of IsEq: nil is no object; otherwise the value must be a userdata the bridge knows.
System::Object* IdentityOf(lua_State* L, int32_t index) {
    if (LuaDLL::lua_isnoneornil(L, index)) return nullptr;
    const auto it = LuaStatic::objs.find(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, index)));
    if (it == LuaStatic::objs.end()) {
        LuaStatic::traceback(L, "Lua traceback:");
        LuaDLL::lua_error(L);
    }
    if (it->second == nullptr) detail::RaiseNullObjCall(L);
    return it->second.Get();
}

// Identity of two handles, destroyed objects included: the binder's self check would refuse those.
int IsEq(lua_State* L) {
    System::Object* a = IdentityOf(L, 1);
    System::Object* b = IdentityOf(L, 2);
    LuaDLL::lua_pushboolean(L, a == b);
    return 1;
}

// True for anything the bridge does not know (nil, numbers, forgotten handles) and for destroyed
// objects: a test of any value, which no member is.
int get_isnil(lua_State* L) {
    System::Object* found = LuaStatic::FindObj(L, 1);
    if (found == nullptr) {
        LuaDLL::lua_pushboolean(L, true);
        return 1;
    }
    auto* obj = System::As<Object>(found);
    if (obj == nullptr) detail::ThrowInvalidCast();
    LuaDLL::lua_pushboolean(L, !VornicEngine::IsAlive(obj));
    return 1;
}

constexpr LuaFunctionEntry kObjectFunctions[] = {
    {"get_name", &Wrap<&Object::name>},
    {"set_name", &Wrap<&Object::Setname>},
    {"get_hideFlags", &Wrap<&Object::hideFlags>},
    {"set_hideFlags", &Wrap<&Object::SethideFlags>},
    {"GetInstanceID", &Wrap<&Object::GetInstanceID>},
    {"ToString", &Wrap<&Object::ToString>},
    {"Destroy", &Shim<&Destroy>},
    {"DestroyImmediate", &WrapStatic<&DestroyImmediate>},
    {"DontDestroyOnLoad", &WrapStatic<&Object::DontDestroyOnLoad>},
    {"Instantiate", &WrapStatic<&Instantiate>},
    {"InstantiateEx", &WrapStatic<&InstantiateEx>},
    {"IsEq", &Shim<&IsEq>},
    {"get_isnil", &Shim<&get_isnil>},
};

}  // namespace

const LuaClassBinding& LuaObject::Binding() {
    static const LuaClassBinding s_binding{&Object::StaticType, "VornicEngine.Object", kObjectFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
