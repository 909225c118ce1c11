// The accelerometer side of VornicEngine::Input: readings are injected from any thread and become
// the next frame's acceleration events, all of them, in the order they arrived.

#include <mutex>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

// pendingLock covers the hand-over through pending. The accessors read frame and current without
// taking it, so they belong on the thread that applies the injected readings.
struct AccelerationState {
    std::mutex pendingLock;
    std::vector<AccelerationEvent> pending;
    std::vector<AccelerationEvent> frame;
    Vector3 current;
};

// Built on the first call; the language makes that initialization thread-safe, so an injecting
// thread may be the first to arrive.
AccelerationState& Acceleration() {
    static AccelerationState state;
    return state;
}

}  // namespace

int32_t Input::accelerationEventCount() { return static_cast<int32_t>(Acceleration().frame.size()); }

AccelerationEvent Input::GetAccelerationEvent(int32_t index) {
    const auto& frame = Acceleration().frame;
    if (index < 0 || index >= static_cast<int32_t>(frame.size())) {
        throw System::ArgumentOutOfRangeException("Index out of bounds: " + std::to_string(index));
    }
    return frame[static_cast<size_t>(index)];
}

std::vector<AccelerationEvent> Input::accelerationEvents() { return Acceleration().frame; }

Vector3 Input::acceleration() { return Acceleration().current; }

void Input::InjectAcceleration(const Vector3& acceleration, float deltaTime) {
    auto& s = Acceleration();
    std::lock_guard guard(s.pendingLock);
    s.pending.push_back({acceleration, deltaTime});
}

void Input::ApplyInjectedAcceleration() {
    auto& s = Acceleration();
    // Emptied before the swap, because pending receives this vector: otherwise the old events
    // would return a frame later.
    s.frame.clear();
    std::lock_guard guard(s.pendingLock);
    s.frame.swap(s.pending);
    // The newest reading wins, and a frame without readings keeps the previous value instead of
    // falling to zero.
    if (!s.frame.empty()) s.current = s.frame.back().acceleration;
}

void Input::ResetAcceleration() {
    auto& s = Acceleration();
    std::lock_guard guard(s.pendingLock);
    s.pending.clear();
    s.frame.clear();
    s.current = Vector3();
}

}  // namespace VornicEngine
