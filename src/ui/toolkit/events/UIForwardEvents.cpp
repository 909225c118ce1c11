/*
 * Relays selected messages from its own object to another one. Every handler hands its switch, the
 * message name and the argument to Forward, which alone decides whether to send. Switches and
 * target are read at each event, so changing them takes effect at once.
 */
#include "ui/toolkit/events/UIForwardEvents.h"

#include "engine/core/SendMessageOptions.h"

SYSTEM_TYPE_CREATABLE(UIForwardEvents);

// Each handler passes its argument on as it came (a boxed bool, float or vector, an object, none).
UIForwardEvents::UIForwardEvents() {
    // Registration does not depend on the switches: a handler is called even when its event is
    // switched off, and Forward then drops it.
    RegisterMessage<&UIForwardEvents::OnHover>("OnHover");
    RegisterMessage<&UIForwardEvents::OnPress>("OnPress");
    RegisterMessage<&UIForwardEvents::OnClick>("OnClick");
    RegisterMessage<&UIForwardEvents::OnDoubleClick>("OnDoubleClick");
    RegisterMessage<&UIForwardEvents::OnSelect>("OnSelect");
    RegisterMessage<&UIForwardEvents::OnDrag>("OnDrag");
    RegisterMessage<&UIForwardEvents::OnDrop>("OnDrop");
    RegisterMessage<&UIForwardEvents::OnSubmit>("OnSubmit");
    RegisterMessage<&UIForwardEvents::OnScroll>("OnScroll");
}

void UIForwardEvents::OnHover(System::Object* argument) { Forward(onHover, "OnHover", argument); }
void UIForwardEvents::OnPress(System::Object* argument) { Forward(onPress, "OnPress", argument); }
// Click, double click and submit carry no value, so null goes out as the argument.
void UIForwardEvents::OnClick() { Forward(onClick, "OnClick", nullptr); }
void UIForwardEvents::OnDoubleClick() { Forward(onDoubleClick, "OnDoubleClick", nullptr); }
void UIForwardEvents::OnSelect(System::Object* argument) { Forward(onSelect, "OnSelect", argument); }
void UIForwardEvents::OnDrag(System::Object* argument) { Forward(onDrag, "OnDrag", argument); }
void UIForwardEvents::OnDrop(System::Object* argument) { Forward(onDrop, "OnDrop", argument); }
void UIForwardEvents::OnSubmit() { Forward(onSubmit, "OnSubmit", nullptr); }
void UIForwardEvents::OnScroll(System::Object* argument) { Forward(onScroll, "OnScroll", argument); }

// A target that is unset or already destroyed makes this do nothing, and a target without a
// handler for the message is accepted.
void UIForwardEvents::Forward(bool flag, const char* message, System::Object* argument) {
    if (!flag || !VornicEngine::IsAlive(target.Get())) return;
    target->SendMessage(message, argument, VornicEngine::SendMessageOptions::DontRequireReceiver);
}
