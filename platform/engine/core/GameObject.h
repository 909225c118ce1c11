#pragma once
// VornicEngine::GameObject: a scene object: a name, a Transform, components, a layer and a tag.
// Making one (MakeRef<GameObject>("name")) puts it at the root of the active scene, which keeps it
// until it is destroyed. It is active in the hierarchy when it and every parent are active.
//
// Memory: an object and its Transform are made in one block of the behaviour pool, in a lane of their
// own (the transform right behind the object; objects made one after another lie side by side), its
// first two components (the transform and one more) stand in the object itself, and
// what few objects use (a tag) is kept in the extra record (ObjectExtra). The name is one pointer to
// its stored text, shared by every object of that name (ObjectName). The block is given back once
// both the object and its transform are gone: a transform held elsewhere keeps it.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/BehaviourPool.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectName.h"
#include "engine/core/SendMessageOptions.h"
#include "system/Exception.h"

namespace VornicEngine {

class Component;
template <typename Kind>
constexpr bool CopiesItself();
class RectTransform;
class Scene;
class Transform;
enum class PrimitiveType : int32_t;

// Asks a new GameObject for a RectTransform in place of its plain Transform.
struct WithRectTransform {};

class GameObject final : public Object {
    SYSTEM_TYPE(GameObject, Object, "VornicEngine.GameObject")
public:
    explicit GameObject(std::string name = "New Game Object");
    GameObject(std::string name, WithRectTransform);
    // Object::Instantiate is the copy of a scene object.
    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    // The block of the object and its transform (see above); only MakeRef / new make objects.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;
    // Objects take a lane of the behaviour pool of their own (BehaviourPool::LaneOf).
    static constexpr bool kTakesALane = true;

    // A GameObject keeps its own name (a component reads it).
    const std::string& name() const override { return m_name.str(); }
    void Setname(std::string name) override { m_name = ObjectName(std::move(name)); }

    // The transform stands right behind the object, in the same block (once a RectTransform took its
    // place, it is the first component).
    Transform* transform() const;
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs Awake/OnEnable of the components that become active, parents first;
    // deactivating runs their OnDisable and stops their routines.
    void SetActive(bool active);

    int32_t layer() const { return m_layer; }
    // 0 to 31; anything else throws ArgumentOutOfRangeException.
    void Setlayer(int32_t layer);
    const std::string& tag() const {
        const ObjectExtra* extra = FindExtra();
        return extra != nullptr && extra->tag != nullptr ? *extra->tag : *UntaggedTag();
    }
    void Settag(std::string tag);
    bool CompareTag(std::string_view tag) const { return this->tag() == tag; }
    // Marked as not moving (static batching reads it); kept as data, copied with the object.
    bool isStatic() const { return m_static; }
    void SetisStatic(bool value) { m_static = value; }

    // Makes, attaches and (on an active object) wakes a component.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        static_assert(CopiesItself<T>(), "a component kind says how it copies: put COMPONENT_COPY(Kind) in it");
        if constexpr (std::is_same_v<T, RectTransform>) {
            static_assert(sizeof...(Args) == 0, "a RectTransform takes the place of the Transform as it is");
            return TakeRectTransform();
        }
        Ref<T> component;
        {
            // A behaviour goes in its kind's lane of the behaviour pool, beside the others of its kind.
            const BehaviourPool::LaneHint lane(BehaviourPool::LaneOf<T>());
            component = MakeRef<T>(std::forward<Args>(args)...);
        }
        T* raw = component.Get();
        Attach(Ref<Component>(std::move(component)));
        return raw;
    }

