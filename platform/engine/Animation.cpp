/*
 * Keeps a list of named animation states and moves them forward on demand. Sync advances the
 * states by the game time passed since the last sync, and the playing, stopping and querying
 * methods call it before they read or change a state. A new method that touches state times,
 * weights or enabled flags should do the same, or it works on stale values. Clips sit in a
 * separate list under the same names as their states.
 */
#include "engine/Animation.h"

#include "engine/Time.h"
#include "system/Exception.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(VornicEngine::Animation);

namespace VornicEngine {

// The clips are shared with the original, while each state is copied, so playing one component
// leaves the other's states alone. The sync time and running flag are not taken over.
Animation::Animation(const Animation& other)
    : Behaviour(other), m_clip(other.m_clip), m_playAutomatically(other.m_playAutomatically), m_clips(other.m_clips) {
    for (const auto& state : other.m_states) {
        Ref<AnimationState> clip = state->CopySettings();
        clip->m_owner = this;
        m_states.push_back(std::move(clip));
    }
}

Animation::~Animation() {
    // States are reference-counted and can outlive the component, so their raw back pointer is
    // cleared here.
    for (const auto& state : m_states) state->m_owner = nullptr;
}

void Animation::Sync() const {
    const double now = Time::timeAsDouble();
    // The game clock starts again from 0 after an engine reset: nothing runs backwards.
    if (m_running && now > m_syncedAt) {
        // The subtraction is done in double and only the small result narrowed, which keeps short
        // steps exact enough when the clock is large: from 10.0 to 10.5 each state advances 0.5.
        const auto elapsed = static_cast<float>(now - m_syncedAt);
        for (const auto& state : m_states) state->Advance(elapsed);
    }
    m_syncedAt = now;
    // Stored for the next call: an interval counts according to whether the component was active
    // at its start.
    m_running = isActiveAndEnabled();
}

AnimationState* Animation::AddState(std::string name, float length) {
    if (length < 0.0f) {
        throw System::ArgumentOutOfRangeException("animation clip '" + name + "' has a negative length " +
                                                  std::to_string(length));
    }
    // Time already passed is applied under the old length before an existing state gets the new
    // one.
    Sync();
    // A known name keeps its state object, so names stay unique and pointers handed out earlier
    // remain good.
    if (AnimationState* existing = GetState(name)) {
        existing->m_length = length;
        return existing;
    }
    auto state = MakeRef<AnimationState>(std::move(name), length);
    state->m_owner = this;
    m_states.push_back(state);
    return state.Get();
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& state : m_states) {
        if (state->m_name == name) return state.Get();
    }
    return nullptr;
}

AnimationState& Animation::RequireState(std::string_view name) const {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        throw System::ArgumentException("The animation state " + std::string(name) +
                                        " could not be played because it couldn't be found!");
    }
    return *state;
}

bool Animation::Play(std::string_view name) { return Play(name, PlayMode::StopAll); }

bool Animation::Play(std::string_view name, PlayMode mode) {
    Sync();
    AnimationState* target = GetState(name);
    if (target == nullptr) return false;
    for (const auto& state : m_states) {
        // The target is skipped and its time left alone, so playing a state that is already
        // running does not restart it.
        if (state.Get() == target) continue;
        if (mode == PlayMode::StopAll || state->m_layer == target->m_layer) state->StopAndRewind();
    }
    // Full weight and a zero fade rate cancel any fade in progress, including a fade-out that
    // would have stopped the state at zero.
    target->m_enabled = true;
    target->m_weight = 1.0f;
    target->m_fadeRate = 0.0f;
    target->m_stopAtZero = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    Sync();
    // Looked up before the loop, so an unknown name throws with no other state faded; Play returns
    // false instead.
    AnimationState& target = RequireState(name);
    for (const auto& state : m_states) {
        // States of all layers fade out here, not just those on the target's layer.
        if (state.Get() != &target && state->m_enabled) state->FadeTo(0.0f, fadeLength, /*stopAtZero=*/true);
    }
    target.m_enabled = true;
    target.FadeTo(1.0f, fadeLength, /*stopAtZero=*/false);
}

void Animation::Stop() {
    Sync();
    for (const auto& state : m_states) state->StopAndRewind();
}

void Animation::Stop(std::string_view name) {
    Sync();
    if (AnimationState* state = GetState(name)) state->StopAndRewind();
}

void Animation::Rewind(std::string_view name) {
    Sync();
    // Only the time changes; a playing state goes on from the start.
    if (AnimationState* state = GetState(name)) state->m_time = 0.0f;
}

bool Animation::isPlaying() const {
    Sync();
    for (const auto& state : m_states) {
        if (state->m_enabled) return true;
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    Sync();
    const AnimationState* state = GetState(name);
    return state != nullptr && state->m_enabled;
}

void Animation::AddClip(Ref<AnimationClip> clip, std::string newName) {
    if (!clip) throw System::ArgumentNullException("clip");
    // Runs first, so a negative length throws before the clip list changes, and the length is read
    // before the clip is moved away.
    AddState(newName, clip->length());
    for (auto& entry : m_clips) {
        if (entry.first == newName) {
            entry.second = std::move(clip);
            return;
        }
    }
    m_clips.emplace_back(std::move(newName), std::move(clip));
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    // The first match decides: an entry whose clip is no longer alive gives nullptr, though the
    // entry stays in the list.
    for (const auto& entry : m_clips)
        if (entry.first == name) return IsAlive(entry.second) ? entry.second.Get() : nullptr;
    return nullptr;
}

}  // namespace VornicEngine
