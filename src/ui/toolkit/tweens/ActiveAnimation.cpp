/*
 * Drives an animation by hand, one Update at a time. A static Play finds or adds the component,
 * stores the target, clears the old subscribers and calls the member Play, which settles the
 * direction and, when it starts a play, arms mNotify. Update then moves the target by the
 * real-time delta until nothing is left to play and hands over to FinishStep, which disables the
 * component, runs the callbacks and may switch the object off. mLastDirection links these steps:
 * it decides which end counts as finished, where Finish and Reset jump to, and whether the object
 * is disabled.
 */
#include "ui/toolkit/tweens/ActiveAnimation.h"

#include <algorithm>

#include "engine/core/SendMessageOptions.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/widgets/UIPanel.h"

SYSTEM_TYPE_CREATABLE(ActiveAnimation);

using VornicEngine::AnimationState;
using VornicEngine::IsAlive;

namespace {

// Each state of the animation, or only those named clipName when it is not empty.
template <typename F>
void ForStates(VornicEngine::Animation* anim, const std::string& clipName, F&& f) {
    for (int32_t i = 0; i < anim->GetStateCount(); ++i) {
        AnimationState* state = anim->GetStateAt(i);
        if (state != nullptr && (clipName.empty() || state->name() == clipName)) f(*state);
    }
}

}  // namespace

float ActiveAnimation::playbackTime() const {
    VornicEngine::Animator* animator = mAnimator.get().Get();
    if (!IsAlive(animator) || animator->layerCount() == 0) return 0.0f;
    return std::clamp(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f);
}

// For a legacy animation, a state counts while the engine reports it as playing and its time has
// not reached the end that lies in the last direction. Toggle means no direction has been settled
// yet, so a state reported as playing is enough.
bool ActiveAnimation::isPlaying() const {
    if (VornicEngine::Animation* anim = mAnim.get().Get(); IsAlive(anim)) {
        for (int32_t i = 0; i < anim->GetStateCount(); ++i) {
            const AnimationState* state = anim->GetStateAt(i);
            if (state == nullptr || !anim->IsPlaying(state->name())) continue;
            if (mLastDirection == Direction::Forward && state->time() < state->length()) return true;
            if (mLastDirection == Direction::Reverse && state->time() > 0.0f) return true;
            if (mLastDirection == Direction::Toggle) return true;
        }
        return false;
    }
    if (IsAlive(mAnimator.get())) {
        // Exact comparison works here because playbackTime clamps to 0..1, so an overrun such as
        // 1.03 reads as exactly 1.
        if (mLastDirection == Direction::Reverse) return playbackTime() != 0.0f;
        return playbackTime() != 1.0f;
    }
    return false;
}

void ActiveAnimation::Play(const std::string& clipName, Direction playDirection) {
    if (playDirection == Direction::Toggle) {
        // Toggle is turned into a real direction before it is stored: Reverse after Forward, and
        // Forward after Reverse or on the first play.
        playDirection = mLastDirection != Direction::Forward ? Direction::Forward : Direction::Reverse;
    }
    if (VornicEngine::Animation* anim = mAnim.get().Get(); IsAlive(anim)) {
        // This component drives the animation.
        Setenabled(true);
        // The engine's own playback is switched off, otherwise the states would be advanced both
        // there and in Update.
        anim->Setenabled(false);
        // A clip that is already playing is not started again, so a change of direction continues
        // from its current time.
        if (!clipName.empty()) {
            if (!anim->IsPlaying(clipName)) anim->Play(clipName);
        } else if (!anim->isPlaying()) {
            anim->Play();
        }
        const float dir = static_cast<float>(static_cast<int32_t>(playDirection));
        ForStates(anim, clipName, [&](AnimationState& state) {
            // The enum's number serves as the sign of the speed. Taking the absolute value first
            // keeps repeated calls from flipping it: a speed of -2 played forwards becomes 2.
            state.Setspeed(std::fabs(state.speed()) * dir);
            // A state resting at the far end would finish at once, so it is moved to the opposite
            // end; a state in the middle keeps its time.
            if (dir > 0.0f && state.time() >= state.length()) state.Settime(0.0f);
            if (dir < 0.0f && state.time() <= 0.0f) state.Settime(state.length());
        });
        mLastDirection = playDirection;
        mNotify = true;
        anim->Sample();
    } else if (VornicEngine::Animator* animator = mAnimator.get().Get(); IsAlive(animator)) {
        // The same clip is still running, so only the direction changes and Update carries on from
        // the current time with the other sign.
        if (enabled() && isPlaying() && mClip == clipName) {
            mLastDirection = playDirection;
            return;
        }
        Setenabled(true);
        mNotify = true;
        mLastDirection = playDirection;
        mClip = clipName;
        // Starts on layer 0 at normalised time 0 when forwards and at 1 when backwards.
        animator->Play(mClip, 0, playDirection == Direction::Forward ? 0.0f : 1.0f);
    }
}

