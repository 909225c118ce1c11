#pragma once
// ShakeDetector: watches the accelerometer and calls the script global "OnShake" when the device is
// shaken: a change of acceleration of at least the threshold that builds up within the time
// threshold. After a shake, readings are swallowed until they have covered the quiet interval. The
// three thresholds are shared by all detectors; the scripts tune them.

#include <deque>

#include "engine/input/AccelerationEvent.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class ShakeDetector : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ShakeDetector, VornicEngine::MonoBehaviour, "ShakeDetector")
    COMPONENT_COPY(ShakeDetector)
public:
    // Makes the scene object "ShakeDetector" with the detector on it.
    static void Init();
    static void SetParam(float shakeAccelerationThreshold, float shakeTimeThreshold, float shakeInterval);

    // One reading: drops what is too old, compares it with what is queued (oldest first), queues it,
    // then swallows readings while the quiet interval after a shake lasts.
    void OnOneAccelerationEvent(const VornicEngine::AccelerationEvent& e);
    // Calls "OnShake" without arguments in protected mode; a missing function is no error.
    static void RaiseShakeEvent();

    size_t queuedEvents() const { return m_eventQueue.size(); }

    static inline float m_shakeAccelerationThreshold = 1.0f;
    static inline float m_shakeTimeThreshold = 0.1f;
    static inline float m_shakeInterval = 0.18f;

protected:
    void Update() override;

private:
    // The longest queue kept, whatever the time it covers.
    static constexpr size_t kMaxQueued = 30;

    // What the detector has seen so far: a copy starts afresh.
    VornicEngine::NotCopied<std::deque<VornicEngine::AccelerationEvent>> m_eventQueue;
    VornicEngine::NotCopied<float> m_leftShakeInterval{0.0f};
};