    // The first component that is a T (or derives from it); null when there is none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components()) {
            if (auto* t = dynamic_cast<T*>(c.Get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components()) {
            if (auto* t = dynamic_cast<T*>(c.Get())) found.push_back(t);
        }
        return found;
    }
    // This object first, then its children depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&found](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitDepthFirst(includeInactive, [&found](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }
    // This object first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go != nullptr; go = go->Parent()) {
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Attaches an unattached component made elsewhere (as Object::Instantiate's copies are) and
    // wakes it on an active object; a component that already has an object is refused.
    void AddComponentRef(Ref<Component> component);
    // Makes, attaches and wakes a component by run-time type, as AddComponent<T>() does; the one
    // add-by-type that names, types and templates go through. A RectTransform takes the place of the
    // plain Transform (see TakeRectTransform). Null, with nothing changed, for a type that is no
    // component kind made by type alone (a base, the plain Transform, a kind made only with
    // arguments) and for a RectTransform on an object that has one already.
    Component* AddComponent(const System::Type& type);

    // By run-time type: the first component of that type or a subclass.
    Component* GetComponent(const System::Type& type) const;
    // By type name: a full name ("VornicEngine.Transform") or a short one ("Transform"), matching
    // the component's type or one of its bases.
    Component* GetComponent(std::string_view typeName) const;
    // The components in the order they were added, the transform first. The view is valid until a
    // component is added or removed.
    std::span<const Ref<Component>> components() const {
        if (m_manyComponents) return {m_many->data(), m_many->size()};
        return {m_few, m_few[1] ? size_t{2} : (m_few[0] ? size_t{1} : size_t{0})};
    }

    // Calls the named handler on every component of this object (enabled or not). Nothing is sent
    // to an inactive object. With RequireReceiver, no handler at all is logged as an error.
    void SendMessage(std::string_view method, System::Object* argument = nullptr,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same for this object and every active descendant.
    void BroadcastMessage(std::string_view method, System::Object* argument = nullptr,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same for this object and every parent up to the root.
    void SendMessageUpwards(std::string_view method, System::Object* argument = nullptr,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // The first active object with that name, or at that path ("a/b/c") from a root, in any scene.
    static GameObject* Find(std::string_view nameOrPath);
    // The active objects with that tag, in the scene manager's order; the first of them, or null.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* FindWithTag(std::string_view tag);
    // A new root object named after the shape ("Sphere", ...) with a MeshFilter holding the shape's
    // built-in mesh and a MeshRenderer.
    static Ref<GameObject> CreatePrimitive(PrimitiveType type);

    // Makes this object a template: a source that Object::Instantiate copies. It is kept inactive,
    // so its own components never run, while its copies start active.
    void MakeTemplate();
    bool isTemplate() const { return m_template; }

protected:
    void OnDestroyObject() override;
    void PrefetchTearDown(int step) const override;

private:
    // The objects one tear-down or change of activity visits, in memory of that one call.
    using ObjectList = std::pmr::vector<Ref<GameObject>>;
    friend class Transform;
    friend class SceneManager;
    friend class Component;
    friend class Player;

    void Attach(Ref<Component> component);
    void Detach(Component* component);
    const GameObject* Parent() const;
    size_t ChildCount() const;
    const GameObject* ChildAt(size_t index) const;
    // Visits this object and its descendants; the visitor returns false to stop.
    template <typename Visitor>
    bool VisitDepthFirst(bool includeInactive, Visitor&& visit) const;
    // Recomputes activeInHierarchy for this subtree after a change above it, waking or stopping
    // the components whose state changed.
    void RefreshActiveInHierarchy();
    // Sets the object's own state (and its behaviours' delayed calls' copy of it).
    void SetActiveInHierarchy(bool now);
    // Sets the new state on this object and the descendants it changes, collecting them in order.
    void MarkActiveInHierarchy(bool now, ObjectList& changed);
    void CollectSubtree(ObjectList& out, bool childrenFirst);
    // Sets the scene of this subtree (after a move between scenes).
    void MoveToScene(Scene* scene);
    // Delivers a message to this object's components; true when one had the handler.
    bool DeliverMessage(std::string_view method, System::Object* argument);
    static void ReportNoReceiver(std::string_view method, const GameObject& go);
    // The one stored copy of a tag's text: a game uses few tags, and a tagged object keeps a pointer.
    static const std::string& InternTag(std::string tag);
    static const std::string* UntaggedTag();
    // Replaces the plain Transform with a RectTransform, as the engine does when one is added: the
    // new one stands first among the components and keeps the placement, the parent (at the same
    // sibling position) and the children; the old one is destroyed (its holders see a destroyed
    // component) and stays in the block until both are gone. Null when it is a RectTransform already.
    RectTransform* TakeRectTransform();
    // The transform the object was made with, in its block (the one operator delete releases).
    Transform* BlockTransform() const;
    // Where the transform stands in the object's block.
    static constexpr size_t TransformOffset() {
        return (sizeof(GameObject) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    }
    // The component list: appends `component`; takes `component` out (null when it is not there).
    void AppendComponent(Ref<Component> component);
    Ref<Component> RemoveComponent(const Component* component);
    size_t ComponentCount() const { return components().size(); }

    // The small fields first: they take the room the base object leaves.
    bool m_activeSelf : 1 = true;
    bool m_activeInHierarchy : 1 = true;
    bool m_tearingDown : 1 = false;
    bool m_template : 1 = false;
    bool m_manyComponents : 1 = false;  // the components stand in m_many, not in m_few
    bool m_static : 1 = false;
    // The transform is no longer the one in the object's block (a RectTransform took its place): it
    // is the first component.
    bool m_transformReplaced : 1 = false;
    uint8_t m_layer = 0;
    // The slot in the scene manager's list of live objects (in the room the small fields leave).
    uint32_t m_registrySlot = 0;
    ObjectName m_name;
    Scene* m_scene = nullptr;
    // Places the transform (a RectTransform when asked) and registers the object.
    void Build(bool rectTransform);
    // Up to two components in the object itself (filled from the front), more in a list of their own.
    union {
        Ref<Component> m_few[2];
        std::vector<Ref<Component>>* m_many;
    };
};

}  // namespace VornicEngine

template <typename Visitor>
bool VornicEngine::GameObject::VisitDepthFirst(bool includeInactive, Visitor&& visit) const {
    if (!includeInactive && !m_activeInHierarchy) return true;
    if (!visit(*this)) return false;
    const size_t n = ChildCount();
    for (size_t i = 0; i < n; ++i) {
        if (!ChildAt(i)->VisitDepthFirst(includeInactive, visit)) return false;
    }
    return true;
}

// A GameObject is used with its components and transform; bring them along.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
