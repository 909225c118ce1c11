/*
 * Forwards a component's calls to the game object it sits on, and handles its copying and its
 * destruction. Names, transform and component lookups still work without an object, falling back
 * to the component's own name or null. Tags and messages go through OwnerOf, which throws instead.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

GameObject& OwnerOf(const Component& c) {
    if (c.gameObject() == nullptr) {
        throw System::NullReferenceException("the component " + c.GetType().Name() + " is no longer on an object");
    }
    return *c.gameObject();
}

}  // namespace

Component::Component() = default;
// Only the Object base is copied here: the object link, kind flags and slot start from their
// member initialisers, so copying an active component gives one with no object and flags 0.
Component::Component(const Component& other) : Object(other) {
    const ObjectExtra* extra = other.FindExtra();
    if (extra == nullptr || extra->messages.empty()) return;
    MessageHandlers methods = extra->messages.MethodsFor(*this);
    if (!methods.empty()) Extra().messages = std::move(methods);
}
Component::~Component() = default;

const MessageHandlers& Component::NoMessages() {
    static const MessageHandlers* const s_none = new MessageHandlers();  // never destroyed: read at exit too
    return *s_none;
}

const std::string& Component::name() const { return m_gameObject != nullptr ? m_gameObject->name() : Object::name(); }

// On an object this renames the object itself, so its other components report the new name too;
// the component's own stored name stays as it was.
void Component::Setname(std::string name) {
    if (m_gameObject != nullptr) {
        m_gameObject->Setname(std::move(name));
    } else {
        Object::Setname(std::move(name));
    }
}

Transform* Component::transform() const { return m_gameObject != nullptr ? m_gameObject->transform() : nullptr; }

const std::string& Component::tag() const { return OwnerOf(*this).tag(); }
bool Component::CompareTag(std::string_view tag) const { return OwnerOf(*this).CompareTag(tag); }

Component* Component::GetComponent(std::string_view typeName) const {
    return m_gameObject != nullptr ? m_gameObject->GetComponent(typeName) : nullptr;
}

void Component::SendMessage(std::string_view method, System::Object* argument, SendMessageOptions options) const {
    OwnerOf(*this).SendMessage(method, argument, options);
}

void Component::BroadcastMessage(std::string_view method, System::Object* argument, SendMessageOptions options) const {
    OwnerOf(*this).BroadcastMessage(method, argument, options);
}

void Component::SendMessageUpwards(std::string_view method, System::Object* argument,
                                   SendMessageOptions options) const {
    OwnerOf(*this).SendMessageUpwards(method, argument, options);
}

void Component::OnDestroyObject() {
    // Destroyed alone (its object's own tear-down handles its components itself).
    InternalDeactivate();
    // Runs after deactivation and before Detach, so both hooks can still reach the object through
    // gameObject().
    InternalDestroy();
    if (m_gameObject != nullptr) m_gameObject->Detach(this);
}

}  // namespace VornicEngine
