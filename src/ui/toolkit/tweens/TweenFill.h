#pragma once
// TweenFill: tweens the fill amount of the basic sprite widget on its object.

#include "ui/toolkit/sprites/UIBasicSprite.h"
#include "ui/toolkit/tweens/UITweener.h"

class TweenFill : public UITweener {
    SYSTEM_TYPE(TweenFill, UITweener, "TweenFill")
    COMPONENT_COPY(TweenFill)
public:
    float from = 1.0f;
    float to = 1.0f;

    // 0 without a sprite.
    float value();
    void Setvalue(float v);

    static TweenFill* Begin(VornicEngine::GameObject* go, float duration, float fill);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Cache();

    VornicEngine::NotCopied<bool> mCached = false;
    VornicEngine::NotCopied<Ref<UIBasicSprite>> mSprite;
};
