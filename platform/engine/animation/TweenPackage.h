#pragma once
// VornicEngine::TweenPackage: the two operations the client uses of the engine's tween package.
// - PointOnPath: the point at t on the uniform Catmull-Rom curve through the points (see the .cpp);
//   a curve over (value, 0, 0) vectors is a curve over the values.
// - ScaleTo: scales a scene object's local scale to a target over a time, linearly in scaled game
//   time, through a TweenPackageScale component on the object (one at a time: a new ScaleTo
//   replaces a running one). A time of 0 or less sets the scale at once.
// - Stop: stops every tween running on the object where it stands (a later ScaleTo starts afresh).
// Main thread only.
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

class TweenPackage {
public:
    // An empty list gives zero, one point gives that point.
    static Vector3 PointOnPath(std::span<const Vector3> points, float t);
    static void ScaleTo(GameObject* target, const Vector3& scale, float time);
    // Nothing for a missing or destroyed object.
    static void Stop(GameObject* target);
};

// The running scale of ScaleTo; it removes itself when done.
class TweenPackageScale : public MonoBehaviour {
    SYSTEM_TYPE(TweenPackageScale, MonoBehaviour, "VornicEngine.TweenPackageScale")
    COMPONENT_COPY(TweenPackageScale)
public:
    void Begin(const Vector3& from, const Vector3& to, float time);

    // The scale at the start and at the end, and the seconds between.
    Vector3 from;
    Vector3 to;
    float time = 0.0f;

protected:
    void Update() override;

private:
    NotCopied<float> m_elapsed{0.0f};
};

}  // namespace VornicEngine
