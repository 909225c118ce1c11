/*
 * Runs a controller's layers as plain clocks and keeps the parameter values beside them. Reset
 * builds both from the controller, and layer and state indexes refer to the controller's lists
 * from then on. State queries call Sync, which adds the game time since the last sync through
 * Advance, so nothing has to tick each frame. Play and cross-fade requests are reduced to a name
 * hash, go through FindState and end in Switch or Fade, which rewrite one layer's entry. Rig,
 * goal, matching and recorder calls only store and return values and take no part in the clocks.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "system/Exception.h"

SYSTEM_TYPE_CREATABLE(VornicEngine::Animator);

namespace VornicEngine {

namespace {

// Builds the byte-wise CRC-32 table once, on first use. Entry i is what eight single-bit steps
// make of the byte i, so StringToHash can take a whole byte per lookup.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

void Missing(int32_t id) { Debug::LogWarning("Parameter '" + std::to_string(id) + "' does not exist."); }

// Turns an enum or index into an array position, or throws. The count itself is already outside:
// with a count of 4, the value 4 throws and the message gives the range 0..3.
size_t CheckedIndex(int32_t value, int32_t count, const char* what) {
    if (value < 0 || value >= count)
        throw System::ArgumentOutOfRangeException(std::string(what) + ": " + std::to_string(value) + " is outside 0.." +
                                                  std::to_string(count - 1));
    return static_cast<size_t>(value);
}

// LastBone serves as the count, so it is rejected as a bone itself.
constexpr int32_t kBoneCount = static_cast<int32_t>(HumanBodyBones::LastBone);

}  // namespace

void RuntimeAnimatorController::AddState(int32_t layer, std::string name, float length) {
    // The layer has to exist before a state can be added to it.
    if (layer < 0 || layer >= static_cast<int32_t>(m_layers.size()))
        throw System::ArgumentOutOfRangeException("layer: the controller has no layer " + std::to_string(layer));
    m_layers[static_cast<size_t>(layer)].states.push_back({std::move(name), length, nullptr});
}

void RuntimeAnimatorController::AddState(int32_t layer, std::string name, Ref<AnimationClip> clip) {
    // A null clip gives the state a length of 1 second. The length is read here because the clip
    // is moved away below.
    const float length = clip ? clip->length() : 1.0f;
    // Throws for an unknown layer, so the indexing on the next line is only reached with a valid
    // one.
    AddState(layer, std::move(name), length);
    m_layers[static_cast<size_t>(layer)].states.back().clip = std::move(clip);
}

void Avatar::SetHumanBone(HumanBodyBones bone, std::string transformName) {
    m_bones[static_cast<int32_t>(CheckedIndex(static_cast<int32_t>(bone), kBoneCount, "humanBoneId"))] =
        std::move(transformName);
}

// Computed from the name on each call; Animator keeps the result per parameter so that lookups
// compare integers only.
int32_t AnimatorControllerParameter::nameHash() const { return Animator::StringToHash(name); }

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int32_t h = Animator::StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

// Standard CRC-32 with all bits set at the start and inverted at the end. The cast makes hashes
// above the signed range negative: "123456789" gives 0xCBF43926, returned as -873187034. Parameter
// ids and state hashes both come from here.
int32_t Animator::StringToHash(std::string_view name) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = CrcTable()[(c ^ ch) & 0xFFu] ^ (c >> 8);
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

Animator::Animator(const Animator& other)
    : Behaviour(other), m_controller(other.m_controller), m_avatar(other.m_avatar), m_s(other.m_s) {
    // Parameter values and layer clocks are not copied but rebuilt from the shared controller.
    // Target matching, the recorder and the rebind count start at their defaults.
    Reset();
}

void Animator::SetruntimeAnimatorController(Ref<RuntimeAnimatorController> controller) {
    m_controller = std::move(controller);
    // Runs even when the same controller is set again, so current parameter values and running
    // fades are dropped.
    Reset();
}

void Animator::Reset() {
    m_values.clear();
    m_layers.clear();
    // Starts the clock at the present; otherwise the first Sync would charge earlier time to the
    // new states.
    m_syncedAt = Time::time();
    m_running = isActiveAndEnabled();
    const RuntimeAnimatorController* c = runtimeAnimatorController();
    // Without a controller both lists stay empty, so each layer index fails CheckLayer and each
    // parameter id counts as missing.
    if (c == nullptr) return;
    // Each entry holds its own copy of the parameter, so setting values leaves the controller's
    // defaults alone.
    for (const AnimatorControllerParameter& p : c->parameters())
        m_values.push_back({p, p.nameHash(), p.defaultFloat, p.defaultInt, p.defaultBool, {}, Quaternion::identity()});
    // Fresh entries start at state 0, time 0 and no cross-fade. The layer count is fixed here
    // until the next Reset.
    m_layers.resize(c->layers().size());
    if (!m_layers.empty()) m_layers.front().weight = 1.0f;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    for (const Value& v : m_values) out.push_back(v.parameter);
    return out;
}

const AnimatorControllerParameter* Animator::GetParameter(int32_t index) const {
    if (index < 0 || index >= parameterCount()) return nullptr;
    // Points into m_values, so it is valid only until the next Reset.
    return &m_values[static_cast<size_t>(index)].parameter;
}

// Brings the clocks up to now. Whether the elapsed time counts is decided by m_running as noted at
// the previous sync, not by the present status: if the animator was running at second 3, a sync at
// second 5 adds 2 seconds even if it has just been disabled. The activation and enable hooks call
// this so that each change of status starts a new stretch. It is const, working on mutable
// members, so getters can use it.
void Animator::Sync() const {
    const double now = Time::time();
    // Subtracting as doubles keeps small steps exact enough late in a long session, where float
    // times would be too coarse.
    if (m_running) Advance(static_cast<float>(now - m_syncedAt));
    m_syncedAt = now;
    m_running = isActiveAndEnabled();
}

// Moves each layer on by the scaled step. The current state's time is not wrapped at its length,
// and it keeps running during a cross-fade.
void Animator::Advance(float deltaTime) const {
    const float dt = deltaTime * m_s.speed;
    for (size_t l = 0; l < m_layers.size(); ++l) {
        LayerState& ls = m_layers[l];
        ls.time += dt;
        if (ls.next < 0) continue;
        ls.nextTime += dt;
        ls.fadeTime += dt;
        // The next state takes over with the time it has gathered, overshoot included. With a fade
        // of 0.5 that has run 0.4 from offset 0, a step of 0.2 makes it current at 0.6.
        if (ls.fadeTime >= ls.fadeLength) {
            ls.state = ls.next;
            ls.time = ls.nextTime;
            ls.next = -1;
        }
    }
}

// Linear search by hash in which the first match wins. Returns a writable entry from a const
// method because m_values is mutable; null has already been logged, so callers just fall back.
Animator::Value* Animator::Find(int32_t id) const {
    for (Value& v : m_values)
        if (v.hash == id) return &v;
    Missing(id);
    return nullptr;
}

// Each entry has a separate field per kind, and the declared kind is not compared: SetInteger does
// not change what GetFloat reads. Triggers share the boolean field and stay true until set to
// false or until Reset. Time does not alter parameters, so these accessors need no Sync.
bool Animator::GetBool(int32_t id) const {
    const Value* v = Find(id);
    return v != nullptr && v->b;
}
void Animator::SetBool(int32_t id, bool value) {
    if (Value* v = Find(id)) v->b = value;
}
float Animator::GetFloat(int32_t id) const {
    const Value* v = Find(id);
    return v != nullptr ? v->f : 0.0f;
}
void Animator::SetFloat(int32_t id, float value) {
    if (Value* v = Find(id)) v->f = value;
}
void Animator::SetFloat(int32_t id, float value, float dampTime, float deltaTime) {
    Value* v = Find(id);
    if (v == nullptr) return;
    // Written as a negation so that a NaN damp time lands here as well.
    if (!(dampTime > 0.0f)) {
        v->f = value;
        return;
    }
    // The share of the way a critically damped spring covers in deltaTime.
    // Mathf::Max gives 0 for a NaN delta (std::max would keep it, and the value would be NaN for good);
    // an endless share of the way arrives (the formula would give infinity times 0).
    const float x = Mathf::Max(deltaTime, 0.0f) / dampTime;
    if (x == Mathf::Infinity) {
        v->f = value;
        return;
    }
    // With a delta equal to the damp time, x is 1 and the share is 1 - 2 * 0.368 = 0.264, so a
    // value going from 0 to 10 moves to about 2.64. A delta of 0 leaves it in place.
    v->f += (value - v->f) * (1.0f - (1.0f + x) * std::exp(-x));
}
int32_t Animator::GetInteger(int32_t id) const {
    const Value* v = Find(id);
    return v != nullptr ? v->i : 0;
}
void Animator::SetInteger(int32_t id, int32_t value) {
    if (Value* v = Find(id)) v->i = value;
}
Vector3 Animator::GetVector(int32_t id) const {
    const Value* v = Find(id);
    return v != nullptr ? v->v : Vector3::zero();
}
void Animator::SetVector(int32_t id, const Vector3& value) {
    if (Value* v = Find(id)) v->v = value;
}
Quaternion Animator::GetQuaternion(int32_t id) const {
    const Value* v = Find(id);
    return v != nullptr ? v->q : Quaternion::identity();
}
void Animator::SetQuaternion(int32_t id, const Quaternion& value) {
    if (Value* v = Find(id)) v->q = value;
}

// Called ahead of Sync by the state queries, so a bad index throws before any clock moves.
void Animator::CheckLayer(int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount())
        throw System::ArgumentOutOfRangeException("layerIndex: the animator has no layer " +
                                                  std::to_string(layerIndex));
}

// The caller must have checked the layer, which is used as an index directly. The state may be out
// of range: a layer with no states still has current state 0, and gets null here.
const RuntimeAnimatorController::State* Animator::StateAt(int32_t layer, int32_t state) const {
    const RuntimeAnimatorController* c = runtimeAnimatorController();
    if (c == nullptr || state < 0) return nullptr;
    const auto& states = c->layers()[static_cast<size_t>(layer)].states;
    return state < static_cast<int32_t>(states.size()) ? &states[static_cast<size_t>(state)] : nullptr;
}

const RuntimeAnimatorController::State* Animator::StateOf(int32_t layer) const {
    return StateAt(layer, m_layers[static_cast<size_t>(layer)].state);
}

// Length used for converting between seconds and parts of a clip. A missing state or a length of 0
// or less counts as 1 second, which keeps the divisor positive.
float Animator::LengthOf(int32_t layer, int32_t state) const {
    const RuntimeAnimatorController::State* s = StateAt(layer, state);
    return s != nullptr && s->length > 0.0f ? s->length : 1.0f;
}

AnimatorStateInfo Animator::InfoOf(int32_t layer, int32_t state, float time) const {
    AnimatorStateInfo info;
    const RuntimeAnimatorController::State* s = StateAt(layer, state);
    if (s == nullptr) return info;
    const std::string& layerName = runtimeAnimatorController()->layers()[static_cast<size_t>(layer)].name;
    info.fullPathHash = StringToHash(layerName + "." + s->name);
    info.shortNameHash = StringToHash(s->name);
    // The stored length is reported as it is, while the normalized time uses LengthOf: a state of
    // length 0 at 0.3 seconds reports length 0 and normalized time 0.3.
    info.length = s->length;
    info.speed = m_s.speed;
    info.normalizedTime = time / LengthOf(layer, state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    Sync();
    // Read only after Sync, which may have completed a cross-fade and replaced the current state.
    const LayerState& ls = m_layers[static_cast<size_t>(layerIndex)];
    return InfoOf(layerIndex, ls.state, ls.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    Sync();
    const LayerState& ls = m_layers[static_cast<size_t>(layerIndex)];
    return ls.next >= 0 ? InfoOf(layerIndex, ls.next, ls.nextTime) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    Sync();
    const LayerState& ls = m_layers[static_cast<size_t>(layerIndex)];
    AnimatorTransitionInfo info;
    if (ls.next < 0) return info;
    const std::string& layerName = runtimeAnimatorController()->layers()[static_cast<size_t>(layerIndex)].name;
    // A layer without a current state gives an empty source name instead of failing.
    const std::string from = StateAt(layerIndex, ls.state) != nullptr ? StateAt(layerIndex, ls.state)->name : "";
    // The next index is only ever taken from a FindState result.
    const std::string to = StateAt(layerIndex, ls.next)->name;
    info.fullPathHash = StringToHash(layerName + "." + from + " -> " + layerName + "." + to);
    info.nameHash = StringToHash(from + " -> " + to);
    info.duration = ls.fadeLength;
    // Fade stores only lengths above 0 for a running cross-fade; 0.1 seconds into one of 0.4 gives
    // 0.25.
    info.normalizedTime = ls.fadeLength > 0.0f ? ls.fadeTime / ls.fadeLength : 1.0f;
    return info;
}

bool Animator::IsInTransition(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    // A cross-fade whose time has run out since the last query is completed here, so it no longer
    // counts.
    Sync();
    return m_layers[static_cast<size_t>(layerIndex)].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int32_t layerIndex) const {
    // Has to come first: it checks the layer and syncs, and the code below reads the layer
    // directly.
    const AnimatorTransitionInfo fade = GetAnimatorTransitionInfo(layerIndex);
    const RuntimeAnimatorController::State* s = StateOf(layerIndex);
    if (s == nullptr || !s->clip) return {};
    const bool fading = m_layers[static_cast<size_t>(layerIndex)].next >= 0;
    // The current clip gets what the next one lacks: at 0.25 of the fade the weights are 0.75 and
    // 0.25. The clamp matters with a negative speed, which can take the fade time below 0.
    return {{s->clip, fading ? 1.0f - std::clamp(fade.normalizedTime, 0.0f, 1.0f) : 1.0f}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int32_t layerIndex) const {
    const AnimatorTransitionInfo fade = GetAnimatorTransitionInfo(layerIndex);
    const LayerState& ls = m_layers[static_cast<size_t>(layerIndex)];
    const RuntimeAnimatorController::State* s = ls.next >= 0 ? StateAt(layerIndex, ls.next) : nullptr;
    if (s == nullptr || !s->clip) return {};
    return {{s->clip, std::clamp(fade.normalizedTime, 0.0f, 1.0f)}};
}

// Takes the same two hash forms as FindState, but stays silent on a miss, so it suits a test
// before Play.
bool Animator::HasState(int32_t layerIndex, int32_t stateID) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return false;
    const auto& def = runtimeAnimatorController()->layers()[static_cast<size_t>(layerIndex)];
    for (const auto& s : def.states) {
        if (StringToHash(s.name) == stateID || StringToHash(def.name + "." + s.name) == stateID) return true;
    }
    return false;
}

const std::string& Animator::GetLayerName(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    // Refers to the controller's own string, so it lives no longer than that layer.
    return runtimeAnimatorController()->layers()[static_cast<size_t>(layerIndex)].name;
}

int32_t Animator::GetLayerIndex(const std::string& layerName) const {
    // The first of several layers with the same name wins; the comparison is exact, including
    // case.
    for (int32_t l = 0; l < layerCount(); ++l)
        if (runtimeAnimatorController()->layers()[static_cast<size_t>(l)].name == layerName) return l;
    return -1;
}

float Animator::GetLayerWeight(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    // The first layer reports 1 even if SetLayerWeight has stored something else for it.
    return layerIndex == 0 ? 1.0f : m_layers[static_cast<size_t>(layerIndex)].weight;
}

void Animator::SetLayerWeight(int32_t layerIndex, float weight) {
    CheckLayer(layerIndex);
    m_layers[static_cast<size_t>(layerIndex)].weight = weight;
}

// Resolves a hash to layer and state indexes. A negative layer searches them all in order, so a
// short name used in two layers resolves to the lower one. An index past the last layer is warned
// about rather than thrown, and on failure the two output values are left untouched.
bool Animator::FindState(int32_t hash, int32_t layer, const char* call, int32_t& foundLayer,
                         int32_t& foundState) const {
    const RuntimeAnimatorController* c = runtimeAnimatorController();
    if (c == nullptr) {
        Debug::LogWarning(std::string("Animator has no controller: ") + call + " is ignored");
        return false;
    }
    if (layer >= layerCount()) {
        Debug::LogWarning(std::string("Animator.") + call + ": invalid layer index " + std::to_string(layer));
        return false;
    }
    for (int32_t l = layer < 0 ? 0 : layer; l < layerCount(); ++l) {
        const auto& def = c->layers()[static_cast<size_t>(l)];
        for (size_t s = 0; s < def.states.size(); ++s) {
            const std::string& name = def.states[s].name;
            if (StringToHash(name) != hash && StringToHash(def.name + "." + name) != hash) continue;
            foundLayer = l;
            foundState = static_cast<int32_t>(s);
            return true;
        }
        // A specific layer was asked for, so the search does not go on to the others.
        if (layer >= 0) break;
    }
    Debug::LogWarning(std::string("Animator.") + call + ": state could not be found (hash " + std::to_string(hash) +
                      ")");
    return false;
}

// A time or length that is not finite (the negative infinity of "from the start" among them) is 0.
void Animator::Switch(int32_t hash, int32_t layer, float time, bool normalized, const char* call) {
    // Settles the time passed so far; without it the next Sync would add that time to the newly
    // chosen state.
    Sync();
    int32_t l = 0, s = 0;
    if (!FindState(hash, layer, call, l, s)) return;
    LayerState& ls = m_layers[static_cast<size_t>(l)];
    ls.state = s;
    // A normalized 0.25 in a state of 4 seconds starts at second 1.
    ls.time = !std::isfinite(time) ? 0.0f : normalized ? time * LengthOf(l, s) : time;
    // Drops a running cross-fade, which would otherwise replace the chosen state when it
    // completes.
    ls.next = -1;
}

// Starts a cross-fade or, without a positive duration, switches at once. The current state stays
// current until Advance sees the fade time reach the fade length.
void Animator::Fade(int32_t hash, int32_t layer, float fade, float offset, bool normalized, const char* call) {
    Sync();
    int32_t l = 0, s = 0;
    if (!FindState(hash, layer, call, l, s)) return;
    LayerState& ls = m_layers[static_cast<size_t>(l)];
    if (!std::isfinite(offset)) offset = 0.0f;
    if (normalized) {
        // The two parts scale by different states: from a 2 second state to a 4 second one, a
        // duration of 0.25 becomes 0.5 seconds and an offset of 0.5 becomes second 2.
        fade *= LengthOf(l, ls.state);
        offset *= LengthOf(l, s);
    }
    // A NaN duration fails the comparison too and switches at once.
    if (!(fade > 0.0f)) {
        ls.state = s;
        ls.time = offset;
        ls.next = -1;
        return;
    }
    // During a running cross-fade this replaces its target: the new fade starts again from the old
    // current state, and the previous target is dropped.
    ls.next = s;
    ls.nextTime = offset;
    ls.fadeTime = 0.0f;
    ls.fadeLength = fade;
}

void Animator::Play(const std::string& stateName, int32_t layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
    // The last argument is only the call's name for warnings.
    Switch(stateNameHash, layer, normalizedTime, true, "Play");
}

void Animator::PlayInFixedTime(const std::string& stateName, int32_t layer, float fixedTime) {
    PlayInFixedTime(StringToHash(stateName), layer, fixedTime);
}

void Animator::PlayInFixedTime(int32_t stateNameHash, int32_t layer, float fixedTime) {
    Switch(stateNameHash, layer, fixedTime, false, "PlayInFixedTime");
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int32_t layer,
                         float normalizedTimeOffset) {
    CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int32_t stateHashName, float normalizedTransitionDuration, int32_t layer,
                         float normalizedTimeOffset) {
    // Duration and offset are passed on as parts of a length; Fade scales them once it knows both
    // states.
    Fade(stateHashName, layer, normalizedTransitionDuration, normalizedTimeOffset, true, "CrossFade");
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int32_t layer,
                                    float fixedTimeOffset) {
    CrossFadeInFixedTime(StringToHash(stateName), fixedTransitionDuration, layer, fixedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int32_t stateHashName, float fixedTransitionDuration, int32_t layer,
                                    float fixedTimeOffset) {
    Fade(stateHashName, layer, fixedTransitionDuration, fixedTimeOffset, false, "CrossFadeInFixedTime");
}

void Animator::ForceStateNormalizedTime(float normalizedTime) {
    if (m_layers.empty()) return;
    Sync();
    // Touches only the current state's clock, so a running cross-fade goes on.
    m_layers.front().time = normalizedTime * LengthOf(0, m_layers.front().state);
}

// Adds the step on top of game time. Advance is called directly, so it also works while the
// animator is disabled, and the sync time is left alone, so later syncs do not subtract the step.
void Animator::Update(float deltaTime) {
    Sync();
    Advance(deltaTime);
}

Transform* Animator::GetBoneTransform(HumanBodyBones humanBoneId) const {
    // Called for its exception alone, so a bad bone number throws even without a humanoid rig.
    CheckedIndex(static_cast<int32_t>(humanBoneId), kBoneCount, "humanBoneId");
    if (!isHuman() || gameObject() == nullptr) return nullptr;
    const std::string name = avatar()->HumanBoneName(humanBoneId);
    if (name.empty()) return nullptr;
    // Matches by object name, and the first hit in the search order wins, so mapped names should
    // be unique below the animator.
    for (Transform* t : gameObject()->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name() == name) return t;
    return nullptr;
}

// The limit of 4 equals the size of the goal and hint arrays; an enum value cast from a number
// outside 0..3 throws instead of indexing past them.
Animator::Goal& Animator::GoalOf(AvatarIKGoal goal) {
    return m_s.goals[CheckedIndex(static_cast<int32_t>(goal), 4, "goal")];
}
const Animator::Goal& Animator::GoalOf(AvatarIKGoal goal) const {
    return m_s.goals[CheckedIndex(static_cast<int32_t>(goal), 4, "goal")];
}
Animator::Goal& Animator::HintOf(AvatarIKHint hint) {
    return m_s.hints[CheckedIndex(static_cast<int32_t>(hint), 4, "hint")];
}
const Animator::Goal& Animator::HintOf(AvatarIKHint hint) const {
    return m_s.hints[CheckedIndex(static_cast<int32_t>(hint), 4, "hint")];
}

void Animator::SetBoneLocalRotation(HumanBodyBones humanBoneId, const Quaternion& rotation) {
    m_s.boneRotations[static_cast<int32_t>(
        CheckedIndex(static_cast<int32_t>(humanBoneId), kBoneCount, "humanBoneId"))] = rotation;
}

Quaternion Animator::boneLocalRotation(HumanBodyBones humanBoneId) const {
    // Uses find, so asking for a bone that was never set adds no entry.
    auto it = m_s.boneRotations.find(static_cast<int32_t>(humanBoneId));
    return it != m_s.boneRotations.end() ? it->second : Quaternion::identity();
}

void Animator::MatchTarget(const Vector3& matchPosition, const Quaternion& matchRotation, AvatarTarget targetBodyPart,
                           const MatchTargetWeightMask& weightMask, float startNormalizedTime,
                           float targetNormalizedTime) {
    // Replaces a match that is still running, without moving the root to the earlier one.
    m_match.running = true;
    m_match.position = matchPosition;
    m_match.rotation = matchRotation;
    m_match.target = targetBodyPart;
    m_match.mask = weightMask;
    m_match.start = startNormalizedTime;
    m_match.end = targetNormalizedTime;
}

void Animator::InterruptMatchTarget(bool completeMatch) {
    // Without a running match the stored position may be a leftover from an earlier one, so the
    // root is left alone.
    if (m_match.running && completeMatch) {
        m_s.rootPosition = m_match.position;
        m_s.rootRotation = m_match.rotation;
    }
    m_match.running = false;
}

void Animator::SetTarget(AvatarTarget targetIndex, float targetNormalizedTime) {
    // Shares its field with MatchTarget, so target() reports whichever was called last.
    m_match.target = targetIndex;
    m_match.targetTime = targetNormalizedTime;
}

Vector3 Animator::targetPosition() const { return gameObject() != nullptr ? transform()->position() : Vector3::zero(); }

Quaternion Animator::targetRotation() const {
    return gameObject() != nullptr ? transform()->rotation() : Quaternion::identity();
}

void Animator::StartRecording(int32_t frameCount) {
    m_recorder.mode = AnimatorRecorderMode::Record;
    m_recorder.start = static_cast<float>(Time::time());
    // A stop below the start marks the recording as unfinished, which makes StartPlayback refuse
    // it.
    m_recorder.stop = -1.0f;
    m_recorder.frames = std::max(frameCount, 0);
}

void Animator::StopRecording() {
    // A second call does nothing, so the stop time of the finished recording is kept.
    if (m_recorder.mode != AnimatorRecorderMode::Record) return;
    m_recorder.stop = static_cast<float>(Time::time());
    // Playback begins at the start of the new recording.
    m_recorder.playback = m_recorder.start;
    m_recorder.mode = AnimatorRecorderMode::Offline;
}

void Animator::StartPlayback() {
    // The negated comparison also refuses a NaN stop time, which the recorder's setters can store.
    // On refusal the mode is unchanged, so a recording in progress goes on.
    if (!(m_recorder.stop >= m_recorder.start) || m_recorder.start < 0.0f) {
        Debug::LogWarning("Animator.StartPlayback: nothing was recorded");
        return;
    }
    m_recorder.mode = AnimatorRecorderMode::Playback;
}

void Animator::StopPlayback() {
    // Leaves only playback; a recording in progress is not ended by this.
    if (m_recorder.mode == AnimatorRecorderMode::Playback) m_recorder.mode = AnimatorRecorderMode::Offline;
}

void Animator::SetplaybackTime(float time) {
    // Keeps the upper bound from falling below the lower, which std::clamp requires. While
    // recording, with a stop of -1, the range shrinks to the start; for a span of 10 to 12, a time
    // of 15 becomes 12.
    const float lo = m_recorder.start, hi = std::max(m_recorder.start, m_recorder.stop);
    m_recorder.playback = std::isnan(time) ? lo : std::clamp(time, lo, hi);
}

}  // namespace VornicEngine
