/*
 * Steps frameIndex through frames and shows the result on the sprite renderer or, without one, on
 * the widget. Play enables the component; Update then moves on by at most one frame per call, once
 * the clock has passed mUpdate, the due time UpdateSprite renews when it shows a frame. An empty
 * list, a missing target or the end of a one-shot disables it again.
 */
#include "ui/toolkit/widgets/UI2DSpriteAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/RealTime.h"

SYSTEM_TYPE_CREATABLE(UI2DSpriteAnimation);

using VornicEngine::IsAlive;

float UI2DSpriteAnimation::Now() const { return ignoreTimeScale ? RealTime::time() : VornicEngine::Time::time(); }

void UI2DSpriteAnimation::Play() {
    if (frames.empty()) return;
    const int32_t count = static_cast<int32_t>(frames.size());
    // A finished one-shot restarts and a paused one resumes: with 4 frames played forwards, index
    // 3 would step to 4 and goes back to 0, while index 2 stays.
    if (!enabled() && !loop) {
        const int32_t next = frameIndex + Step();
        if (next < 0 || next >= count) frameIndex = framerate < 0 ? count - 1 : 0;
    }
    Setenabled(true);
    UpdateSprite();
}

void UI2DSpriteAnimation::ResetToBeginning() {
    frameIndex = framerate < 0 && !frames.empty() ? static_cast<int32_t>(frames.size()) - 1 : 0;
    UpdateSprite();
}

void UI2DSpriteAnimation::Update() {
    if (frames.empty()) {
        Setenabled(false);
        return;
    }
    if (framerate == 0) return;
    const float t = Now();
    if (t <= mUpdate) return;
    mUpdate = t;
    const int32_t count = static_cast<int32_t>(frames.size());
    const int32_t next = frameIndex + Step();
    if (!loop && (next < 0 || next >= count)) {
        Setenabled(false);
        return;
    }
    frameIndex = FeskMath::RepeatIndex(next, count);
    UpdateSprite();
}

void UI2DSpriteAnimation::UpdateSprite() {
    if (!IsAlive(mVornicSprite) && !IsAlive(mFeskSprite)) {
        mVornicSprite = Ref<VornicEngine::SpriteRenderer>(GetComponent<VornicEngine::SpriteRenderer>());
        mFeskSprite = Ref<UI2DSprite>(GetComponent<UI2DSprite>());
        if (!IsAlive(mVornicSprite) && !IsAlive(mFeskSprite)) {
            Setenabled(false);
            return;
        }
    }
    const float t = Now();
    // At 20 frames per second the next frame is due 0.05 seconds from now; fabs keeps the delay
    // positive for backward play.
    if (framerate != 0) mUpdate = t + std::fabs(1.0f / static_cast<float>(framerate));
    if (frames.empty()) return;
    const int32_t index = FeskMath::ClampIndex(frameIndex, static_cast<int32_t>(frames.size()));
    VornicEngine::Sprite* frame = frames[static_cast<size_t>(index)].Get();
    if (IsAlive(mVornicSprite)) {
        mVornicSprite->Setsprite(frame);
    } else {
        mFeskSprite->nextSprite = Ref<VornicEngine::Sprite>(frame);
    }
}
