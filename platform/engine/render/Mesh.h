#pragma once
// VornicEngine::Mesh: vertex positions with their normals, tangents, four texture-coordinate
// channels (2 components, or up to 4 through SetUVs), colours (kept as floats; the 32-bit form is
// converted on the way in and out), bone weights, the skeleton's bind poses, an index buffer split
// into sub-meshes (each a range of it with a topology), and blend shapes with their frames, kept
// exactly as given so that a reader (a test, a headless capture) sees what was drawn. Bounds are
// recomputed on request only. Nothing reaches a graphics device: uploads are counted, and the
// buffer handles are numbers that name the mesh.
//
// Checks (each throws and leaves the mesh unchanged): a per-vertex array other than empty or one
// entry per vertex (ArgumentException); an index outside the vertices or a count that does not
// fit the topology (ArgumentException); a sub-mesh, channel, blend shape, frame or buffer number
// outside its range (ArgumentOutOfRangeException); a topology code the engine does not have
// (ArgumentException); a blend-shape frame whose weight is not finite or not above the shape's
// last one (ArgumentException).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/BoneWeight.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace VornicEngine {

struct CombineInstance;

// The engine's codes.
enum class MeshTopology : int32_t { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

class Mesh final : public Object {
    SYSTEM_TYPE(Mesh, Object, "VornicEngine.Mesh")
public:
    // One sub-mesh: a range of the index buffer and how its indices join.
    struct SubMeshDescriptor {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
        MeshTopology topology = MeshTopology::Triangles;
    };

    explicit Mesh(std::string name = "");

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    // Replacing the vertices keeps the indices only while every one still names a vertex;
    // otherwise every sub-mesh is emptied, so the mesh never refers past its vertex list.
    void Setvertices(std::vector<Vector3> vertices);
    int32_t vertexCount() const { return static_cast<int32_t>(m_vertices.size()); }

    // The indices of every triangle sub-mesh, in sub-mesh order.
    const std::vector<int32_t>& triangles() const { return m_triangles; }
    // Makes the mesh one triangle sub-mesh of these indices (a multiple of three).
    void Settriangles(std::vector<int32_t> triangles);

    // The per-vertex arrays: empty, or exactly one entry per vertex.
    const std::vector<Vector2>& uv() const { return m_uv[0]; }
    void Setuv(std::vector<Vector2> uv) { SetChannel(0, std::move(uv)); }
    const std::vector<Vector2>& uv2() const { return m_uv[1]; }
    void Setuv2(std::vector<Vector2> uv2) { SetChannel(1, std::move(uv2)); }
    const std::vector<Vector2>& uv3() const { return m_uv[2]; }
    void Setuv3(std::vector<Vector2> uv3) { SetChannel(2, std::move(uv3)); }
    const std::vector<Vector2>& uv4() const { return m_uv[3]; }
    void Setuv4(std::vector<Vector2> uv4) { SetChannel(3, std::move(uv4)); }
    const std::vector<Color>& colors() const { return m_colors; }
    void Setcolors(std::vector<Color> colors);
    // The colours as bytes (each channel clamped to 0..1 and rounded; NaN reads 0).
    std::vector<Color32> colors32() const;
    void Setcolors32(const std::vector<Color32>& colors);
    const std::vector<Vector3>& normals() const { return m_normals; }
    void Setnormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& tangents() const { return m_tangents; }
    void Settangents(std::vector<Vector4> tangents);
    const std::vector<BoneWeight>& boneWeights() const { return m_boneWeights; }
    void SetboneWeights(std::vector<BoneWeight> weights);
    // One per bone, any number.
    const std::vector<Matrix4x4>& bindposes() const { return m_bindposes; }
    void Setbindposes(std::vector<Matrix4x4> poses) { m_bindposes = std::move(poses); }

