#pragma once
// VornicEngine::RuntimeAnimatorController: an animator controller as data: its parameters (with
// their default values) and its layers, each a list of states (a name and a length in seconds, or a
// clip whose length it takes) of which the first is the layer's default. AnimatorControllerParameter: one parameter; its hash is
// Animator::StringToHash of its name. No transitions are kept: states change only by
// the animator's play and cross-fade calls.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;

    int32_t nameHash() const;
};

class RuntimeAnimatorController : public Object {
    SYSTEM_TYPE(RuntimeAnimatorController, Object, "VornicEngine.RuntimeAnimatorController")
public:
    struct State {
        std::string name;
        float length = 1.0f;  // seconds; a state of length 0 counts as 1
        Ref<AnimationClip> clip;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
    };

    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    void AddParameter(AnimatorControllerParameter parameter) { m_parameters.push_back(std::move(parameter)); }
    const std::vector<Layer>& layers() const { return m_layers; }
    // Adds a layer and returns its index.
    int32_t AddLayer(std::string name) {
        m_layers.push_back({std::move(name), {}});
        return static_cast<int32_t>(m_layers.size()) - 1;
    }
    // Adds a state to a layer; ArgumentOutOfRangeException for a layer that does not exist.
    void AddState(int32_t layer, std::string name, float length);
    // The same for a state that plays a clip (null: none, length 1).
    void AddState(int32_t layer, std::string name, Ref<AnimationClip> clip);

private:
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<Layer> m_layers;
};

}  // namespace VornicEngine
