/*
 * Turns a mesh's triangles into collision geometry in world space. The box, the ray test and the
 * convex pieces each read the shared mesh and the object's current matrix anew on every call, so
 * nothing is cached between them. Rays are tested here triangle by triangle, while casts with a
 * radius go to the base class.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Transform.h"

namespace VornicEngine {

Bounds MeshCollider::bounds() const {
    const Mesh* mesh = sharedMesh();
    const Transform* t = transform();
    if (mesh == nullptr || t == nullptr || mesh->vertexCount() == 0) return Collider::bounds();
    const Matrix4x4& m = t->localToWorldMatrix();
    // Starts from the first vertex with zero size, so that the world origin is not drawn into the
    // box.
    Bounds world(m.MultiplyPoint3x4(mesh->vertices().front()), Vector3::zero());
    for (const Vector3& v : mesh->vertices()) world.Encapsulate(m.MultiplyPoint3x4(v));
    return world;
}

bool MeshCollider::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                        RaycastHit& hit) const {
    const Mesh* mesh = sharedMesh();
    const Transform* t = transform();
    if (radius > 0.0f) return Collider::Cast(origin, direction, radius, maxDistance, hit);
    if (mesh == nullptr || t == nullptr) return false;
    const Matrix4x4& m = t->localToWorldMatrix();
    const std::vector<Vector3>& vertices = mesh->vertices();
    const std::vector<int32_t>& triangles = mesh->triangles();
    float best = maxDistance;
    int32_t bestTriangle = -1;
    float bestU = 0.0f, bestV = 0.0f;
    Vector3 bestNormal;
    // Moller-Trumbore against every triangle, in world space.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3 a = m.MultiplyPoint3x4(vertices[static_cast<size_t>(triangles[i])]);
        const Vector3 b = m.MultiplyPoint3x4(vertices[static_cast<size_t>(triangles[i + 1])]);
        const Vector3 c = m.MultiplyPoint3x4(vertices[static_cast<size_t>(triangles[i + 2])]);
        const Vector3 e1 = b - a;
        const Vector3 e2 = c - a;
        const Vector3 p = Vector3::Cross(direction, e2);
        const float det = Vector3::Dot(e1, p);
        // The ray runs parallel to the triangle, or the triangle has no area; dividing by `det`
        // would give useless numbers.
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 s = origin - a;
        const float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(direction, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float d = Vector3::Dot(e2, q) * inv;
        // Drops contacts at or behind the origin and those beyond the best so far. A hit at
        // exactly maxDistance counts, and of two equally distant triangles the later one wins.
        if (d <= 0.0f || d > best) continue;
        best = d;
        bestTriangle = static_cast<int32_t>(i / 3);
        bestU = u;
        bestV = v;
        Vector3 n = Vector3::Cross(e1, e2).normalized();
        // Both faces can be hit, so the normal is turned to face against the ray.
        if (Vector3::Dot(n, direction) > 0.0f) n = -n;
        bestNormal = n;
    }
    if (bestTriangle < 0) return false;
    FillHit(origin, direction, 0.0f, best, origin + direction * best, bestNormal, hit);
    hit.triangleIndex = bestTriangle;
    hit.textureCoord = Vector2::zero();
    // The uvs may cover fewer vertices than the triangle uses (vertices added after them): such a
    // triangle has no texture coordinate.
    const std::vector<Vector2>& uv = mesh->uv();
    const size_t base = static_cast<size_t>(bestTriangle) * 3;
    const auto ia = static_cast<size_t>(triangles[base]), ib = static_cast<size_t>(triangles[base + 1]),
               ic = static_cast<size_t>(triangles[base + 2]);
    if (ia < uv.size() && ib < uv.size() && ic < uv.size()) {
        // u and v weigh the second and third corners, and the first gets the rest: u = 0.25 and v
        // = 0.5 give weights 0.25, 0.25 and 0.5.
        hit.textureCoord = uv[ia] * (1.0f - bestU - bestV) + uv[ib] * bestU + uv[ic] * bestV;
    }
    return true;
}

void MeshCollider::Pieces(const Vector3& lo, const Vector3& hi, std::vector<PhysicsGeometry::Convex>& out) const {
    namespace G = PhysicsGeometry;
    const Mesh* mesh = sharedMesh();
    if (mesh == nullptr) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const std::vector<Vector3>& vertices = mesh->vertices();
    const std::vector<int32_t>& triangles = mesh->triangles();
    const G::Vec l(lo), h(hi);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        G::Vec p[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const auto index = static_cast<size_t>(triangles[i + static_cast<size_t>(k)]);
            if (index >= vertices.size())
                valid = false;
            else
                p[k] = G::Vec(m.MultiplyPoint3x4(vertices[index]));
        }
        if (!valid) continue;
        // The number is the triangle's place in the index list, counted over dropped ones too, so
        // it agrees with the triangleIndex that Cast reports.
        const G::Convex tri = G::Convex::Triangle(p[0], p[1], p[2], static_cast<int32_t>(i / 3));
        G::Vec a, b;
        tri.Box(a, b);
        // Boxes that merely touch are kept. The Finite test is needed because comparisons with NaN
        // are false and would let such a triangle through.
        if (!tri.Finite() || a.x > h.x || a.y > h.y || a.z > h.z || b.x < l.x || b.y < l.y || b.z < l.z) continue;
        out.push_back(tri);
    }
}

}  // namespace VornicEngine
