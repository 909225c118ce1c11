/*
 * Advances an index through the frame objects whenever the chosen clock passes mUpdate, then
 * activates the frame at that index and deactivates the others. Start sets the first deadline and
 * Update each later one.
 */
#include "ui/UIGameObjectAnimation.h"

#include "engine/core/InstantiateMap.h"
#include <cmath>

#include "engine/core/Time.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/RealTime.h"

SYSTEM_TYPE_CREATABLE(UIGameObjectAnimation);

using namespace VornicEngine;

float UIGameObjectAnimation::Now() const { return ignoreTimeScale ? RealTime::time() : Time::time(); }

void UIGameObjectAnimation::Start() {
    // A positive rate shows the first frame for its full time, 0.5 seconds at a rate of 2. A
    // negative rate leaves the deadline at 0.
    if (framerate > 0.0f) mUpdate = Now() + 1.0f / framerate;
}

void UIGameObjectAnimation::Update() {
    if (!std::isfinite(framerate) || framerate == 0.0f || frames.empty()) return;
    const float now = Now();
    if (!(now > mUpdate)) return;
    const auto count = static_cast<int32_t>(frames.size());
    mIndex = FeskMath::RepeatIndex(framerate > 0.0f ? mIndex + 1 : mIndex - 1, count);
    // Counted from now and not from the old deadline, so a late update moves one frame and does
    // not catch up. A rate of -4 waits 0.25 seconds.
    mUpdate = now + std::fabs(1.0f / framerate);
    // Showing a frame runs its components: walk a copy.
    const std::vector<Ref<GameObject>> list = frames;
    for (int32_t i = 0; i < count; ++i) {
        GameObject* f = list[static_cast<size_t>(i)].Get();
        // A destroyed frame keeps its place in the order; its turn shows nothing.
        if (IsAlive(f)) f->SetActive(i == mIndex);
    }
}

void UIGameObjectAnimation::RemapReferences(const InstantiateMap& map) {
    for (Ref<GameObject>& f : frames) f = map.Map(f);
}
