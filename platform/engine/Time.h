#pragma once
// VornicEngine::Time: scaled game time and its delta, the unscaled ones, the time scale, real time
// since start (from the clock service) and the frame count. The Player advances it once per frame.

#include <cstdint>

namespace VornicEngine {

class Time {
public:
    // Scaled game time at the start of this frame, in seconds.
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    // This frame's scaled delta: the unscaled delta, capped at maximumDeltaTime, times timeScale.
    static float deltaTime() { return s_deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float timeScale() { return s_timeScale; }
    // Negative scales are refused, as the engine refuses them.
    static void SettimeScale(float scale);
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static void SetmaximumDeltaTime(float seconds);
    static float realtimeSinceStartup();
    static int32_t frameCount() { return s_frameCount; }
    // Scaled game time since the last scene load completed (since the start before any).
    static float timeSinceLevelLoad() { return static_cast<float>(s_time - s_levelLoadTime); }
    // The scene manager's call when a load completes.
    static void MarkLevelLoaded() { s_levelLoadTime = s_time; }

    // The Player's step: one frame with `unscaledDelta` seconds of real time.
    static void AdvanceFrame(float unscaledDelta);
    static void Reset();

private:
    static double s_time;
    static double s_unscaledTime;
    static inline double s_levelLoadTime = 0.0;
    static float s_deltaTime;
    static float s_unscaledDeltaTime;
    static float s_timeScale;
    static float s_maximumDeltaTime;
    static int32_t s_frameCount;
};

}  // namespace VornicEngine
