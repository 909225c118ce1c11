/*
 * Moves the hover between UI objects in answer to arrow keys, Tab and clicks. Enabled components
 * keep themselves in a shared list, and a directional search picks a target from it when no usable
 * explicit link is set. The key handlers pass through TakeFrame first, which limits them to one
 * step per frame and holds them back while a popup is open. The chosen object is handed to
 * UICamera as the hovered one, and Tab also switches to the controller scheme and selects a text
 * input.
 */
#include "ui/toolkit/input/UIKeyNavigation.h"

#include <limits>

#include "engine/core/Time.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::KeyCode;
using VornicEngine::Vector3;

SYSTEM_TYPE_CREATABLE(UIKeyNavigation);

namespace {

GameObject* Live(const Ref<GameObject>& go) { return UICamera::Live(go); }
bool CollidersEnabled(const GameObject* go) { return UICamera::HasCollider(go); }

}  // namespace

UIKeyNavigation::UIKeyNavigation() {
    RegisterMessage<&UIKeyNavigation::OnNavigate>("OnNavigate");
    RegisterMessage<&UIKeyNavigation::OnKey>("OnKey");
    RegisterMessage<&UIKeyNavigation::OnClick>("OnClick");
}

UIKeyNavigation* UIKeyNavigation::current() {
    GameObject* hover = UICamera::hoveredObject();
    return hover != nullptr ? hover->GetComponent<UIKeyNavigation>() : nullptr;
}

bool UIKeyNavigation::isColliderEnabled() const {
    const GameObject* go = gameObject();
    return isActiveAndEnabled() && go != nullptr && CollidersEnabled(go);
}

bool UIKeyNavigation::IsActive(GameObject* go) {
    return IsAlive(go) && go->activeInHierarchy() && CollidersEnabled(go);
}

// On the first enable mStarted is still false, so the starting hover waits for Start; a later
// enable applies it at once.
void UIKeyNavigation::OnEnable() {
    list.Add(this);
    if (mStarted) StartStep();
}

void UIKeyNavigation::OnDisable() { list.Remove(this); }

void UIKeyNavigation::Start() {
    mStarted = true;
    StartStep();
}

void UIKeyNavigation::StartStep() {
    if (startsSelected && isColliderEnabled()) UICamera::SethoveredObject(gameObject());
}

// An active explicit link wins whatever the constraint is. If it is missing or inactive, the
// search runs unless the constraint rules out this direction. The other three getters work alike.
GameObject* UIKeyNavigation::GetLeft() {
    if (IsActive(Live(onLeft))) return onLeft.Get();
    if (constraint == Constraint::Vertical || constraint == Constraint::Explicit) return nullptr;
    return Get(Vector3::left(), 1.0f, 2.0f);
}

GameObject* UIKeyNavigation::GetRight() {
    if (IsActive(Live(onRight))) return onRight.Get();
    if (constraint == Constraint::Vertical || constraint == Constraint::Explicit) return nullptr;
    return Get(Vector3::right(), 1.0f, 2.0f);
}

GameObject* UIKeyNavigation::GetUp() {
    if (IsActive(Live(onUp))) return onUp.Get();
    if (constraint == Constraint::Horizontal || constraint == Constraint::Explicit) return nullptr;
    return Get(Vector3::up(), 2.0f, 1.0f);
}

GameObject* UIKeyNavigation::GetDown() {
    if (IsActive(Live(onDown))) return onDown.Get();
    if (constraint == Constraint::Horizontal || constraint == Constraint::Explicit) return nullptr;
    return Get(Vector3::down(), 2.0f, 1.0f);
}

