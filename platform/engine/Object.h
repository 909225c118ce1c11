#pragma once
// VornicEngine::Object: the base of every engine object. Destroying one marks it destroyed and
// detaches it; its memory stays valid while a Ref holds it, and IsAlive() treats it as missing.

#include <atomic>
#include <cstdint>
#include <string>

#include "system/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class Object : public System::Object {
    SYSTEM_TYPE(Object, System::Object, "VornicEngine.Object")
public:
    Object();
    explicit Object(std::string name);
    ~Object() override;

    const std::string& name() const { return m_name; }
    void Setname(std::string name) { m_name = std::move(name); }
    int32_t GetInstanceID() const { return m_instanceId; }
    bool IsDestroyed() const { return m_destroyed; }

    std::string ToString() const override;

    // Marks the object for destruction at the end of the current frame (as engines do).
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // Destroys at once: marks destroyed and runs the object's own tear-down.
    static void DestroyImmediate(Object* obj);

protected:
    // Tear-down of the object's kind (detaching components, children, ...). Runs once.
    virtual void OnDestroyObject() {}

private:
    friend class Player;
    void MarkDestroyed();

    std::string m_name;
    int32_t m_instanceId;
    bool m_destroyed = false;
};

// The engine's own test: false for null and for a destroyed object.
inline bool IsAlive(const Object* obj) { return obj != nullptr && !obj->IsDestroyed(); }
template <typename T>
bool IsAlive(const Ref<T>& obj) {
    return IsAlive(obj.Get());
}

}  // namespace VornicEngine
