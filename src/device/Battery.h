#pragma once
// The battery level in percent, reported by the Android side to the scene object "AndroidBattery".

#include <cstdint>
#include <string>

#include "android/AndroidJavaObject.h"
#include "engine/core/MonoBehaviour.h"

class Battery : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(Battery, VornicEngine::MonoBehaviour, "Battery")
    COMPONENT_COPY(Battery)
public:
    Battery();

    // The level as decimal text; a text that is no integer raises System::FormatException and
    // leaves the level as it was.
    void SetBatteryByAndroid(const std::string& str);
    static int32_t GetCurBatteryRatio() { return m_CurBatteryRatio; }
    int32_t value() const { return m_CurBatteryRatio; }
    // Asks the Java side to collect garbage; reached only by name ("onDestroy" message).
    void onDestroy();

protected:
    void Awake() override;

private:
    // The message form: the argument's text.
    void SetBatteryByAndroidMessage(System::Object* arg);

    static inline int32_t m_CurBatteryRatio = 0;
    static inline std::string m_jc;
    static inline Ref<AndroidJavaObject> m_jo;
};
