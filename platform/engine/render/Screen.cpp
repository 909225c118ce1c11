/*
 * Keeps the screen's settings in one process-wide state object and exposes them through static
 * getters and setters. Most setters store what they are given; SetResolution alone checks its
 * input, and it does so before writing anything. The current mode is assembled on demand from the
 * stored size and refresh rate, and the mode list falls back to it while no list has been set.
 * Reset puts every setting back to its starting value.
 */
#include "engine/render/Screen.h"

#include <optional>
#include <string>

#include "system/Exception.h"

namespace VornicEngine {
namespace {

struct ScreenState {
    int32_t width = 1280;
    int32_t height = 720;
    float dpi = 320.0f;
    bool fullScreen = true;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int32_t refreshRate = 60;
    std::optional<std::vector<Resolution>> modes;  // none set: the current mode alone
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;
    bool lockCursor = false;
};

// The state is built on the first call and handed out by reference, so the setters write straight
// into it.
ScreenState& Display() {
    static ScreenState state;
    return state;
}

}  // namespace

int32_t Screen::width() { return Display().width; }
int32_t Screen::height() { return Display().height; }
float Screen::dpi() { return Display().dpi; }
void Screen::Setdpi(float dpi) { Display().dpi = dpi; }
bool Screen::fullScreen() { return Display().fullScreen; }

void Screen::SetfullScreen(bool on) { Display().fullScreen = on; }

// Passing 0 leaves the refresh rate as it was.
void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen) {
    SetResolution(width, height, fullscreen, 0);
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate) {
    // Both sides are checked before the state is touched, so a refused call changes nothing:
    // 8192x1 is accepted, 8193x1 and 0x720 throw.
    if (width <= 0 || height <= 0 || width > Screen::kMaxSide || height > Screen::kMaxSide) {
        throw System::ArgumentOutOfRangeException("Screen resolution must be positive and at most " +
                                                  std::to_string(Screen::kMaxSide) + " a side, got " +
                                                  std::to_string(width) + "x" + std::to_string(height));
    }
    auto& s = Display();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
    // Zero and negative rates both keep the current rate.
    if (preferredRefreshRate > 0) s.refreshRate = preferredRefreshRate;
}

Resolution Screen::currentResolution() { return {Display().width, Display().height, Display().refreshRate}; }
std::vector<Resolution> Screen::resolutions() {
    const auto& s = Display();
    // A list that was set is returned as it stands, even when empty, and SetResolution does not
    // alter it. With no list, SetResolution(1920, 1080, true) makes this one mode of 1920x1080 at
    // the stored rate.
    return s.modes ? *s.modes : std::vector<Resolution>{currentResolution()};
}
void Screen::Setresolutions(std::vector<Resolution> modes) { Display().modes = std::move(modes); }
bool Screen::autorotateToLandscapeLeft() { return Display().autorotateToLandscapeLeft; }
void Screen::SetautorotateToLandscapeLeft(bool on) { Display().autorotateToLandscapeLeft = on; }
bool Screen::autorotateToLandscapeRight() { return Display().autorotateToLandscapeRight; }
void Screen::SetautorotateToLandscapeRight(bool on) { Display().autorotateToLandscapeRight = on; }
bool Screen::autorotateToPortrait() { return Display().autorotateToPortrait; }
void Screen::SetautorotateToPortrait(bool on) { Display().autorotateToPortrait = on; }
bool Screen::autorotateToPortraitUpsideDown() { return Display().autorotateToPortraitUpsideDown; }
void Screen::SetautorotateToPortraitUpsideDown(bool on) { Display().autorotateToPortraitUpsideDown = on; }
bool Screen::lockCursor() { return Display().lockCursor; }
void Screen::SetlockCursor(bool on) { Display().lockCursor = on; }

int32_t Screen::sleepTimeout() { return Display().sleepTimeout; }
void Screen::SetsleepTimeout(int32_t value) { Display().sleepTimeout = value; }
ScreenOrientation Screen::orientation() { return Display().orientation; }
void Screen::Setorientation(ScreenOrientation orientation) { Display().orientation = orientation; }
// Assigning a fresh state also drops the mode list, the one way back to the fallback on the
// current mode.
void Screen::Reset() { Display() = ScreenState{}; }

}  // namespace VornicEngine
