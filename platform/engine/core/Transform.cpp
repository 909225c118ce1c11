/*
 * Keeps the placement and parent links of scene objects, storing local values and deriving world
 * ones. A change pushes flags down the subtree, while a read of the world matrix pulls fresh
 * matrices from the ancestors, recomputing just the stale ones. This rests on one invariant: below
 * a stale node every node is stale, which lets Invalidate stop early. World setters convert into
 * the parent's frame and end in the local setters, so flags and watchers are handled there. The
 * cached matrices live in a shared, locked pool and are tied to a transform by slot number.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TightBlocks.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// The cached world matrices, in blocks that never move (a matrix handed out stays where it is while
// others are added). Slots are taken and given back under a lock: a transform may be released last
// on another thread. Slot 0 is never handed out: it means "none yet".
class WorldMatrixPool {
public:
    static WorldMatrixPool& Instance() {
        static WorldMatrixPool* const s_pool = new WorldMatrixPool();  // never destroyed: used at exit too
        return *s_pool;
    }

    // Reuses the slot given back last before opening a new one. The counter moves on only after
    // the block exists, so a failed allocation leaves the pool as it was.
    uint32_t Take() {
        std::lock_guard guard(m_lock);
        if (!m_free.empty()) {
            const uint32_t slot = m_free.back();
            m_free.pop_back();
            return slot;
        }
        const uint32_t slot = m_next;
        // The high bits pick the block and the low 10 the place in it: slot 1030 is block 1, entry
        // 6.
        const uint32_t block = slot >> kBlockBits;
        if (block >= kMaxBlocks) throw System::InvalidOperationException("too many transforms placed in the world");
        if (m_blocks[block].load(std::memory_order_relaxed) == nullptr) {
            m_blocks[block].store(new Matrix4x4[kBlockSize], std::memory_order_release);
        }
        ++m_next;
        return slot;
    }
    void Give(uint32_t slot) noexcept {
        std::lock_guard guard(m_lock);
        try {
            m_free.push_back(slot);
        } catch (...) {
            // Out of memory: the slot is lost, which only costs its matrix.
        }
    }
    // Takes no lock: the acquire load pairs with the release store in Take, so a reader that sees
    // the block pointer also sees its constructed matrices.
    Matrix4x4& At(uint32_t slot) const {
        return m_blocks[slot >> kBlockBits].load(std::memory_order_acquire)[slot & (kBlockSize - 1)];
    }

private:
    static constexpr uint32_t kBlockBits = 10;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;
    static constexpr uint32_t kMaxBlocks = 1u << 14;

    std::mutex m_lock;
    std::vector<uint32_t> m_free;
    uint32_t m_next = 1;
    std::atomic<Matrix4x4*> m_blocks[kMaxBlocks] = {};
};

}  // namespace

// Starts stale because no matrix has been computed yet; Invalidate then has nothing to do until
// the first world read.
Transform::Transform() noexcept { m_kindFlags = kWorldDirty | kHasChanged; }

Transform::~Transform() {
    if (m_worldSlot != 0) WorldMatrixPool::Instance().Give(m_worldSlot);
}

void Transform::operator delete(void* memory) noexcept {
    // Released last: the block of its object goes with it (the object itself is gone already).
    // The size GameObject::operator new took.
    TightBlocks::Give(static_cast<char*>(memory) - GameObject::TransformOffset(),
                      GameObject::TransformOffset() + sizeof(Transform));
}

// Refuses with a logged error rather than an exception, so the caller carries on with the
// transform intact.
bool Transform::AllowDestroyAlone() const {
    Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.");
    return false;
}

// The list this transform belongs in, looked up from its current parent or, for a root, its
// current scene. Changing either one before Unlink would make it search the wrong list.
TransformList& Transform::Siblings() const {
    // Stands in for the siblings of a root without a scene. It is shared, so it is emptied at each
    // use to drop whatever an earlier Link put there.
    static TransformList s_none;
    if (m_parent != nullptr) return m_parent->m_children;
    Scene* scene = gameObject() != nullptr ? gameObject()->scene() : nullptr;
    if (scene == nullptr) {
        s_none.clear();
        return s_none;
    }
    return scene->m_roots;
}

void Transform::Unlink() {
    Siblings().erase(this);
    if (m_parent != nullptr) m_parent->NoteChildren();
}

void Transform::Link(Transform* parent, size_t index) {
    m_parent = parent;
    Siblings().insert(index, this);
    if (m_parent != nullptr) m_parent->NoteChildren();
}

// Unlike Invalidate, this walks the whole subtree every time: callers clear hasChanged node by
// node, so a set flag here says nothing about the nodes below.
void Transform::MarkChanged() {
    SetKindFlag(kHasChanged, true);
    if (KindFlag(kWatched)) NotifyWatchers();
    for (Transform* child : m_children) child->MarkChanged();
}

void Transform::NotifyWatchers() {
    GameObject* go = gameObject();
    if (go == nullptr) return;
    // The handlers change no transform and add or remove no component (Component.h): the list
    // stays as it is while it is walked.
    for (const Ref<Component>& c : go->components()) {
        // The transform is itself among its object's components and is passed over.
        if (c.Get() != this) c->OnTransformChanged();
    }
}

void Transform::Invalidate() {
    if (KindFlag(kWorldDirty)) return;  // a stale node's subtree is stale already
    SetKindFlag(kWorldDirty, true);
    // Children that have not filled their matrices since they were last marked are stale still: a
    // node moved every frame while only it is read walks none of them.
    if (!KindFlag(kChildClean)) return;
    SetKindFlag(kChildClean, false);
    for (Transform* child : m_children) child->Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Nothing is touched here, so the sibling order stays and no change is flagged.
    if (parent == m_parent) return;
    GameObject* go = gameObject();
    // An object being torn down counts as destroyed: its tear-down cuts the links of the subtree it
    // collected first, and would leave a link made meanwhile (by one of its handlers) pointing at it.
    if (go == nullptr || !IsAlive(go) || go->IsBeingDestroyed()) {
        throw System::InvalidOperationException("cannot re-parent a transform whose object is destroyed");
    }
    if (parent != nullptr) {
        // A loop in the parent links would leave root and IsChildOf walking forever and the
        // subtree walks recursing without end.
        if (parent == this || parent->IsChildOf(this)) {
            throw System::InvalidOperationException("cannot make '" + go->name() +
                                                    "' a child of itself or of one of its descendants");
        }
        if (parent->gameObject() == nullptr || !IsAlive(parent->gameObject()) ||
            parent->gameObject()->IsBeingDestroyed()) {
            throw System::InvalidOperationException("cannot make '" + go->name() + "' a child of a destroyed object");
        }
    }
    // Read before the links change, since these values are derived through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // Must come before the scene and the parent change, because Siblings finds the old list
    // through them.
    Unlink();
    if (parent != nullptr && parent->gameObject()->scene() != go->scene())
        go->MoveToScene(parent->gameObject()->scene());
    // The largest index stands for the end, so the transform becomes the last sibling. With a null
    // parent it joins the roots of the scene it is already in.
    Link(parent, SIZE_MAX);
    if (worldPositionStays) {
        if (parent != nullptr) {
            m_localPosition = parent->InverseTransformPoint(worldPosition);
            // Undoes the parent's turn first, then applies the world one; normalizing keeps
            // rounding from building up over repeated moves between parents.
            m_localRotation = (Quaternion::Inverse(parent->rotation()) * worldRotation).normalized();
            const Vector3 parentScale = parent->lossyScale();
            // A world scale of 2 under a parent scaled by 4 becomes 0.5 locally. On an axis where
            // the parent's scale is 0 no local value could restore it, and 0 is stored.
            m_localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                            SafeDivide(worldScale.z, parentScale.z)};
        } else {
            m_localPosition = worldPosition;
            m_localRotation = worldRotation;
            m_localScale = worldScale;
        }
    }
    // Needed even when the local values were kept, because the world placement now follows another
    // parent.
    MarkChanged();
    Invalidate();
    go->RefreshActiveInHierarchy();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent != nullptr) t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= childCount()) {
        throw System::IndexOutOfRangeException("Transform child out of bounds: " + std::to_string(index) + " of " +
                                               std::to_string(childCount()));
    }
    return m_children[static_cast<size_t>(index)];
}

// Takes one name off the path per round: "a/b" looks for "a" among the children, then for "b"
// among the children of that one. The first match in sibling order is final, so a second "a" that
// does have a "b" is not tried. An empty path, a leading slash or a double slash gives null, while
// a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) return nullptr;
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children) {
            if (child->gameObject()->name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

int32_t Transform::GetSiblingIndex() const {
    const size_t at = Siblings().IndexOf(this);
    // A transform missing from its list reports 0, the same as a first sibling.
    return at == TransformList::npos ? 0 : static_cast<int32_t>(at);
}

void Transform::SetSiblingIndex(int32_t index) {
    auto& siblings = Siblings();
    if (siblings.IndexOf(this) == TransformList::npos) return;
    siblings.erase(this);
    // Clamped after the removal, so the size is already one less: with three siblings, index 5
    // becomes 2, the last place.
    const auto clamped = static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(siblings.size())));
    siblings.insert(clamped, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int32_t>(Siblings().size())); }

void Transform::DetachChildren() {
    // Works on a copy because each SetParent call takes the child out of m_children during the
    // loop.
    const std::vector<Transform*> children = m_children.ToVector();
    for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::SetlocalRotation(const Quaternion& q) {
    m_localRotation = q.normalized();
    MarkChanged();
    Invalidate();
}

void Transform::SetlocalScale(const Vector3& v) {
    m_localScale = v;
    MarkChanged();
    Invalidate();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    WorldMatrixPool& pool = WorldMatrixPool::Instance();
    // A transform is never made const: the cache is its own to fill.
    auto* self = const_cast<Transform*>(this);
    if (m_worldSlot == 0) {
        // A reused slot still holds its former owner's matrix, so the cache has to count as stale.
        m_worldSlot = pool.Take();
        self->SetKindFlag(kWorldDirty, true);
    }
    // This reference is held across the recursion below, which may take slots for ancestors; it
    // stays valid because blocks never move.
    Matrix4x4& cached = pool.At(m_worldSlot);
    if (KindFlag(kWorldDirty)) {
        const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        // Recurses upward as far as the first ancestor whose matrix is fresh. The parent goes on
        // the left, so the local placement applies first.
        cached = m_parent != nullptr ? m_parent->localToWorldMatrix() * local : local;
        self->SetKindFlag(kWorldDirty, false);
        // Tells the parent's next Invalidate that it must walk its children again; without it this
        // matrix would stay marked fresh after the parent moved.
        if (m_parent != nullptr) m_parent->SetKindFlag(kChildClean, true);
    }
    return cached;
}

Vector3 Transform::WorldPosition() const {
    const Matrix4x4& m = localToWorldMatrix();
    // The last column of the matrix holds the translation.
    return {m.m03, m.m13, m.m23};
}

// Requires a parent; Setposition handles roots itself.
void Transform::SetWorldPosition(const Vector3& v) { SetlocalPosition(m_parent->InverseTransformPoint(v)); }

// Multiplied up the chain on each call, not cached, so the cost grows with depth.
Quaternion Transform::rotation() const {
    return m_parent != nullptr ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::Setrotation(const Quaternion& q) {
    // The parent's inverse cancels its turn, so that rotation() yields q again, up to
    // normalization.
    SetlocalRotation(m_parent != nullptr ? Quaternion::Inverse(m_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return m_parent != nullptr ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

// Each step marks the subtree by itself, so watchers are called twice.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    Setposition(position);
    Setrotation(rotation);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // The offset is turned but not scaled: moving 1 along the own axis covers 1 world unit,
    // whatever the scale.
    Setposition(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
    Setposition(position() + (relativeTo != nullptr ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left to turn about the world's.
        SetlocalRotation(m_localRotation * turn);
    } else {
        Setrotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) {
        SetlocalRotation(m_localRotation * turn);
    } else {
        Setrotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point: half a turn about the up axis through the origin takes (1,
    // 0, 0) to (-1, 0, 0). The rotation then follows by the same turn.
    Setposition(point + turn * (position() - point));
    Setrotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (direction.sqrMagnitude() < 1e-12f) return;
    Setrotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target == nullptr) throw System::ArgumentNullException("LookAt needs a target transform");
    LookAt(target->position(), worldUp);
}

}  // namespace VornicEngine
