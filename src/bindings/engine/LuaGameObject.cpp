// The binding of VornicEngine.GameObject with its hand-written helpers and transform shortcuts.
#include "bindings/engine/EngineBindings.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "bindings/engine/LuaComponentLookup.h"
#include "bindings/engine/LuaHelperForms.h"
#include "engine/physics/LuaSceneLookup.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "bridge/VornicDebugHelper.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/Renderer.h"
#include "engine/core/SendMessageOptions.h"
#include "engine/core/Space.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"
#include "ui/toolkit/widgets/UIPanel.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using Forms = LuaHelperForms;
using Kind = LuaComponentLookup::Kind;
using LuaInterface::LuaSceneLookup;
using LuaInterface::LuaStatic;
using VornicEngine::Component;
using VornicEngine::GameObject;
using VornicEngine::Quaternion;
using VornicEngine::Space;
using VornicEngine::Transform;
using VornicEngine::Vector3;

// ---- the generated members' adapters ----

bool ObjectCompareTag(GameObject& self, const std::string& tag) { return self.CompareTag(tag); }
// Both message adapters take self as a plain first parameter, the shape WrapSelf is given in the
// function table below.
void ObjectSendMessage(GameObject& self, const std::string& method, System::Object* value,
                       VornicEngine::SendMessageOptions options) {
    self.SendMessage(method, value, options);
}
// Creation hands on a Ref to the new object, while the searches below hand on plain pointers to
// objects they do not hold.
Ref<GameObject> CreatePrimitive(VornicEngine::PrimitiveType type) { return GameObject::CreatePrimitive(type); }
GameObject* Find(const std::string& name) { return GameObject::Find(name); }
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    return GameObject::FindGameObjectsWithTag(tag);
}
GameObject* FindWithTag(const std::string& tag) { return GameObject::FindWithTag(tag); }

// No name (nil) keeps the engine's default name.
int NewGameObject(lua_State* L) {
    const std::optional<std::string> name = LuaDLL::lua_tostring(L, 1);
    // The local Ref holds the new object until it has been pushed.
    Ref<GameObject> go = name ? MakeRef<GameObject>(*name) : MakeRef<GameObject>();
    return LuaStatic::AddGameObject2Lua(L, go.Get());
}

// Serves the component shortcuts at the end of the function table, such as get_collider and
// get_camera; T alone decides which component is fetched.
template <typename T>
T* FirstOf(GameObject& self) {
    return self.GetComponent<T>();
}

// ---- helpers: components by type name (a live scene object, failures to the shim) ----

template <Kind K>
int ObjectLookup(lua_State* L) {
    // The temporary Ref from LiveGameObject lasts until the end of this full expression, so the
    // raw pointer stays held for the whole look-up. Storing only the pointer and calling Push in a
    // second statement would lose that hold.
    return LuaComponentLookup::Push(L, Forms::LiveGameObject(L).Get(), K);
}
// As in ObjectLookup, the temporary Ref covers the whole call. The type may be given as a name or
// as a type object.
int AddComponent(lua_State* L) { return LuaComponentLookup::PushAdded(L, Forms::LiveGameObject(L).Get()); }

// ---- helpers over the subtree (the argument check; failures raised with the traceback) ----

template <typename T>
void PushSequence(lua_State* L, const std::vector<T*>& items) {
    // The table is made before the loop, so an empty list gives a script an empty table rather
    // than nil. Keys run from 1 without gaps as long as the items are not null.
    LuaDLL::lua_newtable(L);
    int32_t key = 0;
    for (T* item : items) {
        LuaStatic::AddGameObject2Lua(L, item);
        LuaDLL::lua_rawseti(L, -2, ++key);
    }
}

// A Ref can be non-null while the engine object behind it is already destroyed, and this test is
// for that second case. It takes a reference, so callers need a non-null object before they get
// here.
void ThrowIfDestroyed(const GameObject& go) {
    if (!VornicEngine::IsAlive(&go)) {
        throw System::NullReferenceException(
            "The object of type 'GameObject' has been destroyed but you are still "
            "trying to access it.");
    }
}

// The scene object of a found transform, or nil.
int PushOwner(lua_State* L, const Transform* t) {
    return LuaStatic::AddGameObject2Lua(L, t != nullptr ? t->gameObject() : nullptr);
}

