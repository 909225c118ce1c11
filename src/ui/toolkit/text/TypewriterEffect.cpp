/*
 * Reveals a label's text step by step in real time and then runs the finish callbacks. The first
 * Update of a run reads the label and keeps its text; later frames move an offset through that
 * copy and write the visible part back. Finish and the last step of Update both clear the active
 * flag before the callbacks run, so a callback may start a new run. Pieces that are still fading
 * wait in a queue, oldest first, and follow one another in the text without gaps.
 */
#include "ui/toolkit/text/TypewriterEffect.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/text/FeskText.h"

SYSTEM_TYPE_CREATABLE(TypewriterEffect);

using VornicEngine::IsAlive;

void TypewriterEffect::OnEnable() {
    mReset = true;
    mActive = true;
}

void TypewriterEffect::OnDisable() { Finish(); }

void TypewriterEffect::ResetToBeginning() {
    // Puts the whole text of a started run back into the label, so that the Update below does not
    // take a half-revealed text as its source.
    Finish();
    mReset = true;
    mActive = true;
    mCurrentOffset = 0;
    mNextChar = 0.0f;
    Update();
}

void TypewriterEffect::UpdateScrollView() {
    if (IsAlive(scrollView)) scrollView->UpdatePosition();
}

void TypewriterEffect::RunFinished() {
    if (IsAlive(mLabel.get())) mLabel.get()->SetalphaTags(false);
    // Keeps the effect alive if a callback drops it; declared before `clear`, so it is released
    // after `current` is reset.
    Ref<TypewriterEffect> keep(this);
    current = this;
    struct Clear {
        ~Clear() { TypewriterEffect::current = nullptr; }
    } clear;
    EventDelegate::Execute(&onFinished.get());
}

void TypewriterEffect::Finish() {
    if (!mActive) return;
    mActive = false;
    // With mReset still set, this run has read no text yet: mFullText is empty or belongs to an
    // earlier run and must not reach the label.
    if (!mReset) {
        mCurrentOffset = static_cast<int32_t>(mFullText.size());
        mFade.clear();
        if (IsAlive(mLabel.get())) mLabel.get()->Settext(mFullText);
    }
    if (keepFullDimensions) UpdateScrollView();
    RunFinished();
}

void TypewriterEffect::ShowRevealed() {
    UILabel* label = mLabel.get().Get();
    const size_t offset = std::min(static_cast<size_t>(mCurrentOffset), mFullText.size());
    std::u16string shown;
    if (mFade.empty()) {
        shown = mFullText.substr(0, offset);
    } else {
        shown = mFullText.substr(0, std::min(static_cast<size_t>(mFade.front().index), mFullText.size()));
        for (const FadeEntry& entry : mFade) {
            shown += u'[';
            for (char c : FeskText::EncodeAlpha(entry.alpha)) shown += static_cast<char16_t>(c);
            shown += u']';
            shown += entry.text;
        }
    }
    if (keepFullDimensions) {
        shown += u"[00]";
        shown.append(mFullText, offset, std::u16string::npos);
    }
    label->Settext(shown);
}

void TypewriterEffect::Update() {
    if (!mActive) return;
    if (mReset) {
        mReset = false;
        mCurrentOffset = 0;
        // A pause left from the run before must not hold back the first character of this one.
        mNextChar = 0.0f;
        UILabel* label = gameObject()->GetComponent<UILabel>();
        mLabel = Ref<UILabel>(label);
        mFullText = label != nullptr ? label->processedText() : std::u16string();
        mFade.clear();
        if (label != nullptr) label->SetalphaTags(UsesAlphaTags());
        if (keepFullDimensions) UpdateScrollView();
    }
    if (mFullText.empty() || !IsAlive(mLabel.get())) return;
    UILabel* label = mLabel.get().Get();
    const int32_t length = static_cast<int32_t>(mFullText.size());
    const float now = RealTime::time();

    while (mCurrentOffset < length && mNextChar <= now) {
        const int32_t start = mCurrentOffset;
        charsPerSecond = std::max(1, charsPerSecond);
        if (label->supportEncoding()) {
            while (FeskText::ParseSymbol(mFullText, mCurrentOffset)) {}
        }
        ++mCurrentOffset;
        // A tag at the very end has no character after it: with length 5 and a tag over the last
        // three, the offset goes 2, 5, 6.
        if (mCurrentOffset > length) break;

        float delay = 1.0f / static_cast<float>(charsPerSecond);
        const char16_t c = mFullText[static_cast<size_t>(start)];
        if (c == u'\n') {
            delay += delayOnNewLine;
        } else if (start + 1 == length || mFullText[static_cast<size_t>(start) + 1] <= u' ') {
            // The pause needs a blank or the text's end after the mark, so "3.14" runs on without
            // one.
            if (c == u'.' || c == u'!' || c == u'?') delay += delayOnPeriod;
        }
        // A NaN here would make mNextChar NaN, and the loop condition would then stay false for
        // good.
        if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
        // Counts from the previous due time, not from now, so slow frames catch up: at 20
        // characters per second, a 0.2 second frame reveals about four.
        mNextChar = (mNextChar == 0.0f ? now : mNextChar) + delay;

        if (fadeInTime <= 0.0f || !std::isfinite(fadeInTime)) {
            ShowRevealed();
            if (!keepFullDimensions) UpdateScrollView();
        } else {
            const int32_t end = std::min(mCurrentOffset, length);
            mFade.push_back(
                {start, mFullText.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), 0.0f});
        }
    }

    if (mCurrentOffset >= length) {
        label->Settext(mFullText);
        mActive = false;
        RunFinished();
        return;
    }
    if (!mFade.empty()) {
        const float step = RealTime::deltaTime() / fadeInTime;
        for (FadeEntry& entry : mFade) entry.alpha += step;
        std::erase_if(mFade, [](const FadeEntry& e) { return e.alpha >= 1.0f; });
        ShowRevealed();
    }
}
