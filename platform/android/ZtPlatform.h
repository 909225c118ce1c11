#pragma once
// com.corvanta.tarnkit.api.ZtPlatform: the publisher's app-store SDK. Its static calls
// "ZtCheckNeedUpdate"() and "ZtStartSaveUpdate"(bool) start work whose answers the SDK delivers
// later as messages to the scene object "ProgramUpdateKWQ". The SDK is not on this machine: the
// calls are recorded and logged, and no answer ever comes (a check therefore times out).

#include <string>
#include <vector>

#include "android/AndroidJavaClass.h"

class ZtPlatform {
public:
    static inline const std::string ClassName = "com.corvanta.tarnkit.api.ZtPlatform";
    static AndroidJavaClass::ClassInfo Class();

    // The calls made, as "ZtCheckNeedUpdate" or "ZtStartSaveUpdate(true)" (tests read them).
    static std::vector<std::string> Calls();
    static void Clear();
};
