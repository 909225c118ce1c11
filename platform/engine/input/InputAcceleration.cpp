// The accelerometer side of VornicEngine::Input: readings are injected from any thread and become
// the next frame's acceleration events, all of them, in the order they arrived.

#include <mutex>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

struct AccelerationState {
    std::mutex pendingLock;
    std::vector<AccelerationEvent> pending;
    std::vector<AccelerationEvent> frame;
    Vector3 current;
};

AccelerationState& State() {
    static AccelerationState state;
    return state;
}

}  // namespace

int32_t Input::accelerationEventCount() { return static_cast<int32_t>(State().frame.size()); }

AccelerationEvent Input::GetAccelerationEvent(int32_t index) {
    const auto& frame = State().frame;
    if (index < 0 || index >= static_cast<int32_t>(frame.size())) {
        throw System::ArgumentOutOfRangeException("Index out of bounds: " + std::to_string(index));
    }
    return frame[static_cast<size_t>(index)];
}

std::vector<AccelerationEvent> Input::accelerationEvents() { return State().frame; }

Vector3 Input::acceleration() { return State().current; }

void Input::InjectAcceleration(const Vector3& acceleration, float deltaTime) {
    auto& s = State();
    std::lock_guard guard(s.pendingLock);
    s.pending.push_back({acceleration, deltaTime});
}

void Input::ApplyInjectedAcceleration() {
    auto& s = State();
    s.frame.clear();
    std::lock_guard guard(s.pendingLock);
    s.frame.swap(s.pending);
    if (!s.frame.empty()) s.current = s.frame.back().acceleration;
}

void Input::ResetAcceleration() {
    auto& s = State();
    std::lock_guard guard(s.pendingLock);
    s.pending.clear();
    s.frame.clear();
    s.current = Vector3();
}

}  // namespace VornicEngine
