#pragma once
// UIImageButton: swaps the sprite of its target by state: normal, hover (while highlighted),
// pressed and disabled. It can be touched while its 3D collider is on. A sprite that the target's
// atlas does not hold is not set.

#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "ui/toolkit/widgets/UISprite.h"

class UIImageButton : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIImageButton, VornicEngine::MonoBehaviour, "UIImageButton")
    COMPONENT_COPY(UIImageButton)
public:
    UIImageButton();

    Ref<UISprite> target;
    // Sprite names by state; none (not the empty name) until set.
    std::optional<std::string> normalSprite;
    std::optional<std::string> hoverSprite;
    std::optional<std::string> pressedSprite;
    std::optional<std::string> disabledSprite;
    bool pixelSnap = true;

    bool isEnabled() const;
    void SetisEnabled(bool value);

    void OnHover(bool isOver);
    void OnPress(bool pressed);

protected:
    void OnEnable() override;

private:
    void UpdateImage();
    void SetSprite(const std::optional<std::string>& name);
};
