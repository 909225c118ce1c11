/*
 * Awake subscribes to screen resizes and OnDestroy unsubscribes; Start sets mStarted last, so a
 * resize before the first step has finished does nothing.
 */
#include "ui/ScreenFitBehaviour.h"

#include "ui/toolkit/input/UICamera.h"

void ScreenFitBehaviour::Awake() {
    const auto alive = mAlive.Share();
    mResizeSubscription = UICamera::onScreenResize.Add([alive, this] {
        if (*alive) ScreenSizeChanged();
    });
}

void ScreenFitBehaviour::OnDestroy() {
    mAlive.Clear();
    UICamera::onScreenResize.Remove(mResizeSubscription);
}

void ScreenFitBehaviour::Start() {
    BeforeFirstStep();
    Step();
    mStarted = true;
}

void ScreenFitBehaviour::FrameStep() {
    Step();
    if (runOnlyOnce) Setenabled(false);
}

void ScreenFitBehaviour::ScreenSizeChanged() {
    // Without runOnlyOnce, Update already refits on each enabled frame.
    if (mStarted && runOnlyOnce) Step();
}
