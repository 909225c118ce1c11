#pragma once
// AnimatedAlpha: holds an alpha that a keyframe animation changes and pushes it into the widget
// and the panel on its object (each when present) after every frame's updates, and at once when
// enabled.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

class AnimatedAlpha : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(AnimatedAlpha, VornicEngine::MonoBehaviour, "AnimatedAlpha")
    COMPONENT_COPY(AnimatedAlpha)
public:
    float alpha = 1.0f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    VornicEngine::NotCopied<Ref<UIWidget>> mWidget;
    VornicEngine::NotCopied<Ref<UIPanel>> mPanel;
};
