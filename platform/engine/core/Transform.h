#pragma once
// VornicEngine::Transform: the placement of a scene object and its place in the hierarchy.
// Children keep their sibling order; the parent link is a raw back link. Local position, rotation
// and scale are stored; world values and matrices are derived (the world matrix is cached and
// recomputed after a change above it). The cache is made the first time the world placement is
// read, in a pool of matrices that never move, so a transform nobody places in the world costs
// nothing for it. Each GameObject makes its own Transform, in the object's own block.
//
// What moving a root leaf reads and writes every frame (the base's life state and flags, the position
// and the parent link) lies together in the transform's bytes 24 to 64: on one cache line when the
// transform starts on a line or 16 bytes before one (half of the allocator's 16-byte placements), on
// two otherwise. The children, rotation and scale come after it.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Space.h"
#include "engine/core/TransformList.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

class Transform : public Component {
    SYSTEM_TYPE(Transform, Component, "VornicEngine.Transform")
public:
    // Every object has its own Transform; Object::Instantiate copies the placement, never the links.
    Transform(const Transform&) = delete;
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // Same as SetParent(parent, true).
    void Setparent(Transform* parent) { SetParent(parent, true); }
    // Null moves the object to the root of its scene. Keeping the world placement recomputes the
    // local values; otherwise the local values stay and the world placement moves with the parent.
    // A parent inside this subtree throws InvalidOperationException, and so does one that would put
    // this subtree's deepest transform more than kMaxHierarchyDepth levels down (a root is level 1):
    // the walks over a hierarchy (changes, activation, tear-down, searches) recurse once per level.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    static constexpr int32_t kMaxHierarchyDepth = 1024;
    Transform* root() const;
    int32_t childCount() const { return static_cast<int32_t>(m_children.size()); }
    // Throws IndexOutOfRangeException outside [0, childCount).
    Transform* GetChild(int32_t index) const;
    // A child by name, or a descendant by a path of names ("a/b/c"); null when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int32_t GetSiblingIndex() const;
    // Clamped into the valid range, as the engine does.
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Local placement.
    const Vector3& localPosition() const { return m_localPosition; }
    void SetlocalPosition(const Vector3& v) {
        m_localPosition = v;
        Moved();
    }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetlocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return m_localScale; }
    void SetlocalScale(const Vector3& v);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetlocalEulerAngles(const Vector3& euler) { SetlocalRotation(Quaternion::Euler(euler)); }

    // World placement.
    // A root's world position is its local one (the matrix would hold the same numbers): read and
    // set in place, as entities do every frame.
    Vector3 position() const { return m_parent == nullptr ? m_localPosition : WorldPosition(); }
    void Setposition(const Vector3& v) {
        if (m_parent == nullptr)
            SetlocalPosition(v);
        else
            SetWorldPosition(v);
    }
    Quaternion rotation() const;
    void Setrotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SeteulerAngles(const Vector3& euler) { Setrotation(Quaternion::Euler(euler)); }
    // The world scale as the product of the local scales (exact without skew).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void Setforward(const Vector3& v) { Setrotation(Quaternion::LookRotation(v)); }
    void Setright(const Vector3& v) { Setrotation(Quaternion::FromToRotation(Vector3::right(), v)); }
    void Setup(const Vector3& v) { Setrotation(Quaternion::FromToRotation(Vector3::up(), v)); }

    // Set whenever this transform or one above it moves, turns, scales or changes parent; only the
    // caller clears it (SethasChanged(false)). True for a new transform.
    bool hasChanged() const { return KindFlag(kHasChanged); }
    void SethasChanged(bool changed) {
        SetKindFlag(kHasChanged, changed);
        if (changed && KindFlag(kWatched)) NotifyWatchers();
    }
    // From now on, every change that sets hasChanged on this transform (its own placement or one
    // above it, its parent, or SethasChanged(true)) calls OnTransformChanged of the components on
    // its object at once, so that they need not read hasChanged every frame to learn of it. It
    // stays on for the transform's life; a transform nobody watches pays one flag test a change.
    void WatchChanges() { SetKindFlag(kWatched, true); }
    bool watchesChanges() const { return KindFlag(kWatched); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only: the length is kept.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, const Transform* relativeTo);
    // Euler angles in degrees, z then x then y.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

