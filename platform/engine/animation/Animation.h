#pragma once
// VornicEngine::Animation: a behaviour holding named animation states (AnimationState) with time.
// Play starts one state and stops the others; CrossFade starts one and fades the weights over a
// given time, stopping the states that faded out. A playing state's time runs with the scaled game
// time while the component is enabled on an active object, and a state in the Once (or Default)
// wrap mode stops and rewinds at the end of its clip.
//
// The states are brought up to the current game time whenever the component or one of its states
// is read or changed, and whenever the component is switched on or off, so every reader in a frame
// sees the same times and a switched-off animation stands still. Once a frame, after the delayed
// calls and before LateUpdate, the frame driver brings every animation up to date (RunFrame) and
// sends the events of the clips (AddClip) that a playing state's time passed since the last frame,
// to the object's components by method name. An event is passed when the time runs over it: at t
// with start <= t < end (forwards), start >= t > end (backwards); a Once clip that ends in that step
// includes its end; a looping clip passes its events again in every round. Events passed by a read
// during the frame wait for RunFrame, so handlers run only there. Clips are given as a name and a
// length (AddState, AddClip); no poses are evaluated.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/animation/WrapMode.h"
#include "system/Ref.h"

namespace VornicEngine {

// How Play treats the other states: those of the same layer stop, or all of them.
enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };
// When a queued play starts: once the others are done, or at once.
enum class QueueMode : int32_t { CompleteOthers = 0, PlayNow = 2 };
// The second kind of play mode: stop the others, queue after them, or mix with them.
enum class AnimationPlayMode : int32_t { Stop = 0, Queue = 1, Mix = 2 };
// When the animation runs (kept as data: nothing is culled here).
enum class AnimationCullingType : int32_t {
    AlwaysAnimate = 0,
    BasedOnRenderers = 1,
    BasedOnClipBounds = 2,
    BasedOnUserBounds = 3
};

// A snapshot of an animation's states, in order, for the scripts to step through.
class AnimationStateEnumerator final : public System::Object {
    SYSTEM_TYPE(AnimationStateEnumerator, System::Object, "VornicEngine.Animation+Enumerator")
public:
    explicit AnimationStateEnumerator(std::vector<Ref<AnimationState>> states) : m_states(std::move(states)) {}
    bool MoveNext() { return ++m_index < static_cast<int64_t>(m_states.size()); }
    AnimationState* Current() const {
        return m_index >= 0 && m_index < static_cast<int64_t>(m_states.size())
                   ? m_states[static_cast<size_t>(m_index)].Get()
                   : nullptr;
    }

private:
    std::vector<Ref<AnimationState>> m_states;
    int64_t m_index = -1;
};

class Animation : public Behaviour {
    SYSTEM_TYPE(Animation, Behaviour, "VornicEngine.Animation")
    COMPONENT_COPY(Animation)
public:
    Animation() { Register(); }
    // A copy has its own states, with the original's settings, stopped and rewound.
    Animation(const Animation& other);
    ~Animation() override;

    // Adds a clip as a stopped state; an existing state of that name takes the new length.
    // A negative length throws ArgumentOutOfRangeException.
    AnimationState* AddState(std::string name, float length);
    // The state of that name, or null.
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    int32_t GetStateCount() const { return static_cast<int32_t>(m_states.size()); }
    // The state at that place in the order they were added; null outside 0..GetStateCount-1.
    AnimationState* GetStateAt(int32_t index) const {
        return index >= 0 && index < GetStateCount() ? m_states[static_cast<size_t>(index)].Get() : nullptr;
    }
    // Applies the states' current times as the pose, whether the component runs or not. No pose is
    // evaluated here: the states are brought up to date and the samples are counted.
    void Sample() {
        Sync();
        ++m_samples;
    }
    int32_t sampleCount() const { return m_samples; }

