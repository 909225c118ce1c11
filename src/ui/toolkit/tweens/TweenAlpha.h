#pragma once
// TweenAlpha: tweens the opacity of the object's rectangle (widget or panel), else of its plain
// sprite renderer, else of its renderer's material colour, else of the first rectangle below it.

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/toolkit/tweens/ValueTween.h"
#include "ui/toolkit/widgets/UIRect.h"

class TweenAlpha : public ValueTween<TweenAlpha, float> {
    SYSTEM_TYPE(TweenAlpha, UITweener, "TweenAlpha")
    COMPONENT_COPY(TweenAlpha)
public:
    TweenAlpha() : ValueTween(1.0f, 1.0f) {}

    // 1 when there is nothing to read.
    float value();
    void Setvalue(float v);
    float alpha() { return value(); }
    void Setalpha(float v) { Setvalue(v); }

    static TweenAlpha* Begin(VornicEngine::GameObject* go, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Cache();

    VornicEngine::NotCopied<bool> mCached = false;
    VornicEngine::NotCopied<Ref<UIRect>> mRect;
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> mMat;
    VornicEngine::NotCopied<Ref<VornicEngine::SpriteRenderer>> mSr;
};
