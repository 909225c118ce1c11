#pragma once
// BootLinks: the start-up's seam to the neighbours that are not built yet (the touch-input
// controller, the main camera's late tick, the shake detector). Each operation says so in the log
// once and does nothing, never pretending that the work was done; the subsystem that builds one
// replaces its operation here.

class BootLinks {
public:
    // ECInputCtrl (Init, Tick) and MainCamera.LateTick of the game instance.
    static bool InputCtrlInit();
    static bool InputCtrlTick(float deltaTime);
    static bool MainCameraLateTick(float deltaTime);

    // The shake detector.
    static void ShakeDetectorInit();

    // Says once, as a warning, that `what` is not built yet.
    static void NotBuiltYet(const char* what);
};
