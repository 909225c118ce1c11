/*
 * Finds objects and components in a scene tree and applies layer, visibility and physics settings
 * to whole subtrees. The name searches share one recursive helper that takes the match and the
 * pruning rule as callables; path lookups go through it segment by segment and stop at the first
 * missing one. Changes to a subtree run through a visitor that handles an object before its
 * children. Component lookups either ask each object directly or first resolve the type name to a
 * run-time type, which throws when unknown. No state is kept between calls.
 */
#include "engine/physics/LuaSceneLookup.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "system/Exception.h"

namespace LuaInterface {

using VornicEngine::Component;
using VornicEngine::GameObject;
using VornicEngine::Transform;

namespace {

// Hands the pointer back so that a call can check and use it in one expression, as FindChild does;
// a null one throws with `what` naming the argument.
template <typename T>
T* Required(T* p, const char* what) {
    if (p == nullptr) throw System::ArgumentNullException(std::string(what) + " is null");
    return p;
}

// Pre-order search of the children of `t` for the first whose transform satisfies `match`;
// `descend` decides whether a child's subtree is searched.
template <typename Match, typename Descend>
Transform* SearchChildren(const Transform* t, bool recursive, const Match& match, const Descend& descend) {
    for (int32_t i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (match(child)) return child;
        // `descend` is asked only after the child itself failed to match, so a pruned child can
        // still be the result. Without `recursive` it is not asked at all and only direct children
        // are tested.
        if (recursive && descend(child)) {
            if (Transform* found = SearchChildren(child, true, match, descend)) return found;
        }
    }
    return nullptr;
}

const std::string& NameOf(const Transform* t) { return t->gameObject()->name(); }

// Any name ending in ")" qualifies, so "Bone (1)" is pruned just like "Bone(Clone)". The empty
// test comes first because back() on an empty string is undefined.
bool EndsWithParenthesis(const Transform* t) {
    const std::string& name = NameOf(t);
    return !name.empty() && name.back() == ')';
}

// The path walk shared by both forms: every segment but the last through `direct(node, part, false)`,
// the last through `direct(node, rest, true)`.
template <typename Node, typename Direct>
Node* WalkPath(Node* node, std::string_view path, const Direct& direct) {
    // For "a/b/c" the loop resolves a and b as direct children, and the final call searches for c
    // at any depth under b. A path without a slash skips the loop and is searched at any depth at
    // once.
    for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
        node = direct(node, path.substr(0, slash), false);
        // `direct` throws on a null node, so a missing segment has to end the walk here to give
        // null.
        if (node == nullptr) return nullptr;
        path = path.substr(slash + 1);
    }
    return direct(node, path, true);
}

const System::Type& ResolveType(std::string_view typeName) {
    const System::Type* type = System::Type::FindByFullName(typeName);
    if (type == nullptr) throw System::ArgumentException("no such type: " + std::string(typeName));
    return *type;
}

void CollectComponents(const GameObject* go, const System::Type& type, std::vector<Component*>& out) {
    for (const auto& c : go->components())
        if (c->GetType().IsSubclassOrSame(type)) out.push_back(c.Get());
}

// Inactive objects are visited too; a caller that wants only active ones has to test for that in
// `visit`.
template <typename Visit>
void VisitSubtree(GameObject* go, const Visit& visit) {
    visit(go);
    const Transform* t = go->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) VisitSubtree(t->GetChild(i)->gameObject(), visit);
}

// The spring-bone components are game types, found by their type names.
constexpr std::string_view kSpringBone = "SpringBone";
constexpr std::string_view kSpringCollider = "SpringCollider";
constexpr std::string_view kSpringManager = "SpringManager";
constexpr std::string_view kRandomWind = "RandomWind";

// Does nothing unless the component found is a Behaviour, the base whose switch is used here.
void SetBehaviourEnabled(const GameObject* go, std::string_view typeName, bool enabled) {
    if (auto* b = System::As<VornicEngine::Behaviour>(go->GetComponent(typeName))) b->Setenabled(enabled);
}

