#pragma once
// UpdateEnvironment: what the updater uses of the application above it: the bootstrap's settings
// and services, the platform configuration, telemetry, the screen's sleep timeout, the directory
// client and the device. The start-up installs its implementation before the update routine runs
// (src/app/startup/UpdateLink); tests install their own. Main thread unless a member says otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class UpdateEnvironment {
public:
    virtual ~UpdateEnvironment() = default;

    // The installed environment; throws System::InvalidOperationException when none is.
    static UpdateEnvironment& Current();
    // Installs `environment` (not owned; null removes it).
    static void Install(UpdateEnvironment* environment);
    static bool IsInstalled();

    // The bootstrap's settings.
    virtual bool NoProgramUpdate() = 0;
    virtual bool NoResourceUpdate() = 0;
    // NoResourceUpdate or the separate-file option.
    virtual bool IsNoResourceUpdate() = 0;
    // Any thread (read once the bootstrap is awake).
    virtual std::string AssetsPath() = 0;
    virtual std::string GetChannelID() = 0;
    // The ForceEvaluation option, else the version document's evaluation flag.
    virtual bool IsEvaluation() = 0;
    virtual void SetWriteLogLevel(int32_t level) = 0;
    virtual void SetisiOSOfficial(bool value) = 0;
    virtual void ExitGame() = 0;
    // Starts a routine on the bootstrap component, which steps it once per frame.
    virtual void StartCoroutine(VornicEngine::Routine routine) = 0;
    // Less than 4 s since a return from the background (any thread).
    virtual bool IsJustResumed() = 0;
    // The start-up's update background dialog, or null once it is gone.
    virtual VornicEngine::GameObject* GetUpdateBGDialog() = 0;

    // The platform configuration's element of that name in the current platform's section, or a
    // null element.
    virtual pugi::xml_node GetConfig(const std::string& configName) = 0;
    // A file of the installed package's read-only assets as text; throws when it cannot be read.
    virtual std::string ReadFileText(const std::string& filePath) = 0;
    // True when the volume holding `path` has `size` bytes free, or its free space is unknown.
    virtual bool checkDiskFreeSpace(const std::string& path, uint64_t size) = 0;

    // Telemetry.
    virtual void UploadLog(const std::string& code) = 0;
    virtual void UploadLog(const std::string& code, const std::string& ext1, const std::string& ext2) = 0;

    // The screen's sleep-timeout requests (type -1 never sleep, -2 the system setting).
    virtual int32_t addSleepController() = 0;
    virtual void setSleepController(int32_t id, int32_t priority, int32_t sleepTimeoutType) = 0;
    virtual void removeSleepController(int32_t id) = 0;

    // The directory client: a request returns a handle for aborting it (0 when none was started).
    virtual int64_t RequestDirInfo(const std::string& host, int32_t port) = 0;
    virtual void AbortDirRequest(int64_t request) = 0;
    virtual bool HasGotDirInfo() = 0;
    virtual std::optional<std::string> GetDirVersion() = 0;
};
