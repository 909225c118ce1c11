/*
 * Keeps the clock, blend weight and fade of one clip state. Accessors for values that change with
 * time call Sync first, so the owning animation catches up before the value is read or replaced.
 * FadeTo only sets up a fade; Advance carries it out step by step and then moves the clock. A
 * finished one-shot clip and a fade that stops at zero both end in StopAndRewind.
 */
#include "engine/animation/AnimationState.h"

#include "system/Exception.h"

#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"

namespace VornicEngine {

void AnimationState::Sync() const {
    if (m_owner != nullptr) m_owner->Sync();
}

float AnimationState::time() const {
    Sync();
    return m_time;
}

void AnimationState::Settime(float seconds) {
    // Catching up first keeps time that has already passed from being added on top of the new
    // value.
    Sync();
    m_time = seconds;
}

float AnimationState::normalizedTime() const {
    Sync();
    return m_length > 0.0f ? m_time / m_length : 0.0f;
}

void AnimationState::SetnormalizedTime(float value) {
    Sync();
    m_time = value * m_length;
}

float AnimationState::speed() const { return m_speed; }

void AnimationState::Setspeed(float speed) {
    // Time up to now still runs at the old speed.
    Sync();
    m_speed = speed;
}

float AnimationState::weight() const {
    Sync();
    return m_weight;
}

void AnimationState::Setweight(float weight) {
    Sync();
    m_weight = weight;
    // Ends a running fade, which would otherwise pull the weight away again on the next Advance.
    m_fadeRate = 0.0f;
}

bool AnimationState::enabled() const {
    Sync();
    return m_enabled;
}

void AnimationState::Setenabled(bool enabled) {
    Sync();
    m_enabled = enabled;
}

WrapMode AnimationState::wrapMode() const { return m_wrapMode; }

void AnimationState::SetwrapMode(WrapMode mode) {
    Sync();
    m_wrapMode = mode;
}

void AnimationState::Advance(float seconds) {
    // The fade runs even while the state is disabled, as the enabled check comes after it.
    if (m_fadeRate > 0.0f) {
        m_weight = Mathf::MoveTowards(m_weight, m_fadeTarget, m_fadeRate * seconds);
        if (m_weight == m_fadeTarget) {
            m_fadeRate = 0.0f;
            if (m_stopAtZero && m_weight == 0.0f) {
                StopAndRewind();
                return;
            }
        }
    }
    if (!m_enabled) return;
    const float from = m_time;
    m_time += seconds * m_speed;
    const bool once = m_wrapMode == WrapMode::Default || m_wrapMode == WrapMode::Once;
    // Playing backwards, the end is time 0 rather than the clip length.
    const bool ended = m_speed >= 0.0f ? m_time >= m_length : m_time <= 0.0f;
    // Must come before the rewind, which would wipe the end time passed here.
    if (m_owner != nullptr) m_owner->CollectEvents(*this, from, m_time, once && ended);
    if (once && ended) StopAndRewind();
}

void AnimationState::StopAndRewind() {
    m_enabled = false;
    m_time = 0.0f;
    m_weight = 0.0f;
    m_fadeRate = 0.0f;
    m_stopAtZero = false;
}

void AnimationState::FadeTo(float target, float seconds, bool stopAtZero) {
    if (seconds <= 0.0f) {
        m_weight = target;
        m_fadeRate = 0.0f;
        if (stopAtZero && target == 0.0f) StopAndRewind();
        return;
    }
    m_fadeTarget = target;
    // Weight per second for a full change of 1: with 0.5 seconds the rate is 2, so a step of 0.1
    // moves the weight by 0.2.
    m_fadeRate = 1.0f / seconds;
    m_stopAtZero = stopAtZero;
}

Ref<AnimationState> AnimationState::CopySettings() const {
    // The copy has no owner yet, so its Sync does nothing and its handle is 0.
    auto copy = MakeRef<AnimationState>(m_name, m_length);
    copy->m_speed = m_speed;
    copy->m_wrapMode = m_wrapMode;
    copy->m_layer = m_layer;
    copy->m_blendMode = m_blendMode;
    copy->m_clip = m_clip;
    return copy;
}

void AnimationState::AddMixingTransform(Transform* mix, bool recursive) {
    if (mix == nullptr) throw System::ArgumentNullException("mix");
    for (auto& entry : m_mixing) {
        if (entry.first.Get() == mix) {
            entry.second = recursive;
            return;
        }
    }
    m_mixing.emplace_back(Ref<Transform>(mix), recursive);
}

void AnimationState::RemoveMixingTransform(Transform* mix) {
    std::erase_if(m_mixing, [&](const auto& entry) { return entry.first.Get() == mix; });
}

}  // namespace VornicEngine
