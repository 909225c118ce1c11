#pragma once
// TweenFill: tweens the fill amount of the basic sprite widget on its object.

#include "ui/toolkit/widgets/UIBasicSprite.h"
#include "ui/toolkit/tweens/ValueTween.h"

class TweenFill : public ValueTween<TweenFill, float> {
    SYSTEM_TYPE(TweenFill, UITweener, "TweenFill")
    COMPONENT_COPY(TweenFill)
public:
    TweenFill() : ValueTween(1.0f, 1.0f) {}

    // 0 without a sprite.
    float value();
    void Setvalue(float v);

    static TweenFill* Begin(VornicEngine::GameObject* go, float duration, float fill);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Cache();

    VornicEngine::NotCopied<bool> mCached = false;
    VornicEngine::NotCopied<Ref<UIBasicSprite>> mSprite;
};
