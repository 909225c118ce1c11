#pragma once
// A fixture for scene tests: a manual clock, the engine reset before and after each test, the
// scene's lightmaps emptied, and the engine log captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/LightmapSettings.h"
#include "engine/core/Player.h"
#include "support/LogCapture.h"

namespace RestTest {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() : m_scope(m_clock) {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
        VornicEngine::LightmapSettings::Setlightmaps({});
        VornicEngine::LightmapSettings::SetlightmapsMode(VornicEngine::LightmapsMode::NonDirectional);
    }
    ~SceneFixture() override {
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
    std::vector<std::string> Logged(VornicEngine::LogType type) { return m_log.Texts(type); }

    void Frames(int frames, float delta = 0.02f) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(delta);
    }

private:
    VornicEngine::ManualClock m_clock;
    VornicEngine::ClockService::Scope m_scope;
    EngineLogCapture m_log;
};

}  // namespace RestTest