int GetRenderersInChildren(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::CheckGameObject(L);
        ThrowIfDestroyed(*go);
        std::vector<VornicEngine::Renderer*> enabled;
        for (VornicEngine::Renderer* r : go->GetComponentsInChildren<VornicEngine::Renderer>(true)) {
            // The search passes true and so takes in inactive objects, but disabled renderers are
            // dropped. An enabled renderer on an inactive object is therefore listed, and a
            // disabled one on an active object is not.
            if (r->enabled()) enabled.push_back(r);
        }
        PushSequence(L, enabled);
        return 1;
    });
}

// Argument 2 carries nothing; the include-inactive flag stands at 3.
int GetAudioSourceInChildren(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::CheckGameObject(L);
        ThrowIfDestroyed(*go);
        // With two arguments the count is 2 and the flag is false; a call with (go, nil, true) has
        // a count of 3 and includes inactive objects.
        const bool includeInactive = LuaDLL::lua_gettop(L) > 2 && LuaDLL::lua_toboolean(L, 3);
        PushSequence(L, go->GetComponentsInChildren<VornicEngine::AudioSource>(includeInactive));
        return 1;
    });
}

// Only the absence of a string is refused; the content of the path is left to the search. The
// throw happens inside the Handled body of the callers.
std::string RequiredPath(lua_State* L, int32_t index) {
    std::optional<std::string> path = LuaDLL::lua_tostring(L, index);
    if (!path) throw System::ArgumentNullException("Value cannot be null.\nParameter name: path");
    return *path;
}

int FindChild(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::CheckGameObject(L);
        ThrowIfDestroyed(*go);
        // The path is read after the liveness test, so a destroyed object with a nil path reports
        // the destroyed object.
        return LuaStatic::AddGameObject2Lua(L, LuaSceneLookup::FindChild(go.Get(), RequiredPath(L, 2)));
    });
}

// A nil name finds nothing.
template <GameObject* (*Search)(GameObject*, std::string_view, bool)>
int FindByName(lua_State* L) {
    // Search is fixed per table entry, so FindChildDirect and FindChildByPrefix share these
    // argument rules and differ only in how they match.
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::CheckGameObject(L);
        ThrowIfDestroyed(*go);
        const std::optional<std::string> name = LuaDLL::lua_tostring(L, 2);
        // A missing third argument reads as false, so the search is not recursive by default.
        const bool recursive = LuaDLL::lua_toboolean(L, 3);
        return LuaStatic::AddGameObject2Lua(L, name ? Search(go.Get(), *name, recursive) : nullptr);
    });
}

// No result at all when nothing is found.
int FindChild_NotClone(lua_State* L) {
    return Forms::Handled(L, [L] {
        // Asked for with false and followed by an explicit liveness test; the helpers that pass
        // true have no such test of their own.
        Ref<GameObject> go = Forms::MappedGameObject(L, false);
        ThrowIfDestroyed(*go);
        const Transform* found = LuaSceneLookup::FindChild_NotClone(go->transform(), RequiredPath(L, 2));
        return found != nullptr ? PushOwner(L, found) : 0;
    });
}

// Like FindChild_NotClone this returns no result when nothing is found, but a nil name counts as
// nothing found here, where that function throws on a nil path.
int FindChildDirect_NotClone(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::MappedGameObject(L, false);
        ThrowIfDestroyed(*go);
        const std::optional<std::string> name = LuaDLL::lua_tostring(L, 2);
        const bool recursive = LuaDLL::lua_gettop(L) > 2 && LuaDLL::lua_toboolean(L, 3);
        const Transform* found =
            name ? LuaSceneLookup::FindChildDirect_NotClone(go->transform(), *name, recursive) : nullptr;
        return found != nullptr ? PushOwner(L, found) : 0;
    });
}

// The engine's own path look-up (no recursive last step).
int FindDirect(lua_State* L) {
    // There is no Handled wrapper here, so a failure goes on to the shim. A nil path is searched
    // as an empty string instead of being refused.
    Ref<GameObject> go = Forms::MappedGameObject(L, true);
    return PushOwner(L, go->transform()->Find(LuaDLL::lua_tostring(L, 2).value_or(std::string())));
}

// ---- required children and components: positioned errors naming the object's path ----

const System::Type* ResolveType(const std::string& name) {
    // An unresolved name gives null, which LiveComponentOf accepts.
    return LuaInterface::LuaStringToTypeMapper::Instance().RequireTypeByName(name);
}

