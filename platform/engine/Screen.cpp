/*
 * Stores the screen's settings in one function-local struct, built with its defaults on first use.
 * The getters and setters go straight to it, and a resolution change is the one write that is
 * validated. Nothing here reacts to a change; callers see new values the next time they ask.
 */
#include "engine/Screen.h"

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

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen) {
    // Checked before any write, so a refused size such as 0x720 leaves width, height and the
    // full-screen flag as they were.
    if (width <= 0 || height <= 0) {
        throw System::ArgumentOutOfRangeException("Screen resolution must be positive, got " + std::to_string(width) +
                                                  "x" + std::to_string(height));
    }
    auto& s = State();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
}

int32_t Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetsleepTimeout(int32_t value) { State().sleepTimeout = value; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::Setorientation(ScreenOrientation orientation) { State().orientation = orientation; }
// Assigning a fresh struct brings back every initializer, 1280x720 included, so a field added
// later is reset too.
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace VornicEngine
