#pragma once
// What the log file, the debug hooks and the script timers read from the bootstrap component: its
// log switches, the assets path, the distribution channel and the frame-time statics. The bootstrap
// installs itself here while it wakes and removes itself when it goes; with nothing installed the
// bootstrap counts as missing (the log file then drops messages, the timers read the engine's time).

#include <cstdint>
#include <string>

#include "app/logging/ECLogLevel.h"

// The game log file's size limit unless the settings give one ("LogFileLimitMiB"): 64 MiB.
inline constexpr int64_t kDefaultLogFileLimitBytes = int64_t{64} << 20;

class BootstrapAccess {
public:
    virtual ~BootstrapAccess() = default;

    virtual bool WriteLogFile() const = 0;
    virtual ECLogLevel WriteLogLevel() const = 0;
    virtual std::string AssetsPath() const = 0;
    virtual std::string ChannelID() const = 0;
    // Game time and scaled delta time of the current frame, as the frame update stored them.
    virtual float CurTime() const = 0;
    virtual float DeltaTime() const = 0;
    // How large the game log file may grow before it keeps errors only (see ECLogFile).
    virtual int64_t LogFileLimitBytes() const { return kDefaultLogFileLimitBytes; }

    // The installed bootstrap, or null.
    static const BootstrapAccess* Current() { return s_current; }
    static void Install(const BootstrapAccess* bootstrap) { s_current = bootstrap; }

private:
    static inline const BootstrapAccess* s_current = nullptr;
};