// Accepts null, so callers can pass a lookup's result straight in.
void Remove(Component* c) {
    if (c != nullptr) VornicEngine::Object::DestroyImmediate(c);
}

// The per-object step of EnableAllPhyRelated.
void SwitchOrRemovePhysics(const GameObject* go, int32_t mask, bool enable, bool remove) {
    const bool physics = (mask & LuaSceneLookup::kPhysicsBit) != 0;
    const bool springs = (mask & LuaSceneLookup::kSpringBoneBit) != 0;
    if (remove) {
        if (physics) {
            Remove(go->GetComponent<VornicEngine::CharacterJoint>());
            Remove(go->GetComponent<VornicEngine::BoxCollider>());
            Remove(go->GetComponent<VornicEngine::CapsuleCollider>());
        }
        if (springs) {
            Remove(go->GetComponent(kSpringBone));
            Remove(go->GetComponent(kSpringCollider));
        }
        // Either bit takes the body: with mask 2 the spring bones and the rigid body go, while the
        // colliders and the joint stay.
        if (mask != 0) Remove(go->GetComponent<VornicEngine::Rigidbody>());
        return;
    }
    if (physics) {
        if (auto* body = go->GetComponent<VornicEngine::Rigidbody>()) {
            // Enabling makes the body non-kinematic whatever it was before, as no earlier state is
            // kept.
            body->SetisKinematic(!enable);
            body->SetdetectCollisions(enable);
        }
        if (auto* box = go->GetComponent<VornicEngine::BoxCollider>()) box->Setenabled(enable);
        if (auto* capsule = go->GetComponent<VornicEngine::CapsuleCollider>()) capsule->Setenabled(enable);
    }
    if (springs) {
        SetBehaviourEnabled(go, kSpringBone, enable);
        SetBehaviourEnabled(go, kSpringCollider, enable);
        SetBehaviourEnabled(go, kSpringManager, enable);
    }
}

}  // namespace

GameObject* LuaSceneLookup::FindChildDirect(GameObject* obj, std::string_view childname, bool recursive) {
    Required(obj, "the scene object");
    if (childname == ".") return obj;
    if (childname == "..") {
        Transform* parent = obj->transform()->parent();
        return parent != nullptr ? parent->gameObject() : nullptr;
    }
    Transform* found = SearchChildren(
        obj->transform(), recursive, [&](const Transform* c) { return NameOf(c) == childname; },
        [](const Transform*) { return true; });
    return found != nullptr ? found->gameObject() : nullptr;
}

Transform* LuaSceneLookup::FindChildDirect_NotClone(Transform* objtrans, std::string_view childname, bool recursive) {
    Required(objtrans, "the transform");
    if (childname == ".") return objtrans;
    if (childname == "..") return objtrans->parent();
    // The pruning looks only at children met on the way down, not at `objtrans` itself, so a
    // search can start at a clone's root.
    return SearchChildren(
        objtrans, recursive, [&](const Transform* c) { return NameOf(c) == childname; },
        [](const Transform* c) { return !EndsWithParenthesis(c); });
}

GameObject* LuaSceneLookup::FindChild(GameObject* obj, std::string_view path) {
    return WalkPath(Required(obj, "the scene object"), path, &FindChildDirect);
}

Transform* LuaSceneLookup::FindChild_NotClone(Transform* objtrans, std::string_view path) {
    return WalkPath(Required(objtrans, "the transform"), path, &FindChildDirect_NotClone);
}

GameObject* LuaSceneLookup::FindChildByPrefix(GameObject* obj, std::string_view prefix, bool recursive) {
    Required(obj, "the scene object");
    Transform* found = SearchChildren(
        obj->transform(), recursive, [&](const Transform* c) { return NameOf(c).starts_with(prefix); },
        [](const Transform*) { return true; });
    return found != nullptr ? found->gameObject() : nullptr;
}

