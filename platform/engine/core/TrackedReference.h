#pragma once
// VornicEngine::TrackedReference: a script-visible record that stands for something the engine owns
// (an animation state in its animation) through a handle; the handle is 0 once that is gone, and
// the record then counts as missing, as a destroyed engine object does.

#include <cstdint>

#include "system/Object.h"

namespace VornicEngine {

class TrackedReference : public System::Object {
    SYSTEM_TYPE(TrackedReference, System::Object, "VornicEngine.TrackedReference")
public:
    // 0 once the tracked thing is gone.
    virtual uintptr_t handle() const { return reinterpret_cast<uintptr_t>(this); }
};

inline bool IsTracked(const TrackedReference* r) { return r != nullptr && r->handle() != 0; }

}  // namespace VornicEngine