protected:
    bool AllowDestroyAlone() const override;

    // Made only by its GameObject, in the object's block (a RectTransform in the same room); the
    // block goes back when the transform is released last (GameObject.cpp).
    Transform() noexcept;
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* memory) noexcept;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class TransformList;

    static constexpr uint8_t kWorldDirty = 1 << 0;
    static constexpr uint8_t kHasChanged = 1 << 1;
    // A child has filled its world matrix since this node's children were last marked stale.
    static constexpr uint8_t kChildClean = 1 << 2;
    // WatchChanges: a change calls the object's components.
    static constexpr uint8_t kWatched = 1 << 3;
    // It has children (m_children is not empty): kept with the flags, so that moving a leaf does not
    // read its children's list, which lies after the fields it moves.
    static constexpr uint8_t kHasChildren = 1 << 4;
    // Where this transform stands in its siblings' list: Component's kind slot.
    uint32_t& SiblingSlot() { return m_kindSlot; }
    uint32_t SiblingSlot() const { return m_kindSlot; }

    // Marks the cached world matrix of this subtree stale.
    void Invalidate();
    // Sets hasChanged on this subtree.
    void MarkChanged();
    // Both of the above after a change of the local placement; a leaf (what moves every frame) only
    // sets its own flags.
    void Moved() {
        if (KindFlag(kHasChildren)) {
            MarkChanged();
            Invalidate();
            return;
        }
        if (!KindFlag(kWorldDirty)) SetKindFlag(kChildClean, false);
        SetKindFlag(static_cast<uint8_t>(kHasChanged | kWorldDirty), true);
        if (KindFlag(kWatched)) NotifyWatchers();
    }
    // Calls OnTransformChanged of the components on this transform's object.
    void NotifyWatchers();
    Vector3 WorldPosition() const;
    void SetWorldPosition(const Vector3& v);
    // Takes this transform out of its parent's children or its scene's roots.
    void Unlink();
    // How many levels this subtree reaches below this transform (0 for a leaf), walked without
    // recursion; the walk stops once it is past `enough`.
    int32_t SubtreeHeight(int32_t enough) const;
    // Sets kHasChildren after a change of the children's list.
    void NoteChildren() { SetKindFlag(kHasChildren, !m_children.empty()); }
    // Whether it has children, read from the flags: a tear-down of a leaf reads no children's list,
    // which lies in the transform's second line.
    bool HasChildren() const { return KindFlag(kHasChildren); }
    // Empties the children's list (the tear-down of a subtree, which cuts every link).
    void DropChildren() {
        if (!HasChildren()) return;
        m_children.clear();
        NoteChildren();
    }
    // Just past the fields a tear-down of a transform without children reads (the parent link is
    // the last of them): a tear-down asks for the lines up to here ahead of its turn.
    const void* TearDownEnd() const { return &m_parent + 1; }
    // Puts it at `index` (or the end) among the parent's children or the scene's roots.
    void Link(Transform* parent, size_t index);
    TransformList& Siblings() const;

    // Right after the base's life state and flags: the position and the parent link, which a root's
    // position() and Setposition read; then the rest.
    Vector3 m_localPosition;
    // The slot of the cached world matrix in the pool, 0 until the world placement is first read.
    mutable uint32_t m_worldSlot = 0;
    Transform* m_parent = nullptr;
    TransformList m_children;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
};

}  // namespace VornicEngine

inline VornicEngine::Transform* VornicEngine::GameObject::BlockTransform() const {
    char* block = reinterpret_cast<char*>(const_cast<GameObject*>(this));
    return std::launder(reinterpret_cast<Transform*>(block + TransformOffset()));
}

inline VornicEngine::Transform* VornicEngine::GameObject::transform() const {
    if (m_transformReplaced) [[unlikely]]
        return static_cast<Transform*>(components().front().Get());
    return BlockTransform();
}
