#pragma once
// RQK::PathMove: the path-following mechanics that the drama's move event and the cutscene's move
// event share: the settings and progress of a move along a WPath, the speed look-up, and placing and
// turning the driver. The owning event supplies its name (for messages) and calls these from its
// own start and frame.
#include <string>

#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

namespace RQK {

class WPath;

class PathMove {
public:
    enum class DRIVERTYPE : int32_t { MAINCAMERA = 0, GAMEOBJECT = 1 };
    enum class DIRTIONTYPE : int32_t { CURVE = 0, POINT = 1, TARGET = 2 };

    // The scene object whose WPath is followed.
    Ref<VornicEngine::Transform> mPath;
    DRIVERTYPE mDriverType = DRIVERTYPE::MAINCAMERA;
    // The node that is moved; every driver type needs it.
    Ref<VornicEngine::Transform> mDriver;
    DIRTIONTYPE mDirType = DIRTIONTYPE::CURVE;
    Ref<VornicEngine::Transform> mTarget;
    // At start, the main camera's pose becomes the path's first point.
    bool isCameraPosAdded = false;
    // Progress, 0 to 100, and the signed speed (negative backwards).
    VornicEngine::NotCopied<float> mPercent{0.0f};
    VornicEngine::NotCopied<float> mSpeed{0.01f};
    // The next frame places the driver without advancing.
    VornicEngine::NotCopied<bool> firstly{true};

    // Script-facing.
    VornicEngine::Transform* driver() const { return VornicEngine::IsAlive(mDriver) ? mDriver.Get() : nullptr; }
    VornicEngine::Transform* ResolveDirver() const { return driver(); }

    // Restarts from one end: forward at 0 with 0.01, backward at 100 with -0.01.
    void BeginMove(bool forward, const std::string& ownerName);
    // The speed at the current progress; false (speed 0) at the end, false with a logged error
    // without a path.
    bool UpdateSpeed(const std::string& ownerName);
    // Places the driver at the position curve's point (plus `offset`) and turns it; false without a
    // path, with fewer than two points, or without a driver.
    bool UpdateDriverPosition(float fraction, const VornicEngine::Vector3& offset = VornicEngine::Vector3::zero());
    void UpdateDriverOrientation(VornicEngine::Transform* driver, float fraction);

    // The start both events share once their own steps are done: the camera pose when asked, the
    // first frame's placement without advancing, progress 0 at 0.01, and the speed looked up.
    void StartMove(const std::string& ownerName);
    // One frame: advance (unless the first), place, and true when the end is reached.
    bool StepMove(float deltaTime, const std::string& ownerName,
                  const VornicEngine::Vector3& offset = VornicEngine::Vector3::zero());

    WPath* path() const;
};

}  // namespace RQK
