/*
 * Supplies tests with the logging settings, paths and clock values that are read through
 * BootstrapAccess; each getter returns a public field, so a change made in mid-test shows at the
 * next call.
 */
#pragma once
// A bootstrap with settable values, installed for the life of the object.

#include <string>

#include "app/logging/BootstrapAccess.h"

class FakeBootstrap : public BootstrapAccess {
public:
    FakeBootstrap() { BootstrapAccess::Install(this); }
    // The bootstrap installed before is not put back, so fakes should not overlap.
    ~FakeBootstrap() override { BootstrapAccess::Install(nullptr); }

    bool WriteLogFile() const override { return writeLogFile; }
    ECLogLevel WriteLogLevel() const override { return level; }
    std::string AssetsPath() const override { return assetsPath; }
    std::string ChannelID() const override { return channel; }
    float CurTime() const override { return curTime; }
    float DeltaTime() const override { return deltaTime; }
    int64_t LogFileLimitBytes() const override { return logFileLimitBytes; }

    bool writeLogFile = true;
    ECLogLevel level = ECLogLevel::Log;
    std::string assetsPath;
    std::string channel = "201";
    float curTime = 0.0f;
    float deltaTime = 0.0f;
    int64_t logFileLimitBytes = kDefaultLogFileLimitBytes;
};
