#pragma once
// VornicAssist::AnimatorStateRecover: keeps the animator of its object over a deactivation: on
// disable it saves the listed parameters and each layer's state (the state being entered during a
// transition, or one that OnBeginPlay named in the same frame), on enable it restores them and
// updates the animator by 0 seconds. At most one saved state is kept; EnableRecover(false) stops it
// and forgets what was saved.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

namespace VornicAssist {

struct ControllerParameters {
    VornicEngine::AnimatorControllerParameterType type = VornicEngine::AnimatorControllerParameterType::Float;
    bool savedBool = false;
    float savedFloat = 0.0f;
    int32_t savedInt = 0;
    std::string name;
    int32_t nameHash = 0;

    // From a controller parameter: its defaults, name, hash and type.
    static ControllerParameters From(const VornicEngine::AnimatorControllerParameter& p);
};

struct MyAnimatorStateInfo {
    int32_t savedFrame = -1;
    int32_t fullPathHash = 0;
    std::optional<std::string> name;
    float normalizedTime = 0.0f;
};

class AnimatorStateRecover : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(AnimatorStateRecover, VornicEngine::MonoBehaviour, "VornicAssist.AnimatorStateRecover")
    COMPONENT_COPY(AnimatorStateRecover)
public:
    void Save();
    void Recover();
    void EnableRecover(bool enable);
    void OnBeginPlay(int32_t layerIndex, const std::string& stateName, float normalizedStartTime);
    bool HasSavedValue() const { return m_hasSavedValue; }

    std::vector<ControllerParameters> parameters;
    VornicEngine::NotCopied<std::vector<MyAnimatorStateInfo>> m_layerInfos;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VornicEngine::Animator* Animator();
    void EnsureLayerInfos(int32_t layerCount);

    VornicEngine::NotCopied<bool> m_hasSavedValue{false};
    bool m_enableRecover = true;
};

}  // namespace VornicAssist
