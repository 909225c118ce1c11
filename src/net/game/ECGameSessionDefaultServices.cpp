/*
 * Answers the game session's questions about time and device straight from the engine's clock
 * service and system information, keeping no state of its own, so each call reads the values anew.
 */
#include "engine/core/Clock.h"
#include "engine/app/SystemInfo.h"
#include "net/game/ECGameSessionServices.h"

using VornicEngine::SystemInfo;

double ECGameSessionDefaultServices::GameTimeSeconds() const {
    return VornicEngine::ClockService::RealtimeSinceStartup();
}

int64_t ECGameSessionDefaultServices::ServerTimeMilliseconds() const {
    return VornicEngine::ClockService::UtcNowMilliseconds();
}

ECDeviceFacts ECGameSessionDefaultServices::DeviceFacts() const {
    ECDeviceFacts facts;
    // Platform and device type are fixed text here, while the two numbers below become decimal
    // strings, so 8 processors are reported as "8".
    facts.platform = "Linux";
    facts.device_type = "Desktop";
    facts.device_model = SystemInfo::deviceModel();
    facts.device_name = SystemInfo::deviceName();
    facts.device_unique_identifier = SystemInfo::deviceUniqueIdentifier();
    facts.operating_system = SystemInfo::operatingSystem();
    facts.processor_count = std::to_string(SystemInfo::processorCount());
    facts.system_memory_size = std::to_string(SystemInfo::systemMemorySize());
    return facts;
}
