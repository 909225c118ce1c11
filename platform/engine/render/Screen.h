#pragma once
// VornicEngine::Screen: the headless screen: a size, a density, the sleep timeout and orientation,
// the auto-rotation permissions and the cursor lock, all settings that the executable, tests or the
// scripts change. Its modes are a list set by tests or the executable (the current size at 60 Hz
// unless set); nothing is switched on a device.

#include <cstdint>
#include <vector>

#include "engine/render/Resolution.h"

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
    static void SetfullScreen(bool on);
    // The largest side a resolution may have: the screen image is drawn in memory.
    static constexpr int32_t kMaxSide = 8192;
    // Sizes of 1 to kMaxSide only; anything else throws ArgumentOutOfRangeException. The refresh
    // rate 0 keeps the current one.
    static void SetResolution(int32_t width, int32_t height, bool fullscreen);
    static void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
    // The current mode: the size and the refresh rate (60 unless set).
    static Resolution currentResolution();
    // The modes the display offers; the current size at its refresh rate until a list is set (an
    // empty list then means the display reports none).
    static std::vector<Resolution> resolutions();
    static void Setresolutions(std::vector<Resolution> modes);
    static bool autorotateToLandscapeLeft();
    static void SetautorotateToLandscapeLeft(bool on);
    static bool autorotateToLandscapeRight();
    static void SetautorotateToLandscapeRight(bool on);
    static bool autorotateToPortrait();
    static void SetautorotateToPortrait(bool on);
    static bool autorotateToPortraitUpsideDown();
    static void SetautorotateToPortraitUpsideDown(bool on);
    // The cursor is locked to the window's centre (no window: a flag only).
    static bool lockCursor();
    static void SetlockCursor(bool on);
    static int32_t sleepTimeout();
    static void SetsleepTimeout(int32_t value);
    static ScreenOrientation orientation();
    static void Setorientation(ScreenOrientation orientation);
    static void Reset();
};

}  // namespace VornicEngine
