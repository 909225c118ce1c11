/*
 * Plays named animation states against the game clock: methods that read or change playback call
 * Sync first, which hands the time since the last sync to the states and then starts queued clones
 * once nothing else plays. CollectEvents turns the span a state's time covered into pending
 * events, and RunFrame sends them later. RunFrame finds its animations in one shared list, which
 * the constructors join and the destructor leaves. States point back to their animation, so that
 * link is cut when a state is dropped or the animation goes.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RunGuarded.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(VornicEngine::Animation);

namespace VornicEngine {

namespace {

// Every animation alive, in no particular order (each knows its index). Never destroyed: an
// animation held by another static may go after it at exit.
std::vector<Animation*>& LiveAnimations() {
    static auto* live = new std::vector<Animation*>();
    return *live;
}

// A looping clip passes its events at most this many rounds in one step.
constexpr int32_t kMaxRoundsPerStep = 64;

}  // namespace

// The queue, the pending events and the sync time are left at their defaults, so the copy's first
// Sync advances nothing. The queue could not be taken over as it is: its callbacks capture the
// original's `this`.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      m_clip(other.m_clip),
      m_wrapMode(other.m_wrapMode),
      m_animatePhysics(other.m_animatePhysics),
      m_cullingType(other.m_cullingType),
      m_localBounds(other.m_localBounds),
      m_playAutomatically(other.m_playAutomatically),
      m_clips(other.m_clips) {
    for (const auto& state : other.m_states) {
        Ref<AnimationState> clip = state->CopySettings();
        clip->m_owner = this;
        m_states.push_back(std::move(clip));
    }
    // Without this RunFrame would not find the copy, as this constructor does not go through the
    // default one.
    Register();
}

// The object stays in the live list until its destructor runs. With the owner cleared, a clone
// still waiting in the queue is no longer started by Sync.
void Animation::InternalDestroy() {
    for (const auto& state : m_states) state->m_owner = nullptr;
    Behaviour::InternalDestroy();
}

Animation::~Animation() {
    for (const auto& state : m_states) state->m_owner = nullptr;
    std::vector<Animation*>& live = LiveAnimations();
    // Removal in constant time: the last entry takes the freed place and learns its new index.
    // With five entries and index 1 leaving, the one at 4 moves to 1. If this is the last entry
    // itself, it is copied onto itself and popped.
    if (m_liveIndex < live.size() && live[m_liveIndex] == this) {
        live[m_liveIndex] = live.back();
        live[m_liveIndex]->m_liveIndex = m_liveIndex;
        live.pop_back();
    }
}

void Animation::Register() {
    std::vector<Animation*>& live = LiveAnimations();
    m_liveIndex = live.size();
    live.push_back(this);
}

void Animation::RunFrame() {
    std::vector<Animation*>& live = LiveAnimations();
    // Bringing the animations up to date calls no handler, so the list holds still meanwhile.
    for (Animation* animation : live) animation->Sync();
    // The handlers may make or destroy animations: the ones with events are held first.
    static std::vector<Ref<Animation>> withEvents;
    // Collecting is finished before the first handler runs, because a handler that makes or
    // destroys an animation changes `live` and would break a loop over it.
    withEvents.clear();
    for (Animation* animation : live) {
        if (!animation->m_passedEvents.empty()) withEvents.emplace_back(animation);
    }
    std::vector<Ref<AnimationEvent>> events;
    for (size_t i = 0; i < withEvents.size(); ++i) {
        const Ref<Animation> animation = withEvents[i];
        // Events that a handler causes on this animation land in the emptied member list and wait
        // for the next frame, so they cannot grow the list being walked.
        events.swap(animation->m_passedEvents);
        animation->m_passedEvents.clear();
        for (const Ref<AnimationEvent>& event : events) {
            // Looked up again for each event, since the handler before may have destroyed the
            // animation or its object; the remaining events are then dropped.
            GameObject* go = animation->gameObject();
            if (!IsAlive(animation) || go == nullptr || !IsAlive(go)) break;
            RunGuarded([go, &event] { AnimationEvent::Send(*go, *event); });
        }
        events.clear();
    }
    // The list is static, so references left in it would keep destroyed animations in memory until
    // a later frame.
    withEvents.clear();
}

void Animation::CollectEvents(const AnimationState& state, float from, float to, bool ended) const {
    // A step that did not move passes nothing, unless it is the one that ended the clip.
    if (from == to && !ended) return;
    const AnimationClip* clip = GetClip(state.m_name);
    if (clip == nullptr || clip->events().empty()) return;
    const bool forward = to >= from;
    const float lo = forward ? from : to;
    const float hi = forward ? to : from;
    // Forwards [from, to), backwards (to, from]; the end a Once clip reached counts as passed.
    auto passed = [&](float t) {
        // The open end prevents double sending: going from 0.2 to 0.5, an event at 0.5 is left for
        // the step that starts at 0.5. A clip that ended has no such next step, so its end is
        // included.
        if (forward) return from <= t && (t < to || (ended && t <= to));
        return t <= from && (t > to || (ended && t >= to));
    };
    const float length = state.m_length;
    const bool loop = (state.m_wrapMode == WrapMode::Loop || state.m_wrapMode == WrapMode::PingPong) && length > 0.0f;
    // Main thread only, and no handler runs in here: one scratch list serves every call.
    static std::vector<std::pair<float, const Ref<AnimationEvent>*>> hits;
    hits.clear();
    if (loop) {
        // A script sets any time: the rounds are bounded in double before they become integers (a time
        // that is no number passes no event).
        const double firstRound = std::floor(double{lo} / length), lastRound = std::floor(double{hi} / length);
        if (std::isnan(firstRound) || std::isnan(lastRound)) return;
        // Far enough below the int64 limit that adding kMaxRoundsPerStep to `first` cannot
        // overflow.
        constexpr double kRoundBound = 4.0e18;
        const auto first = static_cast<int64_t>(std::clamp(firstRound, -kRoundBound, kRoundBound));
        const auto last = std::min<int64_t>(static_cast<int64_t>(std::clamp(lastRound, -kRoundBound, kRoundBound)),
                                            first + kMaxRoundsPerStep);
        for (int64_t round = first; round <= last; ++round) {
            for (const Ref<AnimationEvent>& event : clip->events()) {
                if (!event) continue;
                const float t = event->time + static_cast<float>(round) * length;
                if (passed(t)) hits.emplace_back(t, &event);
            }
        }
    } else {
        for (const Ref<AnimationEvent>& event : clip->events()) {
            if (event && passed(event->time)) hits.emplace_back(event->time, &event);
        }
    }
    // Clips keep their events in the order they were added, not by time. Sorting follows the
    // direction of play, and events at the same time keep the order in which they were found.
    std::stable_sort(hits.begin(), hits.end(), [forward](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });
    // Copies the references, so a pending event outlives the removal of its clip.
    for (const auto& hit : hits) m_passedEvents.push_back(*hit.second);
}

// The elapsed time is judged by m_running as the previous sync left it, which is why switching the
// component on or off must call Sync. Enabled at 10, disabled at 12 and read at 15: the sync at 12
// advances the states by 2 seconds, the one at 15 by none.
void Animation::Sync() const {
    const double now = Time::timeAsDouble();
    // The game clock starts again from 0 after an engine reset: nothing runs backwards.
    if (m_running && now > m_syncedAt) {
        // Subtracted in double and only then narrowed, so small steps keep their precision late in
        // a long run.
        const auto elapsed = static_cast<float>(now - m_syncedAt);
        for (const auto& state : m_states) state->Advance(elapsed);
    }
    // Set even when nothing ran, so a pause is not played back afterwards and a restarted clock is
    // picked up from its new time.
    m_syncedAt = now;
    m_running = isActiveAndEnabled();
    // A queued clone starts once no other state plays.
    while (!m_queued.empty()) {
        // Waiting clones are in m_states as well, so they are left out here and cannot hold up
        // their own queue.
        const bool busy = std::any_of(m_states.begin(), m_states.end(), [&](const Ref<AnimationState>& s) {
            return s->m_enabled && std::none_of(m_queued.begin(), m_queued.end(),
                                                [&](const auto& q) { return q.first.Get() == s.Get(); });
        });
        if (busy) break;
        // Taken out of the queue before it starts, so it counts as busy on the next pass: with two
        // clones waiting, the second stays until the first is done.
        auto [state, start] = std::move(m_queued.front());
        m_queued.erase(m_queued.begin());
        // DropState leaves the queue alone; a clone removed while waiting has no owner any more
        // and is skipped here.
        if (state->m_owner == this) start(*state);
    }
}

void Animation::SetdefaultClip(Ref<AnimationClip> clip) {
    if (!clip) {
        m_clip.clear();
        return;
    }
    const std::string name = clip->name();
    // Compares the clip itself, not just the name: another clip under the same name is replaced.
    if (GetClip(name) != clip.Get()) AddClip(clip, name);
    m_clip = name;
}

bool Animation::Play(std::string_view name, AnimationPlayMode mode) {
    if (mode == AnimationPlayMode::Queue) return PlayQueued(name) != nullptr;
    if (mode != AnimationPlayMode::Mix) return Play(name);
    Sync();
    AnimationState* target = GetState(name);
    if (target == nullptr) return false;
    target->m_enabled = true;
    target->m_weight = 1.0f;
    // Ends a fade still under way, which would otherwise go on changing the weight and could stop
    // the state at zero.
    target->m_fadeRate = 0.0f;
    target->m_stopAtZero = false;
    return true;
}

void Animation::Rewind() {
    // Must come before the reset, or the next Sync would add time from before the rewind. Synced
    // at 10 and rewound at 10.5, a state would stand at 1.0 instead of 0.5 at time 11.
    Sync();
    for (const auto& state : m_states) state->m_time = 0.0f;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    Sync();
    CrossFadeState(RequireState(name), fadeLength, mode);
}

// Does not call Sync, because Sync itself may be running this for a queued clone; callers sync
// first.
void Animation::CrossFadeState(AnimationState& target, float fadeLength, PlayMode mode) {
    for (const auto& state : m_states) {
        if (state.Get() == &target || !state->m_enabled) continue;
        if (mode == PlayMode::StopAll || state->m_layer == target.m_layer) state->FadeTo(0.0f, fadeLength, true);
    }
    target.m_enabled = true;
    target.FadeTo(1.0f, fadeLength, /*stopAtZero=*/false);
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    Sync();
    AnimationState& target = RequireState(name);
    target.m_enabled = true;
    // With stopAtZero false, the state is not asked to stop even when the target weight is 0.
    target.FadeTo(targetWeight, fadeLength, /*stopAtZero=*/false);
}

