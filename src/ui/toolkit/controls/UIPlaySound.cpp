/*
 * Plays one clip when the event named by `trigger` arrives. The hover, press, click and select
 * handlers ask canPlay first, while the enable and disable handlers call Play directly. Selection
 * is passed on as hover, so it obeys the same trigger and repeat check.
 */
#include "ui/toolkit/controls/UIPlaySound.h"

#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIPlaySound);

UIPlaySound::UIPlaySound() {
    RegisterMessage<&UIPlaySound::OnHover>("OnHover");
    RegisterMessage<&UIPlaySound::OnPress>("OnPress");
    RegisterMessage<&UIPlaySound::OnClick>("OnClick");
    RegisterMessage<&UIPlaySound::OnSelect>("OnSelect");
}

bool UIPlaySound::canPlay() const {
    if (!enabled() || !VornicEngine::IsAlive(audioClip)) return false;
    // The clip is known to be alive here, so its load state can be read.
    if (audioClip->loadState() != VornicEngine::AudioDataLoadState::Loaded) return false;
    const auto* button = GetComponent<UIButton>();
    return button == nullptr || button->isEnabled();
}

void UIPlaySound::Play() { FeskTools::PlaySound(audioClip.Get(), volume, pitch, audioMixerGroup.Get()); }

void UIPlaySound::OnEnable() {
    if (trigger == Trigger::OnEnable) Play();
}

void UIPlaySound::OnDisable() {
    // canPlay would refuse here, because it requires an enabled component.
    if (trigger == Trigger::OnDisable) Play();
}

void UIPlaySound::OnHover(bool isOver) {
    if (trigger == Trigger::OnMouseOver) {
        // The state is recorded even if canPlay then refuses. The reports over, over, out, over
        // play twice.
        if (mIsOver.get() == isOver) return;
        mIsOver = isOver;
    }
    if (canPlay() && ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut))) {
        Play();
    }
}

void UIPlaySound::OnPress(bool isPressed) {
    if (trigger == Trigger::OnPress) {
        if (mIsOver.get() == isPressed) return;
        mIsOver = isPressed;
    }
    if (canPlay() && ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease))) {
        Play();
    }
}

void UIPlaySound::OnClick() {
    if (canPlay() && trigger == Trigger::OnClick) Play();
}

void UIPlaySound::OnSelect(bool isSelected) {
    // Losing selection counts as hover-out with every control scheme, gaining it as hover-in only
    // with a controller.
    if (canPlay() && (!isSelected || UICamera::currentScheme() == UICamera::ControlScheme::Controller)) {
        OnHover(isSelected);
    }
}
