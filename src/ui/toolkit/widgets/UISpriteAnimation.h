#pragma once
// UISpriteAnimation: cycles the atlas sprite widget on the same object through every sprite of its
// atlas whose name starts with a prefix, in ordinal name order, at a frame rate of real time,
// optionally snapping the widget to each frame's pixel size.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/core/BetterList.h"

class UISprite;

class UISpriteAnimation : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UISpriteAnimation, VornicEngine::MonoBehaviour, "UISpriteAnimation")
    COMPONENT_COPY(UISpriteAnimation)
public:
    int32_t frameIndex = 0;

    int32_t frames() const { return mSpriteNames.size; }
    int32_t framesPerSecond() const { return mFPS; }
    void SetframesPerSecond(int32_t fps) { mFPS = fps; }
    // The prefix may be none (a script's nil): like the empty one, it takes every record.
    const std::optional<std::string>& namePrefix() const { return mPrefix; }
    void SetnamePrefix(const std::optional<std::string>& prefix);
    bool loop() const { return mLoop; }
    void Setloop(bool loop) { mLoop = loop; }
    bool pixelSnap() const { return mSnap; }
    void SetpixelSnap(bool snap) { mSnap = snap; }
    bool isPlaying() const { return mActive; }
    void Play() { mActive = true; }
    void Pause() { mActive = false; }
    void ResetToBeginning();
    void RebuildSpriteList();
    const BetterList<std::string>& spriteNames() const { return mSpriteNames; }

protected:
    void Start() override { RebuildSpriteList(); }
    void Update() override;

private:
    UISprite* Sprite();

    int32_t mFPS = 30;
    std::optional<std::string> mPrefix = std::string();
    bool mLoop = true;
    bool mSnap = true;
    float mDelta = 0.0f;
    bool mActive = true;
    BetterList<std::string> mSpriteNames;
    VornicEngine::NotCopied<Ref<UISprite>> mSprite;
};
