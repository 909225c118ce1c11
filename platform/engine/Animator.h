#pragma once
// VornicEngine::Animator: plays a RuntimeAnimatorController: parameter values by name or by name
// hash, and per layer the current state with its time, which runs with the scaled game time while
// the animator is enabled on an active object and moves on by Update(deltaTime). Play switches a
// layer's state at once (no transitions: IsInTransition is false and the next state's hash is 0).
// A new controller resets the parameters to their defaults and every layer to its first state. An
// unknown parameter is logged as a warning ("Parameter '<name>' does not exist.") and reads as its
// type's zero. No poses are evaluated.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Behaviour.h"
#include "system/Ref.h"

namespace VornicEngine {

struct AnimatorStateInfo {
    int32_t fullPathHash = 0;  // StringToHash("Layer.State")
    int32_t shortNameHash = 0;
    float normalizedTime = 0.0f;  // time / length; past 1 once the state has played through
    float length = 0.0f;
    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
    SYSTEM_TYPE(Animator, Behaviour, "VornicEngine.Animator")
    COMPONENT_COPY(Animator)
public:
    Animator() = default;
    // A copy has the controller with its defaults, at the start of its default states.
    Animator(const Animator& other);

    // The engine's hash of a name (CRC-32 of its UTF-8 bytes).
    static int32_t StringToHash(std::string_view name);

    // Null when none is set or it was destroyed.
    RuntimeAnimatorController* runtimeAnimatorController() const {
        return IsAlive(m_controller) ? m_controller.Get() : nullptr;
    }
    void SetruntimeAnimatorController(Ref<RuntimeAnimatorController> controller);
    // The controller's parameters (none without a controller).
    std::vector<AnimatorControllerParameter> parameters() const;
    int32_t layerCount() const { return static_cast<int32_t>(m_layers.size()); }

    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int32_t id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int32_t id, bool value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int32_t id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int32_t id, float value);
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int32_t GetInteger(int32_t id) const;
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t id, int32_t value);
    void SetTrigger(std::string_view name) { SetBool(StringToHash(name), true); }
    void ResetTrigger(std::string_view name) { SetBool(StringToHash(name), false); }

    // Layer outside 0..layerCount-1: ArgumentOutOfRangeException.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layerIndex) const;
    bool IsInTransition(int32_t layerIndex) const;

    // Plays the state (a short name, "Layer.State", or either's hash) on the layer (-1: the first
    // layer that has it) from normalizedTime (negative infinity: from the start). An unknown state
    // is logged as a warning and changes nothing.
    void Play(std::string_view stateName, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int32_t stateNameHash, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // Moves every layer's time on by deltaTime seconds (0 applies what was set, as the engine does).
    void Update(float deltaTime);

protected:
    void InternalActivate() override { Sync(); }
    void InternalDeactivate() override { Sync(); }
    void InternalEnabledChanged() override { Sync(); }

private:
    struct Value {
        AnimatorControllerParameter parameter;
        int32_t hash = 0;
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    struct LayerState {
        int32_t state = 0;
        float time = 0.0f;
    };

    void Reset();
    void Sync() const;
    Value* Find(int32_t id) const;
    void CheckLayer(int32_t layerIndex) const;
    const RuntimeAnimatorController::State* StateOf(int32_t layer) const;

    Ref<RuntimeAnimatorController> m_controller;
    mutable std::vector<Value> m_values;
    mutable std::vector<LayerState> m_layers;
    mutable double m_syncedAt = 0.0;
    mutable bool m_running = false;
};

}  // namespace VornicEngine
