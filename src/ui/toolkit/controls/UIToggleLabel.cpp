/*
 * Copies one of two sets of style fields onto a label, chosen by the state of the UIToggle on the
 * same object. Awake must have found the toggle before SetToggleLabel can do anything; SetLabel
 * works without it.
 */
#include "ui/toolkit/controls/UIToggleLabel.h"

#include "engine/core/Transform.h"
#include "ui/toolkit/controls/UIToggle.h"

SYSTEM_TYPE_CREATABLE(UIToggleLabel);

using VornicEngine::IsAlive;

void UIToggleLabel::Awake() { Toggle = Ref<UIToggle>(GetComponent<UIToggle>()); }

void UIToggleLabel::SetToggleLabel() {
    if (!IsAlive(Toggle.get())) return;
    // A destroyed label becomes null here, and SetLabel then does nothing.
    UILabel* label = IsAlive(targetLabel) ? targetLabel.Get() : nullptr;
    if (Toggle.get()->value()) {
        SetLabel(label, selectFontSize, selectPosition, selectTextColor, selectEffectStyle, selectEffectColor,
                 selectEffectDistance);
    } else {
        SetLabel(label, normalFontSize, normalPosition, normalTextColor, normalEffectStyle, normalEffectColor,
                 normalEffectDistance);
    }
}

void UIToggleLabel::SetLabel(UILabel* label, int32_t fontSize, const VornicEngine::Vector3& position,
                             const VornicEngine::Color& textColor, UILabel::Effect effectStyle,
                             const VornicEngine::Color& effectColor, const VornicEngine::Vector2& effectDistance) {
    // Checked again because scripts can call SetLabel directly with a label of their own.
    if (label == nullptr || !IsAlive(label)) return;
    if (ChangeFontSize) label->SetfontSize(fontSize);
    // The position is relative to the label's parent, not to the toggle.
    if (ChangeFontPosition) label->transform()->SetlocalPosition(position);
    label->SettextColor(textColor);
    label->SeteffectColor(effectColor);
    label->SeteffectDistance(effectDistance);
    label->SeteffectStyle(effectStyle);
}
