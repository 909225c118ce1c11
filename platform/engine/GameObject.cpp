/*
 * Keeps a scene object's components, active state and tree links consistent while callbacks run
 * that may change them. An object's effective state combines its own flag with its parent's; a
 * change is first marked through the subtree, then told to the components. Messages go to handlers
 * found on the components of one object, its subtree or its ancestors. Destruction flags the whole
 * subtree, runs the component hooks, cuts the links and hands the objects to Player. Loops that
 * call out hold references and look at the state again, since a callback can add, remove or
 * destroy what they walk.
 */
#include "engine/GameObject.h"

#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/MonoBehaviour.h"
#include "engine/Player.h"
#include "engine/RunGuarded.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace VornicEngine {

// Equal tags yield the same stored string, so the returned reference stays good however many tags
// are added later. The lock lets several threads intern at once.
const std::string& GameObject::InternTag(std::string tag) {
    static std::mutex s_lock;
    static std::unordered_set<std::string> s_tags;  // its nodes never move
    std::lock_guard guard(s_lock);
    return *s_tags.insert(std::move(tag)).first;
}

const std::string* GameObject::UntaggedTag() {
    // Cached so that the lock and the hash lookup are paid once.
    static const std::string* const s_untagged = &InternTag("Untagged");
    return s_untagged;
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    m_components.reserve(2);  // its transform and, most often, one more
    Ref<Transform> transform = MakeRef<Transform>();
    transform->m_gameObject = this;
    m_transform = transform.Get();
    // Stored directly rather than through Attach, which makes the transform the first component.
    // This list owns it; m_transform is only a raw pointer to it.
    m_components.push_back(Ref<Component>(std::move(transform)));
    SceneManager::Register(this);
    m_transform->Link(nullptr, SIZE_MAX);
}

GameObject::~GameObject() {
    // Components outliving their object (held elsewhere) must not reach it.
    for (auto& c : m_components) {
        // The qualified call stores the name in the component itself, bypassing Component's
        // override. It must come while this object's name can still be read.
        c->Object::Setname(name());
        c->m_gameObject = nullptr;
    }
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // The flag is still recorded for an object that is dead or being torn down, but no component
    // hears of it.
    if (!IsAlive(this) || m_tearingDown) return;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = Parent();
    // With its own flag on under an inactive parent, an object gets now = false. SetActive(true)
    // there changes only m_activeSelf and returns below; the hooks run once the parent becomes
    // active.
    const bool now = m_activeSelf && (parent == nullptr || parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;
    // The whole subtree takes its new state before any component hears of it, as in the engine: a
    // parent's Awake already finds its active children.
    std::vector<Ref<GameObject>> changed;
    MarkActiveInHierarchy(now, changed);
    // Then each object's components, parents first, children in order. A callback may change the
    // state again; each step looks at the state as it is then.
    for (const Ref<GameObject>& go : changed) {
        // Indexing and reading the size again survive a callback that grows the vector. The loop
        // stops for this object as soon as a callback reverses its state or starts destroying it.
        for (size_t i = 0; i < go->m_components.size() && go->m_activeInHierarchy == now && !go->m_tearingDown; ++i) {
            Ref<Component> c = go->m_components[i];
            if (now) {
                c->InternalActivate();
            } else {
                c->InternalDeactivate();
            }
        }
    }
}

void GameObject::MarkActiveInHierarchy(bool now, std::vector<Ref<GameObject>>& changed) {
    m_activeInHierarchy = now;
    changed.emplace_back(this);
    for (Transform* child : m_transform->m_children) {
        GameObject* go = child->gameObject();
        if (go->m_tearingDown) continue;
        const bool childNow = now && go->m_activeSelf;
        // Recursion stops at a child whose effective state stays the same, since nothing below it
        // can change either. A child switched off by its own flag is already inactive, so
        // activating the parent skips its whole branch.
        if (childNow != go->m_activeInHierarchy) go->MarkActiveInHierarchy(childNow, changed);
    }
}

void GameObject::Setlayer(int32_t layer) {
    if (layer < 0 || layer > 31) {
        throw System::ArgumentOutOfRangeException(
            "A game object can only be in one layer. The layer needs to be in the range [0...31], got " +
            std::to_string(layer));
    }
    m_layer = layer;
}

void GameObject::Attach(Ref<Component> component) {
    if (IsDestroyed() || m_tearingDown) {
        throw System::InvalidOperationException("cannot add a component to the destroyed object '" + name() + "'");
    }
    Component* c = component.Get();
    // The back link and list entry are set before the activation hook runs, so the hook can reach
    // its object and sibling components. On an inactive object the hook waits for
    // RefreshActiveInHierarchy.
    c->m_gameObject = this;
    m_components.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(c)) Player::Instance().Register(behaviour);
    if (m_activeInHierarchy) c->InternalActivate();
}

