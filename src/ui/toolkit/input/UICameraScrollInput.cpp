/*
 * Answers scroll views' questions about the pointer by reading UICamera's static state at the
 * moment of the call. Nothing is cached, so an answer belongs to the event being processed and may
 * differ at the next one. Without a current touch the position and movement are zero and the click
 * setting is left alone. One shared instance serves the install and uninstall checks, which
 * compare the installed pointer with it.
 */
#include "ui/toolkit/input/UICameraScrollInput.h"

#include "engine/render/Camera.h"
#include "ui/toolkit/input/UICamera.h"

UICameraScrollInput& UICameraScrollInput::Instance() {
    static UICameraScrollInput instance;
    return instance;
}

void UICameraScrollInput::InstallIfNone() {
    if (UIScrollViewInput::Current() == nullptr) UIScrollViewInput::Install(&Instance());
}

void UICameraScrollInput::Uninstall() {
    if (UIScrollViewInput::Current() == &Instance()) UIScrollViewInput::Install(nullptr);
}

bool UICameraScrollInput::controllerScheme() const {
    return UICamera::currentScheme() == UICamera::ControlScheme::Controller;
}

int32_t UICameraScrollInput::currentTouchID() const { return UICamera::currentTouchID; }

VornicEngine::Vector2 UICameraScrollInput::touchPos() const {
    return UICamera::currentTouch ? UICamera::currentTouch->pos : VornicEngine::Vector2::zero();
}

VornicEngine::Vector2 UICameraScrollInput::touchTotalDelta() const {
    return UICamera::currentTouch ? UICamera::currentTouch->totalDelta : VornicEngine::Vector2::zero();
}

VornicEngine::Ray UICameraScrollInput::RayThrough(const VornicEngine::Vector2& screenPos) const {
    VornicEngine::Camera* camera =
        VornicEngine::IsAlive(UICamera::currentCamera) ? UICamera::currentCamera.Get() : nullptr;
    // Without an event camera the ray looks straight into the screen from the point.
    if (camera == nullptr) return VornicEngine::Ray({screenPos.x, screenPos.y, 0.0f}, VornicEngine::Vector3::forward());
    return camera->ScreenPointToRay({screenPos.x, screenPos.y, 0.0f});
}

VornicEngine::Vector3 UICameraScrollInput::lastWorldPosition() const { return UICamera::lastWorldPosition; }

void UICameraScrollInput::SetClickNotificationBasedOnDelta() {
    // In this mode UICamera's drag step gives up the click once the total movement passes the
    // click limit.
    if (UICamera::currentTouch) UICamera::currentTouch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
}

bool UICameraScrollInput::IsPressed(const VornicEngine::GameObject* go) const {
    return UICamera::IsPressed(const_cast<VornicEngine::GameObject*>(go));
}
