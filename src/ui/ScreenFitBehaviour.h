#pragma once
// ScreenFitBehaviour: the update step the anchoring and snapping components share. The step runs
// once at start, then every frame while the component is enabled; with runOnlyOnce the component
// disables itself after a frame's step, and a later change of the screen size runs the step once
// more even though it is disabled.

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/LiveToken.h"

class ScreenFitBehaviour : public VornicEngine::MonoBehaviour {
public:
    bool runOnlyOnce = true;

    // Runs the step again when the component has started and runOnlyOnce is set.
    void ScreenSizeChanged();

protected:
    // The component's fitting step.
    virtual void Step() = 0;
    // What the component resolves before its first step.
    virtual void BeforeFirstStep() {}
    // A frame's step; the default disables the component after it under runOnlyOnce.
    virtual void FrameStep();

    void Awake() override;
    void Start() override;
    void Update() override { FrameStep(); }
    void OnDestroy() override;

    VornicEngine::NotCopied<bool> mStarted = false;

private:
    VornicEngine::NotCopied<int32_t> mResizeSubscription = 0;
    LiveToken mAlive;
};
