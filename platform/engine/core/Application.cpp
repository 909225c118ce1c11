/*
 * Holds the program-wide settings and answers queries about the application from them. Most
 * accessors read or write one shared settings object that starts with defaults, and ResetSettings
 * restores it. The quit request lives outside that object in two atomics, so that it can come from
 * any thread. Reachability is read from the network interface directory on each call, and the
 * level functions pass their work on to SceneManager.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

// The member initializers are the defaults that ResetSettings returns to, so a new setting needs
// its default here.
struct ApplicationSettings {
    std::string persistentDataPath;
    std::string dataPath;
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    std::string resourcesPath;  // empty: <dataPath>/Resources
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string version = "1.0";
    std::string identifier = "com.vornic.client";
    std::vector<std::string> commandLine{"game-client"};
    std::vector<std::string> openedURLs;
    bool runInBackground = false;
    int32_t targetFrameRate = -1;
    std::string networkInterfacesPath = "/sys/class/net";
    std::string vornicVersion = "3.2.0";
    SystemLanguage systemLanguage = SystemLanguage::English;
    ThreadPriority backgroundLoadingPriority = ThreadPriority::BelowNormal;
    bool webCamGranted = false;
    bool microphoneGranted = false;
};

// The operation a user-authorization request hands out: done at once.
class FinishedOperation final : public AsyncOperation {
public:
    using AsyncOperation::SetDone;
};

// Gives an empty string when the file cannot be opened or is empty, so a caller comparing with a
// value sees a plain mismatch.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Looks for the exact line by which Linux marks a WWAN device in its uevent file. An interface
// without a readable file counts as not mobile.
bool IsMobileBroadband(const std::filesystem::path& interface) {
    std::ifstream in(interface / "uevent");
    std::string line;
    while (std::getline(in, line)) {
        if (line == "DEVTYPE=wwan") return true;
    }
    return false;
}

// Created on first use, so it is ready even for a call made during static initialization
// elsewhere. The getters that return references point into this one object, so a later setter or
// ResetSettings changes what a kept reference shows; copy the value to keep it.
ApplicationSettings& Settings() {
    static ApplicationSettings settings;
    return settings;
}

// The quit request may come from any thread (a signal handler's helper, a network callback).
std::atomic<bool> s_quitRequested{false};
// Written before the flag in Quit, so whoever sees the request also finds its code.
std::atomic<int32_t> s_quitExitCode{0};

}  // namespace

Application::LogCallback& Application::logMessageReceived() {
    static LogCallback event;
    return event;
}

// Separate from logMessageReceived: each event has its own subscribers, and this one is built with
// the thread-safe option.
Application::LogCallback& Application::logMessageReceivedThreaded() {
    static LogCallback event(/*threadSafe=*/true);
    return event;
}

const std::string& Application::persistentDataPath() { return Settings().persistentDataPath; }
const std::string& Application::dataPath() { return Settings().dataPath; }
const std::string& Application::temporaryCachePath() { return Settings().temporaryCachePath; }
const std::string& Application::streamingAssetsPath() { return Settings().streamingAssetsPath; }
void Application::SetpersistentDataPath(std::string path) { Settings().persistentDataPath = std::move(path); }
void Application::SetdataPath(std::string path) { Settings().dataPath = std::move(path); }
void Application::SettemporaryCachePath(std::string path) { Settings().temporaryCachePath = std::move(path); }
void Application::SetstreamingAssetsPath(std::string path) { Settings().streamingAssetsPath = std::move(path); }
// Returned by value because the path may be put together here. With no explicit path and a data
// path of "/data" the result is "/data/Resources", and it follows later changes of the data path.
std::string Application::resourcesPath() {
    const ApplicationSettings& settings = Settings();
    return settings.resourcesPath.empty() ? settings.dataPath + "/Resources" : settings.resourcesPath;
}
void Application::SetresourcesPath(std::string path) { Settings().resourcesPath = std::move(path); }

RuntimePlatform Application::platform() { return Settings().platform; }
void Application::Setplatform(RuntimePlatform platform) { Settings().platform = platform; }
// Goes by the configured platform, not the machine it runs on; with the default, Android, this is
// true.
bool Application::isMobilePlatform() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::version() { return Settings().version; }
void Application::Setversion(std::string version) { Settings().version = std::move(version); }
const std::string& Application::identifier() { return Settings().identifier; }
void Application::Setidentifier(std::string identifier) { Settings().identifier = std::move(identifier); }

const std::vector<std::string>& Application::GetCommandLineArgs() { return Settings().commandLine; }
void Application::SetCommandLineArgs(std::vector<std::string> args) { Settings().commandLine = std::move(args); }

// Each address is logged and recorded in call order, so openedURLs can show what would have been
// opened.
void Application::OpenURL(const std::string& url) {
    Debug::LogWarning("Application.OpenURL: " + url + " (no browser on this machine; nothing is opened)");
    Settings().openedURLs.push_back(url);
}
std::vector<std::string> Application::openedURLs() { return Settings().openedURLs; }

// Records the request and returns; the code that polls quitRequested has to act on it. A second
// call replaces the exit code.
void Application::Quit(int32_t exitCode) {
    s_quitExitCode.store(exitCode);
    s_quitRequested.store(true);
}
bool Application::quitRequested() { return s_quitRequested.load(); }
int32_t Application::quitExitCode() { return s_quitExitCode.load(); }

