#pragma once
// VornicEngine::Application: paths, platform, version and command line from settings (set by the
// executable or by tests), the quit request, and the log-message events.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/LogType.h"
#include "system/Ref.h"

namespace VornicEngine {

enum class RuntimePlatform : int32_t {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

// How the device reaches a network.
enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The language the device is set to (a setting here; English unless given).
enum class SystemLanguage : int32_t {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Japanese = 22,
    Korean = 23,
    Russian = 30,
    Spanish = 34,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The priority of background loading threads.
enum class ThreadPriority : int32_t { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// What an application may ask the user for.
enum class UserAuthorization : int32_t { WebCam = 1, Microphone = 2 };

class Application {
public:
    using LogCallback = Event<const std::string& /*condition*/, const std::string& /*stackTrace*/, LogType>;

    // Handlers called on the main thread (messages of other threads arrive at the next frame).
    static LogCallback& logMessageReceived();
    // Handlers called on the thread that logs, for every message; they must be thread-safe.
    static LogCallback& logMessageReceivedThreaded();

    static const std::string& persistentDataPath();
    static const std::string& dataPath();
    static const std::string& temporaryCachePath();
    static const std::string& streamingAssetsPath();
    static void SetpersistentDataPath(std::string path);
    static void SetdataPath(std::string path);
    static void SettemporaryCachePath(std::string path);
    static void SetstreamingAssetsPath(std::string path);
    // The folder of the built-in resources Resources::Load reads; <dataPath>/Resources unless set.
    static std::string resourcesPath();
    static void SetresourcesPath(std::string path);

    // The platform the client presents itself as; Android unless a setting says otherwise.
    static RuntimePlatform platform();
    static void Setplatform(RuntimePlatform platform);
    static bool isEditor() { return false; }
    static bool isPlaying() { return true; }
    static bool isMobilePlatform();
    static const std::string& version();
    static void Setversion(std::string version);
    static const std::string& identifier();
    static void Setidentifier(std::string identifier);

    // The program name first, then every argument as given.
    static const std::vector<std::string>& GetCommandLineArgs();
    static void SetCommandLineArgs(std::vector<std::string> args);

    // Hands a web address to the device's browser. There is none here: the address is logged and
    // recorded (openedURLs, emptied by ResetSettings), nothing is opened.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> openedURLs();

    // Records the request; the frame driver ends the run after the current frame.
    static void Quit(int32_t exitCode = 0);
    static bool quitRequested();
    static int32_t quitExitCode();

    static bool runInBackground();
    static void SetrunInBackground(bool on);
    // Frames per second the driver aims at; -1 means the platform default.
    static int32_t targetFrameRate();
    static void SettargetFrameRate(int32_t fps);

    // Read from the machine's network interfaces (the folders of networkInterfacesPath, by default
    // /sys/class/net): a local network when any interface other than loopback and mobile broadband
    // is up, else the carrier's data network when a mobile-broadband one (DEVTYPE=wwan) is up, else
    // not reachable.
    static NetworkReachability internetReachability();
    static const std::string& networkInterfacesPath();
    static void SetnetworkInterfacesPath(std::string path);

    // The address the content was loaded from: the data folder as a file address.
    static std::string absoluteURL();
    // The engine's own version text (not the game's version above).
    static const std::string& vornicVersion();
    static SystemLanguage systemLanguage();
    static void SetsystemLanguage(SystemLanguage language);
    static ThreadPriority backgroundLoadingPriority();
    static void SetbackgroundLoadingPriority(ThreadPriority priority);

    // Levels are the scene manager's scenes, loaded by name (there is no build list, so the level
    // count is 0 and every level is fully streamed: nothing is downloaded level by level here).
    static int32_t levelCount();
    // The active scene's build index and name.
    static int32_t loadedLevel();
    static std::string loadedLevelName();
    // True while a scene load waits for the next frame.
    static bool isLoadingLevel();
    static int32_t streamedBytes() { return 0; }
    // True for any non-empty name: scenes load by name.
    static bool CanStreamedLevelBeLoaded(const std::string& levelName);
    // 1 for a level that can be loaded, else 0.
    static float GetStreamProgressForLevel(const std::string& levelName);
    static void LoadLevel(const std::string& name);
    static void LoadLevelAdditive(const std::string& name);
    static Ref<AsyncOperation> LoadLevelAsync(const std::string& name);
    static Ref<AsyncOperation> LoadLevelAdditiveAsync(const std::string& name);

    // No camera or microphone asks the user here: nothing is granted unless a setting
    // (SetUserAuthorization) grants it; a request is done at once and grants nothing.
    static bool HasUserAuthorization(UserAuthorization mode);
    static Ref<AsyncOperation> RequestUserAuthorization(UserAuthorization mode);
    static void SetUserAuthorization(UserAuthorization mode, bool granted);

    // Withdraws a quit request made before the frame driver acted on it.
    static void CancelQuit();
    // Writes the current screen image as a PNG file named `fileName` under the "screenshots"
    // folder of persistentDataPath (a name that leaves that folder is refused, as SafePath refuses it).
    // Defined beside the capture (engine/render/capture/ApplicationScreenshot.cpp).
    static void CaptureScreenshot(const std::string& fileName);

    // Back to the defaults (tests); the log-message events keep their handlers.
    static void ResetSettings();
};

}  // namespace VornicEngine
