/*
 * Numbers objects from one shared counter and routes destruction through MarkDestroyed, which acts
 * once per object.
 */
#include "engine/Object.h"

namespace VornicEngine {
namespace {
// Relaxed order suffices because ids only have to differ between threads.
std::atomic<int32_t> s_nextInstanceId{1};
}

Object::Object() : m_instanceId(s_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}
Object::Object(std::string name) : Object() { m_name = std::move(name); }
Object::~Object() = default;

std::string Object::ToString() const { return m_name + " (" + GetType().FullName() + ")"; }

void Object::MarkDestroyed() {
    if (m_destroyed) return;
    // Set before the tear-down, so a nested call returns at once.
    m_destroyed = true;
    OnDestroyObject();
}

void Object::Destroy(Object* obj, float /*delaySeconds*/) { DestroyImmediate(obj); }

void Object::DestroyImmediate(Object* obj) {
    if (obj != nullptr) obj->MarkDestroyed();
}

}  // namespace VornicEngine
