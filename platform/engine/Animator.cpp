/*
 * Keeps an animator's parameter values and, per layer, a state index with its time in seconds.
 * Names become hashes first, and lookups compare hashes only. Reset builds the values and layers
 * from the controller; both stay in place when the controller is destroyed later, so code that
 * needs state data asks for the controller again. Layer times are brought forward lazily: reading
 * a state, Play, Update and the activation hooks go through Sync first.
 */
#include "engine/Animator.h"

#include <array>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "system/Exception.h"

SYSTEM_TYPE_CREATABLE(VornicEngine::Animator);

namespace VornicEngine {

namespace {

// Builds the table on first use, one entry per byte value. For i = 128, seven shifts leave 1 and
// the eighth step gives 0xEDB88320.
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

}  // namespace

// The layer must already exist. The length is stored unchecked; Animator counts 0 or less as 1
// second when it converts times.
void RuntimeAnimatorController::AddState(int32_t layer, std::string name, float length) {
    if (layer < 0 || layer >= static_cast<int32_t>(m_layers.size()))
        throw System::ArgumentOutOfRangeException("layer: the controller has no layer " + std::to_string(layer));
    m_layers[static_cast<size_t>(layer)].states.push_back({std::move(name), length});
}

int32_t AnimatorControllerParameter::nameHash() const { return Animator::StringToHash(name); }

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int32_t h = Animator::StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = CrcTable()[(c ^ ch) & 0xFFu] ^ (c >> 8);
    // The cast keeps the bits, so hashes from 0x80000000 up come out negative.
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

Animator::Animator(const Animator& other) : Behaviour(other), m_controller(other.m_controller) { Reset(); }

void Animator::SetruntimeAnimatorController(Ref<RuntimeAnimatorController> controller) {
    m_controller = std::move(controller);
    Reset();
}

// Clearing before the resize matters: resize alone would keep the old layers' states and times.
// The clock is restamped before the early return, so time from before the reset is never added to
// the new layers.
void Animator::Reset() {
    m_values.clear();
    m_layers.clear();
    m_syncedAt = Time::time();
    m_running = isActiveAndEnabled();
    const RuntimeAnimatorController* c = runtimeAnimatorController();
    if (c == nullptr) return;
    for (const AnimatorControllerParameter& p : c->parameters())
        m_values.push_back({p, p.nameHash(), p.defaultFloat, p.defaultInt, p.defaultBool});
    m_layers.resize(c->layers().size());
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    for (const Value& v : m_values) out.push_back(v.parameter);
    return out;
}

// The elapsed time counts by m_running as the last sync left it, not by the present state. Synced
// while running at 10.0 and switched off at 10.5, a layer gains 0.5; a sync at 12.0 then adds
// nothing. This needs a sync at every switch, which the activation hooks give.
void Animator::Sync() const {
    const double now = Time::time();
    if (m_running) {
        const float dt = static_cast<float>(now - m_syncedAt);
        for (LayerState& l : m_layers) l.time += dt;
    }
    m_syncedAt = now;
    m_running = isActiveAndEnabled();
}

// The pointer is into m_values and holds only until the next Reset. An unknown id logs a warning,
// and the callers turn null into a zero or a skipped write.
Animator::Value* Animator::Find(int32_t id) const {
    for (Value& v : m_values)
        if (v.hash == id) return &v;
    Missing(id);
    return nullptr;
}

// A value has separate bool, float and int slots, and the parameter's type is not checked:
// SetFloat on a bool parameter leaves what GetBool reads unchanged.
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
int32_t Animator::GetInteger(int32_t id) const {
    const Value* v = Find(id);
    return v != nullptr ? v->i : 0;
}
void Animator::SetInteger(int32_t id, int32_t value) {
    if (Value* v = Find(id)) v->i = value;
}

void Animator::CheckLayer(int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount())
        throw System::ArgumentOutOfRangeException("layerIndex: the animator has no layer " +
                                                  std::to_string(layerIndex));
}

// The layer must have passed CheckLayer. Null means no live controller or a layer without states,
// where index 0 is already out of range.
const RuntimeAnimatorController::State* Animator::StateOf(int32_t layer) const {
    const RuntimeAnimatorController* c = runtimeAnimatorController();
    if (c == nullptr) return nullptr;
    const auto& states = c->layers()[static_cast<size_t>(layer)].states;
    const int32_t s = m_layers[static_cast<size_t>(layer)].state;
    return s >= 0 && s < static_cast<int32_t>(states.size()) ? &states[static_cast<size_t>(s)] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    Sync();
    AnimatorStateInfo info;
    const RuntimeAnimatorController::State* state = StateOf(layerIndex);
    if (state == nullptr) return info;
    const std::string& layerName = runtimeAnimatorController()->layers()[static_cast<size_t>(layerIndex)].name;
    info.fullPathHash = StringToHash(layerName + "." + state->name);
    info.shortNameHash = StringToHash(state->name);
    info.length = state->length;
    // Avoids dividing by zero; info.length still reports the stored length. With length 2 and time
    // 3, normalizedTime is 1.5.
    const float length = state->length > 0.0f ? state->length : 1.0f;
    info.normalizedTime = m_layers[static_cast<size_t>(layerIndex)].time / length;
    return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    return {};
}

bool Animator::IsInTransition(int32_t layerIndex) const {
    CheckLayer(layerIndex);
    return false;
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
    const RuntimeAnimatorController* c = runtimeAnimatorController();
    if (c == nullptr) {
        Debug::LogWarning("Animator has no controller: Play is ignored");
        return;
    }
    if (layer >= layerCount()) {
        Debug::LogWarning("Animator.Play: invalid layer index " + std::to_string(layer));
        return;
    }
    // Without this sync first, the time since the last one would later be added to the new start
    // time.
    Sync();
    for (int32_t l = layer < 0 ? 0 : layer; l < layerCount(); ++l) {
        const auto& def = c->layers()[static_cast<size_t>(l)];
        for (size_t s = 0; s < def.states.size(); ++s) {
            const std::string& name = def.states[s].name;
            // Either form of the name matches, and the first match in layer order, then state
            // order, wins.
            if (StringToHash(name) != stateNameHash && StringToHash(def.name + "." + name) != stateNameHash) continue;
            const float length = def.states[s].length > 0.0f ? def.states[s].length : 1.0f;
            LayerState& ls = m_layers[static_cast<size_t>(l)];
            ls.state = static_cast<int32_t>(s);
            // Either infinity means the start. Otherwise the fraction becomes seconds: 0.25 of a 2
            // second state starts at 0.5.
            ls.time = std::isinf(normalizedTime) ? 0.0f : normalizedTime * length;
            return;
        }
        // A given layer is the only one searched; a negative one goes on through the rest.
        if (layer >= 0) break;
    }
    Debug::LogWarning("Animator.Play: state could not be found (hash " + std::to_string(stateNameHash) + ")");
}

// The step is added on top of the running game time, and also while the animator is switched off.
void Animator::Update(float deltaTime) {
    Sync();
    for (LayerState& l : m_layers) l.time += deltaTime;
}

}  // namespace VornicEngine
