#pragma once
// VornicEngine::AnimationState: one named clip of an Animation as a state with time: its time in
// seconds, the clip length, the playback speed, the blend weight, whether it plays (enabled) and
// its wrap mode, and its layer and blend mode (kept as data: with no poses there is nothing to
// blend; Animation::Play with a play mode stops only the states of the same layer). Reading or changing a state first brings its animation up to the current game
// time (see Animation), so a state always shows the time of the frame it is read in.

#include <cstdint>
#include <string>

#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/TrackedReference.h"
#include "engine/core/Transform.h"
#include "engine/animation/WrapMode.h"
#include "system/Ref.h"

namespace VornicEngine {

class Animation;

enum class AnimationBlendMode : int32_t { Blend = 0, Additive = 1 };

class AnimationState final : public TrackedReference {
    SYSTEM_TYPE(AnimationState, TrackedReference, "VornicEngine.AnimationState")
public:
    AnimationState(std::string name, float length) : m_name(std::move(name)), m_length(length) {}

    // 0 once its animation is destroyed or gone: the state then counts as missing.
    uintptr_t handle() const override { return m_owner != nullptr ? reinterpret_cast<uintptr_t>(this) : 0; }
    const std::string& name() const { return m_name; }
    // Renames the state (its animation finds it under the new name).
    void Setname(std::string name) { m_name = std::move(name); }
    // The clip it plays (null for a state made from a name and a length, or a destroyed clip).
    AnimationClip* clip() const { return IsAlive(m_clip) ? m_clip.Get() : nullptr; }
    // speed / length (0 for a clip of no length); setting it sets the speed.
    float normalizedSpeed() const { return m_length > 0.0f ? m_speed / m_length : 0.0f; }
    void SetnormalizedSpeed(float value) { Setspeed(value * m_length); }
    // The transforms the state animates alone (kept as data: no poses); a null transform throws
    // ArgumentNullException, and one already there takes the new flag.
    void AddMixingTransform(Transform* mix, bool recursive);
    void RemoveMixingTransform(Transform* mix);
    size_t mixingTransformCount() const { return m_mixing.size(); }
    float length() const { return m_length; }

    float time() const;
    void Settime(float seconds);
    // time / length; 0 for a clip of no length.
    float normalizedTime() const;
    void SetnormalizedTime(float value);
    float speed() const;
    void Setspeed(float speed);
    float weight() const;
    void Setweight(float weight);
    // Whether the state plays (its time runs).
    bool enabled() const;
    void Setenabled(bool enabled);
    WrapMode wrapMode() const;
    void SetwrapMode(WrapMode mode);
    int32_t layer() const { return m_layer; }
    void Setlayer(int32_t layer) { m_layer = layer; }
    AnimationBlendMode blendMode() const { return m_blendMode; }
    void SetblendMode(AnimationBlendMode mode) { m_blendMode = mode; }

private:
    friend class Animation;

    // Brings the owning animation up to the current game time.
    void Sync() const;
    // Runs the state for `seconds` of game time: the weight fade, then the clock and its end.
    void Advance(float seconds);
    // Stopped and rewound, with no weight and no fade.
    void StopAndRewind();
    // Fades the weight to `target` over `seconds`; reaching 0 stops the state when `stopAtZero`.
    void FadeTo(float target, float seconds, bool stopAtZero);
    // A new state with the same clip settings, not playing.
    Ref<AnimationState> CopySettings() const;

    Animation* m_owner = nullptr;  // cleared when the animation is destroyed or goes
    Ref<AnimationClip> m_clip;
    std::vector<std::pair<Ref<Transform>, bool>> m_mixing;
    std::string m_name;
    float m_length = 0.0f;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    float m_weight = 0.0f;
    bool m_enabled = false;
    WrapMode m_wrapMode = WrapMode::Default;
    float m_fadeTarget = 0.0f;
    float m_fadeRate = 0.0f;  // weight per second; 0: no fade running
    bool m_stopAtZero = false;
    int32_t m_layer = 0;
    AnimationBlendMode m_blendMode = AnimationBlendMode::Blend;
};

}  // namespace VornicEngine