void GameObject::AddComponentRef(Ref<Component> component) {
    if (!component) throw System::ArgumentNullException("component");
    // A Transform is refused even when unattached, because the constructor has already given this
    // object its only one.
    if (component->m_gameObject != nullptr || dynamic_cast<Transform*>(component.Get()) != nullptr) {
        throw System::InvalidOperationException("the component already belongs to an object");
    }
    Attach(std::move(component));
}

void GameObject::Detach(Component* component) {
    for (auto it = m_components.begin(); it != m_components.end(); ++it) {
        if (it->Get() != component) continue;
        // The reference moves out before the erase, yet the raw pointer is used again below, so
        // Bury has to keep the component alive past this call.
        Player::Instance().Bury(Ref<System::Object>(std::move(*it)));
        m_components.erase(it);
        break;
    }
    // Detached, it keeps the name it had.
    component->Object::Setname(name());
    component->m_gameObject = nullptr;
}

const GameObject* GameObject::Parent() const {
    const Transform* parent = m_transform != nullptr ? m_transform->parent() : nullptr;
    return parent != nullptr ? parent->gameObject() : nullptr;
}

size_t GameObject::ChildCount() const { return m_transform->m_children.size(); }
// The index is not checked; it must be below ChildCount().
const GameObject* GameObject::ChildAt(size_t index) const { return m_transform->m_children[index]->gameObject(); }

Component* GameObject::GetComponent(const System::Type& type) const {
    for (const auto& c : m_components) {
        // A derived type matches too: asking for Collider returns an attached BoxCollider. With
        // several matches, the one added first wins.
        if (c->GetType().IsSubclassOrSame(type)) return c.Get();
    }
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    if (const System::Type* type = System::Type::FindByFullName(typeName)) {
        if (Component* c = GetComponent(*type)) return c;
    }
    // Fallback for names that did not resolve to a match above, such as a short one. For
    // "Collider" on an object with a BoxCollider, the walk climbs from the component's type to its
    // base and matches there.
    for (const auto& c : m_components) {
        for (const System::Type* t = &c->GetType(); t != nullptr; t = t->BaseType()) {
            if (t->Name() == typeName || t->FullName() == typeName) return c.Get();
        }
    }
    return nullptr;
}

bool GameObject::DeliverMessage(std::string_view method, System::Object* argument) {
    bool received = false;
    for (size_t i = 0; i < m_components.size(); ++i) {
        // The reference keeps the component, and with it the handler being called, alive if the
        // handler removes that component.
        Ref<Component> c = m_components[i];
        const MessageHandlers::Call* handler = c->messages().Find(method);
        if (handler == nullptr) continue;
        // Set before the call, so a handler that fails still counts as a receiver.
        received = true;
        RunGuarded([handler, argument] { (*handler)(argument); });
    }
    return received;
}

void GameObject::ReportNoReceiver(std::string_view method, const GameObject& go) {
    Debug::LogError("SendMessage " + std::string(method) + " has no receiver! (object '" + go.name() + "')");
}

void GameObject::SendMessage(std::string_view method, System::Object* argument, SendMessageOptions options) {
    if (!IsAlive(this) || !m_activeInHierarchy) return;
    // A handler may drop the last outside reference to this object while the delivery loop is
    // still reading its components.
    Ref<GameObject> keep(this);
    if (!DeliverMessage(method, argument) && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(method, *this);
    }
}

void GameObject::BroadcastMessage(std::string_view method, System::Object* argument, SendMessageOptions options) {
    if (!IsAlive(this) || !m_activeInHierarchy) return;
    // Targets are gathered before any delivery, so handlers can reparent or destroy objects
    // without disturbing the walk. Each target's state is checked again when its turn comes.
    std::vector<Ref<GameObject>> targets;
    VisitDepthFirst(false, [&targets](const GameObject& go) {
        targets.emplace_back(const_cast<GameObject*>(&go));
        return true;
    });
    bool received = false;
    for (auto& go : targets) {
        // The delivery stands left of the || on purpose: the other way round, the first receiver
        // would stop the message from reaching the remaining targets.
        if (IsAlive(go) && go->m_activeInHierarchy) received = go->DeliverMessage(method, argument) || received;
    }
    if (!received && options == SendMessageOptions::RequireReceiver) ReportNoReceiver(method, *this);
}