    // The same setters for a caller that refills the mesh every frame from arrays of its own: the
    // values are copied into the mesh's storage, which is kept from one fill to the next, so a
    // refill of the same size allocates nothing. Same checks and outcomes as the setters above.
    void SetVertices(std::span<const Vector3> vertices);
    void SetUVs(std::span<const Vector2> uv);
    void SetColors(std::span<const Color> colors);
    void SetNormals(std::span<const Vector3> normals);
    void SetTangents(std::span<const Vector4> tangents);
    // Where a caller that writes the arrays in place (a batcher copying many small sources
    // straight into the mesh) puts its values.
    struct VertexArrays {
        Vector3* vertices = nullptr;
        Vector2* uv = nullptr;
        Color* colors = nullptr;
        Vector3* normals = nullptr;
        Vector4* tangents = nullptr;
    };
    // SetVertices, SetUVs and SetColors (with withNormals SetNormals and SetTangents too) of
    // `count` values each, the values written by the caller into the arrays returned, every entry
    // of each: the storage is kept as theirs is. The arrays stay valid until the mesh changes.
    VertexArrays WriteVertexArrays(int32_t count, bool withNormals);
    // SetVertices, SetUVs and SetColors (and SetNormals, SetTangents where given) of the first
    // `count` values of each vector, each holding at least as many, by taking the vectors' storage
    // rather than copying it: each vector is given the mesh's own storage back, of any size and
    // contents, to be filled again (a batcher that fills one set while the mesh holds the other).
    void TakeVertexArrays(int32_t count, std::vector<Vector3>& vertices, std::vector<Vector2>& uv,
                          std::vector<Color>& colors, std::vector<Vector3>* normals, std::vector<Vector4>* tangents);

    // Texture coordinates by channel (0..3) with 2, 3 or 4 components; the 2-component forms
    // drop what a wider set kept. A reader fills the list (missing components 0).
    void SetUVs(int32_t channel, const std::vector<Vector2>& uvs);
    void SetUVs(int32_t channel, const std::vector<Vector3>& uvs);
    void SetUVs(int32_t channel, const std::vector<Vector4>& uvs);
    void GetUVs(int32_t channel, std::vector<Vector2>& uvs) const;
    void GetUVs(int32_t channel, std::vector<Vector3>& uvs) const;
    void GetUVs(int32_t channel, std::vector<Vector4>& uvs) const;
    // The list readers: the list is replaced by the mesh's values.
    void GetVertices(std::vector<Vector3>& out) const { out = m_vertices; }
    void GetNormals(std::vector<Vector3>& out) const { out = m_normals; }
    void GetTangents(std::vector<Vector4>& out) const { out = m_tangents; }
    void GetColors(std::vector<Color>& out) const { out = m_colors; }
    void GetColors(std::vector<Color32>& out) const { out = colors32(); }
    void GetBindposes(std::vector<Matrix4x4>& out) const { out = m_bindposes; }
    void GetBoneWeights(std::vector<BoneWeight>& out) const { out = m_boneWeights; }

    // Sub-meshes. A new count keeps the first ones; added ones are empty triangle lists.
    int32_t subMeshCount() const { return static_cast<int32_t>(m_subMeshes.size()); }
    void SetsubMeshCount(int32_t count);
    // With calculateBounds the bounds are recomputed from the vertices afterwards.
    void SetTriangles(const std::vector<int32_t>& triangles, int32_t submesh, bool calculateBounds = true);
    void SetIndices(const std::vector<int32_t>& indices, MeshTopology topology, int32_t submesh,
                    bool calculateBounds = true);
    // Describes a sub-mesh by hand; only its number and topology are checked, so a range may
    // reach past the buffer (reading such a sub-mesh's indices throws ArgumentOutOfRangeException).
    void SetSubMesh(int32_t submesh, const SubMeshDescriptor& descriptor);
    MeshTopology GetTopology(int32_t submesh) const;
    uint32_t GetIndexStart(int32_t submesh) const;
    uint32_t GetIndexCount(int32_t submesh) const;
    // A sub-mesh of another topology has no triangles (an empty list).
    std::vector<int32_t> GetTriangles(int32_t submesh) const;
    void GetTriangles(std::vector<int32_t>& out, int32_t submesh) const { out = GetTriangles(submesh); }
    std::vector<int32_t> GetIndices(int32_t submesh) const;
    void GetIndices(std::vector<int32_t>& out, int32_t submesh) const { out = GetIndices(submesh); }

