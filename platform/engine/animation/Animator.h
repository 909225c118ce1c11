#pragma once
// VornicEngine::Animator: plays a RuntimeAnimatorController: parameter values by name or by name
// hash (numbers, integers, booleans, triggers, and vector and rotation values), and per layer the
// current state with its time and, during a cross-fade, the next state with its own. Time runs with
// the scaled game time, times the playback speed, while the animator is enabled on an active
// object, and moves on by Update(deltaTime). Play switches a layer's state at once; a cross-fade
// runs for its duration and then makes the next state the current one (a duration of 0 or less
// switches at once). A new controller resets the parameters to their defaults and every layer to
// its first state. An unknown parameter is logged as a warning ("Parameter '<id>' does not exist.")
// and reads as its kind's zero; no parameter is driven by a curve.
//
// No poses are evaluated: the root, body, inverse-kinematics, look-at, bone-rotation and target
// values are kept as set, the root-motion deltas and velocities are zero, and a human bone's
// transform is the object below the animator's named by the rig description (Avatar). Target
// matching is recorded (running until interrupted; a completed match moves the root to it). The
// recorder keeps its mode and times in game time: recording from StartRecording to StopRecording,
// then playback within that span. Goal, hint, bone and layer numbers outside their ranges throw
// ArgumentOutOfRangeException.

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"
#include "system/Ref.h"

namespace VornicEngine {

class Transform;

struct AnimatorStateInfo {
    int32_t fullPathHash = 0;  // StringToHash("Layer.State")
    int32_t shortNameHash = 0;
    float normalizedTime = 0.0f;  // time / length; past 1 once the state has played through
    float length = 0.0f;
    float speed = 1.0f;
    bool IsName(std::string_view name) const;
};

// A layer's cross-fade: its hashes, how far it has run (0..1) and its length in seconds.
struct AnimatorTransitionInfo {
    int32_t fullPathHash = 0;  // StringToHash("Layer.From -> Layer.To"); 0 outside a cross-fade
    int32_t nameHash = 0;
    float normalizedTime = 0.0f;
    float duration = 0.0f;
};

// How target matching weighs the match: per axis of the position, and the rotation.
struct MatchTargetWeightMask {
    Vector3 positionXYZWeight;
    float rotationWeight = 0.0f;
};

// The engine's codes, passed through as numbers.
enum class AnimatorUpdateMode : int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class AnimatorCullingMode : int32_t { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
enum class AnimatorRecorderMode : int32_t { Offline = 0, Playback = 1, Record = 2 };
enum class AvatarIKGoal : int32_t { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint : int32_t { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };
enum class AvatarTarget : int32_t { Root = 0, Body = 1, LeftFoot = 2, RightFoot = 3, LeftHand = 4, RightHand = 5 };

class Animator final : public Behaviour {
    SYSTEM_TYPE(Animator, Behaviour, "VornicEngine.Animator")
    COMPONENT_COPY(Animator)
public:
    Animator() = default;
    // A copy has the controller with its defaults, at the start of its default states, and the
    // settings of the original.
    Animator(const Animator& other);

    // The engine's hash of a name (CRC-32 of its UTF-8 bytes).
    static int32_t StringToHash(std::string_view name);

    // Null when none is set or it was destroyed.
    RuntimeAnimatorController* runtimeAnimatorController() const {
        return IsAlive(m_controller) ? m_controller.Get() : nullptr;
    }
    void SetruntimeAnimatorController(Ref<RuntimeAnimatorController> controller);
    // Null when none is set or it was destroyed.
    Avatar* avatar() const { return IsAlive(m_avatar) ? m_avatar.Get() : nullptr; }
    void Setavatar(Ref<Avatar> avatar) { m_avatar = std::move(avatar); }

