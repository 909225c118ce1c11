/*
 * Adds state sprites and a click list to the tinting done by UIButtonColor. Input messages change
 * the state in the base class, which calls the virtual SetState; the override here lets the base
 * tint first and then swaps the sprite. OnInit records the target's original sprite as the normal
 * one, so the accessors run it before they touch that value. Atlas sprites are handled by name and
 * plain 2D sprites by image, in parallel paths that end in the two SetSprite overloads.
 */
#include "ui/toolkit/controls/UIButton.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "ui/toolkit/input/UICamera.h"
#include "engine/core/GameObject.h"

SYSTEM_TYPE_CREATABLE(UIButton);

UIButton::UIButton() { RegisterMessage<&UIButton::OnClick>("OnClick"); }

// A script may have made this button `current`: it must not outlive the button.
UIButton::~UIButton() {
    if (current == this) current = nullptr;
}

// Needs both the component and a collider, because SetisEnabled may switch either of them.
bool UIButton::isEnabled() const { return enabled() && UICamera::HasCollider(gameObject()); }

void UIButton::SetisEnabled(bool value) {
    if (isEnabled() == value) return;
    auto* collider = gameObject()->GetComponent<VornicEngine::Collider>();
    auto* collider2D = gameObject()->GetComponent<VornicEngine::Collider2D>();
    // A 3D collider takes precedence over a 2D one. With neither, the component itself is switched
    // and the method returns without setting a state here.
    if (collider != nullptr) {
        collider->Setenabled(value);
    } else if (collider2D != nullptr) {
        collider2D->Setenabled(value);
    } else {
        Setenabled(value);
        return;
    }
    // The buttons on one object share its collider, so all of them must show the new state, not
    // just this one.
    for (UIButton* button : gameObject()->GetComponents<UIButton>()) {
        button->SetState(value ? State::Normal : State::Disabled, false);
    }
}

void UIButton::OnInit() {
    // Must come before the base OnInit, which gives up at once when there is no target.
    if (!VornicEngine::IsAlive(tweenTarget)) tweenTarget = Ref<VornicEngine::GameObject>(gameObject());
    UIButtonColor::OnInit();
    // Tested again because the base OnInit clears the target when it carries no widget.
    if (VornicEngine::IsAlive(tweenTarget)) {
        UISprite* sprite = tweenTarget->GetComponent<UISprite>();
        mSprite = VornicEngine::WeakObject<UISprite>(sprite);
        if (sprite != nullptr) mNormalSprite = sprite->spriteName();
        UI2DSprite* sprite2D = tweenTarget->GetComponent<UI2DSprite>();
        mSprite2D = VornicEngine::WeakObject<UI2DSprite>(sprite2D);
        if (sprite2D != nullptr) mNormalSprite2D = Ref<VornicEngine::Sprite>(sprite2D->sprite2D());
    }
}

const std::optional<std::string>& UIButton::normalSprite() {
    if (!mInitDone.get()) OnInit();
    return mNormalSprite;
}

void UIButton::SetnormalSprite(const std::optional<std::string>& value) {
    if (!mInitDone.get()) OnInit();
    const UISprite* sprite = mSprite.get().Get();
    // The target may show the normal sprite outside the Normal state, as hover does when it has no
    // sprite of its own. If normal is "a" and the target shows "a", setting "b" must replace it at
    // once, whatever the state.
    if (sprite != nullptr && mNormalSprite && !mNormalSprite->empty() && *mNormalSprite == sprite->spriteName()) {
        mNormalSprite = value;
        SetSprite(value);
        return;
    }
    mNormalSprite = value;
    // In another state the new name is only stored; SetState shows it on the return to Normal.
    if (mState == State::Normal) SetSprite(value);
}

VornicEngine::Sprite* UIButton::normalSprite2D() {
    if (!mInitDone.get()) OnInit();
    return mNormalSprite2D.Get();
}

