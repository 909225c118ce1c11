#pragma once
// Harnfeld::JubApi::Common::Extension: Unix time for signatures and expiry times, read from the UTC
// clock of the clock service (so tests control it).

#include <cstdint>

#include "system/DateTime.h"

namespace Harnfeld::JubApi::Common {

class Extension {
public:
    // The Unix time of a date in milliseconds, rounded half away from zero; a local date is first
    // taken back to universal time with the clock service's time zone.
    static int64_t ToUnixTime(const System::DateTime& nowTime);
    // The current Unix time in whole seconds.
    static int64_t UnixTimeSeconds();
};

}  // namespace Harnfeld::JubApi::Common
