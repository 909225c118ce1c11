/*
 * Turns press and drag events of the track and thumb objects into slider values. OnStart chooses
 * the objects, Listen wraps their handlers and records the earlier ones, and OnDestroy puts those
 * back. The wrapped handlers end in Press and DragTo, which share mOffset: a press on the thumb
 * stores it and later thumb drags add it. Both ignore input while the controller scheme is
 * current.
 */
#include "ui/toolkit/controls/UISlider.h"

#include "engine/core/InstantiateMap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "ui/toolkit/input/UICamera.h"

SYSTEM_TYPE_CREATABLE(UISlider);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;

namespace {

bool HasCollider(const GameObject* go) {
    return go->GetComponent<VornicEngine::Collider>() != nullptr ||
           go->GetComponent<VornicEngine::Collider2D>() != nullptr;
}

}  // namespace

bool UISlider::isColliderEnabled() const {
    // The 3D collider decides alone when there is one: if it is off, the answer is false even with
    // an enabled 2D collider beside it.
    if (const auto* c = gameObject()->GetComponent<VornicEngine::Collider>()) return c->enabled();
    if (const auto* c2 = gameObject()->GetComponent<VornicEngine::Collider2D>()) return c2->enabled();
    return false;
}

void UISlider::OnPan(const VornicEngine::Vector2& delta) {
    if (enabled() && isColliderEnabled()) UIProgressBar::OnPan(delta);
}

void UISlider::OnStart() {
    UIWidget* bg = backgroundWidget();
    // A background without a collider is passed over and the slider's own object is listened to
    // instead.
    Listen(bg != nullptr && HasCollider(bg->gameObject()) ? bg->gameObject() : gameObject(), false);
    UIWidget* fg = foregroundWidget();
    // A thumb that is also the foreground is not hooked as a thumb, so no grab offset applies to
    // it.
    if (IsAlive(thumb) && HasCollider(thumb->gameObject()) && (fg == nullptr || thumb.Get() != fg->transform())) {
        Listen(thumb->gameObject(), true);
    }
}

void UISlider::Listen(GameObject* go, bool asThumb) {
    UIEventListener* listener = UIEventListener::Get(go);
    // The earlier handlers are copied twice: into the wrappers, which call them, and into mHooked
    // for the restore. The wrappers hold a plain `this`, so they must be gone from the listener
    // before the slider is freed.
    Hooked hooked{Ref<GameObject>(go), listener->onPress.get(), listener->onDrag.get()};
    // The listener's earlier handlers still run first; the slider puts them back when destroyed.
    listener->onPress = [this, before = hooked.press, asThumb](GameObject* g, bool pressed) {
        if (before) before(g, pressed);
        Press(pressed, asThumb);
    };
    listener->onDrag = [this, before = hooked.drag, asThumb](GameObject* g, const VornicEngine::Vector2& delta) {
        if (before) before(g, delta);
        DragTo(asThumb);
    };
    mHooked.get().push_back(std::move(hooked));
}

void UISlider::OnDestroy() {
    for (Hooked& h : mHooked.get()) {
        // A hooked object can be destroyed before the slider; it then has no listener left to
        // restore.
        if (!IsAlive(h.object)) continue;
        if (auto* listener = h.object->GetComponent<UIEventListener>()) {
            listener->onPress = std::move(h.press);
            listener->onDrag = std::move(h.drag);
        }
    }
    mHooked.get().clear();
    UIProgressBar::OnDestroy();
}

void UISlider::Press(bool pressed, bool thumb) {
    if (UICamera::currentScheme() == UICamera::ControlScheme::Controller) return;
    const Ref<UISlider> self(this);  // the change callbacks may destroy the slider
    if (pressed) {
        if (thumb) {
            // The offset keeps the thumb from jumping to the pointer: value 0.5 grabbed where the
            // track reads 0.45 stores 0.05, and a drag to 0.6 then sets 0.65.
            mOffset = foregroundWidget() == nullptr ? 0.0f : value() - ScreenToValue(UICamera::lastEventPosition());
        } else {
            Setvalue(ScreenToValue(UICamera::lastEventPosition()));
        }
    } else if (onDragFinished.get()) {
        // Called through a copy, so a callback that replaces or clears onDragFinished does not
        // destroy the function while it runs.
        const Callback finished = onDragFinished.get();
        finished();
    }
}

void UISlider::DragTo(bool thumb) {
    if (UICamera::currentScheme() == UICamera::ControlScheme::Controller) return;
    const Ref<UISlider> self(this);
    const float under = ScreenToValue(UICamera::lastEventPosition());
    Setvalue(thumb ? mOffset + under : under);
}

void UISlider::Upgrade() {
    if (direction == Direction::Upgraded) return;
    mValue = rawValue;
    // Without a legacy foreground transform, the foreground widget already set is kept.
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

void UISlider::RemapReferences(const VornicEngine::InstantiateMap& map) {
    UIProgressBar::RemapReferences(map);
    foreground = map.Map(foreground);
}
