#pragma once
// VornicEngine::Screen: the headless screen: a size, a density, the sleep timeout and orientation,
// all settings that the executable, tests or the scripts change.

#include <cstdint>

namespace VornicEngine {

enum class ScreenOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

class Screen {
public:
    static int32_t width();
    static int32_t height();
    static float dpi();
    static void Setdpi(float dpi);
    static bool fullScreen();
    // Positive sizes only; anything else throws ArgumentOutOfRangeException.
    static void SetResolution(int32_t width, int32_t height, bool fullscreen);
    static int32_t sleepTimeout();
    static void SetsleepTimeout(int32_t value);
    static ScreenOrientation orientation();
    static void Setorientation(ScreenOrientation orientation);
    static void Reset();
};

}  // namespace VornicEngine