// Folds three cases into null: no such type, no such component, and a component that is already
// destroyed. The type is tested first because the look-up dereferences it.
Component* LiveComponentOf(const GameObject& go, const System::Type* type) {
    Component* c = type != nullptr ? go.GetComponent(*type) : nullptr;
    return VornicEngine::IsAlive(c) ? c : nullptr;
}

// luaL_checkstring makes the path mandatory, and a miss is an error instead of nil, so a script
// may use the result without testing it. The braces hold list positions: {0} is the path asked for
// and {1} the scene object's own path.
int RequireChild(lua_State* L) {
    Ref<GameObject> go = Forms::CheckGameObject(L);
    const std::string path = LuaDLL::luaL_checkstring(L, 2);
    const Transform* child = go->transform()->Find(path);
    if (child == nullptr) {
        LuaDLL::luaL_error_vexmoor(L, "RequireChild failed to find child with path: {0}, on: {1}",
                                   {path, VornicDebugHelper::FormatGameObjectPath(go.Get())});
    }
    return PushOwner(L, child);
}

int RequireComponent(lua_State* L) {
    Ref<GameObject> go = Forms::CheckGameObject(L);
    const std::string typeName = LuaDLL::luaL_checkstring(L, 2);
    // A type name that does not resolve ends in the same error as a component that is not there,
    // so the message alone does not tell a misspelt name from a missing component.
    Component* c = LiveComponentOf(*go, ResolveType(typeName));
    if (c == nullptr) {
        LuaDLL::luaL_error_vexmoor(L, "RequireComponent failed to get component with type name: {0}, on: {1}",
                                   {typeName, VornicDebugHelper::FormatGameObjectPath(go.Get())});
    }
    return LuaStatic::AddGameObject2Lua(L, c);
}

// Both strings are checked before the search starts, so a missing type name is reported even when
// the child does not exist either. The child step and the component step each have their own
// message.
int RequireChildComponent(lua_State* L) {
    Ref<GameObject> go = Forms::CheckGameObject(L);
    const std::string path = LuaDLL::luaL_checkstring(L, 2);
    const std::string typeName = LuaDLL::luaL_checkstring(L, 3);
    const Transform* child = go->transform()->Find(path);
    if (child == nullptr) {
        LuaDLL::luaL_error_vexmoor(L, "RequireChildComponent failed to find child with path: {0}, on: {1}",
                                   {path, VornicDebugHelper::FormatGameObjectPath(go.Get())});
    }
    Component* c = LiveComponentOf(*child->gameObject(), ResolveType(typeName));
    if (c == nullptr) {
        // The path given here is the child's, not that of the object the script called on, since
        // the child is where the component was expected.
        LuaDLL::luaL_error_vexmoor(L, "RequireChildComponent failed to get component with type name: {0}, on: {1}",
                                   {typeName, VornicDebugHelper::FormatGameObjectPath(child->gameObject())});
    }
    return LuaStatic::AddGameObject2Lua(L, c);
}

// ---- layers, renderers, panels, physics bones ----

// The subtree flag counts only when it is a boolean; anything else (absence included) means the subtree.
int SetLayer(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::CheckGameObject(L);
        ThrowIfDestroyed(*go);
        const int32_t layer = LuaDLL::lua_tointeger(L, 2);
        // Only an explicit false limits the change to the object itself. SetLayer(go, 8, 0) still
        // covers the subtree, because 0 is a number and not a boolean.
        const bool subtree = LuaDLL::lua_isboolean(L, 3) ? LuaDLL::lua_toboolean(L, 3) : true;
        LuaSceneLookup::SetLayer(go.Get(), layer, subtree);
        return 0;
    });
}

// The flag is read by Lua truth, so a missing argument counts as false, and any value other than
// nil or false counts as true.
int RenderHide(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::CheckGameObject(L);
        ThrowIfDestroyed(*go);
        LuaSceneLookup::RenderHide(go.Get(), LuaDLL::lua_toboolean(L, 2));
        return 0;
    });
}