void UIButton::SetnormalSprite2D(VornicEngine::Sprite* value) {
    if (!mInitDone.get()) OnInit();
    UI2DSprite* s = mSprite2D.get().Get();
    // The same rule as for names: an image on display as the normal one is replaced at once,
    // otherwise only in the Normal state.
    if (s != nullptr && mNormalSprite2D && mNormalSprite2D.Get() == s->sprite2D()) {
        mNormalSprite2D = Ref<VornicEngine::Sprite>(value);
        SetSprite(value);
        return;
    }
    mNormalSprite2D = Ref<VornicEngine::Sprite>(value);
    if (mState == State::Normal) SetSprite(value);
}

void UIButton::SetState(State state, bool instant) {
    // Remembered because the base changes mState; comparing afterwards shows whether there was a
    // real change. The base call also runs a pending OnInit, so the normal sprites are known
    // before they are used below.
    const State before = mState;
    UIButtonColor::SetState(state, instant);
    if (before == mState || mDonotSetSprite) return;
    switch (mState) {
        case State::Normal:
            SetSprite(mNormalSprite);
            break;
        case State::Hover:
            // Only hover falls back to the normal sprite. For Pressed and Disabled a missing name
            // makes SetSprite return early, so the sprite already shown stays.
            SetSprite(hoverSprite && !hoverSprite->empty() ? hoverSprite : mNormalSprite);
            break;
        case State::Pressed:
            SetSprite(pressedSprite);
            break;
        case State::Disabled:
            SetSprite(disabledSprite);
            break;
        default:
            break;
    }
    // The plain-sprite pass runs in addition to the name pass, and only while that target exists.
    if (mSprite2D.get().Get() == nullptr) return;
    switch (mState) {
        case State::Normal:
            SetSprite(mNormalSprite2D.Get());
            break;
        case State::Hover:
            SetSprite(hoverSprite2D ? hoverSprite2D.Get() : mNormalSprite2D.Get());
            break;
        case State::Pressed:
            SetSprite(pressedSprite2D.Get());
            break;
        case State::Disabled:
            SetSprite(disabledSprite2D.Get());
            break;
        default:
            break;
    }
}

void UIButton::SetSprite(const std::optional<std::string>& name) {
    UISprite* sprite = mSprite.get().Get();
    // Having no name means "leave the picture alone", not "clear it". An unchanged name is skipped
    // as well, which also avoids a needless pixel snap.
    if (sprite == nullptr || !name || name->empty() || sprite->spriteName() == *name) {
        return;
    }
    sprite->SetspriteName(*name);
    // Snapping follows the assignment so that it works from the new sprite.
    if (pixelSnap) sprite->MakePixelPerfect();
}

void UIButton::SetSprite(VornicEngine::Sprite* image) {
    UI2DSprite* sprite = mSprite2D.get().Get();
    if (sprite == nullptr || !VornicEngine::IsAlive(image) || sprite->sprite2D() == image) {
        return;
    }
    sprite->Setsprite2D(image);
    if (pixelSnap) sprite->MakePixelPerfect();
}

namespace {

// Drags highlight a button with dragHighlight, or when the dragging pointer pressed it.
bool DragHighlights(const UIButton& button) {
    const UICamera::MouseOrTouch* touch = UICamera::currentTouch.Get();
    return button.dragHighlight || (touch != nullptr && touch->pressed.Get() == button.gameObject());
}

}  // namespace

// Without the filter, dragging something else across this button would make it look pressed.
void UIButton::OnDragOver() {
    if (DragHighlights(*this)) UIButtonColor::OnDragOver();
}

void UIButton::OnDragOut() {
    if (DragHighlights(*this)) UIButtonColor::OnDragOut();
}

void UIButton::OnClick() {
    // Only the left button and touches click: the right (-2) and middle (-3) buttons do not.
    if (current != nullptr || !isEnabled() || UICamera::currentTouchID == -2 || UICamera::currentTouchID == -3) {
        return;
    }
    // A callback may destroy the button: the reference keeps the list alive while it runs.
    const Ref<UIButton> self(this);
    // While this is set, the guard above turns away clicks on every button, so a callback that
    // triggers another click does not start a nested list.
    current = this;
    EventDelegate::Execute(&onClick.get());
    current = nullptr;
}
