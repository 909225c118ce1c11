/*
 * Maps widget messages to callback lists and runs the matching one. Each handler first gives up if
 * a list is already running, then, for events that need it, if the collider is disabled, and
 * passes its list to Run. The static `current` is shared by all triggers and serves both as the
 * guard and as the way for a callback to find the trigger that called it.
 */
#include "ui/toolkit/events/UIEventTrigger.h"

#include "ui/toolkit/input/UICamera.h"

SYSTEM_TYPE_CREATABLE(UIEventTrigger);

UIEventTrigger::UIEventTrigger() {
    RegisterMessage<&UIEventTrigger::OnHover>("OnHover");
    RegisterMessage<&UIEventTrigger::OnPress>("OnPress");
    RegisterMessage<&UIEventTrigger::OnSelect>("OnSelect");
    RegisterMessage<&UIEventTrigger::OnClick>("OnClick");
    RegisterMessage<&UIEventTrigger::OnDoubleClick>("OnDoubleClick");
    RegisterMessage<&UIEventTrigger::OnDragStart>("OnDragStart");
    RegisterMessage<&UIEventTrigger::OnDragEnd>("OnDragEnd");
    RegisterMessage<&UIEventTrigger::OnDragOver>("OnDragOver");
    RegisterMessage<&UIEventTrigger::OnDragOut>("OnDragOut");
    RegisterMessage<&UIEventTrigger::OnDrag>("OnDrag");
}

bool UIEventTrigger::ColliderEnabled() const { return UICamera::HasCollider(gameObject()); }

// Callers must have found `current` null, since it is set to null afterwards and not to an earlier
// value.
void UIEventTrigger::Run(EventDelegate::List& list) {
    current = this;
    // The destructor clears `current` on every way out, including an exception that the list run
    // does not catch. Left set, it would silence every trigger from then on.
    struct Leave {
        ~Leave() { current = nullptr; }
    } leave;
    EventDelegate::Execute(&list);
}

// One message serves two lists, picked by the flag; OnPress and OnSelect work the same way.
void UIEventTrigger::OnHover(bool isOver) {
    if (current != nullptr || !ColliderEnabled()) return;
    Run(isOver ? onHoverOver : onHoverOut);
}
void UIEventTrigger::OnPress(bool pressed) {
    if (current != nullptr || !ColliderEnabled()) return;
    Run(pressed ? onPress : onRelease);
}
void UIEventTrigger::OnSelect(bool selected) {
    if (current != nullptr || !ColliderEnabled()) return;
    Run(selected ? onSelect : onDeselect);
}
void UIEventTrigger::OnClick() {
    if (current != nullptr || !ColliderEnabled()) return;
    Run(onClick);
}
void UIEventTrigger::OnDoubleClick() {
    if (current != nullptr || !ColliderEnabled()) return;
    Run(onDoubleClick);
}
void UIEventTrigger::OnDragStart() {
    if (current != nullptr) return;
    Run(onDragStart);
}
void UIEventTrigger::OnDragEnd() {
    if (current != nullptr) return;
    Run(onDragEnd);
}
// The object that comes with the message is dropped, as list callbacks take no arguments.
void UIEventTrigger::OnDragOver(VornicEngine::GameObject*) {
    if (current != nullptr || !ColliderEnabled()) return;
    Run(onDragOver);
}
void UIEventTrigger::OnDragOut(VornicEngine::GameObject*) {
    if (current != nullptr || !ColliderEnabled()) return;
    Run(onDragOut);
}
void UIEventTrigger::OnDrag(VornicEngine::Vector2) {
    if (current != nullptr) return;
    Run(onDrag);
}

void UIEventTrigger::RemapReferences(const VornicEngine::InstantiateMap& map) {
    for (EventDelegate::ListMember* list :
         {&onHoverOver, &onHoverOut, &onPress, &onRelease, &onSelect, &onDeselect, &onClick, &onDoubleClick,
          &onDragStart, &onDragEnd, &onDragOver, &onDragOut, &onDrag}) {
        EventDelegate::Remap(&list->get(), map);
    }
}
