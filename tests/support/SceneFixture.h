#pragma once
// A fixture for scene tests: a manual clock, the engine reset before and after each test, the
// scene's lightmaps emptied, and the engine log captured.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LightmapSettings.h"
#include "engine/Player.h"

namespace RestTest {

class SceneFixture : public ::testing::Test {
protected:
    struct LogLine {
        VornicEngine::LogType type;
        std::string text;
    };

    SceneFixture() : m_scope(m_clock) {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        VornicEngine::LightmapSettings::Setlightmaps({});
        VornicEngine::LightmapSettings::SetlightmapsMode(VornicEngine::LightmapsMode::NonDirectional);
        m_logId = VornicEngine::Application::logMessageReceivedThreaded().Add(
            [this](const std::string& text, const std::string&, VornicEngine::LogType type) {
                std::lock_guard guard(m_logLock);
                m_log.push_back({type, text});
            });
    }
    ~SceneFixture() override {
        VornicEngine::Application::logMessageReceivedThreaded().Remove(m_logId);
        VornicEngine::Player::Instance().Reset();
        VornicEngine::LightmapSettings::Setlightmaps({});
    }

    // A new scene object, under `parent` (local placement kept) or at the root.
    static Ref<VornicEngine::GameObject> Node(const std::string& name, VornicEngine::GameObject* parent = nullptr) {
        auto go = MakeRef<VornicEngine::GameObject>(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // The texts logged with that type since the test began.
    std::vector<std::string> Logged(VornicEngine::LogType type) {
        std::lock_guard guard(m_logLock);
        std::vector<std::string> out;
        for (const LogLine& line : m_log)
            if (line.type == type) out.push_back(line.text);
        return out;
    }

    void Frames(int frames, float delta = 0.02f) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(delta);
    }

private:
    VornicEngine::ManualClock m_clock;
    VornicEngine::ClockService::Scope m_scope;
    std::mutex m_logLock;
    std::vector<LogLine> m_log;
    int32_t m_logId = 0;
};

}  // namespace RestTest
