#pragma once
// A seconds clock: whole seconds since 1970-01-01 UTC from the clock service.

#include <cstdint>

namespace VASK::Common {

class WatchDog {
public:
    WatchDog() : t(GetTime()) {}

    static int64_t GetTime();
    int64_t Elapse() const { return GetTime() - t; }
    void Reset() { t = GetTime(); }
    // Restarts from a time the caller has just read.
    void Reset(int64_t now) { t = now; }

private:
    int64_t t;
};

}  // namespace VASK::Common