void LuaSceneLookup::SetLayer(GameObject* obj, int32_t layer, bool allChildren) {
    Required(obj, "the scene object");
    if (!allChildren) {
        obj->Setlayer(layer);
        return;
    }
    VisitSubtree(obj, [&](GameObject* go) { go->Setlayer(layer); });
}

// Writes the flag outright: showing again also turns on renderers that were disabled before the
// hiding.
void LuaSceneLookup::RenderHide(GameObject* go, bool hide) {
    Required(go, "the scene object");
    for (VornicEngine::Renderer* r : go->GetComponentsInChildren<VornicEngine::Renderer>(false)) r->Setenabled(!hide);
}

namespace {

// The first component matching `key` (a type name or a run-time type) in the subtree, depth first.
template <typename Key>
Component* FirstComponentInSubtree(GameObject* obj, const Key& key) {
    // The object itself is asked before its children, and the type of `key` picks the GetComponent
    // overload.
    if (Component* c = obj->GetComponent(key)) return c;
    const Transform* t = obj->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (Component* c = FirstComponentInSubtree(t->GetChild(i)->gameObject(), key)) return c;
    return nullptr;
}

}  // namespace

Component* LuaSceneLookup::GetComponentInChildren(GameObject* obj, std::string_view typeName) {
    Required(obj, "the scene object");
    return FirstComponentInSubtree(obj, typeName);
}

Component* LuaSceneLookup::GetComponentInChildren(GameObject* obj, const System::Type& type) {
    Required(obj, "the scene object");
    return FirstComponentInSubtree(obj, type);
}

std::vector<Component*> LuaSceneLookup::GetComponents(GameObject* obj, std::string_view typeName) {
    Required(obj, "the scene object");
    std::vector<Component*> out;
    CollectComponents(obj, ResolveType(typeName), out);
    return out;
}

std::vector<Component*> LuaSceneLookup::GetComponentsInChildren(GameObject* obj, std::string_view typeName,
                                                                bool includeInactive) {
    Required(obj, "the scene object");
    // Resolved once before the walk, so an unknown name throws even when no object would be
    // collected.
    const System::Type& type = ResolveType(typeName);
    std::vector<Component*> out;
    VisitSubtree(obj, [&](GameObject* go) {
        if (includeInactive || go->activeInHierarchy()) CollectComponents(go, type, out);
    });
    return out;
}

void LuaSceneLookup::EnableAllPhyRelated(GameObject* obj, std::string_view rootBone, int32_t mask, bool bEnable,
                                         bool bRemoveComponet) {
    Required(obj, "the scene object");
    // Enabling wins: with both flags set the components are switched on and nothing is removed.
    const bool remove = bRemoveComponet && !bEnable;
    const auto step = [&](GameObject* go) { SwitchOrRemovePhysics(go, mask, bEnable, remove); };
    Transform* bone = obj->transform()->Find(rootBone);
    if (bone == nullptr) {
        // A model whose skeleton sits under one child named like the model's prefix.
        const Transform* t = obj->transform();
        // For example, "hero01" with the single child "hero" passes, since the parent's name
        // starts with the child's. `obj` moves to the child even if the bone is not found there
        // either, so the manager step below then works on the child.
        if (t->childCount() == 1 && obj->name().starts_with(NameOf(t->GetChild(0)))) {
            obj = t->GetChild(0)->gameObject();
            bone = obj->transform()->Find(rootBone);
        }
    }
    // Without a bone the skeleton is left alone, yet the manager step below still runs.
    if (bone != nullptr) VisitSubtree(bone->gameObject(), step);
    if ((mask & kSpringBoneBit) != 0) {
        if (remove) {
            Remove(obj->GetComponent(kSpringManager));
            Remove(obj->GetComponent(kRandomWind));
        } else {
            SetBehaviourEnabled(obj, kSpringManager, bEnable);
        }
    }
}

}  // namespace LuaInterface
