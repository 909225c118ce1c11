#pragma once
// InteractiveGrass: a patch of grass blades in a staggered grid, one mesh. Shaking a blade stamps
// the time plus the shake strength into the second texture-coordinate channel of its top vertices;
// the grass shader bends the blade from that value. Shakes are collected during the frame and
// written to the mesh once per late frame. An invisible patch refuses shakes.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class InteractiveGrass : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(InteractiveGrass, VornicEngine::MonoBehaviour, "InteractiveGrass")
    COMPONENT_COPY(InteractiveGrass)
public:
    struct ShakedID {
        int32_t grassID = 0;
        float amount = 0.0f;
    };

    InteractiveGrass() = default;
    // A copy takes the layout; its mesh and its shakes are its own.
    InteractiveGrass(const InteractiveGrass& other)
        : MonoBehaviour(other),
          shakeDisabled(other.shakeDisabled),
          xCount(other.xCount),
          zCount(other.zCount),
          size(other.size),
          eachGrassVerticeCount(other.eachGrassVerticeCount),
          topGrassIDs(other.topGrassIDs) {}

    bool ShakeAt(const VornicEngine::Vector3& worldPos, float amount);
    bool ShakeAt(const VornicEngine::Vector3& worldPos, float amount, float influencedSize);
    void ShakeAtlocal(const VornicEngine::Vector3& localPos, float amount);
    void Shake(int32_t id, float amount);
    int32_t GetIDByLocalPos(const VornicEngine::Vector3& localPos) const;
    std::vector<int32_t> GetIDsByLocalPos(const VornicEngine::Vector3& localPos, float influencedSize) const;
    bool IsLocalPosInRange(const VornicEngine::Vector3& localPos) const;
    void SetGrassParameters(int32_t xCount, int32_t zCount, float spacingDistance, int32_t eachGrassVerticesCount,
                            std::vector<int32_t> topGrassIDs);
    float halfSize() const { return size / 2.0f; }
    // The shakes collected this frame.
    const std::vector<ShakedID>& shakedIDs() const { return _shakedIDs; }

    bool shakeDisabled = false;
    int32_t xCount = 0;
    int32_t zCount = 0;
    float size = 1.0f;
    int32_t eachGrassVerticeCount = 8;
    std::vector<int32_t> topGrassIDs{2, 3, 6, 7};

    static inline std::function<void(InteractiveGrass*)> RegisteInGrassManage;
    static inline std::function<void(InteractiveGrass*)> UnRegisteInGrassManage;
    static inline bool useTimeSinceLevelLoaded = false;

    // The uniform random factor of a shake with an influence size, in [0.9, 1.1] (replaceable for
    // tests).
    static inline std::function<float()> randomFactor;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void LateUpdate() override;

private:
    Ref<VornicEngine::Mesh> _mesh;
    std::vector<VornicEngine::Vector2> _uv2;
    VornicEngine::Transform* _myT = nullptr;
    std::vector<ShakedID> _shakedIDs;
};
