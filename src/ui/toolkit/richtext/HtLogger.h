#pragma once
// Kestrane::HtLogger: where the rich-text engine's messages go. HtConsoleLogger, the default, writes
// "{level} : {message}" to the engine's log.

#include <cstdint>
#include <string>
#include <string_view>

#include "system/Object.h"

namespace Kestrane {

enum class HtLogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class HtLogger : public System::Object {
    SYSTEM_TYPE(HtLogger, System::Object, "Kestrane.HtLogger")
public:
    virtual void Log(HtLogLevel level, std::string_view message) = 0;
};

class HtConsoleLogger final : public HtLogger {
    SYSTEM_TYPE(HtConsoleLogger, HtLogger, "Kestrane.HtConsoleLogger")
public:
    void Log(HtLogLevel level, std::string_view message) override;
    static const char* LevelName(HtLogLevel level);
};

}  // namespace Kestrane
