#include "ui/toolkit/controls/UISlider.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"

SYSTEM_TYPE_CREATABLE(UISlider);

bool UISlider::isColliderEnabled() const {
    const auto* collider = gameObject()->GetComponent<VornicEngine::Collider>();
    return collider != nullptr && collider->enabled();
}

void UISlider::Upgrade() {
    if (direction == Direction::Upgraded) return;
    mValue = rawValue;
    if (VornicEngine::IsAlive(foreground)) {
        mFG = Ref<UIWidget>(foreground->gameObject()->GetComponent<UIWidget>());
    }
    if (direction == Direction::Horizontal) {
        mFill = mInverted ? FillDirection::RightToLeft : FillDirection::LeftToRight;
    } else {
        mFill = mInverted ? FillDirection::TopToBottom : FillDirection::BottomToTop;
    }
    direction = Direction::Upgraded;
}