bool Application::runInBackground() { return Settings().runInBackground; }
void Application::SetrunInBackground(bool on) { Settings().runInBackground = on; }
int32_t Application::targetFrameRate() { return Settings().targetFrameRate; }
void Application::SettargetFrameRate(int32_t fps) { Settings().targetFrameRate = fps; }

// A local network wins over a mobile one whatever order the directory lists them in: with both
// wwan0 and wlan0 up, the mobile one sets only the carrier flag and the other returns at once.
// With mobile interfaces alone, the flag decides after the loop.
NetworkReachability Application::internetReachability() {
    bool carrier = false;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable directory from throwing; the loop then
    // ends and the answer rests on what was found so far, which is NotReachable if nothing was.
    for (std::filesystem::directory_iterator it(networkInterfacesPath(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path interface = it->path();
        // The loopback interface says nothing about a connection and is skipped, as is each
        // interface whose operstate is not exactly "up", including one where it cannot be read.
        if (interface.filename() == "lo" || FirstLine(interface / "operstate") != "up") continue;
        if (!IsMobileBroadband(interface)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}
const std::string& Application::networkInterfacesPath() { return Settings().networkInterfacesPath; }
void Application::SetnetworkInterfacesPath(std::string path) { Settings().networkInterfacesPath = std::move(path); }

std::string Application::absoluteURL() { return "file://" + dataPath(); }
const std::string& Application::vornicVersion() { return Settings().vornicVersion; }
SystemLanguage Application::systemLanguage() { return Settings().systemLanguage; }
void Application::SetsystemLanguage(SystemLanguage language) { Settings().systemLanguage = language; }
ThreadPriority Application::backgroundLoadingPriority() { return Settings().backgroundLoadingPriority; }
void Application::SetbackgroundLoadingPriority(ThreadPriority priority) {
    Settings().backgroundLoadingPriority = priority;
}

int32_t Application::levelCount() { return SceneManager::sceneCountInBuildSettings(); }
int32_t Application::loadedLevel() {
    const Scene* scene = SceneManager::GetActiveScene();
    // Without an active scene the index is -1 and loadedLevelName is empty, so callers need no
    // null check.
    return scene != nullptr ? scene->buildIndex() : -1;
}
std::string Application::loadedLevelName() {
    const Scene* scene = SceneManager::GetActiveScene();
    return scene != nullptr ? scene->name() : std::string();
}
bool Application::isLoadingLevel() { return SceneManager::HasPendingLoads(); }
// Accepts each name that is not empty without looking the level up, so true does not promise that
// the level exists. GetStreamProgressForLevel builds on this and answers 1 or 0, with nothing in
// between.
bool Application::CanStreamedLevelBeLoaded(const std::string& levelName) { return !levelName.empty(); }
float Application::GetStreamProgressForLevel(const std::string& levelName) {
    return CanStreamedLevelBeLoaded(levelName) ? 1.0f : 0.0f;
}
// The four load functions differ in two choices: Single or Additive mode, and whether the caller
// gets an operation to wait on.
void Application::LoadLevel(const std::string& name) { SceneManager::LoadScene(name, LoadSceneMode::Single); }
void Application::LoadLevelAdditive(const std::string& name) { SceneManager::LoadScene(name, LoadSceneMode::Additive); }
Ref<AsyncOperation> Application::LoadLevelAsync(const std::string& name) {
    return SceneManager::LoadSceneAsync(name, LoadSceneMode::Single);
}
Ref<AsyncOperation> Application::LoadLevelAdditiveAsync(const std::string& name) {
    return SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
}

bool Application::HasUserAuthorization(UserAuthorization mode) {
    const ApplicationSettings& s = Settings();
    switch (mode) {
        case UserAuthorization::WebCam:
            return s.webCamGranted;
        case UserAuthorization::Microphone:
            return s.microphoneGranted;
    }
    // Reached for a value outside the two cases, for example one cast from an integer; it counts
    // as not granted.
    return false;
}
// The operation is already done when returned, so waiting code goes straight on. The request
// itself grants nothing: HasUserAuthorization keeps answering what SetUserAuthorization last set,
// or false by default.
Ref<AsyncOperation> Application::RequestUserAuthorization(UserAuthorization) {
    auto operation = MakeRef<FinishedOperation>();
    operation->SetDone();
    return operation;
}
void Application::SetUserAuthorization(UserAuthorization mode, bool granted) {
    if (mode == UserAuthorization::WebCam) Settings().webCamGranted = granted;
    if (mode == UserAuthorization::Microphone) Settings().microphoneGranted = granted;
}

// Clears the exit code along with the flag, so the code of a withdrawn request does not linger.
void Application::CancelQuit() {
    s_quitRequested.store(false);
    s_quitExitCode.store(0);
}

// Assigns a fresh object over the old one, which also empties the recorded URLs and withdraws both
// authorizations. The quit pair lies outside the struct and is cleared separately; subscribers of
// the log events stay.
void Application::ResetSettings() {
    Settings() = ApplicationSettings{};
    s_quitRequested.store(false);
    s_quitExitCode.store(0);
}

}  // namespace VornicEngine
