#pragma once
// VornicEngine::ParticleSystemRenderer: how a particle system's particles are drawn, as data: draw
// mode, stretching, facing, sorting, screen-size limits, the meshes of mesh mode, the trail material
// and the extra vertex streams. Nothing is drawn here beyond what the renderer base records.

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

namespace VornicEngine {

// How each particle is drawn (engine codes; the bridge publishes the table).
enum class ParticleSystemRenderMode : int32_t {
    Billboard = 0,
    Stretch = 1,
    HorizontalBillboard = 2,
    VerticalBillboard = 3,
    Mesh = 4,
    None = 5
};
// The space particles face or align to.
enum class ParticleSystemRenderSpace : int32_t { View = 0, World = 1, Local = 2, Facing = 3, Velocity = 4 };
// The order the particles are drawn in.
enum class ParticleSystemSortMode : int32_t { None = 0, Distance = 1, OldestInFront = 2, YoungestInFront = 3 };

// Vertex-stream bits: position 1, normal 2, tangent 4, colour 8, uv 16, uv2 with blend and frame 32,
// centre and vertex id 64, size 128, rotation 256, velocity 512, lifetime 1024, custom 2048 and
// 4096, random 8192.
class ParticleSystemRenderer : public Renderer {
    SYSTEM_TYPE(ParticleSystemRenderer, Renderer, "VornicEngine.ParticleSystemRenderer")
    COMPONENT_COPY(ParticleSystemRenderer)
public:
    // Every code is kept as given (no range check).
    ParticleSystemRenderMode renderMode() const { return m_renderMode; }
    void SetrenderMode(ParticleSystemRenderMode mode) { m_renderMode = mode; }
    float lengthScale() const { return m_lengthScale; }
    void SetlengthScale(float v) { m_lengthScale = v; }
    float velocityScale() const { return m_velocityScale; }
    void SetvelocityScale(float v) { m_velocityScale = v; }
    float cameraVelocityScale() const { return m_cameraVelocityScale; }
    void SetcameraVelocityScale(float v) { m_cameraVelocityScale = v; }
    float normalDirection() const { return m_normalDirection; }
    void SetnormalDirection(float v) { m_normalDirection = v; }
    ParticleSystemRenderSpace alignment() const { return m_alignment; }
    void Setalignment(ParticleSystemRenderSpace space) { m_alignment = space; }
    const Vector3& pivot() const { return m_pivot; }
    void Setpivot(const Vector3& pivot) { m_pivot = pivot; }
    ParticleSystemSortMode sortMode() const { return m_sortMode; }
    void SetsortMode(ParticleSystemSortMode mode) { m_sortMode = mode; }
    float sortingFudge() const { return m_sortingFudge; }
    void SetsortingFudge(float v) { m_sortingFudge = v; }
    float minParticleSize() const { return m_minParticleSize; }
    void SetminParticleSize(float v) { m_minParticleSize = v; }
    float maxParticleSize() const { return m_maxParticleSize; }
    void SetmaxParticleSize(float v) { m_maxParticleSize = v; }

    // The first mesh of mesh mode (null when there is none or it is destroyed); setting it makes it
    // the only one (null leaves none).
    Mesh* mesh() const { return !m_meshes.empty() && IsAlive(m_meshes.front()) ? m_meshes.front().Get() : nullptr; }
    void Setmesh(Ref<Mesh> mesh) {
        m_meshes.clear();
        if (mesh) m_meshes.push_back(std::move(mesh));
    }
    int32_t meshCount() const { return static_cast<int32_t>(m_meshes.size()); }
    // Fills `meshes` from the front with the assigned meshes (null where one is destroyed), as many as
    // fit, and returns how many it filled.
    int32_t GetMeshes(std::vector<Ref<Mesh>>& meshes) const;
    void SetMeshes(std::vector<Ref<Mesh>> meshes) { m_meshes = std::move(meshes); }
    // The first `size` of `meshes`; a size outside 0..length throws ArgumentOutOfRangeException.
    void SetMeshes(std::vector<Ref<Mesh>> meshes, int32_t size);

    Material* trailMaterial() const { return IsAlive(m_trailMaterial) ? m_trailMaterial.Get() : nullptr; }
    void SettrailMaterial(Ref<Material> material) { m_trailMaterial = std::move(material); }

    // Extra vertex streams by bit (see above); position, normal, colour and uv are on at first.
    void EnableVertexStreams(int32_t streams) { m_vertexStreams |= streams; }
    void DisableVertexStreams(int32_t streams) { m_vertexStreams &= ~streams; }
    bool AreVertexStreamsEnabled(int32_t streams) const { return (m_vertexStreams & streams) == streams; }
    int32_t GetEnabledVertexStreams(int32_t streams) const { return m_vertexStreams & streams; }

private:
    ParticleSystemRenderMode m_renderMode = ParticleSystemRenderMode::Billboard;
    float m_lengthScale = 2.0f;
    float m_velocityScale = 0.0f;
    float m_cameraVelocityScale = 0.0f;
    float m_normalDirection = 1.0f;
    ParticleSystemRenderSpace m_alignment = ParticleSystemRenderSpace::View;
    Vector3 m_pivot;
    ParticleSystemSortMode m_sortMode = ParticleSystemSortMode::None;
    float m_sortingFudge = 0.0f;
    float m_minParticleSize = 0.0f;
    float m_maxParticleSize = 0.5f;
    std::vector<Ref<Mesh>> m_meshes;
    Ref<Material> m_trailMaterial;
    int32_t m_vertexStreams = 1 | 2 | 8 | 16;
};

}  // namespace VornicEngine
