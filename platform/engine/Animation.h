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
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/Behaviour.h"
#include "system/Ref.h"

namespace VornicEngine {

// How Play treats the other states: those of the same layer stop, or all of them.
enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };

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

    std::vector<Ref<AnimationState>> m_states;
    std::string m_clip;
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
