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

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int32_t Screen::width() { return State().width; }
int32_t Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
void Screen::Setdpi(float dpi) { State().dpi = dpi; }
bool Screen::fullScreen() { return State().fullScreen; }

void Screen::SetfullScreen(bool on) { State().fullScreen = on; }

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen) {
    SetResolution(width, height, fullscreen, 0);
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate) {
    if (width <= 0 || height <= 0 || width > Screen::kMaxSide || height > Screen::kMaxSide) {
        throw System::ArgumentOutOfRangeException("Screen resolution must be positive and at most " +
                                                  std::to_string(Screen::kMaxSide) + " a side, got " +
                                                  std::to_string(width) + "x" + std::to_string(height));
    }
    auto& s = State();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
    if (preferredRefreshRate > 0) s.refreshRate = preferredRefreshRate;
}

Resolution Screen::currentResolution() { return {State().width, State().height, State().refreshRate}; }
std::vector<Resolution> Screen::resolutions() {
    const auto& s = State();
    return s.modes ? *s.modes : std::vector<Resolution>{currentResolution()};
}
void Screen::Setresolutions(std::vector<Resolution> modes) { State().modes = std::move(modes); }
bool Screen::autorotateToLandscapeLeft() { return State().autorotateToLandscapeLeft; }
void Screen::SetautorotateToLandscapeLeft(bool on) { State().autorotateToLandscapeLeft = on; }
bool Screen::autorotateToLandscapeRight() { return State().autorotateToLandscapeRight; }
void Screen::SetautorotateToLandscapeRight(bool on) { State().autorotateToLandscapeRight = on; }
bool Screen::autorotateToPortrait() { return State().autorotateToPortrait; }
void Screen::SetautorotateToPortrait(bool on) { State().autorotateToPortrait = on; }
bool Screen::autorotateToPortraitUpsideDown() { return State().autorotateToPortraitUpsideDown; }
void Screen::SetautorotateToPortraitUpsideDown(bool on) { State().autorotateToPortraitUpsideDown = on; }
bool Screen::lockCursor() { return State().lockCursor; }
void Screen::SetlockCursor(bool on) { State().lockCursor = on; }

int32_t Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetsleepTimeout(int32_t value) { State().sleepTimeout = value; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::Setorientation(ScreenOrientation orientation) { State().orientation = orientation; }
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace VornicEngine
