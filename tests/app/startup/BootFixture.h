#pragma once
// A fresh start of the client in one test: a temporary assets folder with the demo's script helpers
// as loose files (separate-file mode, so no packs are needed), fixture scripts written by the test,
// the engine reset with a manual clock, the engine log captured, and the bootstrap woken through
// the same settings file the executable reads.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/ScriptEval.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "app/services/BiLogUploader.h"
#include "app/startup/ECGameInst.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/GameClientBoot.h"
#include "assets/ANativeRuntime.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "net/game/ECGameSession.h"

namespace boot_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The value of `key` in one spooled telemetry line ("k=v&k=v").
inline std::string Field(const std::string& line, const std::string& key) {
    const std::string needle = key + "=";
    size_t pos = 0;
    while (pos <= line.size()) {
        const size_t end = line.find('&', pos);
        const std::string part = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (part.rfind(needle, 0) == 0) return part.substr(needle.size());
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return "<missing>";
}

// Fixture scripts: every global the start-up calls, recording into the table Rec.
inline const char* const kDefaultGame = R"(
Rec = { calls = {}, ticks = {}, lates = {}, pauses = {} }
local function note(name) Rec.calls[#Rec.calls + 1] = name end
function SetUserName(u, p, ip, port) note("SetUserName") Rec.login = { u, p, ip, port } end
function SetCreateConsole(c) note("SetCreateConsole") Rec.console = c end
function GetGameDataSendFilter() note("GetGameDataSendFilter") return { 7, 9 } end
function GetDontReleaseResPath() note("GetDontReleaseResPath") return { "ui/common" } end
function StartGame() note("StartGame") end
function TickGame(dt) Rec.ticks[#Rec.ticks + 1] = dt end
function LateTickGame(dt) Rec.lates[#Rec.lates + 1] = dt end
function OnApplicationPause(p) Rec.pauses[#Rec.pauses + 1] = tostring(p) end
)";

// A preload that loads the game and returns true on call `trueOnCall`.
inline std::string PreloadScript(int trueOnCall) {
    return "require 'Game'\nPreloadCalls = 0\nreturn function()\n  PreloadCalls = PreloadCalls + 1\n"
           "  print('preload call ' .. PreloadCalls)\n  return PreloadCalls >= " +
           std::to_string(trueOnCall) + "\nend\n";
}

class BootFixture : public ::testing::Test {
protected:
    BootFixture() : m_scope(m_clock) {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        EntryPoint::ResetStatics();
        ECGameInst::ResetTimeScaleTransition();
        ECGameSession::GameDataSendFilterList().clear();
        EntryPoint::SetProcessKiller(&RecordKill);
        s_kills = 0;
        m_dir = MakeTempDir("gc_boot_");
        using VornicEngine::Application;
        Application::SetdataPath(m_dir.string());
        Application::SetstreamingAssetsPath(m_dir.string());
        Application::SetpersistentDataPath((m_dir / "persistent").string());
        Application::SettemporaryCachePath((m_dir / "tmp").string());
        // Telemetry of this test goes to this test's spool.
        ANativeRuntime::setupAssetFILEWrapper(m_dir.string());
        Write("config/platform.xml", R"(<platform value="default"/>)");
        // No directory server to ask: the update routine makes no request and goes on.
        Write("config/all_platform_config.xml", kNoDirectoryServer);
        // The demo's built-in resources: the update screens' templates and texts.
        fs::copy(fs::path(GC_SOURCE_DIR) / "demo" / "resources", m_dir / "Resources", fs::copy_options::recursive);
        Write("mini_pack/mini_pack_res_list.json", R"({"reslist":[]})");
        Write("mini_pack/mini_pack_addtional_res_list.json", R"({"reslist":[]})");
        fs::create_directories(m_dir / "Lua");
        fs::copy(fs::path(GC_SOURCE_DIR) / "demo" / "scripts" / "Types", m_dir / "Lua" / "Types",
                 fs::copy_options::recursive);
        Write("Lua/Game.lua", kDefaultGame);
        Write("Lua/preload.lua", PreloadScript(1));
        m_log.emplace(EngineLogCapture::MainThread);
    }

    ~BootFixture() override {
        m_log.reset();
        // Stops the telemetry upload worker, so no upload outlives the test.
        BiLogUploader::UnInit();
        VornicEngine::Player::Instance().Reset();
        EntryPoint::ResetStatics();
        ECGameInst::ResetTimeScaleTransition();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    void Write(const std::string& relative, const std::string& text) const {
        const fs::path file = m_dir / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    static constexpr const char* kNoDirectoryServer =
        R"(<all><android><dir_server address="" addressip="" port="0"/></android></all>)";

    // Telemetry collectors on 127.0.0.1 where nothing listens, so no test sends events off the machine.
    static constexpr const char* kLoopbackCollectors =
        R"("BiLogUrl": "https://127.0.0.1:9/clientBiLog?", "BiLogUrlBak": "https://127.0.0.1:9/clientBiLog?")";

    // Separate-file mode without the program and the resource update (the patcher's stages have
    // their own tests), the scripts under "Lua"; `extra` adds JSON fields.
    void WriteSettings(const std::string& extra = "") const {
        Write(
            "config/bootstrap.json",
            R"({"SepFile": true, "NoProgramUpdate": true, "NoResourceUpdate": true, "AssetsPath": "./", "LuaPath": "Lua",
            "WriteLogFile": true, "WriteLogLevel": 5, )" +
                std::string(kLoopbackCollectors) + extra + "}");
    }

    EntryPoint* Wake() {
        WriteSettingsIfMissing();
        m_entry = GameClientBoot::CreateFirstScene(m_dir.string());
        return m_entry;
    }

    // Wakes and steps frames until the bootstrap is initialised (at most `limit` frames).
    int StartGame(int limit = 60) {
        Wake();
        int frames = 0;
        while (!m_entry->IsInited() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    void Step(float delta = 0.02f) { VornicEngine::Player::Instance().Step(delta); }

    // Evaluates a script expression and returns tostring() of its value.
    static std::string Eval(const std::string& expression) { return EvalScript(*LuaInterface::wLua::L, expression); }

    static double EvalNumber(const std::string& expression) { return std::stod(Eval(expression)); }

    bool Logged(const std::string& text) const { return m_log->Has(text); }
    // Index of the first log line that starts with `prefix`, or -1.
    int LogIndex(const std::string& prefix) const {
        const std::vector<std::string> lines = m_log->Texts();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    }

    // The telemetry codes spooled so far (with their first extra text).
    std::vector<std::pair<std::string, std::string>> Telemetry() const {
        std::vector<std::pair<std::string, std::string>> events;
        for (const auto& line : Lines(ReadFile(m_dir / "telemetry" / "events.spool"))) {
            events.emplace_back(Field(line, "code"), Field(line, "ext1"));
        }
        return events;
    }
    // Waits until the spool holds an event with `code` (the spool is written by its own thread).
    bool WaitForTelemetry(const std::string& code) const {
        return WaitFor([&] {
            for (const auto& e : Telemetry()) {
                if (e.first == code) return true;
            }
            return false;
        });
    }

    static void RecordKill() { ++s_kills; }
    static inline int s_kills = 0;

    VornicEngine::ManualClock m_clock;
    VornicEngine::ClockService::Scope m_scope;
    fs::path m_dir;
    std::optional<EngineLogCapture> m_log;
    EntryPoint* m_entry = nullptr;

private:
    void WriteSettingsIfMissing() const {
        if (!fs::exists(m_dir / "config" / "bootstrap.json")) WriteSettings();
    }
};

// The exit code of a shell command (-1 when it did not exit normally).
inline int ExitCodeOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// How many times `what` occurs in `text`, without overlaps.
inline size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Demo assets made by scripts/demo-assets, changed to start without a directory server: the
// directory query makes no request and the program update is skipped.
inline void WithoutDirectoryServer(const fs::path& assets) {
    auto rewrite = [](const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    rewrite(assets / "config" / "bootstrap.json", "\"NoProgramUpdate\": false", "\"NoProgramUpdate\": true");
    rewrite(assets / "config" / "all_platform_config.xml",
            "address=\"127.0.0.1\" addressip=\"127.0.0.1\" port=\"29100\"", "address=\"\" addressip=\"\" port=\"0\"");
}

}  // namespace boot_test
