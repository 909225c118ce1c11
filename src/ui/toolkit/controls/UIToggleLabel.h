#pragma once
// UIToggleLabel: restyles `targetLabel` by the state of the toggle on the same object: the select
// style while the toggle is on, the normal style while it is off. Font size and position change only
// when asked for; text colour and effect (style, colour, distance) always. Nothing calls
// SetToggleLabel by itself: the scripts call it when the toggle changes.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"
#include "ui/toolkit/text/UILabel.h"

class UIToggle;

class UIToggleLabel : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIToggleLabel, VornicEngine::MonoBehaviour, "UIToggleLabel")
    COMPONENT_COPY(UIToggleLabel)
public:
    // The toggle of the own object, found when the component wakes.
    VornicEngine::NotCopied<Ref<UIToggle>> Toggle;
    Ref<UILabel> targetLabel;
    bool ChangeFontSize = false;
    bool ChangeFontPosition = false;

    int32_t normalFontSize = 0;
    VornicEngine::Vector3 normalPosition;
    VornicEngine::Color normalTextColor = VornicEngine::Color::white();
    UILabel::Effect normalEffectStyle = UILabel::Effect::None;
    VornicEngine::Color normalEffectColor = VornicEngine::Color::black();
    VornicEngine::Vector2 normalEffectDistance{1.0f, 1.0f};

    int32_t selectFontSize = 0;
    VornicEngine::Vector3 selectPosition;
    VornicEngine::Color selectTextColor = VornicEngine::Color::white();
    UILabel::Effect selectEffectStyle = UILabel::Effect::None;
    VornicEngine::Color selectEffectColor = VornicEngine::Color::black();
    VornicEngine::Vector2 selectEffectDistance{1.0f, 1.0f};

    // Applies the select style when the toggle is on, else the normal style; nothing without a toggle.
    void SetToggleLabel();
    // Applies one style to `label`; nothing without a label.
    void SetLabel(UILabel* label, int32_t fontSize, const VornicEngine::Vector3& position,
                  const VornicEngine::Color& textColor, UILabel::Effect effectStyle,
                  const VornicEngine::Color& effectColor, const VornicEngine::Vector2& effectDistance);

protected:
    void Awake() override;
};
