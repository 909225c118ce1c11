#pragma once
// The services half of the GameUtil library in a real VM with the bindings registered, an assets folder as the data root,
// the engine log captured, a manual clock, and a start-up stand-in (`ServicesHost`) that records what the
// library asks of the bootstrap.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../bridge/BridgeFixture.h"
#include "GameUtilFixture.h"
#include "bindings/Lua_Register.h"
#include "bridge/ScriptFileRoots.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Exception.h"

namespace ScriptApiTest {

// The bootstrap component's stand-in: the routines the library starts run on it.
class RoutineRunner : public VornicEngine::MonoBehaviour {};

// The start-up as the services half of the library sees it (the world half served by the world
// half's test host): every call of the services half is written to `asked`;
// routines run on a scene object of their own, which the test's frames step.
class ServicesHost : public TestHost {
public:
    void StartRoutine(VornicEngine::Routine routine) override {
        if (!m_runner) {
            m_object = MakeRef<VornicEngine::GameObject>("EntryPoint");
            m_runner = m_object->AddComponent<RoutineRunner>();
        }
        m_runner->StartCoroutine(std::move(routine));
    }
    void SetMoveStampSn(uint8_t sn) override { moveStamps.push_back(sn); }
    std::optional<std::string> StreamingDebugDir() const override { return streamingDebugDir; }
    std::string ReadStreamingFileText(const std::string& path) const override {
        const auto it = streamingFiles.find(path);
        if (it == streamingFiles.end()) throw System::IO::FileNotFoundException("Could not find file '" + path + "'.");
        return it->second;
    }
    DirServer DirServerAddress() const override { return dirServer; }
    std::string SpecialRegion() const override { return "sea"; }
    bool IsEvaluation() const override { return forceEvaluation || evaluationByOtherSource; }
    void SetForceEvaluation(bool force) override { forceEvaluation = force; }
    bool IsForceGuest() const override { return true; }
    bool IsOfficialEvaluation() const override { return false; }
    bool IsiOSOfficial() const override { return true; }
    bool IsMiniPackage() const override { return false; }
    bool IsNoResourceUpdate() const override { return true; }
    void DestroyGameUpdateBackgroundDialog() override { Call("DestroyGameUpdateBackgroundDialog"); }
    void EnableAndroidKeyBoard(bool b) override { Call("EnableAndroidKeyBoard " + Bool(b)); }
    void PlayFullScreenMovie(const std::string& path, bool cancel) override {
        Call("PlayFullScreenMovie " + path + " " + Bool(cancel));
    }
    bool CrashReporterInUse() const override { return crashReporter; }
    int32_t ExtraPackageLayerIndex() const override { return extraLayer; }
    int32_t BatteryRatio() const override { return 64; }
    int64_t DiskFreeSpace(const std::string& path) const override {
        const_cast<ServicesHost*>(this)->Call("DiskFreeSpace " + path);
        return 123456789012;
    }
    void FlushLog() override { Call("FlushLog"); }
    void ShowFPS(bool b) override { Call("ShowFPS " + Bool(b)); }
    void ShowStat(bool b) override { Call("ShowStat " + Bool(b)); }
    void ShowMemAlloc(bool b) override { Call("ShowMemAlloc " + Bool(b)); }
    void AddStatInfo(float x, float y, float w, float h, const std::string& text) override {
        Call("AddStatInfo " + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " " + text);
    }
    void RemoveAllStatInfo() override { Call("RemoveAllStatInfo"); }
    void ToggleUIDebug() override { Call("ToggleUIDebug"); }
    void SetEnableLuaPrint(bool b) override { Call("SetEnableLuaPrint " + Bool(b)); }
    void SetWriteLogLevel(int32_t level) override { Call("SetWriteLogLevel " + std::to_string(level)); }
    void SetLuaProfilerState(bool b) override { Call("SetLuaProfilerState " + Bool(b)); }
    int32_t TotalTimerCount() const override { return totalTimers; }

    std::vector<int> moveStamps;
    std::map<std::string, std::string> streamingFiles;
    DirServer dirServer;
    bool forceEvaluation = false, evaluationByOtherSource = false, crashReporter = true;
    int32_t extraLayer = -1;
    std::optional<std::string> streamingDebugDir;
    int32_t totalTimers = 0;
    std::string asked;

protected:
    Ref<VornicEngine::GameObject> m_object;
    RoutineRunner* m_runner = nullptr;
    void Call(const std::string& what) { asked += what + ";"; }
    static std::string Bool(bool b) { return b ? "true" : "false"; }
    static std::string Num(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

class ServicesFixture : public BridgeTest::BridgeFixture {
protected:
    void SetUp() override {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Debug::SetMainThread();
        VornicEngine::Player::Instance().Reset();
        BridgeFixture::SetUp();
        LuaGenerated::Lua_Register::Initialize(L);
        GameLuaInterface::Register(L);
        LuaInterface::ScriptFileRoots::SetAssetsPath(assets.Path().string());
        GameUtilHost::Install(&host);
        Run("assets = '" + assets.Path().string() + "'");
        engineLog.emplace();
    }
    void TearDown() override {
        engineLog.reset();
        GameUtilHost::Install(nullptr);
        LuaInterface::ScriptFileRoots::SetAssetsPath("");
        BridgeFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }

    static void Frames(int frames) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(0.02f);
    }
    // The whole file as text ("<missing>" when it is not there).
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The number of engine log lines that contain `text`.
    int Logged(const std::string& text) const { return engineLog->CountContaining(text); }
    std::string EngineLog() const { return engineLog->Joined(); }

    TempDir assets{"gc_gameutil_assets_"};
    TempDir outside{"gc_gameutil_outside_"};
    ServicesHost host;
    std::optional<EngineLogCapture> engineLog;
};

// One script expression, its expected tostring() text ("~" first: the text starts with the rest),
// and a log line part it must write ("" for none).
struct ScriptCase {
    const char* name;
    const char* setup;
    const char* expression;
    const char* expected;
    const char* logged = "";
};

inline void ExpectText(const std::string& actual, const std::string& expected) {
    if (!expected.empty() && expected[0] == '~') {
        EXPECT_EQ(actual.rfind(expected.substr(1), 0), 0u) << actual;
    } else {
        EXPECT_EQ(actual, expected);
    }
}

}  // namespace ScriptApiTest
