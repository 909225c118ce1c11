#include "engine/core/Object.h"

#include "engine/core/Player.h"
#include "engine/core/ResourceGeneration.h"
#include "engine/core/SceneManager.h"

namespace VornicEngine {
namespace {
std::atomic<int32_t> s_nextInstanceId{1};
int32_t NextInstanceId() { return s_nextInstanceId.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

Object::Object() : m_instanceId(NextInstanceId()) {}
Object::Object(std::string name) : m_instanceId(NextInstanceId()) {
    if (!name.empty()) Extra().name = ObjectName(std::move(name));
}
// The reference count starts afresh (System::Object's copy); the destroyed flags keep their defaults.
// Of the extra record only the name is copied: the kinds copy the rest themselves, or start without it.
Object::Object(const Object& other)
    : System::Object(other), m_instanceId(NextInstanceId()), m_hideFlags(other.m_hideFlags) {
    if (other.m_extra && !other.m_extra->name.empty()) KeepName(other.m_extra->name);
}
Object::~Object() = default;

const std::string& Object::NoName() {
    static const std::string* const s_empty = new std::string();  // never destroyed: read at exit too
    return *s_empty;
}

void Object::Setname(std::string name) {
    if (m_extra == nullptr && name.empty()) return;
    Extra().name = ObjectName(std::move(name));
}

void Object::KeepName(const ObjectName& name) {
    if (m_extra == nullptr && name.empty()) return;
    Extra().name = name;
}

ObjectExtra& Object::Extra() {
    if (!m_extra) m_extra = std::make_unique<ObjectExtra>();
    return *m_extra;
}

// A component reads as its object's name, as name() gives it.
std::string Object::ToString() const { return name() + " (" + GetType().FullName() + ")"; }

void Object::MarkDestroyed() {
    if (m_state != kAlive) return;
    m_state = kDestroying;
    Ref<Object> keep(this);  // the tear-down releases the owner's reference
    OnDestroyObject();
    m_state = kDestroyed;
    ResourceGeneration::Bump();
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (obj == nullptr || obj->m_state != kAlive || !obj->AllowDestroyAlone()) return;
    Player::Instance().ScheduleDestroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj == nullptr || !obj->AllowDestroyAlone()) return;
    obj->MarkDestroyed();
}

void Object::DontDestroyOnLoad(Object* obj) { SceneManager::DontDestroyOnLoad(obj); }

}  // namespace VornicEngine
