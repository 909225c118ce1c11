#pragma once
// The engine tests' fixture: a fresh engine, a manual clock, the log kept off standard error, and
// a recorder behaviour that writes its per-frame calls into a shared call log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace EngineTests {

using namespace VornicEngine;
using CallLog = std::vector<std::string>;

class Recorder : public MonoBehaviour {
public:
    Recorder(CallLog* log, std::string label) : m_log(log), m_label(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;

    void Record(const std::string& what) {
        if (m_log != nullptr) m_log->push_back(m_label + "." + what);
    }
    // Leaves or rejoins the per-frame passes.
    void SetUpdates(bool on) { SetupdatesEnabled(on); }

protected:
    void Awake() override {
        Record("Awake");
        Call(onAwake);
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        Call(onStart);
    }
    void Update() override {
        Record("Update");
        Call(onUpdate);
    }
    void LateUpdate() override {
        Record("LateUpdate");
        Call(onLateUpdate);
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override {
        Record("OnDestroy");
        Call(onDestroy);
    }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    // A copy runs, so a handler may replace itself.
    void Call(const std::function<void(Recorder&)>& handler) {
        if (!handler) return;
        auto copy = handler;
        copy(*this);
    }

    CallLog* m_log;
    std::string m_label;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStandardError(false);
        Player::Instance().Reset();
    }
    void TearDown() override {
        Player::Instance().Reset();
        Debug::SetEchoToStandardError(true);
    }

    // One frame of `dt` seconds, marked in the call log.
    void Frame(float dt = 0.1f) {
        log.push_back("--");
        m_clock.AdvanceSeconds(dt);
        Player::Instance().Step(dt);
    }
    static Ref<GameObject> Make(const std::string& name) { return MakeRef<GameObject>(name); }

    CallLog log;
    ManualClock m_clock;
    ClockService::Scope m_clockScope{m_clock};
};

}  // namespace EngineTests
