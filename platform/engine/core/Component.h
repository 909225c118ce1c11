#pragma once
// VornicEngine::Component: a part of a scene object. It keeps raw back links to its GameObject and
// Transform (the GameObject owns it), and offers named message handlers (MessageHandlers).
//
// The engine tells a component about its life through three private hooks, which Behaviour and
// MonoBehaviour turn into the per-frame calls: the object became active in the hierarchy (or the
// component was added to an active one), it stopped being active (or is being destroyed), and it
// is being destroyed.
//
// Copies: a component kind places COMPONENT_COPY(Kind) once, beside its SYSTEM_TYPE, and is then
// copied through its copy constructor. The engine's base classes reset what makes an object itself
// (instance id, owner, life flags, the registrations of Behaviour and MonoBehaviour, closures among
// the message handlers); a kind marks the members its copies must not take as NotCopied.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/BehaviourPool.h"
#include "engine/core/MessageArgument.h"
#include "engine/core/MessageHandlers.h"
#include "engine/core/Object.h"
#include "engine/core/SendMessageOptions.h"

namespace VornicEngine {

class GameObject;
class InstantiateMap;
class Transform;

class Component : public Object {
    SYSTEM_TYPE(Component, Object, "VornicEngine.Component")
public:
    Component();
    // A copy belongs to no object until it is added to one, and keeps only the registered methods
    // among the message handlers (bound to the copy).
    Component(const Component& other);
    ~Component() override;

    // The object's name; a component on no object keeps its own.
    const std::string& name() const override;
    void Setname(std::string name) override;

    // Null once the component has been removed from its object (destroyed alone).
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;

