#pragma once
// The level that decides which engine log messages pass, and the one rule that applies it, used by
// the log file, the debug hooks and the scripts' print and warn.

#include <cstdint>

#include "engine/core/LogType.h"

enum class ECLogLevel : int32_t {
    None = 0,
    Exception = 1,
    Error = 2,
    Warning = 3,
    Log = 4,
    All = 5,
};

class ECLogLevelExtension {
public:
    // The lowest level that lets a kind of message through; All for a code that is no kind.
    static constexpr ECLogLevel LowestLevel(int32_t logType) {
        switch (logType) {
            case static_cast<int32_t>(VornicEngine::LogType::Exception):
                return ECLogLevel::Exception;
            case static_cast<int32_t>(VornicEngine::LogType::Error):
                return ECLogLevel::Error;
            case static_cast<int32_t>(VornicEngine::LogType::Assert):
                return ECLogLevel::Error;
            case static_cast<int32_t>(VornicEngine::LogType::Warning):
                return ECLogLevel::Warning;
            case static_cast<int32_t>(VornicEngine::LogType::Log):
                return ECLogLevel::Log;
            default:
                return ECLogLevel::All;
        }
    }

    static constexpr bool IsIncluded(ECLogLevel logLevel, int32_t logType) {
        return static_cast<int32_t>(logLevel) >= static_cast<int32_t>(LowestLevel(logType));
    }
    static constexpr bool IsIncluded(ECLogLevel logLevel, VornicEngine::LogType logType) {
        return IsIncluded(logLevel, static_cast<int32_t>(logType));
    }
};