void GameObject::SendMessageUpwards(std::string_view method, System::Object* argument, SendMessageOptions options) {
    if (!IsAlive(this) || !m_activeInHierarchy) return;
    std::vector<Ref<GameObject>> targets;
    for (const GameObject* go = this; go != nullptr; go = go->Parent())
        targets.emplace_back(const_cast<GameObject*>(go));
    bool received = false;
    for (auto& go : targets) {
        if (IsAlive(go) && go->m_activeInHierarchy) received = go->DeliverMessage(method, argument) || received;
    }
    if (!received && options == SendMessageOptions::RequireReceiver) ReportNoReceiver(method, *this);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // For "/Canvas/Panel/Ok" the slash is dropped, "Canvas" must be a root, and "Panel/Ok" is
    // looked up below it. Without the leading slash, "Canvas" may sit at any depth. An empty first
    // part, as in "" or "/", finds nothing.
    const bool rootOnly = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rootOnly) nameOrPath.remove_prefix(1);
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    if (first.empty()) return nullptr;
    for (const auto& go : SceneManager::AllObjects()) {
        if (!go->m_activeInHierarchy || go->name() != first) continue;
        if (rootOnly && go->m_transform->parent() != nullptr) continue;
        if (slash == std::string_view::npos) return go.Get();
        Transform* found = go->m_transform->Find(nameOrPath.substr(slash + 1));
        // When the rest of the path is missing or inactive here, the search goes on to the next
        // object with the same first name.
        if (found != nullptr && found->gameObject()->m_activeInHierarchy) return found->gameObject();
    }
    return nullptr;
}

// For A with children B and C, childrenFirst gives B, C, A; otherwise the order is A, B, C.
void GameObject::CollectSubtree(std::vector<Ref<GameObject>>& out, bool childrenFirst) {
    if (!childrenFirst) out.emplace_back(this);
    for (Transform* child : m_transform->m_children) child->gameObject()->CollectSubtree(out, childrenFirst);
    if (childrenFirst) out.emplace_back(this);
}

void GameObject::MoveToScene(Scene* scene) {
    m_scene = scene;
    for (Transform* child : m_transform->m_children) child->gameObject()->MoveToScene(scene);
}

void GameObject::OnDestroyObject() {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(subtree, /*childrenFirst=*/true);
    // The whole subtree is flagged before any hook runs, so from here on Attach throws and
    // SetActive on these objects no longer triggers callbacks.
    for (auto& go : subtree) {
        go->m_tearingDown = true;
        static_cast<Object&>(*go).m_destroying = true;
    }
    // First every OnDisable (and routine stop), then every OnDestroy, children before parents.
    for (auto& go : subtree) {
        // A copy of the list is walked because a hook may detach a component, which erases it from
        // the live one. InternalDeactivate is called here without looking at the active state, so
        // overrides must accept it on an inactive object.
        const std::vector<Ref<Component>> components = go->m_components;
        for (const auto& c : components) c->InternalDeactivate();
    }
    for (auto& go : subtree) {
        const std::vector<Ref<Component>> components = go->m_components;
        for (const auto& c : components) {
            static_cast<Object&>(*c).m_destroying = true;
            c->InternalDestroy();
            static_cast<Object&>(*c).m_destroyed = true;
            static_cast<Object&>(*c).m_destroying = false;
        }
    }
    // Take the subtree out of the hierarchy and cut its links, so nothing destroyed points at
    // memory that may be released before it.
    m_transform->Unlink();
    for (auto& go : subtree) {
        go->m_transform->m_parent = nullptr;
        go->m_transform->m_children.clear();
        go->m_activeInHierarchy = false;
        go->m_scene = nullptr;
        SceneManager::Unregister(go.Get());
        // The top object's flags are left alone, as its own destruction is still in progress while
        // this hook runs.
        if (go.Get() != this) {
            static_cast<Object&>(*go).m_destroyed = true;
            static_cast<Object&>(*go).m_destroying = false;
        }
        Player::Instance().Bury(Ref<System::Object>(go));
    }
}

}  // namespace VornicEngine