void ActiveAnimation::Enable(VornicEngine::GameObject* go) {
    FeskTools::SetActive(go, true);
    for (UIPanel* panel : go->GetComponentsInChildren<UIPanel>()) panel->Refresh();
}

// Returns null when the animation is not alive, or when its object is inactive and the condition
// is not EnableThenPlay.
ActiveAnimation* ActiveAnimation::Play(VornicEngine::Animation* anim, const std::string& clipName,
                                       Direction playDirection, EnableCondition enableBeforePlay,
                                       DisableCondition disableCondition) {
    if (!IsAlive(anim)) return nullptr;
    VornicEngine::GameObject* go = anim->gameObject();
    if (!go->activeInHierarchy()) {
        if (enableBeforePlay != EnableCondition::EnableThenPlay) return nullptr;
        Enable(go);
    }
    auto* aa = go->GetComponent<ActiveAnimation>();
    if (aa == nullptr) aa = go->AddComponent<ActiveAnimation>();
    aa->mAnim = Ref<VornicEngine::Animation>(anim);
    // Relies on both enums sharing their numbers, so that FinishStep can compare this value with
    // mLastDirection; Toggle there means the object stays on.
    aa->mDisableDirection = static_cast<Direction>(static_cast<int32_t>(disableCondition));
    // Subscribers from an earlier play are dropped, so a caller must add its own after Play has
    // returned, and do so for each play.
    aa->onFinished.get().clear();
    aa->Play(clipName, playDirection);
    if (IsAlive(aa->mAnim.get())) aa->mAnim.get()->Sample();
    return aa;
}

ActiveAnimation* ActiveAnimation::Play(VornicEngine::Animator* anim, const std::string& clipName,
                                       Direction playDirection, EnableCondition enableBeforePlay,
                                       DisableCondition disableCondition) {
    if (!IsAlive(anim)) return nullptr;
    VornicEngine::GameObject* go = anim->gameObject();
    // Unlike the legacy starter, IgnoreDisabledState lets the play go ahead on an inactive object.
    if (enableBeforePlay != EnableCondition::IgnoreDisabledState && !go->activeInHierarchy()) {
        if (enableBeforePlay != EnableCondition::EnableThenPlay) return nullptr;
        Enable(go);
    }
    auto* aa = go->GetComponent<ActiveAnimation>();
    if (aa == nullptr) aa = go->AddComponent<ActiveAnimation>();
    aa->mAnimator = Ref<VornicEngine::Animator>(anim);
    aa->mDisableDirection = static_cast<Direction>(static_cast<int32_t>(disableCondition));
    aa->onFinished.get().clear();
    aa->Play(clipName, playDirection);
    // A step of zero time applies the starting pose now without moving the clip.
    if (IsAlive(aa->mAnimator.get())) aa->mAnimator.get()->Update(0.0f);
    return aa;
}

void ActiveAnimation::Start() {
    // When the list holds a valid delegate the legacy receiver is dropped, so the end is not
    // reported both ways.
    if (IsAlive(eventReceiver) && EventDelegate::IsValid(&onFinished.get())) {
        eventReceiver = nullptr;
        callWhenFinished.clear();
    }
}

