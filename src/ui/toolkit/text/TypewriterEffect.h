#pragma once
// TypewriterEffect: reveals the label on its object a character at a time at `charsPerSecond`
// (real time), with extra pauses after sentence ends and line feeds, optionally fading each new
// piece in and keeping the label at the size of the whole text; markup tags are revealed whole.
// The end is announced through `onFinished` (with `current` set to the effect meanwhile). While it
// fades or keeps the full dimensions it switches the label's alpha tags on ("[00]" hides the rest,
// "[80]" half-fades a piece). Main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/text/UILabel.h"

class TypewriterEffect : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(TypewriterEffect, VornicEngine::MonoBehaviour, "TypewriterEffect")
    COMPONENT_COPY(TypewriterEffect)
public:
    struct FadeEntry {
        int32_t index = 0;
        std::u16string text;
        float alpha = 0.0f;
    };

    // The effect whose finish callbacks are running.
    static inline TypewriterEffect* current = nullptr;

    int32_t charsPerSecond = 20;  // raised to at least 1 when used
    float fadeInTime = 0.0f;
    float delayOnPeriod = 0.0f;
    float delayOnNewLine = 0.0f;
    Ref<UIScrollView> scrollView;
    bool keepFullDimensions = false;
    // Callbacks serve the original: a copy starts with an empty list.
    VornicEngine::NotCopied<EventDelegate::List> onFinished;

    bool isActive() const { return mActive; }
    // Finishes a run in progress, then starts over at once.
    void ResetToBeginning();
    // Ends the run with the whole text shown.
    void Finish();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool UsesAlphaTags() const { return fadeInTime > 0.0f || keepFullDimensions; }
    void ShowRevealed();
    void RunFinished();
    void UpdateScrollView();

    VornicEngine::NotCopied<Ref<UILabel>> mLabel;
    std::u16string mFullText;
    int32_t mCurrentOffset = 0;
    float mNextChar = 0.0f;
    bool mReset = true;
    bool mActive = false;
    std::vector<FadeEntry> mFade;
};
