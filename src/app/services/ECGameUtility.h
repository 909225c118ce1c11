#pragma once
// Device information and identifiers: the device description the log file starts with, the device
// id and MAC address of the telemetry client, the crash test and a Java map made from a dictionary.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "android/AndroidJavaObject.h"

class ECGameUtility {
public:
    static inline const char* const DLL_NAME = "Velmora";

    // "platform={0}:deviceModel={0}:...:systemMemorySize={0}:" over the platform name and the
    // engine's device facts.
    static std::string GenerateDeviceInfo();
    static std::string GetDeviceID();
    // The telemetry client's MAC address, asked once and kept (an empty answer is asked again).
    static std::string GetMacAddress();
    // Makes the native library crash the process (a test of the crash reporter).
    static void SimuCrash();
    // A java.util.HashMap with the entries in order; null for no dictionary.
    static Ref<AndroidJavaObject> dicToMap(const std::vector<std::pair<std::string, std::string>>* dictionary);

    // The engine's kind of device, by its name.
    static std::string DeviceType();

private:
    static inline std::string m_macAddress;
};
