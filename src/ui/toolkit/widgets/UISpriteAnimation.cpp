/*
 * Plays a sorted list of sprite names on a sprite widget, adding elapsed time to a running total
 * and taking one frame's length off it for each step. The names are copied out of the atlas when
 * the list is rebuilt, so later changes to the atlas or its records show up only after another
 * rebuild.
 */
#include "ui/toolkit/widgets/UISpriteAnimation.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/widgets/UISprite.h"

SYSTEM_TYPE_CREATABLE(UISpriteAnimation);

UISprite* UISpriteAnimation::Sprite() {
    if (!VornicEngine::IsAlive(mSprite)) mSprite = Ref<UISprite>(GetComponent<UISprite>());
    return mSprite.Get();
}

void UISpriteAnimation::SetnamePrefix(const std::optional<std::string>& prefix) {
    // The same prefix still rebuilds while the list is empty, so setting it again can fill a list
    // built before the sprite had an atlas.
    if (mPrefix == prefix && mSpriteNames.size > 0) return;
    mPrefix = prefix;
    RebuildSpriteList();
}

void UISpriteAnimation::RebuildSpriteList() {
    UISprite* sp = Sprite();
    mSpriteNames.Clear();
    if (sp == nullptr || sp->atlas() == nullptr) return;
    const std::string prefix = mPrefix.value_or(std::string());
    for (const auto& sd : sp->atlas()->spriteList()) {
        if (sd && (prefix.empty() || sd->name.rfind(prefix, 0) == 0)) mSpriteNames.Add(sd->name);
    }
    // Ordinal order; ties cannot reorder equal names.
    std::stable_sort(mSpriteNames.buffer.begin(), mSpriteNames.buffer.begin() + mSpriteNames.size);
}

void UISpriteAnimation::ResetToBeginning() {
    frameIndex = 0;
    mActive = true;
    UISprite* sp = Sprite();
    if (sp != nullptr && mSpriteNames.size > 0) {
        sp->SetspriteName(mSpriteNames[0]);
        if (mSnap) sp->MakePixelPerfect();
    }
}

void UISpriteAnimation::Update() {
    if (!mActive || mSpriteNames.size <= 1 || mFPS <= 0) return;
    mDelta += std::min(1.0f, RealTime::deltaTime());
    const float rate = 1.0f / static_cast<float>(mFPS);
    // The scripts set the rate unchecked: a huge one would step billions of frames in one update.
    // Past four rounds of the names in one update, the rest of the time is dropped.
    const int32_t maxSteps = std::max(1, mSpriteNames.size) * 4;
    // At 30 frames a second, a total of 0.08 s takes two steps and carries about 0.013 s into the
    // next update.
    for (int32_t step = 0; rate < mDelta; ++step) {
        if (step == maxSteps) {
            mDelta = std::fmod(mDelta, rate);
            break;
        }
        mDelta -= rate;
        if (++frameIndex >= mSpriteNames.size) {
            frameIndex = 0;
            // Without looping, the last frame stays on the widget, since the block below sets a
            // name only while active.
            mActive = mLoop;
        }
        if (mActive) {
            if (UISprite* sp = Sprite()) {
                sp->SetspriteName(mSpriteNames[frameIndex]);
                if (mSnap) sp->MakePixelPerfect();
            }
        }
    }
}
