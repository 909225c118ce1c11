/*
 * Fills a mesh's arrays and checks triangles and per-vertex data against the vertex list as it
 * stands at that moment, so the vertices have to be set first. The setters that take a vector move
 * it in, while those that take a span copy into storage the mesh already owns. Shrinking the
 * vertex list can clear the triangles.
 */
#include "engine/Mesh.h"

#include <algorithm>

#include "system/Exception.h"

namespace VornicEngine {

void Mesh::Setvertices(std::vector<Vector3> vertices) {
    // The old count has to be read before the list is replaced; an equal or larger count cannot
    // strand an index, so the scan is skipped.
    const size_t before = m_vertices.size();
    m_vertices = std::move(vertices);
    if (m_vertices.size() < before) DropTrianglesOutside();
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    const size_t before = m_vertices.size();
    // Reuses the present capacity when it is large enough. The span must not view m_vertices
    // itself, which assign does not allow.
    m_vertices.assign(vertices.begin(), vertices.end());
    if (m_vertices.size() < before) DropTrianglesOutside();
}

// Every stored index lies inside the vertices (Settriangles refuses others), so only fewer
// vertices can leave triangles outside.
void Mesh::DropTrianglesOutside() {
    const auto outside = [n = m_vertices.size()](int32_t i) { return i < 0 || static_cast<size_t>(i) >= n; };
    // One bad index drops the whole list: going from 4 vertices to 3 with triangles 0,1,2 and
    // 2,1,3 clears both, because 3 >= 3.
    if (std::any_of(m_triangles.begin(), m_triangles.end(), outside)) m_triangles.clear();
}

void Mesh::Settriangles(std::vector<int32_t> triangles) {
    // An empty list passes both checks and removes the triangles.
    if (triangles.size() % 3 != 0) {
        throw System::ArgumentException("mesh " + name() + ": triangle list length " +
                                        std::to_string(triangles.size()) + " is not a multiple of 3");
    }
    for (int32_t i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= m_vertices.size()) {
            throw System::ArgumentException("mesh " + name() + ": triangle index " + std::to_string(i) + " outside " +
                                            std::to_string(m_vertices.size()) + " vertices");
        }
    }
    // Reached only after every index has passed, so a throw above leaves the old list in place.
    m_triangles = std::move(triangles);
}

namespace {

// A count of 0 is accepted whatever the vertex count, which is how a caller removes an optional
// array.
void CheckPerVertex(const Mesh& mesh, size_t count, const char* what) {
    if (count != 0 && count != static_cast<size_t>(mesh.vertexCount())) {
        throw System::ArgumentException("mesh " + mesh.name() + ": " + what + " count " + std::to_string(count) +
                                        " differs from " + std::to_string(mesh.vertexCount()) + " vertices");
    }
}

template <typename T>
void SetPerVertex(const Mesh& mesh, std::vector<T>& field, std::vector<T> values, const char* what) {
    // Must come before the move: if it throws, the field still holds its old values.
    CheckPerVertex(mesh, values.size(), what);
    field = std::move(values);
}

template <typename T>
void CopyPerVertex(const Mesh& mesh, std::vector<T>& field, std::span<const T> values, const char* what) {
    CheckPerVertex(mesh, values.size(), what);
    field.assign(values.begin(), values.end());
}

}  // namespace

void Mesh::Setuv(std::vector<Vector2> uv) { SetPerVertex(*this, m_uv, std::move(uv), "uv"); }
void Mesh::Setuv2(std::vector<Vector2> uv2) { SetPerVertex(*this, m_uv2, std::move(uv2), "uv2"); }
void Mesh::Setcolors(std::vector<Color> colors) { SetPerVertex(*this, m_colors, std::move(colors), "colour"); }
void Mesh::Setnormals(std::vector<Vector3> normals) { SetPerVertex(*this, m_normals, std::move(normals), "normal"); }
void Mesh::Settangents(std::vector<Vector4> tangents) {
    SetPerVertex(*this, m_tangents, std::move(tangents), "tangent");
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    ++m_uploads;
    // Only the flag changes here: the arrays keep their contents, and a later call with false does
    // not make the mesh readable again.
    if (markNoLongerReadable) m_readable = false;
}

void Mesh::SetUVs(std::span<const Vector2> uv) { CopyPerVertex(*this, m_uv, uv, "uv"); }
void Mesh::SetColors(std::span<const Color> colors) { CopyPerVertex(*this, m_colors, colors, "colour"); }
void Mesh::SetNormals(std::span<const Vector3> normals) { CopyPerVertex(*this, m_normals, normals, "normal"); }
void Mesh::SetTangents(std::span<const Vector4> tangents) {
    CopyPerVertex(*this, m_tangents, tangents, "tangent");
}

// Leaves the dynamic and readable flags and the upload count as they are.
void Mesh::Clear() {
    m_vertices.clear();
    m_triangles.clear();
    m_uv.clear();
    m_uv2.clear();
    m_colors.clear();
    m_normals.clear();
    m_tangents.clear();
}

void Mesh::RecalculateBounds() {
    // front() below needs at least one vertex.
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 5 and 7 give 5 to 7,
    // not 0 to 7.
    Vector3 lo = m_vertices.front(), hi = m_vertices.front();
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

}  // namespace VornicEngine
