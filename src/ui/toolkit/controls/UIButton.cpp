#include "ui/toolkit/controls/UIButton.h"

#include "engine/Collider.h"
#include "engine/Collider2D.h"
#include "ui/toolkit/UICamera.h"
#include "engine/GameObject.h"

SYSTEM_TYPE_CREATABLE(UIButton);

UIButton::UIButton() { RegisterMessage<&UIButton::OnClick>("OnClick"); }

bool UIButton::isEnabled() const {
    if (!enabled() || gameObject() == nullptr) return false;
    if (const auto* collider = gameObject()->GetComponent<VornicEngine::Collider>()) return collider->enabled();
    const auto* collider2D = gameObject()->GetComponent<VornicEngine::Collider2D>();
    return collider2D != nullptr && collider2D->enabled();
}

void UIButton::SetisEnabled(bool value) {
    if (isEnabled() == value) return;
    auto* collider = gameObject()->GetComponent<VornicEngine::Collider>();
    auto* collider2D = gameObject()->GetComponent<VornicEngine::Collider2D>();
    if (collider != nullptr) {
        collider->Setenabled(value);
    } else if (collider2D != nullptr) {
        collider2D->Setenabled(value);
    } else {
        Setenabled(value);
        return;
    }
    for (UIButton* button : gameObject()->GetComponents<UIButton>()) {
        button->SetState(value ? State::Normal : State::Disabled, false);
    }
}

void UIButton::OnInit() {
    if (!VornicEngine::IsAlive(tweenTarget)) tweenTarget = Ref<VornicEngine::GameObject>(gameObject());
    UIButtonColor::OnInit();
    if (VornicEngine::IsAlive(tweenTarget)) {
        mSprite = tweenTarget->GetComponent<UISprite>();
        if (mSprite.get() != nullptr) mNormalSprite = mSprite->spriteName();
    }
}

const std::string& UIButton::normalSprite() {
    if (!mInitDone.get()) OnInit();
    return mNormalSprite;
}

void UIButton::SetnormalSprite(const std::string& value) {
    if (!mInitDone.get()) OnInit();
    if (mSprite.get() != nullptr && !mNormalSprite.empty() && mNormalSprite == mSprite->spriteName()) {
        mNormalSprite = value;
        SetSprite(value);
        return;
    }
    mNormalSprite = value;
    if (mState == State::Normal) SetSprite(value);
}

void UIButton::SetState(State state, bool instant) {
    const State before = mState;
    UIButtonColor::SetState(state, instant);
    if (before == mState || mDonotSetSprite) return;
    switch (mState) {
        case State::Normal: SetSprite(mNormalSprite); break;
        case State::Hover: SetSprite(hoverSprite.empty() ? mNormalSprite : hoverSprite); break;
        case State::Pressed: SetSprite(pressedSprite); break;
        case State::Disabled: SetSprite(disabledSprite); break;
    }
}

void UIButton::SetSprite(const std::string& name) {
    UISprite* sprite = mSprite.get();
    if (sprite == nullptr || !VornicEngine::IsAlive(sprite) || name.empty() || sprite->spriteName() == name) return;
    sprite->SetspriteName(name);
    if (pixelSnap) sprite->MakePixelPerfect();
}

void UIButton::OnDragOver() {
    if (dragHighlight) UIButtonColor::OnDragOver();
}

void UIButton::OnDragOut() {
    if (dragHighlight) UIButtonColor::OnDragOut();
}

void UIButton::OnClick() {
    // Only the left button and touches click: the right (-2) and middle (-3) buttons do not.
    if (current != nullptr || !isEnabled() || UICamera::currentTouchID == -2 || UICamera::currentTouchID == -3) {
        return;
    }
    // A callback may destroy the button: the reference keeps the list alive while it runs.
    const Ref<UIButton> self(this);
    current = this;
    EventDelegate::Execute(&onClick.get());
    current = nullptr;
}