    // The controller's parameters (none without a controller).
    std::vector<AnimatorControllerParameter> parameters() const;
    int32_t parameterCount() const { return static_cast<int32_t>(m_values.size()); }
    // Null outside 0..parameterCount-1.
    const AnimatorControllerParameter* GetParameter(int32_t index) const;
    int32_t layerCount() const { return static_cast<int32_t>(m_layers.size()); }

    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int32_t id) const;
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int32_t id, bool value);
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int32_t id) const;
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int32_t id, float value);
    // Moves the value towards `value` as a damped spring of `dampTime` seconds would in
    // `deltaTime`; a damp time of 0 or less (or NaN) sets it at once.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetFloat(int32_t id, float value, float dampTime, float deltaTime);
    int32_t GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    int32_t GetInteger(int32_t id) const;
    void SetInteger(const std::string& name, int32_t value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t id, int32_t value);
    void SetTrigger(const std::string& name) { SetBool(StringToHash(name), true); }
    void SetTrigger(int32_t id) { SetBool(id, true); }
    void ResetTrigger(const std::string& name) { SetBool(StringToHash(name), false); }
    void ResetTrigger(int32_t id) { SetBool(id, false); }
    Vector3 GetVector(const std::string& name) const { return GetVector(StringToHash(name)); }
    Vector3 GetVector(int32_t id) const;
    void SetVector(const std::string& name, const Vector3& value) { SetVector(StringToHash(name), value); }
    void SetVector(int32_t id, const Vector3& value);
    Quaternion GetQuaternion(const std::string& name) const { return GetQuaternion(StringToHash(name)); }
    Quaternion GetQuaternion(int32_t id) const;
    void SetQuaternion(const std::string& name, const Quaternion& value) { SetQuaternion(StringToHash(name), value); }
    void SetQuaternion(int32_t id, const Quaternion& value);
    bool IsParameterControlledByCurve(const std::string&) const { return false; }
    bool IsParameterControlledByCurve(int32_t) const { return false; }

    // Layer outside 0..layerCount-1: ArgumentOutOfRangeException.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex) const;
    // Zero outside a cross-fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layerIndex) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int32_t layerIndex) const;
    bool IsInTransition(int32_t layerIndex) const;
    // The clip of the state (none for a state without one), weighted by the cross-fade.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int32_t layerIndex) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int32_t layerIndex) const;
    // The list forms replace the list's contents.
    void GetCurrentAnimatorClipInfo(int32_t layerIndex, std::vector<AnimatorClipInfo>& clips) const {
        clips = GetCurrentAnimatorClipInfo(layerIndex);
    }
    void GetNextAnimatorClipInfo(int32_t layerIndex, std::vector<AnimatorClipInfo>& clips) const {
        clips = GetNextAnimatorClipInfo(layerIndex);
    }
    int32_t GetCurrentAnimatorClipInfoCount(int32_t layerIndex) const {
        return static_cast<int32_t>(GetCurrentAnimatorClipInfo(layerIndex).size());
    }
    int32_t GetNextAnimatorClipInfoCount(int32_t layerIndex) const {
        return static_cast<int32_t>(GetNextAnimatorClipInfo(layerIndex).size());
    }
    // Whether the layer has a state of that hash (its short name or "Layer.State"); false for a
    // layer the controller does not have.
    bool HasState(int32_t layerIndex, int32_t stateID) const;

    const std::string& GetLayerName(int32_t layerIndex) const;
    // -1 for a name no layer has.
    int32_t GetLayerIndex(const std::string& layerName) const;
    // The first layer always weighs 1; the others 0 until set.
    float GetLayerWeight(int32_t layerIndex) const;
    void SetLayerWeight(int32_t layerIndex, float weight);

    // Plays the state (a short name, "Layer.State", or either's hash) on the layer (-1: the first
    // layer that has it) from normalizedTime (negative infinity: from the start). An unknown state
    // is logged as a warning and changes nothing.
    void Play(const std::string& stateName, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int32_t stateNameHash, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // The same with a time in seconds.
    void PlayInFixedTime(const std::string& stateName, int32_t layer = -1,
                         float fixedTime = -std::numeric_limits<float>::infinity());
    void PlayInFixedTime(int32_t stateNameHash, int32_t layer = -1,
                         float fixedTime = -std::numeric_limits<float>::infinity());
    // Cross-fades to the state over a part of the current state's length, the next state starting
    // at a part of its own (negative infinity: from the start).
    void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int32_t layer = -1,
                   float normalizedTimeOffset = -std::numeric_limits<float>::infinity());
    void CrossFade(int32_t stateHashName, float normalizedTransitionDuration, int32_t layer = -1,
                   float normalizedTimeOffset = -std::numeric_limits<float>::infinity());
    // The same in seconds.
    void CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int32_t layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int32_t stateHashName, float fixedTransitionDuration, int32_t layer = -1,
                              float fixedTimeOffset = 0.0f);
    // Moves the first layer's current state to that part of its length.
    void ForceStateNormalizedTime(float normalizedTime);
    // Moves every layer's time on by deltaTime seconds times the speed (0 applies what was set).
    void Update(float deltaTime);
    // Nothing is bound to the animated objects here; counted, so a caller can be checked.
    void Rebind() { ++m_rebinds; }
    int32_t rebindCount() const { return m_rebinds; }
    // No root motion is evaluated, so there is none to apply.
    void ApplyBuiltinRootMotion() {}

    // Settings, kept as set.
    bool applyRootMotion() const { return m_s.applyRootMotion; }
    void SetapplyRootMotion(bool on) { m_s.applyRootMotion = on; }
    bool linearVelocityBlending() const { return m_s.linearVelocityBlending; }
    void SetlinearVelocityBlending(bool on) { m_s.linearVelocityBlending = on; }
    bool animatePhysics() const { return m_s.updateMode == AnimatorUpdateMode::AnimatePhysics; }
    void SetanimatePhysics(bool on) {
        m_s.updateMode = on ? AnimatorUpdateMode::AnimatePhysics : AnimatorUpdateMode::Normal;
    }
    AnimatorUpdateMode updateMode() const { return m_s.updateMode; }
    void SetupdateMode(AnimatorUpdateMode mode) { m_s.updateMode = mode; }
    bool stabilizeFeet() const { return m_s.stabilizeFeet; }
    void SetstabilizeFeet(bool on) { m_s.stabilizeFeet = on; }
    float feetPivotActive() const { return m_s.feetPivotActive; }
    void SetfeetPivotActive(float value) { m_s.feetPivotActive = value; }
    float speed() const { return m_s.speed; }
    void Setspeed(float value) { m_s.speed = value; }
    AnimatorCullingMode cullingMode() const { return m_s.cullingMode; }
    void SetcullingMode(AnimatorCullingMode mode) { m_s.cullingMode = mode; }
    bool layersAffectMassCenter() const { return m_s.layersAffectMassCenter; }
    void SetlayersAffectMassCenter(bool on) { m_s.layersAffectMassCenter = on; }
    bool logWarnings() const { return m_s.logWarnings; }
    void SetlogWarnings(bool on) { m_s.logWarnings = on; }
    bool fireEvents() const { return m_s.fireEvents; }
    void SetfireEvents(bool on) { m_s.fireEvents = on; }

    // The rig.
    bool isOptimizable() const { return false; }
    bool isHuman() const { return avatar() != nullptr && avatar()->isHuman(); }
    bool hasRootMotion() const { return false; }
    float humanScale() const { return 1.0f; }
    bool isInitialized() const { return runtimeAnimatorController() != nullptr; }
    bool hasTransformHierarchy() const { return true; }
    float gravityWeight() const { return 0.0f; }
    float leftFeetBottomHeight() const { return 0.0f; }
    float rightFeetBottomHeight() const { return 0.0f; }
    // Null without a humanoid rig, for a bone it does not map, or a transform not found.
    Transform* GetBoneTransform(HumanBodyBones humanBoneId) const;

    // Root motion of the last evaluation: none.
    Vector3 deltaPosition() const { return Vector3::zero(); }
    Quaternion deltaRotation() const { return Quaternion::identity(); }
    Vector3 velocity() const { return Vector3::zero(); }
    Vector3 angularVelocity() const { return Vector3::zero(); }
    const Vector3& rootPosition() const { return m_s.rootPosition; }
    void SetrootPosition(const Vector3& position) { m_s.rootPosition = position; }
    const Quaternion& rootRotation() const { return m_s.rootRotation; }
    void SetrootRotation(const Quaternion& rotation) { m_s.rootRotation = rotation; }
    const Vector3& bodyPosition() const { return m_s.bodyPosition; }
    void SetbodyPosition(const Vector3& position) { m_s.bodyPosition = position; }
    const Quaternion& bodyRotation() const { return m_s.bodyRotation; }
    void SetbodyRotation(const Quaternion& rotation) { m_s.bodyRotation = rotation; }
    // Halfway between the body and the feet pivots: the body's position here.
    float pivotWeight() const { return 0.5f; }
    Vector3 pivotPosition() const { return m_s.bodyPosition; }

    // Inverse kinematics, look-at and bone rotations, kept as set.
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return GoalOf(goal).position; }
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { GoalOf(goal).position = position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return GoalOf(goal).rotation; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { GoalOf(goal).rotation = rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return GoalOf(goal).positionWeight; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { GoalOf(goal).positionWeight = weight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return GoalOf(goal).rotationWeight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { GoalOf(goal).rotationWeight = weight; }
    Vector3 GetIKHintPosition(AvatarIKHint hint) const { return HintOf(hint).position; }
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position) { HintOf(hint).position = position; }
    float GetIKHintPositionWeight(AvatarIKHint hint) const { return HintOf(hint).positionWeight; }
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight) { HintOf(hint).positionWeight = weight; }
    const Vector3& lookAtPosition() const { return m_s.lookAt; }
    void SetLookAtPosition(const Vector3& position) { m_s.lookAt = position; }
    // The weights: overall, body, head, eyes and the clamp, as the shorter forms leave them.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f) {
        m_s.lookAtWeights = {weight, bodyWeight, headWeight, eyesWeight, clampWeight};
    }
    const std::array<float, 5>& lookAtWeights() const { return m_s.lookAtWeights; }
    void SetBoneLocalRotation(HumanBodyBones humanBoneId, const Quaternion& rotation);
    // The identity for a bone never set.
    Quaternion boneLocalRotation(HumanBodyBones humanBoneId) const;

    // Target matching.
    void MatchTarget(const Vector3& matchPosition, const Quaternion& matchRotation, AvatarTarget targetBodyPart,
                     const MatchTargetWeightMask& weightMask, float startNormalizedTime,
                     float targetNormalizedTime = 1.0f);
    void InterruptMatchTarget(bool completeMatch = true);
    bool isMatchingTarget() const { return m_match.running; }
    const MatchTargetWeightMask& matchWeightMask() const { return m_match.mask; }
    // Chooses the body part whose place targetPosition and targetRotation give (the object's here).
    void SetTarget(AvatarTarget targetIndex, float targetNormalizedTime);
    Vector3 targetPosition() const;
    Quaternion targetRotation() const;
    AvatarTarget target() const { return m_match.target; }

    // The recorder, in game time.
    void StartRecording(int32_t frameCount);
    void StopRecording();
    void StartPlayback();
    void StopPlayback();
    AnimatorRecorderMode recorderMode() const { return m_recorder.mode; }
    float recorderStartTime() const { return m_recorder.start; }
    void SetrecorderStartTime(float time) { m_recorder.start = time; }
    float recorderStopTime() const { return m_recorder.stop; }
    void SetrecorderStopTime(float time) { m_recorder.stop = time; }
    // Within the recording's span (a time outside is kept at its nearer end; NaN at the start).
    float playbackTime() const { return m_recorder.playback; }
    void SetplaybackTime(float time);
    int32_t recordedFrameCount() const { return m_recorder.frames; }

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
        Vector3 v;
        Quaternion q = Quaternion::identity();
    };
    struct LayerState {
        int32_t state = 0;
        float time = 0.0f;
        float weight = 0.0f;
        // The cross-fade: the next state (-1: none), its time, and the fade's run and length.
        int32_t next = -1;
        float nextTime = 0.0f;
        float fadeTime = 0.0f;
        float fadeLength = 0.0f;
    };
    struct Goal {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Settings {
        bool applyRootMotion = false;
        bool linearVelocityBlending = false;
        AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
        bool stabilizeFeet = false;
        float feetPivotActive = 0.0f;
        float speed = 1.0f;
        AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
        bool layersAffectMassCenter = false;
        bool logWarnings = true;
        bool fireEvents = true;
        Vector3 rootPosition;
        Quaternion rootRotation = Quaternion::identity();
        Vector3 bodyPosition;
        Quaternion bodyRotation = Quaternion::identity();
        std::array<Goal, 4> goals;
        std::array<Goal, 4> hints;
        Vector3 lookAt;
        std::array<float, 5> lookAtWeights{0.0f, 0.0f, 1.0f, 0.0f, 0.5f};
        std::map<int32_t, Quaternion> boneRotations;
    };
    struct Match {
        bool running = false;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        MatchTargetWeightMask mask;
        AvatarTarget target = AvatarTarget::Root;
        float start = 0.0f;
        float end = 1.0f;
        float targetTime = 0.0f;
    };
    struct Recorder {
        AnimatorRecorderMode mode = AnimatorRecorderMode::Offline;
        float start = -1.0f;
        float stop = -1.0f;
        float playback = -1.0f;
        int32_t frames = 0;
    };

    void Reset();
    void Sync() const;
    void Advance(float deltaTime) const;
    Value* Find(int32_t id) const;
    void CheckLayer(int32_t layerIndex) const;
    const RuntimeAnimatorController::State* StateAt(int32_t layer, int32_t state) const;
    const RuntimeAnimatorController::State* StateOf(int32_t layer) const;
    AnimatorStateInfo InfoOf(int32_t layer, int32_t state, float time) const;
    // Finds the state (layer -1: the first layer that has it); false, with a warning, for none.
    bool FindState(int32_t hash, int32_t layer, const char* call, int32_t& foundLayer, int32_t& foundState) const;
    // Plays at once (`time` a part of the state's length when normalized, else seconds).
    void Switch(int32_t hash, int32_t layer, float time, bool normalized, const char* call);
    // Cross-fades (`fade` a part of the current state's length and `offset` of the next's when
    // normalized, else seconds).
    void Fade(int32_t hash, int32_t layer, float fade, float offset, bool normalized, const char* call);
    float LengthOf(int32_t layer, int32_t state) const;
    Goal& GoalOf(AvatarIKGoal goal);
    const Goal& GoalOf(AvatarIKGoal goal) const;
    Goal& HintOf(AvatarIKHint hint);
    const Goal& HintOf(AvatarIKHint hint) const;

    Ref<RuntimeAnimatorController> m_controller;
    Ref<Avatar> m_avatar;
    Settings m_s;
    Match m_match;
    Recorder m_recorder;
    int32_t m_rebinds = 0;
    mutable std::vector<Value> m_values;
    mutable std::vector<LayerState> m_layers;
    mutable double m_syncedAt = 0.0;
    mutable bool m_running = false;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::AnimatorStateInfo, "VornicEngine.AnimatorStateInfo");
SYSTEM_VALUE_TYPE(VornicEngine::AnimatorTransitionInfo, "VornicEngine.AnimatorTransitionInfo");
SYSTEM_VALUE_TYPE(VornicEngine::MatchTargetWeightMask, "VornicEngine.MatchTargetWeightMask");
SYSTEM_VALUE_TYPE(VornicEngine::AnimatorControllerParameter, "VornicEngine.AnimatorControllerParameter");
