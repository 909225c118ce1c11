#pragma once
// VornicEngine::WeakReference: refers to an engine asset by instance id without holding it; Target()
// is null once the asset was freed (or destroyed).
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/assets/Resources.h"

namespace VornicEngine {

class WeakReference {
public:
    WeakReference() = default;
    explicit WeakReference(const Object* target)
        : m_id(target ? target->GetInstanceID() : 0), m_set(target != nullptr) {}
    Ref<Object> Target() const { return m_set ? Resources::FindAsset(m_id) : Ref<Object>(); }
    bool IsSet() const { return m_set; }
    void Reset() {
        m_set = false;
        m_id = 0;
    }

private:
    int32_t m_id = 0;
    bool m_set = false;
};

}  // namespace VornicEngine
