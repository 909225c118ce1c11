/*
 * Keeps one subscription to the input camera's scheme change while enabled, and sets the target's
 * active state from the flag of the current scheme, once on enabling and again at each change.
 */
#include "ui/toolkit/input/UIShowControlScheme.h"

#include "ui/toolkit/input/UICamera.h"

SYSTEM_TYPE_CREATABLE(UIShowControlScheme);

UIShowControlScheme::~UIShowControlScheme() { Unsubscribe(); }

void UIShowControlScheme::OnEnable() {
    // Dropping a held subscription first keeps a repeated enabling from adding a second handler
    // whose id would be lost.
    Unsubscribe();
    mSubscription = UICamera::onSchemeChange.Add([this] { OnScheme(); });
    OnScheme();
}

void UIShowControlScheme::OnDisable() { Unsubscribe(); }

void UIShowControlScheme::Unsubscribe() {
    if (mSubscription != 0) UICamera::onSchemeChange.Remove(mSubscription);
    mSubscription = 0;
}

void UIShowControlScheme::OnScheme() {
    if (!VornicEngine::IsAlive(target)) return;
    switch (UICamera::currentScheme()) {
        case UICamera::ControlScheme::Mouse:
            target->SetActive(mouse);
            break;
        case UICamera::ControlScheme::Touch:
            target->SetActive(touch);
            break;
        case UICamera::ControlScheme::Controller:
            target->SetActive(controller);
            break;
    }
}
