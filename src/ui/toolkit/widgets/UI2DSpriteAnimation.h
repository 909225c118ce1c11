#pragma once
// UI2DSpriteAnimation: cycles a list of engine sprites, forwards or backwards, on the engine's
// sprite renderer or the engine-sprite widget of the same object, timed by real time or by game
// time. It plays while enabled; reaching an end without looping disables it.

#include <cstdint>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UI2DSprite.h"

class UI2DSpriteAnimation : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UI2DSpriteAnimation, VornicEngine::MonoBehaviour, "UI2DSpriteAnimation")
    COMPONENT_COPY(UI2DSpriteAnimation)
public:
    int32_t frameIndex = 0;
    // Frames per second; negative plays backwards, 0 holds the frame.
    int32_t framerate = 20;
    bool ignoreTimeScale = true;
    bool loop = true;
    std::vector<Ref<VornicEngine::Sprite>> frames;

    bool isPlaying() const { return enabled(); }
    int32_t framesPerSecond() const { return framerate; }
    void SetframesPerSecond(int32_t value) { framerate = value; }
    // Enables the component (a finished one-shot animation from its beginning) and shows the frame.
    void Play();
    void Pause() { Setenabled(false); }
    void ResetToBeginning();
    void UpdateSprite();

protected:
    void Start() override { Play(); }
    void Update() override;

private:
    float Now() const;
    int32_t Step() const { return framerate > 0 ? 1 : -1; }

    VornicEngine::NotCopied<Ref<VornicEngine::SpriteRenderer>> mVornicSprite;
    VornicEngine::NotCopied<Ref<UI2DSprite>> mFeskSprite;
    float mUpdate = 0.0f;
};
