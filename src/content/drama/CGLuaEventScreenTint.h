#pragma once
// CGLuaEventScreenTint: fades a full-screen UI sprite (handed over by the scripts through
// SetUISprite) by an alpha curve over the time since the event started, and finishes at the curve's
// last key. Without a sprite it still runs to the end of its curve; an empty curve finishes at once.
#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/widgets/UISprite.h"

class CGLuaEventScreenTint : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventScreenTint, CGLuaEvent)
public:
    // Unset, like every colour setting of a cutscene kind: all zeros.
    VornicEngine::Color tint{0.0f, 0.0f, 0.0f, 0.0f};
    // Alpha over the time since the event started; empty at first.
    Ref<VornicEngine::AnimationCurve> mAlphaCurve = MakeRef<VornicEngine::AnimationCurve>();
    Ref<UISprite> sprite;
    VornicEngine::NotCopied<float> mTimeLength{0.0f};

    // Script-facing.
    void SetUISprite(UISprite* target) { sprite = Ref<UISprite>(target); }

    void OnStart() override;
    void OnUpdate() override;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};
