/*
 * Steps the game clock and guards the settings that steer it. AdvanceFrame turns one real delta
 * into the unscaled values and then, through the cap and the time scale, into the scaled ones. The
 * fixed-step time is not stored but derived from the game time when asked for. A setter that
 * refuses a value throws before storing it, so the old setting stays.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "system/Exception.h"

namespace VornicEngine {

double Time::s_time = 0.0;
double Time::s_unscaledTime = 0.0;
float Time::s_deltaTime = 0.0f;
float Time::s_unscaledDeltaTime = 0.0f;
float Time::s_timeScale = 1.0f;
float Time::s_maximumDeltaTime = 1.0f / 3.0f;
int32_t Time::s_frameCount = 0;
uint64_t Time::s_stepCount = 0;

void Time::SettimeScale(float scale) {
    // The negated comparison refuses NaN too, since NaN fails every ordered comparison.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        throw System::ArgumentOutOfRangeException("Time.timeScale must be a finite value of 0 or more, got " +
                                                  std::to_string(scale));
    }
    s_timeScale = scale;
}

void Time::SetmaximumDeltaTime(float seconds) {
    // Infinity passes and leaves frames uncapped in AdvanceFrame.
    if (!(seconds > 0.0f)) {
        throw System::ArgumentOutOfRangeException("Time.maximumDeltaTime must be positive, got " +
                                                  std::to_string(seconds));
    }
    s_maximumDeltaTime = seconds;
}

void Time::SetfixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        throw System::ArgumentOutOfRangeException("Time.fixedDeltaTime must be a positive finite value, got " +
                                                  std::to_string(seconds));
    }
    s_fixedDeltaTime = seconds;
}

float Time::fixedTime() {
    // At 0.05 s with a step of 0.02, floor(2.5) gives 2 whole steps, so 0.04.
    return static_cast<float>(std::floor(s_time / s_fixedDeltaTime) * static_cast<double>(s_fixedDeltaTime));
}

float Time::realtimeSinceStartup() { return static_cast<float>(ClockService::RealtimeSinceStartup()); }

void Time::AdvanceFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;
    if (s_captureFramerate > 0) unscaledDelta = 1.0f / static_cast<float>(s_captureFramerate);
    ++s_frameCount;
    ++s_stepCount;
    s_unscaledDeltaTime = unscaledDelta;
    s_unscaledTime += unscaledDelta;
    // Only scaled time is capped: at the default cap and scale 2, a 0.5 s frame adds 0.5 to
    // unscaled time but about 0.667 to game time.
    const float capped = unscaledDelta < s_maximumDeltaTime ? unscaledDelta : s_maximumDeltaTime;
    s_deltaTime = capped * s_timeScale;
    s_time += s_deltaTime;
    s_smoothDeltaTime = s_frameCount == 1 ? s_deltaTime : s_smoothDeltaTime + (s_deltaTime - s_smoothDeltaTime) * 0.2f;
}

void Time::Reset() {
    s_time = 0.0;
    s_levelLoadTime = 0.0;
    s_unscaledTime = 0.0;
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_timeScale = 1.0f;
    s_maximumDeltaTime = 1.0f / 3.0f;
    s_frameCount = 0;
    s_fixedDeltaTime = 0.02f;
    s_smoothDeltaTime = 0.0f;
    s_maximumParticleDeltaTime = 0.03f;
    s_captureFramerate = 0;
}

}  // namespace VornicEngine