void ActiveAnimation::Update() {
    const float delta = RealTime::deltaTime();
    // With no time passed the movement below would be 0, no state would count as playing, and the
    // clip would be finished too early.
    if (delta == 0.0f) return;
    if (VornicEngine::Animator* animator = mAnimator.get().Get(); IsAlive(animator)) {
        animator->Update(mLastDirection == Direction::Reverse ? -delta : delta);
        if (isPlaying()) return;
        animator->Setenabled(false);
        FinishStep();
        return;
    }
    VornicEngine::Animation* anim = mAnim.get().Get();
    if (!IsAlive(anim)) {
        Setenabled(false);
        return;
    }
    bool playing = false;
    for (int32_t i = 0; i < anim->GetStateCount(); ++i) {
        AnimationState* state = anim->GetStateAt(i);
        if (state == nullptr || !anim->IsPlaying(state->name())) continue;
        // The speed already carries the direction. At time 0.99 of a 1 second clip, speed 1 and a
        // delta of 0.02 give 1.01, which is clamped to 1 and no longer counts as playing.
        const float movement = state->speed() * delta;
        float t = state->time() + movement;
        if (movement > 0.0f) {
            if (t >= state->length())
                t = state->length();
            else
                playing = true;
        } else if (movement < 0.0f) {
            if (t <= 0.0f)
                t = 0.0f;
            else
                playing = true;
        }
        state->Settime(t);
    }
    // Sampled once after the states have their new times, so the final pose is applied before
    // FinishStep reports the end.
    anim->Sample();
    if (!playing) FinishStep();
}

void ActiveAnimation::FinishStep() {
    // The component is disabled and mNotify cleared before the callbacks run, so a callback can
    // start a new play without having it undone here.
    Setenabled(false);
    if (!mNotify.get()) return;
    mNotify = false;
    const Ref<ActiveAnimation> self(this);  // a callback may destroy the animation's object
    // While callbacks run, current names the animation that is reporting; a nested finish leaves
    // it alone and runs no callbacks of its own.
    if (current == nullptr) {
        current = this;
        EventDelegate::Execute(&onFinished.get());
        if (IsAlive(eventReceiver) && !callWhenFinished.empty()) {
            eventReceiver->SendMessage(callWhenFinished, this, VornicEngine::SendMessageOptions::DontRequireReceiver);
        }
        current = nullptr;
    }
    // Tested after the callbacks, so a callback that starts a play in the other direction changes
    // the outcome.
    if (mDisableDirection != Direction::Toggle && mLastDirection == mDisableDirection && gameObject() != nullptr) {
        FeskTools::SetActive(gameObject(), false);
    }
}

// Jumps to the end that lies in the last direction, for every state rather than one clip. It
// reports nothing itself; that is left to Update and FinishStep.
void ActiveAnimation::Finish() {
    if (VornicEngine::Animation* anim = mAnim.get().Get(); IsAlive(anim)) {
        ForStates(anim, std::string(), [&](AnimationState& state) {
            if (mLastDirection == Direction::Forward)
                state.Settime(state.length());
            else if (mLastDirection == Direction::Reverse)
                state.Settime(0.0f);
        });
        anim->Sample();
    } else if (VornicEngine::Animator* animator = mAnimator.get().Get(); IsAlive(animator)) {
        animator->Play(mClip, 0, mLastDirection == Direction::Forward ? 1.0f : 0.0f);
    }
}

// The mirror of Finish: goes back to where the last direction began. Legacy states keep their time
// if no direction has been settled.
void ActiveAnimation::Reset() {
    if (VornicEngine::Animation* anim = mAnim.get().Get(); IsAlive(anim)) {
        ForStates(anim, std::string(), [&](AnimationState& state) {
            if (mLastDirection == Direction::Reverse)
                state.Settime(state.length());
            else if (mLastDirection == Direction::Forward)
                state.Settime(0.0f);
        });
        anim->Sample();
    } else if (VornicEngine::Animator* animator = mAnimator.get().Get(); IsAlive(animator)) {
        animator->Play(mClip, 0, mLastDirection == Direction::Reverse ? 1.0f : 0.0f);
    }
}
