/*
 * Builds the matrices for a planar reflection. A world plane yields the mirror matrix; the same
 * surface, moved into the mirrored camera's space, becomes the clip plane that reshapes the
 * projection.
 */
#include "content/render/ReflectionMath.h"

namespace RenderEffects {

using VornicEngine::Matrix4x4;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

float Sgn(float a) {
    if (a > 0.0f) return 1.0f;
    if (a < 0.0f) return -1.0f;
    return 0.0f;
}

// For the plane y = 2, passed as (0, 1, 0, -2), m11 is -1 and m13 is 4, so height 5 maps to -1.
Matrix4x4 CalculateReflectionMatrix(const Vector4& plane) {
    Matrix4x4 m;
    m.m00 = 1.0f - 2.0f * plane.x * plane.x;
    m.m01 = -2.0f * plane.x * plane.y;
    m.m02 = -2.0f * plane.x * plane.z;
    m.m03 = -2.0f * plane.w * plane.x;
    m.m10 = -2.0f * plane.y * plane.x;
    m.m11 = 1.0f - 2.0f * plane.y * plane.y;
    m.m12 = -2.0f * plane.y * plane.z;
    m.m13 = -2.0f * plane.w * plane.y;
    m.m20 = -2.0f * plane.z * plane.x;
    m.m21 = -2.0f * plane.z * plane.y;
    m.m22 = 1.0f - 2.0f * plane.z * plane.z;
    m.m23 = -2.0f * plane.w * plane.z;
    m.m30 = 0.0f;
    m.m31 = 0.0f;
    m.m32 = 0.0f;
    m.m33 = 1.0f;
    return m;
}

Vector4 CameraSpacePlane(const Matrix4x4& worldToCamera, const Vector3& pos, const Vector3& normal, float sideSign,
                         float clipPlaneOffset) {
    const Vector3 offsetPos = pos + normal * clipPlaneOffset;
    const Vector3 cpos = worldToCamera.MultiplyPoint(offsetPos);
    const Vector3 cnormal = worldToCamera.MultiplyVector(normal).normalized() * sideSign;
    return {cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal)};
}

Matrix4x4 CalculateObliqueMatrix(const Matrix4x4& projection, const Vector4& clipPlane) {
    // q is the point that the projection sends to the far-plane corner on the clip plane's side.
    // Scaling the plane so that its product with q is 2 makes depth there 2 - 1 = 1, still the far
    // limit, while points on the plane get depth -w, the near limit. A plane through q would make
    // dot 0.
    const Vector4 q = projection.inverse() * Vector4{Sgn(clipPlane.x), Sgn(clipPlane.y), 1.0f, 1.0f};
    const float dot = clipPlane.x * q.x + clipPlane.y * q.y + clipPlane.z * q.z + clipPlane.w * q.w;
    const Vector4 c = clipPlane * (2.0f / dot);
    Matrix4x4 result = projection;
    const Vector4 fourth = projection.GetRow(3);
    result.SetRow(2, c - fourth);
    return result;
}

}  // namespace RenderEffects
