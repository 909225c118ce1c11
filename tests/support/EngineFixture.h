#pragma once
// A fixture with a manual clock installed and the engine reset after each test, so scene objects,
// routines and time never leak from one test into the next.

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : m_scope(m_clock) {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Player::Instance().Reset();
    }
    ~EngineFixture() override { VornicEngine::Player::Instance().Reset(); }

    // Steps `frames` frames of `delta` seconds each.
    void Frames(int frames, float delta = 0.02f) {
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(delta);
    }

    VornicEngine::ManualClock m_clock;
    VornicEngine::ClockService::Scope m_scope;
};
