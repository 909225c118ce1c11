#include "net/threads/WatchDog.h"

#include "engine/core/Clock.h"

namespace VASK::Common {

int64_t WatchDog::GetTime() {
    const int64_t ms = VornicEngine::ClockService::UtcNowMilliseconds();
    // Fraction cut off toward the past, also before 1970.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace VASK::Common