// Scores the candidates that lie close enough to the wanted direction; the lowest score wins. x
// and y weigh the local axes so that sideways deviation costs more. For GetRight (1, 2), a
// direction of (1, 0) scores 1, while (0.8, 0.6) scores 0.64 + 1.44 = 2.08.
GameObject* UIKeyNavigation::Get(const Vector3& myDir, float x, float y) {
    VornicEngine::Transform* t = transform();
    const Vector3 dir = t->TransformDirection(myDir);
    const Vector3 myCenter = GetCenter(gameObject());
    float best = std::numeric_limits<float>::max();
    GameObject* go = nullptr;
    for (int32_t i = 0; i < list.size; ++i) {
        UIKeyNavigation* nav = list.buffer[static_cast<size_t>(i)];
        if (nav == this || !IsAlive(nav) || nav->constraint == Constraint::Explicit || !nav->isColliderEnabled()) {
            continue;
        }
        if (UIWidget* widget = nav->GetComponent<UIWidget>(); widget != nullptr && widget->alpha() == 0.0f) continue;
        Vector3 d = (GetCenter(nav->gameObject()) - myCenter).normalized();
        if (Vector3::Dot(dir, d) < MinDirectionDot) continue;
        d = t->InverseTransformDirection(d);
        d.x *= x;
        d.y *= y;
        const float mag = d.sqrMagnitude();
        // An equal score passes, so of two tied candidates the later one in the list wins.
        if (mag > best) continue;
        best = mag;
        go = nav->gameObject();
    }
    return go;
}

// Opposite corners give a widget's middle even when its transform sits elsewhere. The result is in
// screen space with z at 0 when a camera serves the layer, so objects seen by different cameras
// can be compared; otherwise it stays in world space.
Vector3 UIKeyNavigation::GetCenter(GameObject* go) {
    Vector3 center = go->transform()->position();
    if (UIWidget* w = go->GetComponent<UIWidget>()) {
        const auto& corners = w->worldCorners();
        center = (corners[0] + corners[2]) * 0.5f;
    }
    if (UICamera* cam = UICamera::FindCameraForLayer(go->layer())) {
        if (VornicEngine::Camera* engineCam = cam->cachedCamera()) {
            center = engineCam->WorldToScreenPoint(center);
            center.z = 0.0f;
        }
    }
    return center;
}

// True for the first call in a frame, false for a repeat. An open popup refuses without using up
// the frame.
bool UIKeyNavigation::TakeFrame() {
    if (UIToolkitLinks::Get().PopupIsOpen()) return false;
    const int32_t frame = VornicEngine::Time::frameCount();
    if (mLastFrame == frame) return false;
    mLastFrame = frame;
    return true;
}

void UIKeyNavigation::OnNavigate(KeyCode key) {
    if (!TakeFrame()) return;
    GameObject* target = nullptr;
    switch (key) {
        case KeyCode::UpArrow:
            target = GetUp();
            break;
        case KeyCode::DownArrow:
            target = GetDown();
            break;
        case KeyCode::RightArrow:
            target = GetRight();
            break;
        case KeyCode::LeftArrow:
            target = GetLeft();
            break;
        default:
            return;
    }
    if (target != nullptr) UICamera::SethoveredObject(target);
}

void UIKeyNavigation::OnKey(KeyCode key) {
    if (!TakeFrame()) return;
    if (key != KeyCode::Tab) return;
    GameObject* target = Live(onTab);
    // Without a live onTab link, Tab tries right, down, up, left; with Shift it tries left, up,
    // down, right. The first target found is taken.
    if (target == nullptr) {
        const bool shift = UICamera::GetKey(KeyCode::LeftShift) || UICamera::GetKey(KeyCode::RightShift);
        if (shift) {
            target = GetLeft();
            if (target == nullptr) target = GetUp();
            if (target == nullptr) target = GetDown();
            if (target == nullptr) target = GetRight();
        } else {
            target = GetRight();
            if (target == nullptr) target = GetDown();
            if (target == nullptr) target = GetUp();
            if (target == nullptr) target = GetLeft();
        }
    }
    if (target == nullptr) return;
    // The scheme is set first, so the hover change already happens under the controller scheme.
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Controller);
    UICamera::SethoveredObject(target);
    if (UIToolkitLinks::Get().HasTextInput(target)) UIToolkitLinks::Get().SelectTextInput(target);
}

void UIKeyNavigation::OnClick() {
    // The link must be alive and active, but unlike the arrow links it needs no enabled collider.
    if (GameObject* target = Live(onClick); target != nullptr && FeskTools::GetActive(target)) {
        UICamera::SethoveredObject(target);
    }
}
