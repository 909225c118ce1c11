/*
 * Turns input events into a named message: the handlers compare the event with the one configured
 * trigger, and a match calls Send, which gathers the receivers and messages them in turn.
 * Selection and re-enabling are routed through OnHover, so they can fire the mouse-over and
 * mouse-out triggers.
 */
#include "ui/toolkit/controls/UIButtonMessage.h"

#include <vector>

#include "engine/core/SendMessageOptions.h"
#include "ui/toolkit/input/UICamera.h"

SYSTEM_TYPE_CREATABLE(UIButtonMessage);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;

UIButtonMessage::UIButtonMessage() {
    RegisterMessage<&UIButtonMessage::OnHover>("OnHover");
    RegisterMessage<&UIButtonMessage::OnPress>("OnPress");
    RegisterMessage<&UIButtonMessage::OnSelect>("OnSelect");
    RegisterMessage<&UIButtonMessage::OnClick>("OnClick");
    RegisterMessage<&UIButtonMessage::OnDoubleClick>("OnDoubleClick");
}

void UIButtonMessage::OnEnable() {
    // An enable before Start is silent. A later one replays the hover state: with OnMouseOut
    // chosen and the object not highlighted, re-enabling sends the message.
    if (mStarted.get()) OnHover(UICamera::IsHighlighted(gameObject()));
}

void UIButtonMessage::OnHover(bool isOver) {
    if (enabled() && ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut))) {
        Send();
    }
}

void UIButtonMessage::OnPress(bool isPressed) {
    if (enabled() && ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease))) {
        Send();
    }
}

void UIButtonMessage::OnSelect(bool isSelected) {
    // Gaining selection counts as hover under the controller scheme alone, while losing it counts
    // as leaving under any scheme.
    if (enabled() && (!isSelected || UICamera::currentScheme() == UICamera::ControlScheme::Controller)) {
        OnHover(isSelected);
    }
}

void UIButtonMessage::OnClick() {
    if (enabled() && trigger == Trigger::OnClick) Send();
}

void UIButtonMessage::OnDoubleClick() {
    if (enabled() && trigger == Trigger::OnDoubleClick) Send();
}

namespace {

// Walks depth first, a parent before its children, starting with the object itself.
void Collect(GameObject* go, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(go);
    VornicEngine::Transform* t = go->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i)->gameObject(), out);
}

}  // namespace

void UIButtonMessage::Send() {
    if (!functionName || functionName->empty()) return;
    if (!IsAlive(target)) target = Ref<GameObject>(gameObject());
    // Receivers are taken first and held: a handler may destroy objects or change the hierarchy.
    std::vector<Ref<GameObject>> receivers;
    if (includeChildren) {
        Collect(target.Get(), receivers);
    } else {
        receivers.push_back(target);
    }
    // A handler may destroy this component or change its fields, so the sender and the name are
    // taken before the loop.
    const Ref<GameObject> self(gameObject());
    const std::string name = *functionName;
    for (const Ref<GameObject>& go : receivers) {
        if (!IsAlive(go)) continue;
        go->SendMessage(name, self.Get(), VornicEngine::SendMessageOptions::DontRequireReceiver);
        if (UICamera::useGlobalNotify()) {
            const UICamera::NotifyHandler hook = UICamera::onNotifyHandler;
            hook(go.Get(), name, self.Get(), nullptr);
        }
    }
}
