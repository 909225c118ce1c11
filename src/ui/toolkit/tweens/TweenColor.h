#pragma once
// TweenColor: tweens a colour per channel: of the object's widget, else of its renderer's material
// (or plain sprite renderer), else of its light (switched on while the colour is not black), else
// of the first widget below it.

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/toolkit/tweens/ValueTween.h"
#include "ui/toolkit/widgets/UIWidget.h"

class TweenColor : public ValueTween<TweenColor, VornicEngine::Color> {
    SYSTEM_TYPE(TweenColor, UITweener, "TweenColor")
    COMPONENT_COPY(TweenColor)
public:
    TweenColor() : ValueTween(VornicEngine::Color::white(), VornicEngine::Color::white()) {}

    // Black when there is nothing to read.
    VornicEngine::Color value();
    void Setvalue(const VornicEngine::Color& c);
    VornicEngine::Color color() { return value(); }
    void Setcolor(const VornicEngine::Color& c) { Setvalue(c); }

    static TweenColor* Begin(VornicEngine::GameObject* go, float duration, const VornicEngine::Color& color);

    using ValueTween::SetCurrentValueToEnd;
    using ValueTween::SetCurrentValueToStart;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Cache();

    VornicEngine::NotCopied<bool> mCached = false;
    VornicEngine::NotCopied<Ref<UIWidget>> mWidget;
    VornicEngine::NotCopied<Ref<VornicEngine::Material>> mMat;
    VornicEngine::NotCopied<Ref<VornicEngine::Light>> mLight;
    VornicEngine::NotCopied<Ref<VornicEngine::SpriteRenderer>> mSr;
};
