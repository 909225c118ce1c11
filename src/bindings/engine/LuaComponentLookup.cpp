/*
 * Resolves the type named at stack index 2, gathers matching components from a scene object, its
 * subtree or its ancestors, and pushes one Lua value. The walks share one output vector, which
 * both holds the matches and tells a first-only walk when to stop. The argument count is read
 * before anything is pushed, since a push would change it.
 */
#include "bindings/engine/LuaComponentLookup.h"

#include <vector>

#include "bindings/system/RuntimeType.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Component;
using VornicEngine::GameObject;

// A missing name throws, while a name the index cannot resolve comes back as null, so callers test
// the pointer before using it.
const System::Type* ResolveTypeName(lua_State* L) {
    const std::optional<std::string> name = LuaDLL::lua_tostring(L, 2);
    if (!name) throw System::ArgumentNullException("Value cannot be null.\nParameter name: name");
    return LuaInterface::LuaStringToTypeMapper::Instance().RequireTypeByName(*name);
}

// The kind to add: a type object (System.Type, as `GetType` and the type look-ups give it) names its
// type directly; anything else is read as a type name.
const System::Type* ResolveAddedType(lua_State* L) {
    if (auto* descriptor = System::As<LuaSystem::RuntimeType>(LuaInterface::LuaStatic::FindObj(L, 2))) {
        return &descriptor->Value();
    }
    return ResolveTypeName(L);
}

void Collect(const GameObject& go, const System::Type& type, std::vector<Component*>& out) {
    for (const Ref<Component>& c : go.components()) {
        // Derived classes match too, so asking for a base class gathers every component built on
        // it, in the object's component order.
        if (c->GetType().IsSubclassOrSame(type)) out.push_back(c.Get());
    }
}

// The object, then each child's subtree in child order; inactive objects only when asked.
void CollectInChildren(const GameObject& go, const System::Type& type, bool includeInactive, bool firstOnly,
                       std::vector<Component*>& out) {
    // Leaving here drops the whole subtree, not only this object.
    if (!includeInactive && !go.activeInHierarchy()) return;
    Collect(go, type, out);
    const VornicEngine::Transform* t = go.transform();
    // The stop is tested between children; one object may still add several matches, and the
    // caller then takes the front one.
    for (int32_t i = 0; i < t->childCount() && !(firstOnly && !out.empty()); ++i) {
        CollectInChildren(*t->GetChild(i)->gameObject(), type, includeInactive, firstOnly, out);
    }
}

void CollectInParents(const GameObject& go, const System::Type& type, bool includeInactive, bool firstOnly,
                      std::vector<Component*>& out) {
    for (const VornicEngine::Transform* t = go.transform(); t != nullptr; t = t->parent()) {
        // An inactive ancestor is passed over, but the climb goes on to its parents.
        if (!includeInactive && !t->gameObject()->activeInHierarchy()) continue;
        Collect(*t->gameObject(), type, out);
        if (firstOnly && !out.empty()) return;
    }
}

void PushLookupSequence(lua_State* L, const std::vector<Component*>& found) {
    LuaDLL::lua_newtable(L);
    int32_t key = 0;
    for (Component* c : found) {
        LuaInterface::LuaStatic::AddGameObject2Lua(L, c);
        // The value sits on top of the table, hence -2; keys run from 1.
        LuaDLL::lua_rawseti(L, -2, ++key);
    }
}

}  // namespace

int LuaComponentLookup::Push(lua_State* L, GameObject* go, Kind kind) {
    const System::Type* type = ResolveTypeName(L);
    const bool includeInactive = LuaDLL::lua_gettop(L) > 2 && LuaDLL::lua_toboolean(L, 3);
    std::vector<Component*> found;
    if (type != nullptr) {
        switch (kind) {
            case Kind::Single:
            case Kind::All:
                // Single gathers all matches as well; only the push below tells the two kinds
                // apart.
                Collect(*go, *type, found);
                break;
            case Kind::InChildren:
                CollectInChildren(*go, *type, false, true, found);
                break;
            case Kind::InParent:
                CollectInParents(*go, *type, false, true, found);
                break;
            case Kind::AllInChildren:
                CollectInChildren(*go, *type, includeInactive, false, found);
                break;
            case Kind::AllInParent:
                CollectInParents(*go, *type, includeInactive, false, found);
                break;
        }
    }
    if (kind == Kind::Single || kind == Kind::InChildren || kind == Kind::InParent) {
        LuaInterface::LuaStatic::AddGameObject2Lua(L, found.empty() ? nullptr : found.front());
    } else {
        PushLookupSequence(L, found);
    }
    return 1;
}

int LuaComponentLookup::PushAdded(lua_State* L, GameObject* go) {
    const System::Type* type = ResolveAddedType(L);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, type != nullptr ? go->AddComponent(*type) : nullptr);
    return 1;
}

}  // namespace LuaGenerated::LuaVornicEngine