AnimationState* Animation::QueueClone(std::string_view name, QueueMode queue,
                                      const std::function<void(AnimationState&)>& start) {
    Sync();
    const AnimationState* source = GetState(name);
    if (source == nullptr) return nullptr;
    Ref<AnimationState> clone = source->CopySettings();
    clone->m_name = std::string(name) + " - Queued Clone";
    clone->m_owner = this;
    m_states.push_back(clone);
    // The clone is already in the list, so this relies on CopySettings returning a stopped state.
    // With nothing playing, CompleteOthers starts at once too.
    const bool busy =
        std::any_of(m_states.begin(), m_states.end(), [](const Ref<AnimationState>& s) { return s->m_enabled; });
    if (queue == QueueMode::PlayNow || !busy) {
        start(*clone);
    } else {
        m_queued.emplace_back(clone, start);
    }
    return clone.Get();
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
    return QueueClone(name, queue,
                      [this, fadeLength, mode](AnimationState& s) { CrossFadeState(s, fadeLength, mode); });
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    return QueueClone(name, queue, [this, mode](AnimationState& s) { PlayState(s, mode); });
}

void Animation::AddClip(Ref<AnimationClip> clip, std::string newName, int32_t firstFrame, int32_t lastFrame,
                        bool addLoopFrame) {
    if (!clip) throw System::ArgumentNullException("clip");
    // In 64 bits: the frames come from scripts, and their difference may pass the int range.
    const int64_t span = std::max<int64_t>(0, int64_t{lastFrame} - int64_t{firstFrame}) + (addLoopFrame ? 1 : 0);
    const float frames = static_cast<float>(span);
    auto range = MakeRef<AnimationClip>(newName, frames / 30.0f);
    range->SetwrapMode(clip->wrapMode());
    AddClip(range, std::move(newName));
}

