/*
 * Takes the battery level as a text message and keeps it in a static field, readable without an
 * instance. The constructor binds the message names to methods, and Awake names the object and
 * caches the Java class name and activity.
 */
#include "device/Battery.h"

#include <charconv>

#include "android/AndroidJavaClass.h"
#include "android/VornicPlayer.h"
#include "engine/core/GameObject.h"
#include "system/Exception.h"

Battery::Battery() {
    RegisterMessage<&Battery::onDestroy>("onDestroy");
    RegisterMessage<&Battery::SetBatteryByAndroidMessage>("SetBatteryByAndroid");
}

void Battery::SetBatteryByAndroidMessage(System::Object* arg) {
    // A null argument becomes an empty text, which SetBatteryByAndroid rejects with an exception.
    SetBatteryByAndroid(arg != nullptr ? arg->ToString() : std::string());
}

void Battery::Awake() {
    gameObject()->Setname("AndroidBattery");
    m_jc = VornicPlayer::ClassName;
    const JavaValue activity = AndroidJavaClass(m_jc).GetStatic("currentActivity");
    m_jo =
        std::holds_alternative<Ref<AndroidJavaObject>>(activity) ? std::get<Ref<AndroidJavaObject>>(activity) : nullptr;
}

void Battery::SetBatteryByAndroid(const std::string& str) {
    int32_t level = 0;
    const char* begin = str.data();
    const char* end = str.data() + str.size();
    // from_chars does not accept a plus sign, so "+85" is read from the 8; "85%" fails because the
    // end is not reached.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, level);
    if (ec != std::errc() || ptr != end || begin == end) {
        throw System::FormatException("battery level is not an integer: \"" + str + "\"");
    }
    m_CurBatteryRatio = level;
}

// The cached name is empty if Awake has not run.
void Battery::onDestroy() { AndroidJavaClass(m_jc.empty() ? VornicPlayer::ClassName : m_jc).CallStatic("gc"); }
