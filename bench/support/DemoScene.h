#pragma once
// The demo scene in the benchmark's own process, started as game-client starts it headless
// (src/main/main.cpp): the demo's assets made by scripts/demo-assets in a fresh folder under /tmp,
// the engine's paths set to it, the headless screen capture installed and the first scene created;
// then frames of a fixed 1/60 s until the game has started and its UI stands idle. No server runs
// and nothing leaves the machine: the program update and the directory server are switched off, and
// the game server and the telemetry collector are named at port 1 of 127.0.0.1, where nothing
// listens, so the login fails and is tried again as the demo does without its server.
//
// One scene per process, made on first use and kept: a program that uses it resets no engine state
// (Player::Reset would destroy it). End, after the benchmarks, ends the game as the client does at
// its exit. Main thread only.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <system_error>

#include "app/services/BiLogUploader.h"
#include "app/startup/GameClientBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/capture/ScreenCapture.h"

namespace BenchSupport {

class DemoScene {
public:
    // The frames run before the scene counts as started: the start-up logo's 2 s, the update steps,
    // the game's start and its first ticks, at 60 frames a second.
    static constexpr int kStartFrames = 600;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    static DemoScene& Instance() {
        static DemoScene scene;
        return scene;
    }

    // Empty once the scene runs; else why it could not be made.
    const std::string& error() const { return m_error; }
    const std::string& assets() const { return m_assets; }

    // Runs `frames` engine frames of kFrameSeconds.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(kFrameSeconds);
    }

    // The demo's UI root ("UI Root(2D)": the UI camera, the panels and their widgets) switched on or
    // off; false when the scene has no UI root.
    bool SetUIActive(bool active) {
        if (!VornicEngine::IsAlive(m_uiRoot)) {
            m_uiRoot = Ref<VornicEngine::GameObject>(VornicEngine::GameObject::Find("UI Root(2D)"));
        }
        if (!VornicEngine::IsAlive(m_uiRoot)) return false;
        if (m_uiRoot->activeSelf() != active) m_uiRoot->SetActive(active);
        return true;
    }

    // The client's exit: the scripts' quit handlers, then the telemetry workers end; the assets'
    // folder goes (it is kept, log and all, when the scene could not be made).
    void End() {
        if (!m_error.empty() || m_ended) return;
        m_ended = true;
        SetUIActive(true);
        VornicEngine::Player::Instance().SendApplicationQuit();
        BiLogUploader::UnInit();
        VornicEngine::Debug::DeliverQueuedMessages();
        std::error_code ec;
        std::filesystem::remove_all(m_assets, ec);
    }

private:
    DemoScene() {
        namespace fs = std::filesystem;
        using VornicEngine::Application;
        VornicEngine::Debug::SetEchoToStandardError(false);
        char folder[] = "/tmp/gc_bench_demo_XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            m_error = "cannot make a folder for the demo's assets";
            return;
        }
        m_assets = folder;
        const std::string make = std::string(GC_SOURCE_DIR) + "/scripts/demo-assets '" + m_assets + "' '" +
                                 GC_BINARY_DIR + "/bin' > '" + m_assets + "/demo-assets.log' 2>&1";
        if (std::system(make.c_str()) != 0) {
            m_error = "scripts/demo-assets failed (" + m_assets + "/demo-assets.log)";
            return;
        }
        const bool settings =
            Rewrite(m_assets + "/config/bootstrap.json", {{"\"NoProgramUpdate\": false", "\"NoProgramUpdate\": true"},
                                                          {"\"ServerPort\": 29101", "\"ServerPort\": 1"},
                                                          {"https://127.0.0.1:29102/", "https://127.0.0.1:1/"}}) &&
            Rewrite(m_assets + "/config/all_platform_config.xml",
                    {{"address=\"127.0.0.1\" addressip=\"127.0.0.1\" port=\"29100\"",
                      "address=\"\" addressip=\"\" port=\"0\""}});
        if (!settings) {
            m_error = "the demo's settings in " + m_assets + "/config are not as expected";
            return;
        }
        // As main.cpp sets them, with the resource update left out as the end-to-end runs leave it.
        Application::SetCommandLineArgs({"game-client", "-noresourceupdate"});
        Application::SetdataPath(m_assets);
        Application::SetstreamingAssetsPath(m_assets);
        Application::SetpersistentDataPath(m_assets + "/persistent");
        Application::SettemporaryCachePath(m_assets + "/tmp");
        VornicEngine::ScreenCapture::Install();
        try {
            GameClientBoot::CreateFirstScene(m_assets);
        } catch (const std::exception& e) {
            m_error = std::string("the demo cannot start: ") + e.what();
            return;
        }
        Step(kStartFrames);
        if (!SetUIActive(true)) m_error = "the demo shows no UI root after its start (" + m_assets + "/logs)";
    }

    struct Replacement {
        const char* from;
        const char* to;
    };
    // Replaces every `from` of the file; false when one is not there at all.
    static bool Rewrite(const std::string& file, std::initializer_list<Replacement> replacements) {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        for (const Replacement& r : replacements) {
            const std::string from = r.from;
            size_t at = text.find(from);
            if (at == std::string::npos) return false;
            for (; at != std::string::npos; at = text.find(from, at + std::string(r.to).size()))
                text.replace(at, from.size(), r.to);
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return true;
    }

    std::string m_error;
    std::string m_assets;
    Ref<VornicEngine::GameObject> m_uiRoot;
    bool m_ended = false;
};

}  // namespace BenchSupport