    void SendMessage(std::string_view method, System::Object* argument = nullptr,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view method, System::Object* argument = nullptr,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view method, System::Object* argument = nullptr,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    void RegisterMessage(std::string name, MessageHandlers::Handler handler) {
        Extra().messages.Register(std::move(name), std::move(handler));
    }
    void RegisterMessage(std::string name, std::function<void()> handler) {
        Extra().messages.Register(std::move(name), std::move(handler));
    }
    // A method of the component's own class, kept by copies: void(), void(System::Object*), or one
    // typed argument (void(bool), void(float), void(Vector2), void(KeyCode), void(GameObject*)),
    // unboxed by MessageArgument.
    template <auto Method>
    void RegisterMessage(std::string name) {
        Extra().messages.Register(std::move(name), &CallMethod<Method>, *this);
    }
    // The handlers kept in the component's extra record; a component that registered none reads an
    // empty registry.
    const MessageHandlers& messages() const {
        const ObjectExtra* extra = FindExtra();
        return extra != nullptr ? extra->messages : NoMessages();
    }

    // Object::Instantiate copies a component through this: a new, unattached component of the same
    // kind with the same settings. COMPONENT_COPY gives it to a kind; a class without a type of its
    // own (no SYSTEM_TYPE) is no kind and is left out of copies (null).
    virtual Ref<Component> CloneComponent() const { return {}; }
    // Called on each copy once the whole copied tree exists: references to objects inside the
    // original tree are pointed at their copies with map.Map(...); others stay.
    virtual void RemapReferences(const InstantiateMap& /*map*/) {}

    // The copy of `original`, which is a Kind: what COMPONENT_COPY's CloneComponent returns. An
    // object of a class derived from Kind without a type of its own is not copied (null), as it
    // would lose what its class adds.
    template <typename Kind>
    static Ref<Component> CopyOf(const Kind& original) {
        static_assert(std::is_copy_constructible_v<Kind>,
                      "a component kind copies through its copy constructor: mark the members that cannot be "
                      "copied NotCopied, or write CloneComponent by hand");
        if (typeid(original) != typeid(Kind)) return {};
        // In its kind's lane of the behaviour pool, as AddComponent makes it.
        const BehaviourPool::LaneHint lane(BehaviourPool::LaneOf<Kind>());
        return MakeRef<Kind>(original);
    }

protected:
    void OnDestroyObject() override;

    // The engine's hooks; only the engine calls them.
    virtual void InternalActivate() {}
    virtual void InternalDeactivate() {}
    virtual void InternalDestroy() {}
    // Behaviour's enabled flag changed while the object is active.
    virtual void InternalEnabledChanged() {}
    // The object's transform, or one above it, moved, turned, scaled, changed parent or had its
    // hasChanged flag set, once the transform was asked to watch its changes (Transform::
    // WatchChanges). Called from inside the change: a handler notes what it must redo and returns;
    // it calls no script and changes no transform.
    virtual void OnTransformChanged() {}

    // Small state of the engine's own kinds, kept in the room the base object leaves before the
    // object link: bit flags (Behaviour's enabled flag and MonoBehaviour's life flags, or
    // Transform's flags) and a slot (MonoBehaviour's in the Player's list of behaviours, or
    // Transform's among its siblings). A copy starts with none of them: the kinds copy what they keep.
    bool KindFlag(uint8_t bit) const { return (m_kindFlags & bit) != 0; }
    void SetKindFlag(uint8_t bit, bool on) { m_kindFlags = on ? (m_kindFlags | bit) : (m_kindFlags & ~bit); }
    // The last kind flag is the engine's own, for every kind: the component is on an object active
    // in the hierarchy. The object sets it wherever that changes (its state, the component joining
    // or leaving it), so that a behaviour answers isActiveAndEnabled without reading the object.
    static constexpr uint8_t kOnActiveObject = 1 << 7;
    uint8_t m_kindFlags = 0;
    uint32_t m_kindSlot = 0;

private:
    friend class GameObject;
    friend class Player;
    friend class Transform;

    template <typename>
    struct MethodOf;
    template <typename C, typename R, typename... A>
    struct MethodOf<R (C::*)(A...)> {
        using Class = C;
        static constexpr size_t Arity = sizeof...(A);
        using First = std::tuple_element_t<0, std::tuple<A..., void>>;
    };
    template <auto Method>
    static void CallMethod(Component& receiver, System::Object* argument) {
        using Of = MethodOf<decltype(Method)>;
        auto& self = static_cast<typename Of::Class&>(receiver);
        if constexpr (Of::Arity == 0) {
            (self.*Method)();
        } else if constexpr (std::is_same_v<typename Of::First, System::Object*>) {
            (self.*Method)(argument);
        } else {
            // A typed argument (bool, float, Vector2, KeyCode, a GameObject*): MessageArgument.h.
            (self.*Method)(MessageArgument<std::remove_cvref_t<typename Of::First>>::From(argument));
        }
    }

    static const MessageHandlers& NoMessages();

    GameObject* m_gameObject = nullptr;
};

// True when `Kind` has a type of its own (SYSTEM_TYPE) and says how it copies: COMPONENT_COPY, or
// a CloneComponent of its own. A CloneComponent out of reach (protected) is one written by hand.
template <typename Kind>
constexpr bool CopiesItself() {
    if constexpr (!std::is_same_v<decltype(&Kind::GetType), const System::Type& (Kind::*)() const>) {
        return true;  // no type of its own: not a kind
    } else if constexpr (requires { &Kind::CloneComponent; }) {
        return std::is_same_v<decltype(&Kind::CloneComponent), Ref<Component> (Kind::*)() const>;
    } else {
        return true;
    }
}

}  // namespace VornicEngine

namespace VornicEngine::detail {

// A new `Kind`, in its kind's lane of the behaviour pool, as AddComponent makes it.
template <typename Kind>
System::Object* CreateKind() {
    const BehaviourPool::LaneHint lane(BehaviourPool::LaneOf<Kind>());
    return new Kind();
}

// Gives the kind's type record its creation function, so the kind is made by name (AddComponent by
// type name or by type, a template's component list) exactly as by AddComponent<Kind>(). Runs while
// the program starts; instantiated after the class is complete. A kind that can only be made with
// arguments (a test's probe, say) is made by code alone; the class-reach test names any kind the
// scripts see that is left so.
template <typename Kind>
bool RegisterKind() {
    if constexpr (std::is_default_constructible_v<Kind> && !std::is_abstract_v<Kind>) {
        Kind::StaticType().SetCreate(&CreateKind<Kind>);
    }
    return true;
}

}  // namespace VornicEngine::detail

// Placed once in each component kind, beside SYSTEM_TYPE: CloneComponent makes a copy of `Self`
// through its copy constructor, and the kind's type record can make a new one by name.
// GameObject::AddComponent refuses, at compile time, a kind with its own type that lacks it.
#define COMPONENT_COPY(Self)                                              \
    COMPONENT_BASE_COPY(Self)                                             \
    [[maybe_unused]] static inline const bool s_componentKindRegistered = \
        ::VornicEngine::detail::RegisterKind<Self>();                     \
                                                                          \
private:

// The same for a base of kinds (a collider, a renderer): it copies as they do, but no name makes
// one, as no script or template can add the engine's abstract bases.
#define COMPONENT_BASE_COPY(Self)                                              \
public:                                                                        \
    ::System::Ref<::VornicEngine::Component> CloneComponent() const override { \
        return ::VornicEngine::Component::CopyOf<Self>(*this);                 \
    }                                                                          \
                                                                               \
private:

#include "engine/core/GameObject.h"

template <typename T>
T* VornicEngine::Component::GetComponent() const {
    return m_gameObject != nullptr ? m_gameObject->template GetComponent<T>() : nullptr;
}
