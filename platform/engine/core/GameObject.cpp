#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <mutex>
#include <new>
#include <span>
#include <unordered_set>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "engine/core/ResourceGeneration.h"
#include "engine/core/RunGuarded.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TightBlocks.h"
#include "engine/core/Transform.h"

namespace VornicEngine {
namespace {
// The lists of one tear-down or change of activity live on the stack while they are small, so
// destroying or switching one object with a few children and components allocates nothing for them;
// longer lists continue on the heap.
struct ListArena {
    alignas(std::max_align_t) std::byte buffer[512];
    std::pmr::monotonic_buffer_resource memory{buffer, sizeof buffer};
};
}  // namespace

const std::string& GameObject::InternTag(std::string tag) {
    static std::mutex s_lock;
    static std::unordered_set<std::string> s_tags;  // its nodes never move
    std::lock_guard guard(s_lock);
    return *s_tags.insert(std::move(tag)).first;
}

const std::string* GameObject::UntaggedTag() {
    static const std::string* const s_untagged = &InternTag("Untagged");
    return s_untagged;
}

static_assert(alignof(Transform) <= alignof(std::max_align_t));
// An object with one behaviour is a block of object and transform plus the behaviour (bench/engine
// measures it); on 64-bit targets these keep the parts from growing unnoticed.
static_assert(sizeof(void*) != 8 || sizeof(GameObject) <= 64, "a GameObject grew past 64 bytes");
static_assert(sizeof(void*) != 8 || sizeof(Transform) <= 104, "a Transform grew past 104 bytes");
static_assert(sizeof(void*) != 8 || sizeof(MonoBehaviour) <= 40, "a MonoBehaviour grew past 40 bytes");

// The block of an object and its transform is one of the pool's blocks of its exact size (TightBlocks),
// aligned to 8 bytes, which the object and both kinds of transform that stand in it need at most.
// Objects made one after another lie one after another on the pool's large pages, so a pass over
// many of them (a tear-down) misses the address translation cache far less often than with a small
// page every two dozen objects.
static_assert(alignof(GameObject) <= 8 && alignof(Transform) <= 8 && alignof(RectTransform) <= 8);

void* GameObject::operator new(std::size_t size) {
    // The object, then its transform (made by the constructor); Transform::operator delete gives the
    // same size back. The class is final: `size` is always the object's own, which TransformOffset
    // covers.
    (void)size;
    constexpr size_t kBlockBytes = TransformOffset() + sizeof(Transform);
    static_assert(kBlockBytes <= BehaviourPool::kLargest, "the block is one of the pool's");
    void* block = TightBlocks::Take(kBlockBytes, BehaviourPool::LaneOf<GameObject>());
    // The transform's place starts zeroed: a constructor that fails before it builds the transform
    // (memory running out in a base's constructor) leaves it so, and operator delete then knows
    // there is no transform to release.
    std::memset(static_cast<char*>(block) + TransformOffset(), 0, sizeof(void*));
    return block;
}

void GameObject::operator delete(void* memory) noexcept {
    char* transformPlace = static_cast<char*>(memory) + TransformOffset();
    void* firstWord = nullptr;
    std::memcpy(&firstWord, transformPlace, sizeof(firstWord));
    if (firstWord == nullptr) {
        // No transform was built (the constructor failed first): the block goes back as it is.
        TightBlocks::Give(memory, TransformOffset() + sizeof(Transform));
        return;
    }
    // The object is gone: give up its hold on its transform, whose release gives the block back
    // (at once, or when the last one holding the transform lets it go).
    auto* transform = std::launder(reinterpret_cast<Transform*>(transformPlace));
    transform->Release();
}

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_few{} { Build(false); }

GameObject::GameObject(std::string name, WithRectTransform) : m_name(std::move(name)), m_few{} { Build(true); }

void GameObject::Build(bool rectTransform) {
    // First, before anything that can throw: if a later step throws, operator delete releases the
    // transform, whose release gives the block back.
    void* where = reinterpret_cast<char*>(this) + TransformOffset();
    Transform* transform =
        rectTransform ? static_cast<Transform*>(new (where) RectTransform()) : new (where) Transform();
    transform->AddRef();  // the object's own hold, given up in operator delete
    transform->m_gameObject = this;
    transform->SetKindFlag(Component::kOnActiveObject, m_activeInHierarchy);
    m_few[0] = Ref<Component>(transform);
    try {
        SceneManager::Register(this);
    } catch (...) {
        m_few[0].~Ref();  // the list is no member the unwinding destroys
        throw;
    }
    transform->Link(nullptr, SIZE_MAX);
}

GameObject::~GameObject() {
    // Components outliving their object (held elsewhere) must not reach it; they keep its name. One
    // held only by this object goes with it, and nobody reads its name any more.
    const Transform* own = BlockTransform();
    for (const Ref<Component>& c : components()) {
        const int32_t holdsHere = c.Get() == own ? 2 : 1;
        if (c->RefCount() > holdsHere) c->KeepName(m_name);
        c->m_gameObject = nullptr;
        c->SetKindFlag(Component::kOnActiveObject, false);
        Player::RefreshInvokes(c.Get());
    }
    if (m_manyComponents) {
        delete m_many;
    } else {
        m_few[0].~Ref();
        m_few[1].~Ref();
    }
}

void GameObject::AppendComponent(Ref<Component> component) {
    if (m_manyComponents) {
        m_many->push_back(std::move(component));
        return;
    }
    if (!m_few[0]) {
        m_few[0] = std::move(component);
        return;
    }
    if (!m_few[1]) {
        m_few[1] = std::move(component);
        return;
    }
    // A third one: the components move to a list of their own.
    auto* many = new std::vector<Ref<Component>>();
    try {
        many->reserve(4);
        many->push_back(m_few[0]);
        many->push_back(m_few[1]);
        many->push_back(std::move(component));
    } catch (...) {
        delete many;
        throw;
    }
    m_few[0].~Ref();
    m_few[1].~Ref();
    m_many = many;
    m_manyComponents = true;
}

Ref<Component> GameObject::RemoveComponent(const Component* component) {
    Ref<Component> removed;
    if (m_manyComponents) {
        for (auto it = m_many->begin(); it != m_many->end(); ++it) {
            if (it->Get() != component) continue;
            removed = std::move(*it);
            m_many->erase(it);
            break;
        }
        return removed;
    }
    if (m_few[0].Get() == component) {
        removed = std::move(m_few[0]);
        m_few[0] = std::move(m_few[1]);
    } else if (m_few[1].Get() == component) {
        removed = std::move(m_few[1]);
    }
    return removed;
}

void GameObject::Settag(std::string tag) {
    const std::string& stored = InternTag(std::move(tag));
    if (&stored == UntaggedTag() && FindExtra() == nullptr) return;
    Extra().tag = &stored;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    if (!IsAlive(this) || m_tearingDown) return;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = Parent();
    const bool now = m_activeSelf && (parent == nullptr || parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;
    // The whole subtree takes its new state before any component hears of it, as in the engine: a
    // parent's Awake already finds its active children.
    ListArena arena;
    ObjectList changed(&arena.memory);
    MarkActiveInHierarchy(now, changed);
    // Then each object's components, parents first, children in order. A callback may change the
    // state again; each step looks at the state as it is then.
    for (const Ref<GameObject>& go : changed) {
        for (size_t i = 0; i < go->ComponentCount() && go->m_activeInHierarchy == now && !go->m_tearingDown; ++i) {
            Ref<Component> c = go->components()[i];
            if (now) {
                c->InternalActivate();
            } else {
                c->InternalDeactivate();
            }
        }
    }
}

void GameObject::SetActiveInHierarchy(bool now) {
    m_activeInHierarchy = now;
    // Its components and the delayed calls of its behaviours keep the state, so the frame need not
    // read the object.
    for (const Ref<Component>& c : components()) {
        c->SetKindFlag(Component::kOnActiveObject, now);
        Player::RefreshInvokes(c.Get());
    }
}

void GameObject::MarkActiveInHierarchy(bool now, ObjectList& changed) {
    SetActiveInHierarchy(now);
    changed.emplace_back(this);
    for (Transform* child : transform()->m_children) {
        GameObject* go = child->gameObject();
        if (go->m_tearingDown) continue;
        const bool childNow = now && go->m_activeSelf;
        if (childNow != go->m_activeInHierarchy) go->MarkActiveInHierarchy(childNow, changed);
    }
}

void GameObject::Setlayer(int32_t layer) {
    if (layer < 0 || layer > 31) {
        throw System::ArgumentOutOfRangeException(
            "A game object can only be in one layer. The layer needs to be in the range [0...31], got " +
            std::to_string(layer));
    }
    m_layer = static_cast<uint8_t>(layer);
}

void GameObject::Attach(Ref<Component> component) {
    if (IsDestroyed() || m_tearingDown) {
        throw System::InvalidOperationException("cannot add a component to the destroyed object '" + name() + "'");
    }
    Component* c = component.Get();
    // Appended first: the append can run out of memory, and a component must never name an object
    // whose list does not hold it.
    AppendComponent(std::move(component));
    c->m_gameObject = this;
    c->SetKindFlag(Component::kOnActiveObject, m_activeInHierarchy);
    Player::RefreshInvokes(c);
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(c)) Player::Instance().Register(behaviour);
    if (m_activeInHierarchy) c->InternalActivate();
}

void GameObject::AddComponentRef(Ref<Component> component) {
    if (!component) throw System::ArgumentNullException("component");
    if (component->m_gameObject != nullptr || dynamic_cast<Transform*>(component.Get()) != nullptr) {
        throw System::InvalidOperationException("the component already belongs to an object");
    }
    Attach(std::move(component));
}

void GameObject::Detach(Component* component) {
    if (Ref<Component> removed = RemoveComponent(component))
        Player::Instance().Bury(Ref<System::Object>(std::move(removed)));
    // Detached, it keeps the name it had.
    component->KeepName(m_name);
    component->m_gameObject = nullptr;
    component->SetKindFlag(Component::kOnActiveObject, false);
    Player::RefreshInvokes(component);
}

Component* GameObject::AddComponent(const System::Type& type) {
    if (&type == &RectTransform::StaticType()) return TakeRectTransform();
    if (!type.IsSubclassOf(Component::StaticType()) || type.IsSubclassOrSame(Transform::StaticType()) ||
        !type.CanCreate()) {
        return nullptr;
    }
    Ref<System::Object> made(type.CreateInstance());
    auto* component = System::As<Component>(made.Get());
    if (component == nullptr) return nullptr;
    AddComponentRef(Ref<Component>(component));
    return component;
}

RectTransform* GameObject::TakeRectTransform() {
    if (IsDestroyed() || m_tearingDown) {
        throw System::InvalidOperationException("cannot add a component to the destroyed object '" + name() + "'");
    }
    Transform* old = transform();
    if (dynamic_cast<RectTransform*>(old) != nullptr) return nullptr;
    // A block of the object's own size with the new transform at the same place in it, so that its
    // release (Transform::operator delete) gives back what was taken; the object's part stays unused.
    void* block = TightBlocks::Take(TransformOffset() + sizeof(Transform), BehaviourPool::LaneOf<GameObject>());
    auto* rect = new (static_cast<char*>(block) + TransformOffset()) RectTransform();
    Ref<Component> held(rect);
    // Its place among the siblings (or the scene's roots), found before anything changes.
    const size_t index = old->Siblings().IndexOf(old);
    // The old subtree's cached matrices are marked stale first: the new transform starts stale, and
    // a stale node's subtree must be stale too, or a later move of it would skip the children.
    old->Invalidate();
    rect->m_gameObject = this;
    rect->SetKindFlag(Component::kOnActiveObject, m_activeInHierarchy);
    rect->SetKindFlag(Transform::kWatched, old->KindFlag(Transform::kWatched));
    rect->m_localPosition = old->m_localPosition;
    rect->m_localRotation = old->m_localRotation;
    rect->m_localScale = old->m_localScale;
    Transform* parent = old->m_parent;
    old->Unlink();
    rect->m_children = std::move(old->m_children);
    old->m_children.clear();
    old->NoteChildren();
    for (Transform* child : rect->m_children) child->m_parent = rect;
    rect->NoteChildren();
    rect->Link(parent, index);  // npos: at the end
    // The new transform stands first, where every look-up finds the transform.
    Ref<Component>& first = m_manyComponents ? m_many->front() : m_few[0];
    const Ref<Component> replaced = std::exchange(first, std::move(held));
    m_transformReplaced = true;
    // The old one is destroyed: a script or component that kept it sees a destroyed component with
    // no object, no parent and no children. The object's own hold keeps it in the block.
    old->KeepName(m_name);
    old->m_parent = nullptr;
    old->m_gameObject = nullptr;
    old->SetKindFlag(Component::kOnActiveObject, false);
    static_cast<Object&>(*old).SetLifeState(kDestroyed);
    ResourceGeneration::Bump();
    return rect;
}

const GameObject* GameObject::Parent() const {
    const Transform* parent = transform()->parent();
    return parent != nullptr ? parent->gameObject() : nullptr;
}

size_t GameObject::ChildCount() const { return transform()->m_children.size(); }
const GameObject* GameObject::ChildAt(size_t index) const { return transform()->m_children[index]->gameObject(); }

Component* GameObject::GetComponent(const System::Type& type) const {
    for (const auto& c : components()) {
        if (c->GetType().IsSubclassOrSame(type)) return c.Get();
    }
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    if (const System::Type* type = System::Type::FindByFullName(typeName)) {
        if (Component* c = GetComponent(*type)) return c;
    }
    for (const auto& c : components()) {
        for (const System::Type* t = &c->GetType(); t != nullptr; t = t->BaseType()) {
            if (t->Name() == typeName || t->FullName() == typeName) return c.Get();
        }
    }
    return nullptr;
}

bool GameObject::DeliverMessage(std::string_view method, System::Object* argument) {
    bool received = false;
    for (size_t i = 0; i < ComponentCount(); ++i) {
        Ref<Component> c = components()[i];
        const MessageHandlers::Call* handler = c->messages().Find(method);
        if (handler == nullptr) continue;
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
    Ref<GameObject> keep(this);
    if (!DeliverMessage(method, argument) && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(method, *this);
    }
}

void GameObject::BroadcastMessage(std::string_view method, System::Object* argument, SendMessageOptions options) {
    if (!IsAlive(this) || !m_activeInHierarchy) return;
    std::vector<Ref<GameObject>> targets;
    VisitDepthFirst(false, [&targets](const GameObject& go) {
        targets.emplace_back(const_cast<GameObject*>(&go));
        return true;
    });
    bool received = false;
    for (auto& go : targets) {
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
    const bool rootOnly = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rootOnly) nameOrPath.remove_prefix(1);
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    if (first.empty()) return nullptr;
    for (const auto& go : SceneManager::AllObjects()) {
        if (!go->m_activeInHierarchy || go->name() != first) continue;
        if (rootOnly && go->transform()->parent() != nullptr) continue;
        if (slash == std::string_view::npos) return go.Get();
        Transform* found = go->transform()->Find(nameOrPath.substr(slash + 1));
        if (found != nullptr && found->gameObject()->m_activeInHierarchy) return found->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& go : SceneManager::AllObjects()) {
        if (go->m_activeInHierarchy && go->tag() == tag) found.push_back(go.Get());
    }
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : SceneManager::AllObjects()) {
        if (go->m_activeInHierarchy && go->tag() == tag) return go.Get();
    }
    return nullptr;
}

void GameObject::CollectSubtree(ObjectList& out, bool childrenFirst) {
    if (!childrenFirst) out.emplace_back(this);
    if (transform()->HasChildren()) {
        // A child whose own tear-down is running (its OnDestroy destroyed this object at once) is left
        // to it: its subtree's handlers have run or are running, and must not run again.
        for (Transform* child : transform()->m_children) {
            GameObject* go = child->gameObject();
            if (!go->m_tearingDown) go->CollectSubtree(out, childrenFirst);
        }
    }
    if (childrenFirst) out.emplace_back(this);
}

void GameObject::MoveToScene(Scene* scene) {
    m_scene = scene;
    for (Transform* child : transform()->m_children) child->gameObject()->MoveToScene(scene);
}

void GameObject::PrefetchTearDown(int step) const {
    // First the rest of the block that a tear-down reads (the transform behind the object, up to its
    // parent link: the children's list after it is read only when there are children) and the first
    // components, then what the components' own tear-down reads, a step behind.
    if (step == 0) {
        const char* block = reinterpret_cast<const char*>(this);
        const char* end = static_cast<const char*>(BlockTransform()->TearDownEnd());
        // The block starts anywhere in a line: the last line asked for is the one `end` lies in.
        for (const char* at = block + 64; at < end; at += 64) __builtin_prefetch(at, 1);
        __builtin_prefetch(end - 1, 1);
    }
    if (m_manyComponents) return;
    for (const Ref<Component>& c : m_few) {
        if (c == nullptr) continue;
        if (step == 0) {
            __builtin_prefetch(c.Get(), 1);
        } else {
            c->PrefetchTearDown(step - 1);
        }
    }
}

void GameObject::OnDestroyObject() {
    ListArena arena;
    ObjectList subtree(&arena.memory);
    CollectSubtree(subtree, /*childrenFirst=*/true);
    for (auto& go : subtree) {
        go->m_tearingDown = true;
        static_cast<Object&>(*go).SetLifeState(kDestroying);
    }
    // First every OnDisable (and routine stop), then every OnDestroy, children before parents. Each
    // object's components are read into one list first (a callback may add or remove components),
    // and the list lets them go before the next object's.
    std::pmr::vector<Ref<Component>> components(&arena.memory);
    for (auto& go : subtree) {
        const std::span<const Ref<Component>> live = go->components();
        components.assign(live.begin(), live.end());
        for (const auto& c : components) c->InternalDeactivate();
        components.clear();
    }
    for (auto& go : subtree) {
        const std::span<const Ref<Component>> live = go->components();
        components.assign(live.begin(), live.end());
        for (const auto& c : components) {
            static_cast<Object&>(*c).SetLifeState(kDestroying);
            c->InternalDestroy();
            static_cast<Object&>(*c).SetLifeState(kDestroyed);
            ResourceGeneration::Bump();
        }
        components.clear();
    }
    // Take the subtree out of the hierarchy and cut its links, so nothing destroyed points at
    // memory that may be released before it.
    transform()->Unlink();
    for (auto& go : subtree) {
        go->transform()->m_parent = nullptr;
        go->transform()->DropChildren();
        go->SetActiveInHierarchy(false);
        go->m_scene = nullptr;
        // The scene's hold is the one kept until the frame ends (one entry a torn-down object).
        Ref<GameObject> held = SceneManager::Unregister(go.Get());
        if (go.Get() != this) {
            static_cast<Object&>(*go).SetLifeState(kDestroyed);
            ResourceGeneration::Bump();
        }
        Player::Instance().Bury(held ? Ref<System::Object>(std::move(held)) : Ref<System::Object>(go));
    }
}

}  // namespace VornicEngine
