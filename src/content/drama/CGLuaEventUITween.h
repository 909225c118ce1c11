#pragma once
// CGLuaEventUITween: plays a UI tween and waits for it. From its own start it holds the tweener
// still (speed 0, the speed saved), however long its delay; when the event starts it restores the
// speed, enables the tweener and calls the scripts; it finishes once the tweener has disabled
// itself at its end. The tweener is the one on the event's own scene object unless one is set; an
// event without any tweener finishes in its first frame.
#include <string>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/tweens/UITweener.h"

class CGLuaEventUITween : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventUITween, CGLuaEvent)
public:
    Ref<UITweener> mTweener;
    VornicEngine::NotCopied<float> mAmountPerDelta{0.0f};
    std::string id;

    // Script-facing: points a position, rotation (360 included) or scale tweener at another node;
    // any other tweener is left alone.
    void SetTweenTransform(VornicEngine::Transform* node);

    void OnStartImmediate() override;
    void OnStart() override;
    void OnUpdate() override;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};