// The subtree's panels, inactive ones included, take the depths n + 1, n + 2, ... in their depth order.
int BringUIPanelTopDepth(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::CheckGameObject(L);
        ThrowIfDestroyed(*go);
        // Tested before the read because lua_tointeger turns a value that is not a number into 0,
        // which would pass as a real base depth. A numeric string is accepted like a number.
        if (!LuaDLL::lua_isnumber(L, 2)) Forms::RaiseWithTraceback(L, "BringUIPanelTopDepth #2 must be a integer");
        int32_t depth = LuaDLL::lua_tointeger(L, 2);
        // The panels are held by Ref, not by bare pointer, through the sort and the depth writes.
        std::vector<Ref<UIPanel>> panels;
        for (UIPanel* panel : go->GetComponentsInChildren<UIPanel>(true)) panels.emplace_back(panel);
        // The sort must finish before the first write, since it compares the depths that the loop
        // below replaces. std::sort is not stable, so panels of equal depth may end up in either
        // order among themselves.
        std::sort(panels.begin(), panels.end(),
                  [](const Ref<UIPanel>& a, const Ref<UIPanel>& b) { return a->depth() < b->depth(); });
        // Saturated at the top: a base near the integers' end never wraps to the bottom of the order.
        for (const Ref<UIPanel>& panel : panels) panel->Setdepth(depth < INT32_MAX ? ++depth : depth);
        // Returns the last depth given out, so a script can pass it on as the base for the next
        // group. With base 10 and panels at 3, 7 and 20 they become 11, 12 and 13, and 13 is
        // returned; with no panels the base itself comes back.
        LuaDLL::lua_pushinteger(L, depth);
        return 1;
    });
}

// Argument checks in order, each raised plainly (no traceback) before anything is touched.
int EnableAllPhyRelated(lua_State* L) {
    return Forms::Handled(L, [L] {
        // The count is used further down to tell whether a fifth argument was passed at all.
        const int32_t count = LuaDLL::lua_gettop(L);
        Ref<GameObject> go = Forms::MappedGameObject(L, false);
        // The chain stops at the first argument that fails, so with several wrong ones the lowest
        // position is named. lua_isstring also accepts a number, so a numeric bone name passes.
        const char* refusal = !LuaDLL::lua_isstring(L, 2)    ? "EnableAllPhyRelated: param 2 must be string(rootbone)"
                              : !LuaDLL::lua_isnumber(L, 3)  ? "EnableAllPhyRelated: param 3 must be number(mask)"
                              : !LuaDLL::lua_isboolean(L, 4) ? "EnableAllPhyRelated: param 4 must be bool(bEnable)"
                                                             : nullptr;
        if (refusal != nullptr) {
            LuaDLL::lua_pushstring(L, refusal);
            LuaDLL::lua_error(L);
        }
        // Comes after the argument checks, so a wrong argument on a destroyed object is reported
        // as a wrong argument.
        ThrowIfDestroyed(*go);
        const std::string rootBone = LuaDLL::lua_tostring(L, 2).value_or(std::string());
        const int32_t mask = LuaDLL::lua_tointeger(L, 3);
        const bool enable = LuaDLL::lua_toboolean(L, 4);
        // Removal goes only with disabling: when enable is true a fifth argument has no effect,
        // and when it is left out nothing is asked to be removed.
        const bool remove = count >= 5 && !enable && LuaDLL::lua_toboolean(L, 5);
        LuaSceneLookup::EnableAllPhyRelated(go.Get(), rootBone, mask, enable, remove);
        return 0;
    });
}

// ---- transform shortcuts: the scene object's own transform, scene objects for transforms ----

// Calls a transform member with the arguments from index 2 and pushes its result as the transform
// binding does, a transform result as its scene object. Self is a live recorded scene object;
// failures are raised with the traceback.
template <auto Fn, typename Params = typename detail::MemberTraits<decltype(Fn)>::Params>
struct Through;
// Matching the parameter tuple recovers the argument pack, so the member's own signature picks the
// reader for each Lua argument. A new shortcut needs just a table entry with the member pointer,
// plus Pick where the member is overloaded, as LookAt and Translate are.
template <auto Fn, typename... Args>
struct Through<Fn, std::tuple<Args...>> {
    using R = typename detail::MemberTraits<decltype(Fn)>::Result;
    static int Call(lua_State* L, Transform* t) {
        constexpr auto kSequence = std::index_sequence_for<Args...>{};
        // decay_t strips a reference or a top-level const from the result type, but a pointer to
        // const Transform is a different type and would take the other branch.
        if constexpr (std::is_same_v<std::decay_t<R>, Transform*>) {
            return detail::CallAndPush<GameObject*, detail::ArgKind<Args>...>(
                L, 2,
                [t](detail::Passed<Args>... a) -> GameObject* {
                    Transform* r = (t->*Fn)(a...);
                    // A null transform, such as the parent of a root object, stays null instead of
                    // being dereferenced.
                    return r != nullptr ? r->gameObject() : nullptr;
                },
                kSequence);
        } else {
            // The written return type keeps a reference result a reference; a deduced one would
            // make the lambda return a copy.
            return detail::CallAndPush<R, detail::ArgKind<Args>...>(
                L, 2, [t](detail::Passed<Args>... a) -> R { return (t->*Fn)(a...); }, kSequence);
        }
    }
    // Each template instance is a plain function of the Lua state, which is what Shim takes in the
    // table. The local Ref holds the scene object while the member runs on its transform.
    static int Run(lua_State* L) {
        return Forms::Handled(L, [L] {
            Ref<GameObject> go = Forms::MappedGameObject(L, true);
            return Call(L, go->transform());
        });
    }
};

