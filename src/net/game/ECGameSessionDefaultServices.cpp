#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

#include "engine/Clock.h"
#include "net/game/ECGameSessionServices.h"

double ECGameSessionDefaultServices::GameTimeSeconds() const {
    return VornicEngine::ClockService::RealtimeSinceStartup();
}

int64_t ECGameSessionDefaultServices::ServerTimeMilliseconds() const {
    return VornicEngine::ClockService::UtcNowMilliseconds();
}

ECDeviceFacts ECGameSessionDefaultServices::DeviceFacts() const {
    ECDeviceFacts facts;
    facts.platform = "Linux";
    facts.device_type = "Desktop";
    utsname name{};
    if (::uname(&name) == 0) {
        facts.operating_system = std::string(name.sysname) + " " + name.release;
        facts.device_name = name.nodename;
        facts.device_model = name.machine;
    }
    facts.processor_count = std::to_string(std::thread::hardware_concurrency());
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        facts.system_memory_size = std::to_string(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    return facts;
}
