#pragma once
// VornicEngine::Component: a part of a scene object. It keeps raw back links to its GameObject and
// Transform (the GameObject owns it), and offers named message handlers (MessageHandlers).
//
// The engine tells a component about its life through three private hooks, which Behaviour and
// MonoBehaviour turn into the per-frame calls: the object became active in the hierarchy (or the
// component was added to an active one), it stopped being active (or is being destroyed), and it
// is being destroyed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/MessageHandlers.h"
#include "engine/Object.h"
#include "engine/SendMessageOptions.h"

namespace VornicEngine {

class GameObject;
class InstantiateMap;
class Transform;

class Component : public Object {
    SYSTEM_TYPE(Component, Object, "VornicEngine.Component")
public:
    Component();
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
        m_messages.Register(std::move(name), std::move(handler));
    }
    void RegisterMessage(std::string name, std::function<void()> handler) {
        m_messages.Register(std::move(name), std::move(handler));
    }
    const MessageHandlers& messages() const { return m_messages; }

    // Object::Instantiate copies a component through this: a new, unattached component of the same
    // kind with the same settings, or null when the kind is not copied (the default). Kinds that
    // live on templates override it.
    virtual Ref<Component> CloneComponent() const { return {}; }
    // Called on each copy once the whole copied tree exists: references to objects inside the
    // original tree are pointed at their copies with map.Map(...); others stay.
    virtual void RemapReferences(const InstantiateMap& /*map*/) {}

protected:
    void OnDestroyObject() override;

    // The engine's hooks; only the engine calls them.
    virtual void InternalActivate() {}
    virtual void InternalDeactivate() {}
    virtual void InternalDestroy() {}
    // Behaviour's enabled flag changed while the object is active.
    virtual void InternalEnabledChanged() {}

private:
    friend class GameObject;
    friend class Player;

    GameObject* m_gameObject = nullptr;
    MessageHandlers m_messages;
};

}  // namespace VornicEngine

#include "engine/GameObject.h"

template <typename T>
T* VornicEngine::Component::GetComponent() const {
    return m_gameObject != nullptr ? m_gameObject->template GetComponent<T>() : nullptr;
}