// The parent writer: nil detaches, else a scene object whose transform becomes the parent.
int set_parent(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::MappedGameObject(L, true);
        Ref<GameObject> parent = LuaDLL::lua_isnoneornil(L, 2) ? nullptr : LuaStatic::CheckObj<GameObject>(L, 2);
        // A destroyed parent is an error here, whereas SetParent below treats it as a request to
        // detach. The null test comes first because nil is a valid argument and must not be
        // dereferenced.
        if (parent != nullptr) ThrowIfDestroyed(*parent);
        go->transform()->Setparent(parent != nullptr ? parent->transform() : nullptr);
        return 0;
    });
}

// Re-parenting with the keep-world-position flag (false when absent); a dead or nil parent detaches.
int SetParent(lua_State* L) {
    Ref<GameObject> go = Forms::CheckGameObject(L);
    // Optional, so nil or a missing argument gives a null Ref, which the liveness test below turns
    // into detaching.
    Ref<GameObject> parent = LuaStatic::OptObj<GameObject>(L, 2);
    const bool keepWorld = LuaDLL::lua_toboolean(L, 3);
    go->transform()->SetParent(VornicEngine::IsAlive(parent) ? parent->transform() : nullptr, keepWorld);
    return 0;
}

int IsChildOf(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::MappedGameObject(L, true);
        Ref<GameObject> ancestor;
        LuaStatic::CheckObj(L, 2, ancestor);
        // The ancestor is required, unlike the parent in the two writers above, and must be tested
        // before its transform is read.
        if (ancestor == nullptr)
            throw System::NullReferenceException("Object reference not set to an instance of an object.");
        LuaDLL::lua_pushboolean(L, go->transform()->IsChildOf(ancestor->transform()));
        return 1;
    });
}

// Pushes in the order x, y, z, which is the order a script receives them in. The returned count
// has to agree with the 3 given to ShimCount in the entries that end here.
int PushXYZ(lua_State* L, const Vector3& v) {
    LuaDLL::lua_pushnumber(L, v.x);
    LuaDLL::lua_pushnumber(L, v.y);
    LuaDLL::lua_pushnumber(L, v.z);
    return 3;
}

int TransformPointXYZ(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::MappedGameObject(L, true);
        // Takes the point as a vector at index 2 but gives the answer as three plain numbers,
        // where the TransformPoint entry pushes its result as the transform binding does.
        return PushXYZ(L, go->transform()->TransformPoint(LuaStatic::ReadVector3FromLua(L, 2)));
    });
}

// Three plain numbers, so a script takes them without a vector table; a destroyed object fails here.
template <Vector3 (*Read)(const Transform&)>
int CoordinatesXYZ(lua_State* L) {
    return Forms::Handled(L, [L] {
        Ref<GameObject> go = Forms::MappedGameObject(L, false);
        ThrowIfDestroyed(*go);
        return PushXYZ(L, Read(*go->transform()));
    });
}
// These four readers give the transform's getters the one signature CoordinatesXYZ accepts as its
// template argument, returning the vector by value.
Vector3 Position(const Transform& t) { return t.position(); }
Vector3 LocalPosition(const Transform& t) { return t.localPosition(); }
Vector3 Forward(const Transform& t) { return t.forward(); }
Vector3 LocalScale(const Transform& t) { return t.localScale(); }

