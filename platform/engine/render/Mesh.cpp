/*
 * Holds a mesh's geometry as plain arrays and checks them against each other as they are set.
 * Vertices come first, because per-vertex lists and indices are checked against the current vertex
 * count, and shrinking the vertices runs Relist over the indices. Index data is one buffer,
 * m_indices, cut into ranges by m_subMeshes, with m_triangles as a flat list for the triangle
 * work. Changing one sub-mesh's indices means splitting the buffer with SplitIndices, replacing a
 * part and rebuilding all three with JoinIndices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CombineInstance.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace VornicEngine {

namespace {

// A count of 0 passes as well, which is how a caller removes a channel: a mesh of 4 vertices takes
// 0 or 4 values and throws on 3.
void CheckPerVertex(const Mesh& mesh, size_t count, const char* what) {
    if (count != 0 && count != static_cast<size_t>(mesh.vertexCount())) {
        throw System::ArgumentException("mesh " + mesh.name() + ": " + what + " count " + std::to_string(count) +
                                        " differs from " + std::to_string(mesh.vertexCount()) + " vertices");
    }
}

// Takes over the caller's storage. The check comes before the move, so a wrong count throws with
// the old values still in the field.
template <typename T>
void SetPerVertex(const Mesh& mesh, std::vector<T>& field, std::vector<T> values, const char* what) {
    CheckPerVertex(mesh, values.size(), what);
    field = std::move(values);
}

// The copying counterpart of SetPerVertex: assign reuses the field's storage when it is large
// enough, which suits lists that are refilled often.
template <typename T>
void CopyPerVertex(const Mesh& mesh, std::vector<T>& field, std::span<const T> values, const char* what) {
    CheckPerVertex(mesh, values.size(), what);
    field.assign(values.begin(), values.end());
}

void CheckChannel(int32_t channel) {
    if (channel < 0 || channel > 3)
        throw System::ArgumentOutOfRangeException("channel: " + std::to_string(channel) + " is outside 0..3");
}

// How many indices one primitive of the topology takes; 0 for a code the engine does not have.
size_t PrimitiveSize(MeshTopology topology) {
    // There is no default case: an enum value cast from an unknown number falls through to the 0
    // below, which CheckTopology turns into an exception.
    switch (topology) {
        case MeshTopology::Triangles:
            return 3;
        case MeshTopology::Quads:
            return 4;
        case MeshTopology::Lines:
            return 2;
        case MeshTopology::LineStrip:
        case MeshTopology::Points:
            return 1;
    }
    return 0;
}

void CheckTopology(MeshTopology topology) {
    if (PrimitiveSize(topology) == 0)
        throw System::ArgumentException("topology " + std::to_string(static_cast<int32_t>(topology)) +
                                        " is not a mesh topology");
}

// The topology is checked first because its primitive size is the divisor below, and an unknown
// one would give 0. An empty list passes. Seven triangle indices throw, as 7 % 3 is 1, while
// strips and points take any count.
void CheckIndices(const Mesh& mesh, const std::vector<int32_t>& indices, MeshTopology topology) {
    CheckTopology(topology);
    const size_t size = PrimitiveSize(topology);
    if (indices.size() % size != 0) {
        throw System::ArgumentException("mesh " + mesh.name() + ": index count " + std::to_string(indices.size()) +
                                        " is not a multiple of " + std::to_string(size));
    }
    for (int32_t i : indices) {
        if (i < 0 || i >= mesh.vertexCount()) {
            throw System::ArgumentException("mesh " + mesh.name() + ": index " + std::to_string(i) + " outside " +
                                            std::to_string(mesh.vertexCount()) + " vertices");
        }
    }
}

}  // namespace

// A new mesh starts with one sub-mesh, so sub-mesh 0 can be filled without calling SetsubMeshCount
// first.
Mesh::Mesh(std::string name) : Object(std::move(name)), m_subMeshes(1) {}

// Only a smaller count can leave an index pointing past the end, so growing skips Relist. The
// other per-vertex lists are not resized here; set them again after the vertices when the count
// changes.
void Mesh::Setvertices(std::vector<Vector3> vertices) {
    const size_t before = m_vertices.size();
    m_vertices = std::move(vertices);
    if (m_vertices.size() < before) Relist();
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    const size_t before = m_vertices.size();
    m_vertices.assign(vertices.begin(), vertices.end());
    if (m_vertices.size() < before) Relist();
}

void Mesh::Settriangles(std::vector<int32_t> triangles) {
    CheckIndices(*this, triangles, MeshTopology::Triangles);
    // The size has to be read before the next line moves the list away. All earlier sub-meshes are
    // replaced by this single one.
    m_subMeshes.assign(1, {0, static_cast<uint32_t>(triangles.size()), MeshTopology::Triangles});
    m_indices = std::move(triangles);
    m_triangles = m_indices;
}

// The channel is used as an array index without a check, so the caller must have checked it.
void Mesh::SetChannel(int32_t channel, std::vector<Vector2> uv) {
    SetPerVertex(*this, m_uv[static_cast<size_t>(channel)], std::move(uv), "uv");
    // The z and w halves belong to the previous coordinates; left in place, a Vector4 read would
    // pair them with the new x and y.
    m_uvZW[static_cast<size_t>(channel)].clear();
}

void Mesh::Setcolors(std::vector<Color> colors) { SetPerVertex(*this, m_colors, std::move(colors), "colour"); }

// Colours are stored as Color only, so this list is converted afresh on each call and changing it
// does not affect the mesh.
std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> out;
    out.reserve(m_colors.size());
    for (const Color& c : m_colors) out.emplace_back(c);
    return out;
}

void Mesh::Setcolors32(const std::vector<Color32>& colors) {
    // Checked before the clear below, so a wrong count leaves the old colours in place.
    CheckPerVertex(*this, colors.size(), "colour");
    m_colors.clear();
    for (const Color32& c : colors) m_colors.push_back(static_cast<Color>(c));
}

void Mesh::Setnormals(std::vector<Vector3> normals) { SetPerVertex(*this, m_normals, std::move(normals), "normal"); }
void Mesh::Settangents(std::vector<Vector4> tangents) {
    SetPerVertex(*this, m_tangents, std::move(tangents), "tangent");
}
void Mesh::SetboneWeights(std::vector<BoneWeight> weights) {
    SetPerVertex(*this, m_boneWeights, std::move(weights), "bone weight");
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
    CopyPerVertex(*this, m_uv[0], uv, "uv");
    m_uvZW[0].clear();
}
void Mesh::SetColors(std::span<const Color> colors) { CopyPerVertex(*this, m_colors, colors, "colour"); }
void Mesh::SetNormals(std::span<const Vector3> normals) { CopyPerVertex(*this, m_normals, normals, "normal"); }
void Mesh::SetTangents(std::span<const Vector4> tangents) { CopyPerVertex(*this, m_tangents, tangents, "tangent"); }

// Sizes the arrays for `count` vertices and hands out pointers for the caller to write through.
// The pointers stay good only until one of these lists is resized or replaced, so they should not
// be kept past the fill.
Mesh::VertexArrays Mesh::WriteVertexArrays(int32_t count, bool withNormals) {
    // A negative count is treated as 0; converted straight to size_t it would become a huge size.
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    const size_t before = m_vertices.size();
    m_vertices.resize(n);
    if (n < before) Relist();
    m_uv[0].resize(n);
    m_uvZW[0].clear();
    m_colors.resize(n);
    // The pointers are read after the resizes, since a resize may move the storage. Without
    // normals the last two stay null, and any normals and tangents the mesh already has are left
    // as they are.
    VertexArrays out{m_vertices.data(), m_uv[0].data(), m_colors.data(), nullptr, nullptr};
    if (withNormals) {
        m_normals.resize(n);
        m_tangents.resize(n);
        out.normals = m_normals.data();
        out.tangents = m_tangents.data();
    }
    return out;
}

// Exchanges buffers with the caller instead of copying: the mesh gets the new values and the
// caller's vectors come back holding the mesh's previous ones, whose storage can be used for the
// next fill.
void Mesh::TakeVertexArrays(int32_t count, std::vector<Vector3>& vertices, std::vector<Vector2>& uv,
                            std::vector<Color>& colors, std::vector<Vector3>* normals, std::vector<Vector4>* tangents) {
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    const auto take = [n](auto& into, auto& from) {
        if (from.size() < n) throw System::ArgumentException("fewer values than the count given");
        // Values beyond the count are cut off, so a list of 10 with a count of 8 leaves 8; a list
        // of 6 throws.
        from.resize(n);
        into.swap(from);
    };
    const size_t before = m_vertices.size();
    take(m_vertices, vertices);
    // Relist compares indices with m_vertices, so it has to run after the swap.
    if (n < before) Relist();
    take(m_uv[0], uv);
    m_uvZW[0].clear();
    take(m_colors, colors);
    if (normals != nullptr) take(m_normals, *normals);
    if (tangents != nullptr) take(m_tangents, *tangents);
}

void Mesh::SetUVs(int32_t channel, const std::vector<Vector2>& uvs) {
    CheckChannel(channel);
    SetChannel(channel, uvs);
}

void Mesh::SetUVs(int32_t channel, const std::vector<Vector3>& uvs) {
    CheckChannel(channel);
    CheckPerVertex(*this, uvs.size(), "uv");
    // Wide coordinates are stored as two Vector2 lists: (1, 2, 3) becomes (1, 2) in m_uv and (3,
    // 0) in m_uvZW. Code that needs just x and y can then read m_uv as it is.
    std::vector<Vector2> xy, zw;
    for (const Vector3& v : uvs) {
        xy.emplace_back(v.x, v.y);
        zw.emplace_back(v.z, 0.0f);
    }
    m_uv[static_cast<size_t>(channel)] = std::move(xy);
    m_uvZW[static_cast<size_t>(channel)] = std::move(zw);
}

void Mesh::SetUVs(int32_t channel, const std::vector<Vector4>& uvs) {
    CheckChannel(channel);
    CheckPerVertex(*this, uvs.size(), "uv");
    std::vector<Vector2> xy, zw;
    for (const Vector4& v : uvs) {
        xy.emplace_back(v.x, v.y);
        zw.emplace_back(v.z, v.w);
    }
    m_uv[static_cast<size_t>(channel)] = std::move(xy);
    m_uvZW[static_cast<size_t>(channel)] = std::move(zw);
}

void Mesh::GetUVs(int32_t channel, std::vector<Vector2>& uvs) const {
    CheckChannel(channel);
    uvs = m_uv[static_cast<size_t>(channel)];
}

// Goes through the Vector4 form, so the rule for missing z values is kept in one place, and drops
// w.
void Mesh::GetUVs(int32_t channel, std::vector<Vector3>& uvs) const {
    std::vector<Vector4> wide;
    GetUVs(channel, wide);
    uvs.clear();
    for (const Vector4& v : wide) uvs.emplace_back(v.x, v.y, v.z);
}

void Mesh::GetUVs(int32_t channel, std::vector<Vector4>& uvs) const {
    CheckChannel(channel);
    const auto& xy = m_uv[static_cast<size_t>(channel)];
    const auto& zw = m_uvZW[static_cast<size_t>(channel)];
    uvs.clear();
    for (size_t i = 0; i < xy.size(); ++i) {
        // The second list is empty when the channel was last set from Vector2 values, so missing
        // entries read as zero: (1, 2) comes back as (1, 2, 0, 0).
        const Vector2 far = i < zw.size() ? zw[i] : Vector2(0.0f, 0.0f);
        uvs.emplace_back(xy[i].x, xy[i].y, far.x, far.y);
    }
}

void Mesh::CheckSubMesh(int32_t submesh) const {
    if (submesh < 0 || submesh >= subMeshCount())
        throw System::ArgumentOutOfRangeException("submesh: " + std::to_string(submesh) + " is outside the " +
                                                  std::to_string(subMeshCount()) + " sub-meshes of mesh " + name());
}

// Each sub-mesh's indices (a described range clipped to the buffer).
std::vector<std::vector<int32_t>> Mesh::SplitIndices() const {
    std::vector<std::vector<int32_t>> parts;
    for (const SubMeshDescriptor& d : m_subMeshes) {
        // Both ends are clipped because SetSubMesh stores ranges unchecked. In a buffer of 6,
        // start 3 with count 6 yields indices 3 to 5, and a start past the end yields an empty
        // part.
        const size_t start = std::min<size_t>(d.indexStart, m_indices.size());
        const size_t end = std::min<size_t>(start + d.indexCount, m_indices.size());
        parts.emplace_back(m_indices.begin() + static_cast<std::ptrdiff_t>(start),
                           m_indices.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return parts;
}

// Rebuilds the buffer from the parts, packed in order with no gaps: parts of 3 and 6 indices start
// at 0 and 3. There must be a topology for each part. Ranges that overlapped before the split come
// out as separate copies.
void Mesh::JoinIndices(const std::vector<std::vector<int32_t>>& parts, const std::vector<MeshTopology>& topologies) {
    m_indices.clear();
    m_subMeshes.clear();
    m_triangles.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        m_subMeshes.push_back(
            {static_cast<uint32_t>(m_indices.size()), static_cast<uint32_t>(parts[i].size()), topologies[i]});
        m_indices.insert(m_indices.end(), parts[i].begin(), parts[i].end());
        // Lines, quads and points stay out of m_triangles, which RecalculateNormals reads three at
        // a time.
        if (topologies[i] == MeshTopology::Triangles)
            m_triangles.insert(m_triangles.end(), parts[i].begin(), parts[i].end());
    }
}

// After fewer vertices: a sub-mesh that names a vertex past the end is emptied.
void Mesh::Relist() {
    std::vector<std::vector<int32_t>> parts = SplitIndices();
    std::vector<MeshTopology> topologies;
    const auto outside = [n = m_vertices.size()](int32_t i) { return i < 0 || static_cast<size_t>(i) >= n; };
    bool any = false;
    for (const auto& part : parts) any = any || std::any_of(part.begin(), part.end(), outside);
    for (const SubMeshDescriptor& d : m_subMeshes) topologies.push_back(d.topology);
    // When all indices still fit, the layout is left exactly as it was described, gaps and
    // overlaps included.
    if (!any) return;
    // A single index out of range empties all the parts, not just its own. The number of
    // sub-meshes and their topologies are kept, so callers can refill them by the same numbers.
    for (auto& part : parts) part.clear();
    JoinIndices(parts, topologies);
}

void Mesh::SetsubMeshCount(int32_t count) {
    if (count < 0) throw System::ArgumentOutOfRangeException("subMeshCount: " + std::to_string(count) + " is negative");
    std::vector<std::vector<int32_t>> parts = SplitIndices();
    std::vector<MeshTopology> topologies;
    for (const SubMeshDescriptor& d : m_subMeshes) topologies.push_back(d.topology);
    // Shrinking drops the last sub-meshes along with their indices, and growing adds empty
    // triangle ones. A count of 0 is accepted and leaves no sub-mesh to address.
    parts.resize(static_cast<size_t>(count));
    topologies.resize(static_cast<size_t>(count), MeshTopology::Triangles);
    JoinIndices(parts, topologies);
}

void Mesh::SetTriangles(const std::vector<int32_t>& triangles, int32_t submesh, bool calculateBounds) {
    SetIndices(triangles, MeshTopology::Triangles, submesh, calculateBounds);
}

void Mesh::SetIndices(const std::vector<int32_t>& indices, MeshTopology topology, int32_t submesh,
                      bool calculateBounds) {
    // Both checks run before anything is changed, so rejected input leaves the mesh as it was. The
    // sub-mesh must already exist; this does not add one.
    CheckSubMesh(submesh);
    CheckIndices(*this, indices, topology);
    std::vector<std::vector<int32_t>> parts = SplitIndices();
    std::vector<MeshTopology> topologies;
    for (const SubMeshDescriptor& d : m_subMeshes) topologies.push_back(d.topology);
    // Only this part changes, but the new length can shift the start of the sub-meshes after it,
    // which is why the whole buffer is joined again.
    parts[static_cast<size_t>(submesh)] = indices;
    topologies[static_cast<size_t>(submesh)] = topology;
    JoinIndices(parts, topologies);
    if (calculateBounds) RecalculateBounds();
}

// Changes how the existing buffer is cut without touching the indices. The range itself is not
// checked here: GetIndices throws if it reaches past the buffer, and SplitIndices clips it.
void Mesh::SetSubMesh(int32_t submesh, const SubMeshDescriptor& descriptor) {
    CheckSubMesh(submesh);
    CheckTopology(descriptor.topology);
    m_subMeshes[static_cast<size_t>(submesh)] = descriptor;
}

MeshTopology Mesh::GetTopology(int32_t submesh) const {
    CheckSubMesh(submesh);
    return m_subMeshes[static_cast<size_t>(submesh)].topology;
}

uint32_t Mesh::GetIndexStart(int32_t submesh) const {
    CheckSubMesh(submesh);
    return m_subMeshes[static_cast<size_t>(submesh)].indexStart;
}

uint32_t Mesh::GetIndexCount(int32_t submesh) const {
    CheckSubMesh(submesh);
    return m_subMeshes[static_cast<size_t>(submesh)].indexCount;
}

std::vector<int32_t> Mesh::GetIndices(int32_t submesh) const {
    CheckSubMesh(submesh);
    const SubMeshDescriptor& d = m_subMeshes[static_cast<size_t>(submesh)];
    // Added in 64 bits because two 32-bit numbers could wrap: 4294967295 + 2 would come out as 1
    // and pass the test.
    if (static_cast<uint64_t>(d.indexStart) + d.indexCount > m_indices.size())
        throw System::ArgumentOutOfRangeException("submesh " + std::to_string(submesh) +
                                                  " reaches past the index buffer of mesh " + name());
    return {m_indices.begin() + d.indexStart, m_indices.begin() + d.indexStart + d.indexCount};
}

std::vector<int32_t> Mesh::GetTriangles(int32_t submesh) const {
    // GetTopology also checks the sub-mesh number, so a bad number throws, while a valid sub-mesh
    // of another topology gives an empty list.
    if (GetTopology(submesh) != MeshTopology::Triangles) return {};
    return GetIndices(submesh);
}

// The shared lookup behind the blend-shape getters. The reference points into m_blendShapes, so it
// must not be held across adding a shape or clearing the mesh.
const Mesh::BlendShape& Mesh::Shape(int32_t shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= blendShapeCount())
        throw System::ArgumentOutOfRangeException("shapeIndex: " + std::to_string(shapeIndex) + " is outside the " +
                                                  std::to_string(blendShapeCount()) + " blend shapes");
    return m_blendShapes[static_cast<size_t>(shapeIndex)];
}

const std::string& Mesh::GetBlendShapeName(int32_t shapeIndex) const { return Shape(shapeIndex).name; }

// Returns -1 when no shape has the name, which AddBlendShapeFrame takes as the sign to start a new
// one.
int32_t Mesh::GetBlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < m_blendShapes.size(); ++i)
        if (m_blendShapes[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t Mesh::GetBlendShapeFrameCount(int32_t shapeIndex) const {
    return static_cast<int32_t>(Shape(shapeIndex).frames.size());
}

float Mesh::GetBlendShapeFrameWeight(int32_t shapeIndex, int32_t frameIndex) const {
    const BlendShape& shape = Shape(shapeIndex);
    if (frameIndex < 0 || frameIndex >= static_cast<int32_t>(shape.frames.size()))
        throw System::ArgumentOutOfRangeException("frameIndex: " + std::to_string(frameIndex) + " is outside the " +
                                                  std::to_string(shape.frames.size()) + " frames");
    return shape.frames[static_cast<size_t>(frameIndex)].weight;
}

void Mesh::GetBlendShapeFrameVertices(int32_t shapeIndex, int32_t frameIndex, std::vector<Vector3>& deltaVertices,
                                      std::vector<Vector3>& deltaNormals, std::vector<Vector3>& deltaTangents) const {
    GetBlendShapeFrameWeight(shapeIndex, frameIndex);  // checks both numbers
    const BlendShapeFrame& f = Shape(shapeIndex).frames[static_cast<size_t>(frameIndex)];
    const size_t n = f.deltaVertices.size();
    deltaVertices = f.deltaVertices;
    // A frame may be stored without normal or tangent deltas. They read back as zero vectors, one
    // per position delta, so the caller gets three lists that can be walked together.
    deltaNormals = f.deltaNormals.empty() ? std::vector<Vector3>(n) : f.deltaNormals;
    deltaTangents = f.deltaTangents.empty() ? std::vector<Vector3>(n) : f.deltaTangents;
}

// Adds a frame to the named shape, creating the shape on its first frame. Position deltas are
// required for each vertex, while the normal and tangent lists may be empty. All checks come
// before the shape is created, so a rejected call leaves no empty shape behind.
void Mesh::AddBlendShapeFrame(const std::string& name, float weight, const std::vector<Vector3>& deltaVertices,
                              const std::vector<Vector3>& deltaNormals, const std::vector<Vector3>& deltaTangents) {
    if (deltaVertices.size() != m_vertices.size())
        throw System::ArgumentException("blend shape " + name + ": " + std::to_string(deltaVertices.size()) +
                                        " position deltas for " + std::to_string(m_vertices.size()) + " vertices");
    CheckPerVertex(*this, deltaNormals.size(), "blend-shape normal");
    CheckPerVertex(*this, deltaTangents.size(), "blend-shape tangent");
    if (!std::isfinite(weight))
        throw System::ArgumentException("blend shape " + name + ": a frame weight must be a finite number");
    const int32_t index = GetBlendShapeIndex(name);
    if (index >= 0) {
        const auto& frames = m_blendShapes[static_cast<size_t>(index)].frames;
        // Weights must rise strictly within a shape: after a frame at 50, a frame at 100 is
        // accepted and another at 50 throws.
        if (!frames.empty() && !(weight > frames.back().weight))
            throw System::ArgumentException("blend shape " + name + ": frame weight " + std::to_string(weight) +
                                            " is not above the last one");
    }
    BlendShape& shape = index >= 0 ? m_blendShapes[static_cast<size_t>(index)] : m_blendShapes.emplace_back();
    shape.name = name;
    shape.frames.push_back({weight, deltaVertices, deltaNormals, deltaTangents});
}

int64_t Mesh::GetNativeVertexBufferPtr(int32_t bufferIndex) const {
    if (bufferIndex < 0 || bufferIndex >= vertexBufferCount())
        throw System::ArgumentOutOfRangeException("bufferIndex: " + std::to_string(bufferIndex) + " is outside the " +
                                                  std::to_string(vertexBufferCount()) + " vertex buffers");
    // A number made from the instance id, not a memory address. With id 5 the index buffer is 80
    // and the vertex buffers are 81, 82 and so on, so the 1 keeps the two kinds apart.
    return static_cast<int64_t>(GetInstanceID()) * 16 + 1 + bufferIndex;
}

int64_t Mesh::GetNativeIndexBufferPtr() const { return static_cast<int64_t>(GetInstanceID()) * 16; }

// Nothing is sent anywhere: the call is counted, and the readable flag can be switched off here
// but not back on.
void Mesh::UploadMeshData(bool markNoLongerReadable) {
    ++m_uploads;
    if (markNoLongerReadable) m_readable = false;
}

// The argument is ignored. One empty sub-mesh remains, as in a new mesh, so sub-mesh 0 can be
// filled straight away.
void Mesh::Clear(bool) {
    m_vertices.clear();
    for (auto& channel : m_uv) channel.clear();
    for (auto& channel : m_uvZW) channel.clear();
    m_colors.clear();
    m_normals.clear();
    m_tangents.clear();
    m_boneWeights.clear();
    m_indices.clear();
    m_triangles.clear();
    m_subMeshes.assign(1, {});
    m_blendShapes.clear();
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from the first vertex rather than from zero keeps the origin out of the box: x
    // values of 5 and 8 give 5 to 8, not 0 to 8.
    Vector3 lo = m_vertices.front(), hi = m_vertices.front();
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

// Gives each vertex the normalized sum of the normals of the triangles that use it. Triangles
// sharing a vertex index are shaded smoothly, while vertices duplicated at one position keep
// separate normals and a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(m_vertices.size());
    // Written as t + 2 < size because size - 2 would wrap around on an empty list.
    for (size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        const auto a = static_cast<size_t>(m_triangles[t]), b = static_cast<size_t>(m_triangles[t + 1]),
                   c = static_cast<size_t>(m_triangles[t + 2]);
        // The cross product is left unnormalized, so its length, twice the triangle's area, acts
        // as a weight. Right triangles with legs of 1 and 2 add lengths of 1 and 4, and the larger
        // one pulls the normal further.
        const Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        sums[a] = sums[a] + face;
        sums[b] = sums[b] + face;
        sums[c] = sums[c] + face;
    }
    for (Vector3& n : sums) n = n.normalized();
    m_normals = std::move(sums);
}

// Joins the chosen sub-mesh of each source into this mesh, replacing what it held. The result is
// gathered in local lists and stored at the end, so this mesh may itself be one of the sources.
// Positions, normals, colours and the first uv channel are carried over; tangents, bone weights
// and blend shapes are not.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes, bool useMatrices) {
    // All sub-mesh numbers are checked before any work is done. An instance without a mesh is
    // passed over here and skipped with a warning below.
    for (size_t i = 0; i < combine.size(); ++i) {
        const Mesh* source = combine[i].mesh();
        if (source != nullptr && (combine[i].subMeshIndex < 0 || combine[i].subMeshIndex >= source->subMeshCount()))
            throw System::ArgumentOutOfRangeException("combine instance " + std::to_string(i) + ": sub-mesh " +
                                                      std::to_string(combine[i].subMeshIndex) + " is outside mesh " +
                                                      source->name());
    }
    std::vector<const CombineInstance*> used;
    for (size_t i = 0; i < combine.size(); ++i) {
        if (combine[i].mesh() != nullptr) {
            used.push_back(&combine[i]);
        } else {
            Debug::LogWarning("Mesh.CombineMeshes: combine instance " + std::to_string(i) + " has no mesh; skipped");
        }
    }
    const auto every = [&](auto has) {
        // The test for an empty list is needed because all_of is true when there is nothing to
        // look at.
        return !used.empty() &&
               std::all_of(used.begin(), used.end(), [&](const CombineInstance* c) { return has(*c->mesh()); });
    };
    // A list is joined only when every mesh has one value for each of its vertices: a list left of
    // another count (vertices set again after it) would put its values beside other meshes' vertices.
    const auto covers = [](const Mesh& m, size_t count) { return count != 0 && count == m.vertices().size(); };
    const bool normals = every([&](const Mesh& m) { return covers(m, m.normals().size()); });
    const bool colors = every([&](const Mesh& m) { return covers(m, m.colors().size()); });
    const bool uvs = every([&](const Mesh& m) { return covers(m, m.uv().size()); });
    std::vector<Vector3> vertices, outNormals;
    std::vector<Color> outColors;
    std::vector<Vector2> outUv;
    std::vector<std::vector<int32_t>> parts;
    std::vector<MeshTopology> topologies;
    for (const CombineInstance* c : used) {
        const Mesh& m = *c->mesh();
        const auto first = static_cast<int32_t>(vertices.size());
        // All vertices of the source are copied, even those its chosen sub-mesh does not use, so
        // its indices need nothing more than a fixed offset.
        for (const Vector3& v : m.vertices()) vertices.push_back(useMatrices ? c->transform.MultiplyPoint3x4(v) : v);
        if (normals)
            for (const Vector3& n : m.normals())
                outNormals.push_back(useMatrices ? c->transform.MultiplyVector(n).normalized() : n);
        if (colors) outColors.insert(outColors.end(), m.colors().begin(), m.colors().end());
        if (uvs) outUv.insert(outUv.end(), m.uv().begin(), m.uv().end());
        std::vector<int32_t> indices = m.GetIndices(c->subMeshIndex);
        // Source indices count from 0 within their own mesh. If 4 vertices were gathered before
        // this one, its index 2 becomes 6. GetIndices returned a copy, so the source is not
        // altered.
        for (int32_t& i : indices) i += first;
        const MeshTopology topology = m.GetTopology(c->subMeshIndex);
        // When merging, later indices are appended to the first part, and the topology recorded
        // for that first part applies to the whole.
        if (mergeSubMeshes && !parts.empty()) {
            parts.back().insert(parts.back().end(), indices.begin(), indices.end());
        } else {
            parts.push_back(std::move(indices));
            topologies.push_back(topology);
        }
    }
    // Sources are no longer read from here on. Clearing any earlier would empty this mesh while it
    // might still be waiting to be copied.
    Clear();
    m_vertices = std::move(vertices);
    m_normals = std::move(outNormals);
    m_colors = std::move(outColors);
    m_uv[0] = std::move(outUv);
    // With no usable source the mesh stays cleared. Joining zero parts would also remove the one
    // empty sub-mesh that Clear leaves.
    if (parts.empty()) return;
    JoinIndices(parts, topologies);
    RecalculateBounds();
}

}  // namespace VornicEngine
