/*
 * Lets the start-up and frame loop run without these subsystems: the start-up calls warn once per
 * distinct name, while the per-frame ones report success silently, keeping them out of the log.
 */
#include "app/startup/BootLinks.h"

#include <set>
#include <string>

#include "engine/Debug.h"

void BootLinks::NotBuiltYet(const char* what) {
    static std::set<std::string> s_said;
    if (s_said.insert(what).second) VornicEngine::Debug::LogWarning(std::string(what) + " is not built yet");
}

bool BootLinks::InputCtrlInit() {
    NotBuiltYet("the touch-input controller (ECInputCtrl)");
    return true;
}
bool BootLinks::InputCtrlTick(float /*deltaTime*/) { return true; }
bool BootLinks::MainCameraLateTick(float /*deltaTime*/) { return true; }

void BootLinks::ShakeDetectorInit() { NotBuiltYet("the shake detector"); }
