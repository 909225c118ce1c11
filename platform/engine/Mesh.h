#pragma once
// VornicEngine::Mesh: vertex positions, their texture coordinates, colours, normals and tangents,
// and a triangle list (three vertex indices per triangle), kept exactly as given so that a reader
// (a test, a headless capture) sees what was drawn. Bounds are recomputed on request only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"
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

    // The per-vertex arrays: empty, or exactly one entry per vertex (another length throws
    // ArgumentException and leaves the mesh unchanged).
    const std::vector<Vector2>& uv() const { return m_uv; }
    void Setuv(std::vector<Vector2> uv);
    // The second texture-coordinate channel.
    const std::vector<Vector2>& uv2() const { return m_uv2; }
    void Setuv2(std::vector<Vector2> uv2);
    const std::vector<Color>& colors() const { return m_colors; }
    void Setcolors(std::vector<Color> colors);
    const std::vector<Vector3>& normals() const { return m_normals; }
    void Setnormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& tangents() const { return m_tangents; }
    void Settangents(std::vector<Vector4> tangents);

    // Empties every array (the bounds stay until recalculated).
    void Clear();
    // A hint that the mesh is refilled often.
    void MarkDynamic() { m_dynamic = true; }
    bool isDynamic() const { return m_dynamic; }
    const Bounds& bounds() const { return m_bounds; }
    void Setbounds(const Bounds& bounds) { m_bounds = bounds; }
    // Sends the arrays to the graphics memory (counted: nothing is drawn); with
    // markNoLongerReadable the arrays can no longer be read back (isReadable false).
    void UploadMeshData(bool markNoLongerReadable);
    int32_t uploadCount() const { return m_uploads; }
    bool isReadable() const { return m_readable; }
    // The bounds of the vertices (zero for none).
    void RecalculateBounds();

private:
    std::vector<Vector3> m_vertices;
    std::vector<int32_t> m_triangles;
    std::vector<Vector2> m_uv;
    std::vector<Vector2> m_uv2;
    std::vector<Color> m_colors;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    Bounds m_bounds;
    bool m_dynamic = false;
    bool m_readable = true;
    int32_t m_uploads = 0;
};

}  // namespace VornicEngine
