#pragma once
// Motor: flies its object towards a fixed point or a moving target (a transform) at `speed` for at
// most `duration` seconds, and tells a script callback once when the flight ends: (its object,
// true when the time ran out before arrival / false on arrival). The children's objects get the
// message "Stop" first. A target that is destroyed in flight leaves the motor flying to its last
// known position. The callback reference is taken out of its field before the call, so a callback
// that starts a new flight keeps its own; a flight started over a pending one releases the old
// reference. Subclasses say how the object moves (OnMove).

#include <cstdint>

#include "engine/core/InstantiateMap.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

class Motor : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(Motor, VornicEngine::MonoBehaviour, "Motor")
public:
    using Vector3 = VornicEngine::Vector3;

    Motor() = default;
    // A copy has the flight settings but no callback; a target inside the copied tree is the copy's.
    Motor(const Motor& other);
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

    void Fly(const Vector3& _from, VornicEngine::Transform* _dest, float _speed, float _duration, float _tolerance,
             int32_t cbref);
    void Fly(const Vector3& _from, const Vector3& destPos, float _speed, float _duration, float _tolerance,
             int32_t cbref);
    // The live target's position (which refreshes lastDestPos), else lastDestPos.
    Vector3 GetDestPos();
    VornicEngine::Transform* destTransform() const { return VornicEngine::IsAlive(dest) ? dest.Get() : nullptr; }

    Vector3 from;
    Ref<VornicEngine::Transform> dest;
    float speed = 3.0f;
    bool arrived = false;
    float duration = 4.0f;
    float tolerance = 0.2f;
    int32_t callbackRef = -2;
    Vector3 lastDestPos;

protected:
    // Moves by dt; true while still moving.
    virtual bool OnMove(float dt) = 0;
    virtual void OnStart() {}
    virtual void OnParamReady() {}

    void Start() override { OnStart(); }
    void Update() override;
    void OnDestroy() override;

private:
    void SetCallback(int32_t cbref);
};
