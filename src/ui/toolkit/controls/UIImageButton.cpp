/*
 * Shows the sprite for the button's state on a target sprite. Enabled here means that the object's
 * collider is enabled, not the component, and SetisEnabled refreshes the image after a change.
 * Hover and press choose a sprite directly, while UpdateImage works it out from the current state;
 * both end in SetSprite.
 */
#include "ui/toolkit/controls/UIImageButton.h"

#include "engine/physics/Collider.h"
#include "ui/toolkit/input/UICamera.h"

SYSTEM_TYPE_CREATABLE(UIImageButton);

using VornicEngine::IsAlive;

UIImageButton::UIImageButton() {
    RegisterMessage<&UIImageButton::OnHover>("OnHover");
    RegisterMessage<&UIImageButton::OnPress>("OnPress");
}

bool UIImageButton::isEnabled() const {
    const auto* c = GetComponent<VornicEngine::Collider>();
    // Without a collider the button counts as disabled, and SetisEnabled cannot change that.
    return c != nullptr && c->enabled();
}

void UIImageButton::SetisEnabled(bool value) {
    auto* c = GetComponent<VornicEngine::Collider>();
    if (c == nullptr || c->enabled() == value) return;
    c->Setenabled(value);
    UpdateImage();
}

void UIImageButton::OnEnable() {
    if (!IsAlive(target)) {
        const auto sprites = gameObject()->GetComponentsInChildren<UISprite>();
        if (!sprites.empty()) target = Ref<UISprite>(sprites.front());
    }
    UpdateImage();
}

void UIImageButton::UpdateImage() {
    if (!IsAlive(target)) return;
    if (!isEnabled()) {
        SetSprite(disabledSprite);
    } else {
        SetSprite(UICamera::IsHighlighted(gameObject()) ? hoverSprite : normalSprite);
    }
}

void UIImageButton::OnHover(bool isOver) {
    if (isEnabled() && IsAlive(target)) SetSprite(isOver ? hoverSprite : normalSprite);
}

void UIImageButton::OnPress(bool pressed) {
    if (pressed) {
        SetSprite(pressedSprite);
    } else {
        // A release re-reads the state, so it can end on the hover, normal or disabled sprite.
        UpdateImage();
    }
}

void UIImageButton::SetSprite(const std::optional<std::string>& name) {
    if (!IsAlive(target) || !name || name->empty()) return;
    UIAtlas* atlas = target->atlas();
    // A name the atlas lacks leaves the shown sprite as it is.
    if (atlas == nullptr || atlas->GetSprite(*name) == nullptr) return;
    target->SetspriteName(*name);
    if (pixelSnap) target->MakePixelPerfect();
}