    // Blend shapes: named sets of frames, each frame a weight and per-vertex deltas.
    int32_t blendShapeCount() const { return static_cast<int32_t>(m_blendShapes.size()); }
    void ClearBlendShapes() { m_blendShapes.clear(); }
    const std::string& GetBlendShapeName(int32_t shapeIndex) const;
    // -1 for a name no shape has.
    int32_t GetBlendShapeIndex(const std::string& name) const;
    int32_t GetBlendShapeFrameCount(int32_t shapeIndex) const;
    float GetBlendShapeFrameWeight(int32_t shapeIndex, int32_t frameIndex) const;
    // Replaces the three lists by the frame's deltas (zero normals and tangents where it has none).
    void GetBlendShapeFrameVertices(int32_t shapeIndex, int32_t frameIndex, std::vector<Vector3>& deltaVertices,
                                    std::vector<Vector3>& deltaNormals, std::vector<Vector3>& deltaTangents) const;
    // Adds a frame to the shape of that name (a new shape for a new name): the position deltas one
    // per vertex, the normal and tangent deltas empty or one per vertex.
    void AddBlendShapeFrame(const std::string& name, float weight, const std::vector<Vector3>& deltaVertices,
                            const std::vector<Vector3>& deltaNormals, const std::vector<Vector3>& deltaTangents);

    // One vertex buffer while there are vertices.
    int32_t vertexBufferCount() const { return m_vertices.empty() ? 0 : 1; }
    // Handles that name the mesh's buffers (no device memory stands behind them).
    int64_t GetNativeVertexBufferPtr(int32_t bufferIndex) const;
    int64_t GetNativeIndexBufferPtr() const;

    // Empties the vertex and index data and the blend shapes (one empty sub-mesh stays; the bounds
    // and bind poses stay). The vertex layout has no meaning without a device: the flag is kept.
    void Clear(bool keepVertexLayout = true);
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
    // Each vertex's normal: the normalised sum of the faces of the triangle sub-meshes it is on
    // (zero for a vertex on none).
    void RecalculateNormals();

    // Replaces the mesh by the given meshes' sub-meshes: one sub-mesh with mergeSubMeshes, else one
    // per instance; with useMatrices each placed by its matrix (normals turned by it). An instance
    // without a live mesh is skipped with a warning naming its position; a sub-mesh number outside
    // its mesh throws ArgumentOutOfRangeException before anything changes. Normals, colours and the
    // first channel are kept where every source has them.
    void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true,
                       bool useMatrices = true);

private:
    struct BlendShapeFrame {
        float weight = 0.0f;
        std::vector<Vector3> deltaVertices, deltaNormals, deltaTangents;
    };
    struct BlendShape {
        std::string name;
        std::vector<BlendShapeFrame> frames;
    };

    void SetChannel(int32_t channel, std::vector<Vector2> uv);
    void CheckSubMesh(int32_t submesh) const;
    const BlendShape& Shape(int32_t shapeIndex) const;
    std::vector<std::vector<int32_t>> SplitIndices() const;
    void JoinIndices(const std::vector<std::vector<int32_t>>& parts, const std::vector<MeshTopology>& topologies);
    void Relist();

    std::vector<Vector3> m_vertices;
    std::array<std::vector<Vector2>, 4> m_uv;
    // The third and fourth components of a channel set with more than two (else empty).
    std::array<std::vector<Vector2>, 4> m_uvZW;
    std::vector<Color> m_colors;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<BoneWeight> m_boneWeights;
    std::vector<Matrix4x4> m_bindposes;
    std::vector<int32_t> m_indices;
    std::vector<SubMeshDescriptor> m_subMeshes;
    std::vector<int32_t> m_triangles;
    std::vector<BlendShape> m_blendShapes;
    Bounds m_bounds;
    bool m_dynamic = false;
    bool m_readable = true;
    int32_t m_uploads = 0;
};

}  // namespace VornicEngine
