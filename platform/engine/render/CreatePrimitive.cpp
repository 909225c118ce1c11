// GameObject::CreatePrimitive and the built-in meshes of the primitive shapes, in the engine's
// sizes: a sphere of diameter 1, a capsule and a cylinder of diameter 1 and height 2 along y, a unit
// cube, a 10 x 10 plane in x-z facing up and a unit quad in x-y facing -z. Front faces wind
// clockwise as seen from outside (left-handed, y up). Each shape's mesh is made once and shared by
// every primitive of that shape, as the engine's built-in meshes are (made again if destroyed).

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveType.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

constexpr int32_t kLatheSegments = 24;

struct Shape {
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;

    int32_t AddVertex(const Vector3& v) {
        vertices.push_back(v);
        return static_cast<int32_t>(vertices.size()) - 1;
    }
    // Two triangles over a quad given clockwise from its lower left corner as seen from the front.
    void AddQuad(int32_t lowerLeft, int32_t upperLeft, int32_t upperRight, int32_t lowerRight) {
        triangles.insert(triangles.end(), {lowerLeft, upperLeft, upperRight, lowerLeft, upperRight, lowerRight});
    }
};

// A profile of (radius, height) points from bottom to top, turned about the y axis. Rows whose
// radius is 0 are the poles: the triangles that would collapse there are left out.
Shape Lathe(const std::vector<std::array<float, 2>>& profile) {
    Shape shape;
    const int32_t columns = kLatheSegments + 1;  // the seam column is repeated
    for (const auto& [radius, height] : profile) {
        for (int32_t j = 0; j < columns; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j % kLatheSegments) / kLatheSegments;
            shape.AddVertex({radius * std::cos(phi), height, radius * std::sin(phi)});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const bool lowerPole = profile[i][0] == 0.0f;
        const bool upperPole = profile[i + 1][0] == 0.0f;
        for (int32_t j = 0; j < kLatheSegments; ++j) {
            const int32_t a = static_cast<int32_t>(i) * columns + j;  // lower left (outside view)
            const int32_t b = a + 1;                                  // lower right
            const int32_t c = a + columns;                            // upper left
            const int32_t d = c + 1;                                  // upper right
            if (!upperPole) shape.triangles.insert(shape.triangles.end(), {a, c, d});
            if (!lowerPole) shape.triangles.insert(shape.triangles.end(), {a, d, b});
        }
    }
    return shape;
}

// Rings of a hemisphere cap of `radius` centred at `centreY`, from `fromDeg` to `toDeg` of latitude
// (-90 the bottom pole, 90 the top one), appended to `profile`.
void AddArc(std::vector<std::array<float, 2>>& profile, float radius, float centreY, float fromDeg, float toDeg,
            int32_t steps) {
    for (int32_t i = 0; i <= steps; ++i) {
        const float lat =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        const float r = std::fabs(lat) >= Mathf::PI * 0.5f - 1e-6f ? 0.0f : radius * std::cos(lat);
        profile.push_back({r, centreY + radius * std::sin(lat)});
    }
}

// A flat grid of cells x cells over size x size with normal `normal` and `up` lying in its plane.
void AddGrid(Shape& shape, const Vector3& centre, const Vector3& normal, const Vector3& up, float size, int32_t cells) {
    const Vector3 right = Vector3::Cross(normal, up);
    const int32_t first = static_cast<int32_t>(shape.vertices.size());
    for (int32_t v = 0; v <= cells; ++v) {
        for (int32_t u = 0; u <= cells; ++u) {
            const float fu = (static_cast<float>(u) / static_cast<float>(cells) - 0.5f) * size;
            const float fv = (static_cast<float>(v) / static_cast<float>(cells) - 0.5f) * size;
            shape.AddVertex(centre + right * fu + up * fv);
        }
    }
    for (int32_t v = 0; v < cells; ++v) {
        for (int32_t u = 0; u < cells; ++u) {
            const int32_t lowerLeft = first + v * (cells + 1) + u;
            const int32_t upperLeft = lowerLeft + cells + 1;
            shape.AddQuad(lowerLeft, upperLeft, upperLeft + 1, lowerLeft + 1);
        }
    }
}

Shape MakeShape(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: {
            std::vector<std::array<float, 2>> profile;
            AddArc(profile, 0.5f, 0.0f, -90.0f, 90.0f, 16);
            return Lathe(profile);
        }
        case PrimitiveType::Capsule: {
            std::vector<std::array<float, 2>> profile;
            AddArc(profile, 0.5f, -0.5f, -90.0f, 0.0f, 8);
            AddArc(profile, 0.5f, 0.5f, 0.0f, 90.0f, 8);
            return Lathe(profile);
        }
        case PrimitiveType::Cylinder:
            return Lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}});
        case PrimitiveType::Cube: {
            Shape shape;
            const Vector3 faces[6][2] = {{Vector3::forward(), Vector3::up()}, {Vector3::back(), Vector3::up()},
                                         {Vector3::right(), Vector3::up()},   {Vector3::left(), Vector3::up()},
                                         {Vector3::up(), Vector3::forward()}, {Vector3::down(), Vector3::back()}};
            for (const auto& [normal, up] : faces) AddGrid(shape, normal * 0.5f, normal, up, 1.0f, 1);
            return shape;
        }
        case PrimitiveType::Plane: {
            Shape shape;
            AddGrid(shape, Vector3::zero(), Vector3::up(), Vector3::forward(), 10.0f, 10);
            return shape;
        }
        case PrimitiveType::Quad: {
            Shape shape;
            AddGrid(shape, Vector3::zero(), Vector3::back(), Vector3::up(), 1.0f, 1);
            return shape;
        }
    }
    throw System::ArgumentOutOfRangeException("unknown primitive type " + std::to_string(static_cast<int32_t>(type)));
}

const char* ShapeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    throw System::ArgumentOutOfRangeException("unknown primitive type " + std::to_string(static_cast<int32_t>(type)));
}

Ref<Mesh> BuiltinMesh(PrimitiveType type) {
    static std::array<Ref<Mesh>, 6> s_meshes;
    Ref<Mesh>& mesh = s_meshes[static_cast<size_t>(type)];
    if (!IsAlive(mesh)) {
        Shape shape = MakeShape(type);
        mesh = MakeRef<Mesh>(ShapeName(type));
        mesh->Setvertices(std::move(shape.vertices));
        mesh->Settriangles(std::move(shape.triangles));
    }
    return mesh;
}

}  // namespace

Ref<GameObject> GameObject::CreatePrimitive(PrimitiveType type) {
    const char* name = ShapeName(type);  // refuses an unknown type before anything is made
    Ref<Mesh> mesh = BuiltinMesh(type);
    auto go = MakeRef<GameObject>(name);
    go->AddComponent<MeshFilter>()->SetsharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>();
    return go;
}

}  // namespace VornicEngine
