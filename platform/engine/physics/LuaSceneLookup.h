#pragma once
// LuaSceneLookup: the scene-object lookups that scripts reach through the scene-object binding and
// host classes call directly: a child by name, by path or by prefix, a layer for a subtree, and
// components by type name. All searches are depth-first in pre-order (a child, then its whole
// subtree, before its next sibling), in the engine's sibling order; names compare exactly.
// The _NotClone forms do not descend into a subtree whose root name ends with ")" (the engine's
// "(Clone)" suffix), though such a child still matches by its own name.
// Null objects or names are host errors (System::ArgumentNullException); a missing child is null.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace LuaInterface {

class LuaSceneLookup {
public:
    static constexpr const char* CLONE_NAME = "(Clone)";

    // "." is `obj`, ".." its parent (null at the root); otherwise a child of that name, searched in
    // the whole subtree when `recursive`.
    static VornicEngine::GameObject* FindChildDirect(VornicEngine::GameObject* obj, std::string_view childname,
                                                     bool recursive);
    static VornicEngine::Transform* FindChildDirect_NotClone(VornicEngine::Transform* objtrans,
                                                             std::string_view childname, bool recursive);
    // Every "/"-separated segment but the last is a direct child ("." and ".." included); the last is
    // searched in the whole subtree of what the segments led to.
    static VornicEngine::GameObject* FindChild(VornicEngine::GameObject* obj, std::string_view path);
    static VornicEngine::Transform* FindChild_NotClone(VornicEngine::Transform* objtrans, std::string_view path);
    // The first child whose name starts with `prefix`.
    static VornicEngine::GameObject* FindChildByPrefix(VornicEngine::GameObject* obj, std::string_view prefix,
                                                       bool recursive);

    static void SetLayer(VornicEngine::GameObject* obj, int32_t layer, bool allChildren);
    // Every renderer on the active objects of the subtree gets enabled = !hide.
    static void RenderHide(VornicEngine::GameObject* go, bool hide);

    // The first component the engine finds under that type name on `obj`, else in its children's
    // subtrees in order.
    static VornicEngine::Component* GetComponentInChildren(VornicEngine::GameObject* obj, std::string_view typeName);
    // The first component of that type (or a subclass) in the subtree, inactive objects included.
    static VornicEngine::Component* GetComponentInChildren(VornicEngine::GameObject* obj, const System::Type& type);
    // The type name is a full type name; one that names no type throws System::ArgumentException.
    static std::vector<VornicEngine::Component*> GetComponents(VornicEngine::GameObject* obj,
                                                               std::string_view typeName);
    static std::vector<VornicEngine::Component*> GetComponentsInChildren(VornicEngine::GameObject* obj,
                                                                         std::string_view typeName,
                                                                         bool includeInactive);

    // Mask bits of EnableAllPhyRelated.
    static constexpr int32_t kPhysicsBit = 1;     // rigid body, box and capsule colliders, character joint
    static constexpr int32_t kSpringBoneBit = 2;  // "SpringBone", "SpringCollider", "SpringManager", "RandomWind"
    // Switches (bEnable) or, with bRemoveComponet and not bEnable, removes the physics and
    // spring-bone components that `mask` selects on the skeleton under the bone `rootBone` (a path
    // under `obj`, or under obj's one child when that child's name begins obj's name), and handles
    // obj's "SpringManager" (removal takes "RandomWind" with it). Switching a rigid body makes it
    // kinematic and collision-free when off. Removal is immediate and per object in the order joint,
    // colliders, spring bones, rigid body (any non-zero mask), so no joint outlives its body.
    // Missing components are skipped.
    static void EnableAllPhyRelated(VornicEngine::GameObject* obj, std::string_view rootBone, int32_t mask,
                                    bool bEnable, bool bRemoveComponet);
};

}  // namespace LuaInterface
