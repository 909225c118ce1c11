#pragma once
// VornicEngine::Mesh: vertex positions and a triangle list (three vertex indices per triangle).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Vector3.h"

namespace VornicEngine {

class Mesh : public Object {
    SYSTEM_TYPE(Mesh, Object, "VornicEngine.Mesh")
public:
    explicit Mesh(std::string name = "") : Object(std::move(name)) {}

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    // Replacing the vertices keeps the triangles only while every index still names a vertex;
    // otherwise they are cleared, so the mesh never refers past its vertex list.
    void Setvertices(std::vector<Vector3> vertices);
    int32_t vertexCount() const { return static_cast<int32_t>(m_vertices.size()); }

    const std::vector<int32_t>& triangles() const { return m_triangles; }
    // Throws ArgumentException when the length is not a multiple of three or an index is outside
    // the vertex list; the mesh is left unchanged then.
    void Settriangles(std::vector<int32_t> triangles);

private:
    std::vector<Vector3> m_vertices;
    std::vector<int32_t> m_triangles;
};

}  // namespace VornicEngine
