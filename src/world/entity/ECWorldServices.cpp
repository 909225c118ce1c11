/*
 * Keeps the slow paths behind the inline accessors; Current() throws before the cache is touched,
 * so the next Times() tries a failed refresh again.
 */
#include "world/entity/ECWorldServices.h"

#include "system/Exception.h"

void ECWorldServices::ThrowNotInstalled() {
    throw System::InvalidOperationException("the world services are not installed (the bootstrap has not woken)");
}

void ECWorldServices::RefreshTimes() {
    const ECWorldServices& services = Current();
    s_times = {services.DeltaTime(), services.CurTime(), services.TimerTime()};
    s_timesStep = VornicEngine::Time::stepCount();
    s_timesStale = false;
}
