/*
 * Steps the object straight at GetDestPos on each OnMove and reports whether enough distance is
 * left to go on.
 */
#include "world/motion/LinearMotor.h"

SYSTEM_TYPE_CREATABLE(LinearMotor);

using VornicEngine::Vector3;

bool LinearMotor::OnMove(float dt) {
    const Vector3 t = GetDestPos();
    VornicEngine::Transform* self = transform();
    const Vector3 v = t - self->position();
    const float d = v.magnitude();
    self->Setposition(self->position() + v.normalized() * speed * dt);
    if (d > 0.0f) {
        Vector3 upHint = Vector3::up();
        if (v != Vector3::up()) {
            const Vector3 side = Vector3::Cross(Vector3::up(), v);
            // For v = (0, 0, 2), side is (2, 0, 0) and the hint (0, 4, 0): up, made perpendicular
            // to the flight.
            upHint = Vector3::Cross(v, side);
        }
        if (upHint.sqrMagnitude() > 0.0f) self->LookAt(t, upHint);
    }
    // d is the distance before the step: at speed 3 and dt 0.1, 0.4 leaves 0.1, which is under the
    // default tolerance of 0.2.
    return d - speed * dt >= tolerance;
}