void Animation::DropState(const AnimationState* state) {
    for (auto it = m_states.begin(); it != m_states.end(); ++it) {
        if (it->Get() == state) {
            (*it)->m_owner = nullptr;
            // Erasing invalidates the iterator, so the loop must end here.
            m_states.erase(it);
            return;
        }
    }
}

void Animation::RemoveClip(const AnimationClip* clip) {
    if (clip == nullptr) return;
    Sync();
    // Gathered first, because DropState erases from m_states and would break the loop over it.
    std::vector<const AnimationState*> playing;
    for (const auto& state : m_states) {
        if (state->m_clip.Get() == clip) playing.push_back(state.Get());
    }
    for (const AnimationState* state : playing) DropState(state);
    // One clip may be listed under several names; all those entries go.
    std::erase_if(m_clips, [&](const auto& entry) { return entry.second.Get() == clip; });
}

void Animation::RemoveClip(std::string_view name) {
    Sync();
    if (const AnimationState* state = GetState(name)) DropState(state);
    std::erase_if(m_clips, [&](const auto& entry) { return entry.first == name; });
}

void Animation::SyncLayer(int32_t layer) {
    Sync();
    const AnimationState* lead = nullptr;
    for (const auto& state : m_states) {
        if (state->m_layer != layer || !state->m_enabled) continue;
        if (lead == nullptr) {
            lead = state.Get();
        } else if (state->m_length > 0.0f && lead->m_length > 0.0f) {
            // A lead at 1 of 2 seconds puts a state of 4 seconds at 2. States without length are
            // skipped, which also avoids dividing by zero.
            state->m_time = lead->m_time / lead->m_length * state->m_length;
        }
    }
}

