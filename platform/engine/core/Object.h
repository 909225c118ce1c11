#pragma once
// VornicEngine::Object: the base of every engine object. Destroying one marks it destroyed and
// detaches it; its memory stays valid while a Ref holds it, and IsAlive() treats it as missing.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/HideFlags.h"
#include "engine/core/ObjectExtra.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class GameObject;
class Transform;
struct Quaternion;
struct Vector3;

class Object : public System::Object {
    SYSTEM_TYPE(Object, System::Object, "VornicEngine.Object")
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: the same name, a new instance id, alive and not being destroyed.
    Object(const Object& other);
    // Objects keep their identity: assigning one to another is not offered.
    Object& operator=(const Object&) = delete;
    ~Object() override;

    // A component's name is its object's name, as in the engine.
    virtual const std::string& name() const { return m_extra ? m_extra->name.str() : NoName(); }
    virtual void Setname(std::string name);
    int32_t GetInstanceID() const { return m_instanceId; }
    bool IsDestroyed() const { return m_state == kDestroyed; }
    // Set while the tear-down runs (its handlers may still reach the object), so that a second
    // request is ignored and nothing takes the object up again meanwhile.
    bool IsBeingDestroyed() const { return m_state == kDestroying; }
    // Editor visibility and saving, kept as data (a copy takes it).
    HideFlags hideFlags() const { return static_cast<HideFlags>(m_hideFlags); }
    void SethideFlags(HideFlags flags) { m_hideFlags = static_cast<uint8_t>(flags); }

    std::string ToString() const override;

    // Destroys the object at the end of the current frame, or once `delaySeconds` of scaled game
    // time have passed (as engines do). Until then it stays alive.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    template <typename T>
    static void Destroy(const Ref<T>& obj, float delaySeconds = 0.0f) {
        Destroy(obj.Get(), delaySeconds);
    }
    // Destroys at once: runs the object's own tear-down, then marks it destroyed.
    static void DestroyImmediate(Object* obj);
    template <typename T>
    static void DestroyImmediate(const Ref<T>& obj) {
        DestroyImmediate(obj.Get());
    }
    // Keeps a root object (or a component's root object) through scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // A copy of `original` and its whole subtree: names (the top copy's gets "(Clone)"), layers,
    // tags, active flags, local placements, and every component whose kind copies itself
    // (Component::CloneComponent), with references inside the tree pointed at the copies. The copy
    // is assembled inactive and switched on at the end, so its components wake once, with their
    // settings in place. A template (GameObject::MakeTemplate) gives an active copy. Without a
    // parent the copy sits at the root with the original's world position and rotation; under
    // `parent` it keeps the original's local placement.
    static Ref<GameObject> Instantiate(const GameObject* original);
    static Ref<GameObject> Instantiate(const GameObject* original, Transform* parent);
    static Ref<GameObject> Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation);

protected:
    // Tear-down of the object's kind (detaching components, children, ...). Runs once.
    virtual void OnDestroyObject() {}
    // Asks for the memory the tear-down reads, some objects before its turn in a list of destroys,
    // one link at a time: step 0 asks for what lies beyond the object's first line (that line is
    // asked for earlier still, so step 0 reads it), each later step for what the memory the step
    // before asked for points at (a list of destroys takes the steps a few objects apart).
    virtual void PrefetchTearDown(int step) const { (void)step; }
    // False for objects that may only go with their owner (a Transform); the refusal is logged.
    virtual bool AllowDestroyAlone() const { return true; }

    // The record of what few objects use (ObjectExtra.h): null until one of its fields is set.
    ObjectExtra* FindExtra() const { return m_extra.get(); }
    ObjectExtra& Extra();
    static const std::string& NoName();

private:
    friend class Player;
    friend class GameObject;
    void MarkDestroyed();
    // Where the object is in its life: alive, its tear-down running, or destroyed.
    enum LifeState : uint8_t { kAlive, kDestroying, kDestroyed };
    void SetLifeState(LifeState state) { m_state = state; }
    // Keeps `name` as this object's own (a component whose object goes keeps the object's name).
    void KeepName(const ObjectName& name);

    // The layout keeps every engine object small: the small fields last, where the kinds built on an
    // object put their own small fields right behind them (Component, GameObject).
    int32_t m_instanceId;
    std::unique_ptr<ObjectExtra> m_extra;
    uint8_t m_state = kAlive;  // LifeState
    uint8_t m_hideFlags = 0;   // HideFlags (all its values fit a byte)
};

// The engine's own test: false for null and for a destroyed object.
inline bool IsAlive(const Object* obj) { return obj != nullptr && !obj->IsDestroyed(); }
template <typename T>
bool IsAlive(const Ref<T>& obj) {
    return IsAlive(obj.Get());
}

}  // namespace VornicEngine
