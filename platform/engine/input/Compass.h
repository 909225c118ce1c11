#pragma once
// VornicEngine::Compass: the device's compass as the input facility hands it out. There is no
// sensor here: its readings are what a test or the executable set, and stay until set again.

#include "engine/math/Vector3.h"
#include "system/Object.h"

namespace VornicEngine {

class Compass : public System::Object {
    SYSTEM_TYPE(Compass, System::Object, "VornicEngine.Compass")
public:
    bool enabled() const { return m_enabled; }
    void Setenabled(bool on) { m_enabled = on; }
    // Degrees from magnetic and from geographic north.
    float magneticHeading() const { return m_magneticHeading; }
    float trueHeading() const { return m_trueHeading; }
    float headingAccuracy() const { return m_headingAccuracy; }
    const Vector3& rawVector() const { return m_rawVector; }
    double timestamp() const { return m_timestamp; }

    void SetReadings(float magneticHeading, float trueHeading, float headingAccuracy, const Vector3& rawVector,
                     double timestamp) {
        m_magneticHeading = magneticHeading;
        m_trueHeading = trueHeading;
        m_headingAccuracy = headingAccuracy;
        m_rawVector = rawVector;
        m_timestamp = timestamp;
    }

private:
    bool m_enabled = false;
    float m_magneticHeading = 0.0f;
    float m_trueHeading = 0.0f;
    float m_headingAccuracy = 0.0f;
    Vector3 m_rawVector;
    double m_timestamp = 0.0;
};

}  // namespace VornicEngine
