#pragma once
// The planar-reflection maths the two reflection effects share: the reflection matrix of a plane,
// a clip plane in a camera's space, a projection made oblique for a clip plane, and the sign.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace RenderEffects {

// 1 for a > 0, -1 for a < 0, 0 otherwise.
float Sgn(float a);

// The reflection in the plane (n, d) with unit normal n: p' = p - 2 (n.p + d) n.
VornicEngine::Matrix4x4 CalculateReflectionMatrix(const VornicEngine::Vector4& plane);

// The plane through pos + normal * clipPlaneOffset with that normal, in the space of
// worldToCamera: (n', -point'.n') with n' the transformed normal, normalised, times sideSign.
VornicEngine::Vector4 CameraSpacePlane(const VornicEngine::Matrix4x4& worldToCamera, const VornicEngine::Vector3& pos,
                                       const VornicEngine::Vector3& normal, float sideSign, float clipPlaneOffset);

// `projection` with its near plane replaced by the camera-space clip plane: q = P^-1 (sgn c.x,
// sgn c.y, 1, 1), c' = c * 2 / (c.q), third row = c' - fourth row.
VornicEngine::Matrix4x4 CalculateObliqueMatrix(const VornicEngine::Matrix4x4& projection,
                                               const VornicEngine::Vector4& clipPlane);

}  // namespace RenderEffects
