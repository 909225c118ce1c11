#include "engine/Mesh.h"

#include <algorithm>

#include "system/Exception.h"

namespace VornicEngine {

void Mesh::Setvertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    const auto outside = [n = m_vertices.size()](int32_t i) { return i < 0 || static_cast<size_t>(i) >= n; };
    if (std::any_of(m_triangles.begin(), m_triangles.end(), outside)) m_triangles.clear();
}

void Mesh::Settriangles(std::vector<int32_t> triangles) {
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
    m_triangles = std::move(triangles);
}

}  // namespace VornicEngine
