#pragma once
// AnimatedColor: holds a colour that a keyframe animation changes and pushes it into the widget
// on its object after every frame's updates, and at once when enabled.

#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/widgets/UIWidget.h"

class AnimatedColor : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(AnimatedColor, VornicEngine::MonoBehaviour, "AnimatedColor")
    COMPONENT_COPY(AnimatedColor)
public:
    VornicEngine::Color color = VornicEngine::Color::white();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    VornicEngine::NotCopied<Ref<UIWidget>> mWidget;
};