    // Plays the state at full weight from its current time and stops (rewinds) all others;
    // false when there is no such state.
    bool Play(std::string_view name);
    // The same, stopping only the states of the played state's layer with StopSameLayer.
    bool Play(std::string_view name, PlayMode mode);
    // Puts the state's time back to 0 (it keeps playing if it was).
    void Rewind(std::string_view name);
    // Whether the default clip plays when the object starts (stored; the client starts clips itself).
    bool playAutomatically() const { return m_playAutomatically; }
    void SetplayAutomatically(bool play) { m_playAutomatically = play; }
    // The default clip's name ("" for none), and Play of it; false without one.
    const std::string& clip() const { return m_clip; }
    void Setclip(std::string name) { m_clip = std::move(name); }
    bool Play() { return !m_clip.empty() && Play(m_clip); }
    bool Play(PlayMode mode) { return !m_clip.empty() && Play(m_clip, mode); }
    // The second kind of play mode: Stop plays as Play, Queue as PlayQueued after the others, Mix
    // starts the state without stopping any other. False when there is no such state.
    bool Play(AnimationPlayMode mode) { return !m_clip.empty() && Play(m_clip, mode); }
    bool Play(std::string_view name, AnimationPlayMode mode);
    // The default clip as a clip: the clip added under the default name (null for none); setting
    // one adds it under its own name when it is not there yet and makes it the default (null: none).
    AnimationClip* defaultClip() const { return m_clip.empty() ? nullptr : GetClip(m_clip); }
    void SetdefaultClip(Ref<AnimationClip> clip);
    // Settings kept as data.
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetwrapMode(WrapMode mode) { m_wrapMode = mode; }
    bool animatePhysics() const { return m_animatePhysics; }
    void SetanimatePhysics(bool v) { m_animatePhysics = v; }
    bool animateOnlyIfVisible() const { return m_cullingType != AnimationCullingType::AlwaysAnimate; }
    void SetanimateOnlyIfVisible(bool v) {
        m_cullingType = v ? AnimationCullingType::BasedOnRenderers : AnimationCullingType::AlwaysAnimate;
    }
    AnimationCullingType cullingType() const { return m_cullingType; }
    void SetcullingType(AnimationCullingType type) { m_cullingType = type; }
    const Bounds& localBounds() const { return m_localBounds; }
    void SetlocalBounds(const Bounds& bounds) { m_localBounds = bounds; }
    // Every state's time back to 0.
    void Rewind();
    // Plays with the fade as CrossFade, stopping by the play mode (StopSameLayer: only the target's layer).
    void CrossFade(std::string_view name, float fadeLength, PlayMode mode);
    // Fades the state's weight to `targetWeight` over `fadeLength` (it plays; the others are left).
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // A copy of the state ("<name> - Queued Clone") that plays once the others are done
    // (CompleteOthers) or at once (PlayNow); null for an unknown name.
    AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    // Frames `firstFrame`..`lastFrame` of the clip (30 a second; one more with `addLoopFrame`) as a
    // new clip of that length named newName; a null clip throws ArgumentNullException.
    void AddClip(Ref<AnimationClip> clip, std::string newName, int32_t firstFrame, int32_t lastFrame,
                 bool addLoopFrame = false);
    // Removes the clip and the states that play it (their handles become 0).
    void RemoveClip(const AnimationClip* clip);
    void RemoveClip(std::string_view name);
    int32_t GetClipCount() const { return static_cast<int32_t>(m_clips.size()); }
    // The playing states of the layer take the normalized time of its first playing state.
    void SyncLayer(int32_t layer);
    Ref<AnimationStateEnumerator> GetEnumerator() const { return MakeRef<AnimationStateEnumerator>(m_states); }
    // Adds the clip as a state named newName (an existing one takes its length); GetClip gives it
    // back by that name. A null clip throws ArgumentNullException.
    void AddClip(Ref<AnimationClip> clip, std::string newName);
    AnimationClip* GetClip(std::string_view name) const;
    // Plays the state from its current time, fading its weight to 1 and the others' to 0 over
    // `fadeLength` seconds (at once for 0 or less); states that fade out stop. An unknown name
    // throws ArgumentException.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // The frame driver's animation step: every live animation is brought up to the current game
    // time, then the clip events that its playing states passed are sent, oldest first. Handlers
    // may play, stop, make or destroy animations; what they cause is sent in the next frame.
    static void RunFrame();

protected:
    void InternalActivate() override { Sync(); }
    void InternalDeactivate() override { Sync(); }
    void InternalEnabledChanged() override { Sync(); }
    // Its states' handles become 0.
    void InternalDestroy() override;

private:
    friend class AnimationState;

    // Runs the states for the game time since the last sync when the animation was running then.
    void Sync() const;
    AnimationState& RequireState(std::string_view name) const;
    // Keeps the events of the state's clip that its time passed going from `from` to `to`
    // (`ended`: a Once clip reached its end in that step) for the next RunFrame.
    void CollectEvents(const AnimationState& state, float from, float to, bool ended) const;
    void Register();

    // Play and CrossFade of a state itself (a queued clone shares its name with others).
    void PlayState(AnimationState& target, PlayMode mode);
    void CrossFadeState(AnimationState& target, float fadeLength, PlayMode mode);
    // Removes the state (its handle becomes 0).
    void DropState(const AnimationState* state);
    AnimationState* QueueClone(std::string_view name, QueueMode queue,
                               const std::function<void(AnimationState&)>& start);

    std::vector<Ref<AnimationState>> m_states;
    std::string m_clip;
    WrapMode m_wrapMode = WrapMode::Default;
    bool m_animatePhysics = false;
    AnimationCullingType m_cullingType = AnimationCullingType::AlwaysAnimate;
    Bounds m_localBounds;
    // Queued clones waiting for the other states to finish, in order.
    mutable std::vector<std::pair<Ref<AnimationState>, std::function<void(AnimationState&)>>> m_queued;
    bool m_playAutomatically = true;
    int32_t m_samples = 0;
    std::vector<std::pair<std::string, Ref<AnimationClip>>> m_clips;
    mutable double m_syncedAt = 0.0;
    mutable bool m_running = false;
    // Clip events passed since the last RunFrame, in the order they were passed.
    mutable std::vector<Ref<AnimationEvent>> m_passedEvents;
    // This animation's place in the list of live animations.
    size_t m_liveIndex = 0;
};

}  // namespace VornicEngine