AnimationState* Animation::AddState(std::string name, float length) {
    if (length < 0.0f) {
        throw System::ArgumentOutOfRangeException("animation clip '" + name + "' has a negative length " +
                                                  std::to_string(length));
    }
    // The time up to now still runs against the old length; an existing state then keeps its time,
    // weight and playing status.
    Sync();
    if (AnimationState* existing = GetState(name)) {
        existing->m_length = length;
        return existing;
    }
    auto state = MakeRef<AnimationState>(std::move(name), length);
    state->m_owner = this;
    m_states.push_back(state);
    return state.Get();
}

// Does not sync, so callers that need current times do that first. The first match in adding order
// wins, which matters for queued clones sharing a name.
AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& state : m_states) {
        if (state->m_name == name) return state.Get();
    }
    return nullptr;
}

// Callers look up the state before changing any other, so an unknown name leaves the playback as
// it was.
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
    PlayState(*target, mode);
    return true;
}

void Animation::PlayState(AnimationState& target, PlayMode mode) {
    for (const auto& state : m_states) {
        // The target is skipped so that it keeps its time: playing a state that already runs lets
        // it go on instead of restarting it.
        if (state.Get() == &target) continue;
        if (mode == PlayMode::StopAll || state->m_layer == target.m_layer) state->StopAndRewind();
    }
    target.m_enabled = true;
    target.m_weight = 1.0f;
    target.m_fadeRate = 0.0f;
    target.m_stopAtZero = false;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    Sync();
    AnimationState& target = RequireState(name);
    for (const auto& state : m_states) {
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
    if (AnimationState* state = GetState(name)) state->m_time = 0.0f;
}

bool Animation::isPlaying() const {
    // May finish states or start a queued clone, so the answer already reflects the queue.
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
    // The clip set on the state is what RemoveClip matches by. Clips keep their length at 0 or
    // more, so AddState's range check does not throw here.
    AddState(newName, clip->length())->m_clip = clip;
    for (auto& entry : m_clips) {
        if (entry.first == newName) {
            entry.second = std::move(clip);
            return;
        }
    }
    m_clips.emplace_back(std::move(newName), std::move(clip));
}

// A clip destroyed as an engine object may still be referenced by the list; it is reported as
// null.
AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& entry : m_clips)
        if (entry.first == name) return IsAlive(entry.second) ? entry.second.Get() : nullptr;
    return nullptr;
}

}  // namespace VornicEngine
