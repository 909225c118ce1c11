#pragma once
// VornicEngine::Motion: the base of what an animator plays (clips): its mean duration, speeds and
// whether it loops, is legacy or humanoid. A bare motion has nothing to play: zeros and false.

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

class Motion : public Object {
    SYSTEM_TYPE(Motion, Object, "VornicEngine.Motion")
public:
    Motion() = default;
    explicit Motion(std::string name) : Object(std::move(name)) {}

    virtual float averageDuration() const { return 0.0f; }
    virtual float averageAngularSpeed() const { return 0.0f; }
    virtual Vector3 averageSpeed() const { return Vector3::zero(); }
    virtual float apparentSpeed() const { return 0.0f; }
    virtual bool isLooping() const { return false; }
    virtual bool legacy() const { return false; }
    virtual bool isHumanMotion() const { return false; }
};

}  // namespace VornicEngine
