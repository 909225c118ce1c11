// game-client: reads the arguments, sets up the engine's settings, creates the scene and runs the
// frames in real time.

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/services/BiLogUploader.h"
#include "app/startup/GameClientBoot.h"
#include "bridge/LuaStopHook.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/capture/ScreenCapture.h"
#include "main/ClientArguments.h"
#include "main/FrameCapture.h"
#include "main/FrameCounter.h"
#include "main/FrameDriver.h"
#include "main/InputScript.h"
#include "system/Exception.h"

namespace {

GameClient::FrameDriver* s_driver = nullptr;

extern "C" void OnStopSignal(int) {
    // Both are atomic stores, safe in a signal handler: the frame loop ends after this frame, and a
    // script that does not return is ended by the VM's stop hook.
    if (s_driver != nullptr) s_driver->Stop();
    LuaInterface::LuaStopHook::RequestStop();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace VornicEngine;
    // Start-up is timed from here to the end of the first frame.
    const double processStart = ClockService::RealtimeSinceStartup();
    // Line by line, so what this prints keeps its place among the log lines on standard error.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    GameClient::ClientArguments args;
    try {
        args = GameClient::ClientArguments::Parse(std::vector<std::string>(argv, argv + argc));
    } catch (const System::Exception& e) {
        std::fprintf(stderr, "game-client: %s\n%s", e.Message().c_str(), GameClient::ClientArguments::Usage().c_str());
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(args.assets, ec)) {
        std::fprintf(stderr, "game-client: the assets directory '%s' does not exist\n", args.assets.c_str());
        return 2;
    }
    // A malformed input file stops the client before anything starts.
    GameClient::InputScript input;
    if (!args.input.empty()) {
        try {
            input = GameClient::InputScript::Load(args.input);
        } catch (const System::Exception& e) {
            std::fprintf(stderr, "game-client: %s\n", e.Message().c_str());
            return 2;
        }
    }
    if (!args.headless) std::printf("game-client: this build has no display; running headless\n");

    const std::string assets = std::filesystem::absolute(args.assets, ec).lexically_normal().string();
    Application::SetCommandLineArgs(args.all);
    Application::SetdataPath(assets);
    Application::SetstreamingAssetsPath(assets);
    Application::SetpersistentDataPath(assets + "/persistent");
    Application::SettemporaryCachePath(assets + "/tmp");

    // Screen reads (the scripts' screenshots, --capture) draw the UI in software on request.
    ScreenCapture::Install();
    const Ref<GameObject> root = MakeRef<GameObject>("GameClient");
    auto* counter = root->AddComponent<GameClient::FrameCounter>();
    // The first scene's bootstrap: it wakes now and starts the game over the following frames.
    try {
        GameClientBoot::CreateFirstScene(assets);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game-client: cannot start: %s\n", e.what());
        return 1;
    }

    const int32_t fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    GameClient::FrameDriver driver(fps);
    s_driver = &driver;
    GameClient::FrameCapture capture(args.captureFrame, args.captureFile);
    if (args.captureFrame > 0) driver.SetAfterFrame([&capture](int64_t frame) { capture.AfterFrame(frame); });
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    std::printf("game-client: assets %s, %d frames/s%s\n", assets.c_str(), fps,
                args.frames > 0 ? (", stopping after " + std::to_string(args.frames) + " frames").c_str() : "");
    driver.SetBeforeFrame([&input](int64_t frame) { input.Apply(frame); });
    const auto result = driver.Run(args.frames);
    // The scripts' quit handlers run normally; a further signal stops them in turn.
    LuaInterface::LuaStopHook::ClearStopRequest();
    Player::Instance().SendApplicationQuit();
    // The telemetry workers end while the process is whole: the quit event goes to the spool and an
    // upload in flight is aborted, before the exit-time clean-up of the libraries they use.
    BiLogUploader::UnInit();
    // What other threads logged since the last frame reaches the log file before the exit.
    Debug::DeliverQueuedMessages();
    std::printf("game-client: ran %lld frames in %.3f s (%.1f frames/s); the scene object was updated %lld times\n",
                static_cast<long long>(result.frames), result.elapsedSeconds,
                result.elapsedSeconds > 0 ? result.frames / result.elapsedSeconds : 0.0,
                static_cast<long long>(counter->updates()));
    // What the whole program costs: its start-up, the work of an average frame (the input of the
    // frame and the engine's step; the waits for the frame rate and the --capture write left out, the
    // latter given apart) and the most memory it held.
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double frameMs = result.frames > 0 ? 1000.0 * result.busySeconds / result.frames : 0.0;
    const std::string captureTime =
        args.captureFrame > 0
            ? "; the capture " + std::to_string(static_cast<int64_t>(result.afterFrameSeconds * 1000.0 + 0.5)) +
                  " ms apart from the frames"
            : "";
    std::printf(
        "game-client: start-up to the first frame %.3f s; frame work %.2f ms a frame (%.0f frames/s without the "
        "frame-rate waits); peak memory %.1f MiB%s\n",
        result.frames > 0 ? result.firstFrameEnd - processStart : 0.0, frameMs, frameMs > 0 ? 1000.0 / frameMs : 0.0,
        usage.ru_maxrss / 1024.0, captureTime.c_str());
    s_driver = nullptr;
    int exitCode = Application::quitRequested() ? Application::quitExitCode() : 0;
    if (args.captureFrame > 0 && !capture.written()) {
        if (result.frames < args.captureFrame) {
            std::fprintf(stderr,
                         "game-client: the run ended after %lld frames, before frame %lld: no capture written\n",
                         static_cast<long long>(result.frames), static_cast<long long>(args.captureFrame));
        }
        if (exitCode == 0) exitCode = 1;
    }
    Player::Instance().Reset();
    return exitCode;
}
