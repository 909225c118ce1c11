#pragma once
// VornicEngine::Gyroscope: the device's gyroscope as the input facility hands it out. There is no
// sensor here: its readings are what a test or the executable set, and stay until set again.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "system/Object.h"

namespace VornicEngine {

class Gyroscope : public System::Object {
    SYSTEM_TYPE(Gyroscope, System::Object, "VornicEngine.Gyroscope")
public:
    bool enabled() const { return m_enabled; }
    void Setenabled(bool on) { m_enabled = on; }
    // Seconds between readings (0.1 at start); kept as data.
    float updateInterval() const { return m_updateInterval; }
    void SetupdateInterval(float seconds) { m_updateInterval = seconds; }
    const Quaternion& attitude() const { return m_attitude; }
    const Vector3& rotationRate() const { return m_rotationRate; }
    const Vector3& gravity() const { return m_gravity; }
    const Vector3& userAcceleration() const { return m_userAcceleration; }

    // The readings a test or the executable give.
    void SetReadings(const Quaternion& attitude, const Vector3& rotationRate, const Vector3& gravity,
                     const Vector3& userAcceleration) {
        m_attitude = attitude;
        m_rotationRate = rotationRate;
        m_gravity = gravity;
        m_userAcceleration = userAcceleration;
    }

private:
    bool m_enabled = false;
    float m_updateInterval = 0.1f;
    Quaternion m_attitude = Quaternion::identity();
    Vector3 m_rotationRate;
    Vector3 m_gravity{0.0f, -1.0f, 0.0f};
    Vector3 m_userAcceleration;
};

}  // namespace VornicEngine