// The strings are the names scripts call, so changing one breaks its callers. Wrap takes a member
// directly, WrapSelf a free function with self first, WrapStatic a function without self, and Shim
// a function that works on the Lua stack itself. The number in ShimCount matches what the function
// returns on success: 3 for the coordinate readers, 0 for EnableAllPhyRelated.
constexpr LuaFunctionEntry kGameObjectFunctions[] = {
    {"get_activeInHierarchy", &Wrap<&GameObject::activeInHierarchy>},
    {"get_activeSelf", &Wrap<&GameObject::activeSelf>},
    {"get_isStatic", &Wrap<&GameObject::isStatic>},
    {"set_isStatic", &Wrap<&GameObject::SetisStatic>},
    {"get_layer", &Wrap<&GameObject::layer>},
    {"set_layer", &Wrap<&GameObject::Setlayer>},
    {"get_tag", &Wrap<&GameObject::tag>},
    {"set_tag", &Wrap<&GameObject::Settag>},
    {"get_transform", &Wrap<&GameObject::transform>},
    {"SendMessage", &WrapSelf<&ObjectSendMessage>},
    {"SetActive", &Wrap<&GameObject::SetActive>},
    {"CompareTag", &WrapSelf<&ObjectCompareTag>},
    {"CreatePrimitive", &WrapStatic<&CreatePrimitive>},
    {"Find", &WrapStatic<&Find>},
    {"FindGameObjectsWithTag", &WrapStatic<&FindGameObjectsWithTag>},
    {"FindWithTag", &WrapStatic<&FindWithTag>},
    {"GameObject", &LuaInterface::LuaErrorTransport::Guarded<&NewGameObject>},
    {"GetComponent", &Shim<&ObjectLookup<Kind::Single>>},
    {"AddComponent", &Shim<&AddComponent>},
    {"GetComponentInChildren", &Shim<&ObjectLookup<Kind::InChildren>>},
    {"GetComponentInParent", &Shim<&ObjectLookup<Kind::InParent>>},
    {"GetComponents", &Shim<&ObjectLookup<Kind::All>>},
    {"GetComponentsInChildren", &Shim<&ObjectLookup<Kind::AllInChildren>>},
    {"GetComponentsInParent", &Shim<&ObjectLookup<Kind::AllInParent>>},
    {"FindChild", &Shim<&FindChild>},
    {"FindChildDirect", &Shim<&FindByName<&LuaSceneLookup::FindChildDirect>>},
    {"FindChildByPrefix", &Shim<&FindByName<&LuaSceneLookup::FindChildByPrefix>>},
    {"RequireChild", &Shim<&RequireChild>},
    {"RequireComponent", &Shim<&RequireComponent>},
    {"RequireChildComponent", &Shim<&RequireChildComponent>},
    {"RenderHide", &Shim<&RenderHide>},
    {"GetRenderersInChildren", &Shim<&GetRenderersInChildren>},
    {"SetLayer", &Shim<&SetLayer>},
    {"BringUIPanelTopDepth", &Shim<&BringUIPanelTopDepth>},
    {"GetAudioSourceInChildren", &Shim<&GetAudioSourceInChildren>},
    {"FindChild_NotClone", &Shim<&FindChild_NotClone>},
    {"FindChildDirect_NotClone", &Shim<&FindChildDirect_NotClone>},
    {"get_childCount", &Shim<&Through<&Transform::childCount>::Run>},
    {"get_eulerAngles", &Shim<&Through<&Transform::eulerAngles>::Run>},
    {"set_eulerAngles", &Shim<&Through<&Transform::SeteulerAngles>::Run>},
    {"get_forward", &Shim<&Through<&Transform::forward>::Run>},
    {"set_forward", &Shim<&Through<&Transform::Setforward>::Run>},
    {"get_hasChanged", &Shim<&Through<&Transform::hasChanged>::Run>},
    {"set_hasChanged", &Shim<&Through<&Transform::SethasChanged>::Run>},
    {"get_localEulerAngles", &Shim<&Through<&Transform::localEulerAngles>::Run>},
    {"set_localEulerAngles", &Shim<&Through<&Transform::SetlocalEulerAngles>::Run>},
    {"get_localPosition", &Shim<&Through<&Transform::localPosition>::Run>},
    {"set_localPosition", &Shim<&Through<&Transform::SetlocalPosition>::Run>},
    {"get_localRotation", &Shim<&Through<&Transform::localRotation>::Run>},
    {"set_localRotation", &Shim<&Through<&Transform::SetlocalRotation>::Run>},
    {"get_localScale", &Shim<&Through<&Transform::localScale>::Run>},
    {"set_localScale", &Shim<&Through<&Transform::SetlocalScale>::Run>},
    {"get_localToWorldMatrix", &Shim<&Through<&Transform::localToWorldMatrix>::Run>},
    {"get_lossyScale", &Shim<&Through<&Transform::lossyScale>::Run>},
    {"get_parent", &Shim<&Through<&Transform::parent>::Run>},
    {"set_parent", &Shim<&set_parent>},
    {"get_position", &Shim<&Through<&Transform::position>::Run>},
    {"set_position", &Shim<&Through<&Transform::Setposition>::Run>},
    {"get_right", &Shim<&Through<&Transform::right>::Run>},
    {"set_right", &Shim<&Through<&Transform::Setright>::Run>},
    {"get_root", &Shim<&Through<&Transform::root>::Run>},
    {"get_rotation", &Shim<&Through<&Transform::rotation>::Run>},
    {"set_rotation", &Shim<&Through<&Transform::Setrotation>::Run>},
    {"get_up", &Shim<&Through<&Transform::up>::Run>},
    {"set_up", &Shim<&Through<&Transform::Setup>::Run>},
    {"get_worldToLocalMatrix", &Shim<&Through<&Transform::worldToLocalMatrix>::Run>},
    {"DetachChildren", &Shim<&Through<&Transform::DetachChildren>::Run>},
    {"GetChild", &Shim<&Through<&Transform::GetChild>::Run>},
    {"SetParent", &Shim<&SetParent>},
    {"InverseTransformDirection", &Shim<&Through<&Transform::InverseTransformDirection>::Run>},
    {"InverseTransformPoint", &Shim<&Through<&Transform::InverseTransformPoint>::Run>},
    {"IsChildOf", &Shim<&IsChildOf>},
    {"LookAt", &Shim<&Through<Pick<void(const Vector3&, const Vector3&)>(&Transform::LookAt)>::Run>},
    {"RotateAround", &Shim<&Through<&Transform::RotateAround>::Run>},
    {"TransformDirection", &Shim<&Through<&Transform::TransformDirection>::Run>},
    {"TransformPoint", &Shim<&Through<&Transform::TransformPoint>::Run>},
    {"TransformPointXYZ", &ShimCount<&TransformPointXYZ, 3>},
    {"Translate", &Shim<&Through<Pick<void(const Vector3&, Space)>(&Transform::Translate)>::Run>},
    // Registered a second time with the same functions, as the scripts' list has them.
    {"GetRenderersInChildren", &Shim<&GetRenderersInChildren>},
    {"GetComponents", &Shim<&ObjectLookup<Kind::All>>},
    {"GetComponentsInChildren", &Shim<&ObjectLookup<Kind::AllInChildren>>},
    {"GetAudioSourceInChildren", &Shim<&GetAudioSourceInChildren>},
    {"FindDirect", &Shim<&FindDirect>},
    {"EnableAllPhyRelated", &ShimCount<&EnableAllPhyRelated, 0>},
    {"GetPosXYZ", &ShimCount<&CoordinatesXYZ<&Position>, 3>},
    {"GetLocalPosXYZ", &ShimCount<&CoordinatesXYZ<&LocalPosition>, 3>},
    {"GetForwardXYZ", &ShimCount<&CoordinatesXYZ<&Forward>, 3>},
    {"GetLocalScaleXYZ", &ShimCount<&CoordinatesXYZ<&LocalScale>, 3>},
    {"get_collider", &WrapSelf<&FirstOf<VornicEngine::Collider>>},
    {"get_collider2D", &WrapSelf<&FirstOf<VornicEngine::Collider2D>>},
    {"get_animation", &WrapSelf<&FirstOf<VornicEngine::Animation>>},
    {"get_audio", &WrapSelf<&FirstOf<VornicEngine::AudioSource>>},
    {"get_camera", &WrapSelf<&FirstOf<VornicEngine::Camera>>},
};

}  // namespace

const LuaClassBinding& LuaGameObject::Binding() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after the call. The function table it is built from has static storage too.
    static const LuaClassBinding s_binding{&GameObject::StaticType, "VornicEngine.GameObject", kGameObjectFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
