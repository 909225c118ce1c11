#pragma once
// VornicEngine::Time: scaled game time and its delta, the unscaled ones, the time scale, real time
// since start (from the clock service), the frame count, the fixed step and the capture frame rate.
// The Player advances it once per frame; there is no separate physics loop, so the fixed-step time
// is the game time rounded down to a whole number of fixed steps.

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
    // Every frame step since the process began (frameCount starts again with Reset): what is read once
    // per frame is keyed by it.
    static uint64_t stepCount() { return s_stepCount; }
    // Headless, every frame counts as rendered.
    static int32_t renderedFrameCount() { return s_frameCount; }
    // The fixed step (0.02 s at start); only positive finite values are taken, others throw
    // ArgumentOutOfRangeException.
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static void SetfixedDeltaTime(float seconds);
    // The game time of the latest fixed step.
    static float fixedTime();
    // The scaled delta smoothed over recent frames (each frame moves it a fifth of the way).
    static float smoothDeltaTime() { return s_smoothDeltaTime; }
    // The longest step a particle system takes (0.03 s at start); kept as data.
    static float maximumParticleDeltaTime() { return s_maximumParticleDeltaTime; }
    static void SetmaximumParticleDeltaTime(float seconds) { s_maximumParticleDeltaTime = seconds; }
    // While above 0, every frame advances 1 / captureFramerate seconds, however long it took.
    static int32_t captureFramerate() { return s_captureFramerate; }
    static void SetcaptureFramerate(int32_t fps) { s_captureFramerate = fps; }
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
    static uint64_t s_stepCount;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_smoothDeltaTime = 0.0f;
    static inline float s_maximumParticleDeltaTime = 0.03f;
    static inline int32_t s_captureFramerate = 0;
};

}  // namespace VornicEngine
