/*
 * Gathers device facts from the engine, the platform configuration and the telemetry client, and
 * hands them on as text or identifiers. Two further helpers reach the native library and the Java
 * side.
 */
#include "app/services/ECGameUtility.h"

#include "app/services/BiLogUploader.h"
#include "app/services/PlatformConfig.h"
#include "system/NativeLibrary.h"
#include "engine/core/Application.h"
#include "engine/app/SystemInfo.h"
#include "system/Format.h"

using VornicEngine::SystemInfo;

std::string ECGameUtility::DeviceType() {
    return VornicEngine::Application::isMobilePlatform() ? "Handheld" : "Desktop";
}

std::string ECGameUtility::GenerateDeviceInfo() {
    std::string info;
    // A missing platform name leaves the field in place with an empty value, "platform=:".
    info += System::Format::String("platform={0}:", PlatformConfig::GetPlatForm().value_or(""));
    info += System::Format::String("deviceModel={0}:", SystemInfo::deviceModel());
    info += System::Format::String("deviceName={0}:", SystemInfo::deviceName());
    info += System::Format::String("deviceType={0}:", DeviceType());
    info += System::Format::String("deviceUniqueIdentifier={0}:", SystemInfo::deviceUniqueIdentifier());
    info += System::Format::String("operatingSystem={0}:", SystemInfo::operatingSystem());
    info += System::Format::String("processorCount={0}:", SystemInfo::processorCount());
    info += System::Format::String("systemMemorySize={0}:", SystemInfo::systemMemorySize());
    return info;
}

std::string ECGameUtility::GetDeviceID() { return BiLogUploader::GetDeviceUUID(); }

std::string ECGameUtility::GetMacAddress() {
    if (!m_macAddress.empty()) return m_macAddress;
    m_macAddress = BiLogUploader::GetDeviceMac();
    return m_macAddress;
}

void ECGameUtility::SimuCrash() {
    // Built on the first call, so this entry point is not touched until a crash is asked for.
    static const NativeEntry<void (*)()> s_simuCrash{"exp_simu_crash"};
    s_simuCrash();
}

Ref<AndroidJavaObject> ECGameUtility::dicToMap(const std::vector<std::pair<std::string, std::string>>* dictionary) {
    if (dictionary == nullptr) return nullptr;
    Ref<AndroidJavaObject> map = AndroidJavaObject::New("java.util.HashMap", {});
    // HashMap.put replaces the value of an equal key, so of duplicate keys the last one wins. An
    // empty dictionary gives an empty map, not null.
    for (const auto& [key, value] : *dictionary) map->Call("put", {key, value});
    return map;
}
