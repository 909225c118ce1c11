#pragma once
// AnimatedWidget: holds a width and a height that a keyframe animation changes and pushes them,
// rounded to whole pixels, into the widget on its object after every frame's updates, and at
// once when enabled.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/widgets/UIWidget.h"

class AnimatedWidget : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(AnimatedWidget, VornicEngine::MonoBehaviour, "AnimatedWidget")
    COMPONENT_COPY(AnimatedWidget)
public:
    float width = 1.0f;
    float height = 1.0f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    VornicEngine::NotCopied<Ref<UIWidget>> mWidget;
};
