/*
 * Turns messages sent to a scene object into calls of the callbacks set on its listener. The
 * constructor registers one private handler per message name; when a message arrives, its handler
 * checks that a callback is set, and for many events also that the collider is enabled, then calls
 * it with the listener's own object first. Other code normally reaches the listener through Get
 * and then assigns the callbacks it wants.
 */
#include "ui/toolkit/events/UIEventListener.h"

#include "ui/toolkit/input/UICamera.h"

using VornicEngine::GameObject;

SYSTEM_TYPE_CREATABLE(UIEventListener);

UIEventListener::UIEventListener() { RegisterHandlers(); }

// Registered methods are kept by copies; the copy registers nothing more.
UIEventListener::UIEventListener(const UIEventListener& other) = default;

void UIEventListener::RegisterHandlers() {
    // The text is the name the message is sent under, so it has to match the sender's spelling
    // exactly; the template argument fixes which argument type the handler takes.
    RegisterMessage<&UIEventListener::OnSubmit>("OnSubmit");
    RegisterMessage<&UIEventListener::OnClick>("OnClick");
    RegisterMessage<&UIEventListener::OnDoubleClick>("OnDoubleClick");
    RegisterMessage<&UIEventListener::OnHover>("OnHover");
    RegisterMessage<&UIEventListener::OnPress>("OnPress");
    RegisterMessage<&UIEventListener::OnSelect>("OnSelect");
    RegisterMessage<&UIEventListener::OnScroll>("OnScroll");
    RegisterMessage<&UIEventListener::OnDragStart>("OnDragStart");
    RegisterMessage<&UIEventListener::OnDrag>("OnDrag");
    RegisterMessage<&UIEventListener::OnDragOver>("OnDragOver");
    RegisterMessage<&UIEventListener::OnDragOut>("OnDragOut");
    RegisterMessage<&UIEventListener::OnDragEnd>("OnDragEnd");
    RegisterMessage<&UIEventListener::OnDrop>("OnDrop");
    RegisterMessage<&UIEventListener::OnKey>("OnKey");
    RegisterMessage<&UIEventListener::OnTooltip>("OnTooltip");
    RegisterMessage<&UIEventListener::OnLongPress>("OnLongPress");
    // These two message names lack the leading "On" that the matching callback members carry.
    RegisterMessage<&UIEventListener::ScrollViewOnDragStarted>("ScrollViewOnDragStarted");
    RegisterMessage<&UIEventListener::ScrollViewOnDragFinished>("ScrollViewOnDragFinished");
}

// Looks for an existing listener before adding one, so repeated calls for an object share the same
// callbacks, and assigning one replaces what an earlier caller set. A null object gives null.
UIEventListener* UIEventListener::Get(GameObject* go) {
    if (go == nullptr) return nullptr;
    if (auto* listener = go->GetComponent<UIEventListener>()) return listener;
    return go->AddComponent<UIEventListener>();
}

// Asked anew at each event, so switching the collider on or off takes effect from the next
// message.
bool UIEventListener::isColliderEnabled() const { return UICamera::HasCollider(gameObject()); }

void UIEventListener::OnSubmit() {
    // The callback is tested first because calling an empty std::function throws
    // std::bad_function_call.
    if (isColliderEnabled() && onSubmit.get()) onSubmit.get()(gameObject());
}
void UIEventListener::OnClick() {
    if (isColliderEnabled() && onClick.get()) onClick.get()(gameObject());
}
void UIEventListener::OnDoubleClick() {
    if (isColliderEnabled() && onDoubleClick.get()) onDoubleClick.get()(gameObject());
}
void UIEventListener::OnHover(bool isOver) {
    if (isColliderEnabled() && onHover.get()) onHover.get()(gameObject(), isOver);
}
void UIEventListener::OnPress(bool isPressed) {
    if (isColliderEnabled() && onPress.get()) onPress.get()(gameObject(), isPressed);
}
void UIEventListener::OnSelect(bool selected) {
    if (isColliderEnabled() && onSelect.get()) onSelect.get()(gameObject(), selected);
}
void UIEventListener::OnScroll(float delta) {
    if (isColliderEnabled() && onScroll.get()) onScroll.get()(gameObject(), delta);
}
// With no collider test here or in OnDragEnd, a drag whose collider is disabled midway still
// reports its end.
void UIEventListener::OnDragStart() {
    if (onDragStart.get()) onDragStart.get()(gameObject());
}
// The callback receives a reference to this local copy, so it must copy the vector if it needs it
// after returning.
void UIEventListener::OnDrag(VornicEngine::Vector2 delta) {
    if (onDrag.get()) onDrag.get()(gameObject(), delta);
}
// The first argument is the listener's object, the second the one that came with the message;
// OnDragOut and OnDrop keep the same order.
void UIEventListener::OnDragOver(GameObject* go) {
    if (isColliderEnabled() && onDragOver.get()) onDragOver.get()(gameObject(), go);
}
void UIEventListener::OnDragOut(GameObject* go) {
    if (isColliderEnabled() && onDragOut.get()) onDragOut.get()(gameObject(), go);
}
void UIEventListener::OnDragEnd() {
    if (onDragEnd.get()) onDragEnd.get()(gameObject());
}
void UIEventListener::OnDrop(GameObject* go) {
    if (isColliderEnabled() && onDrop.get()) onDrop.get()(gameObject(), go);
}
void UIEventListener::OnKey(VornicEngine::KeyCode key) {
    if (isColliderEnabled() && onKey.get()) onKey.get()(gameObject(), key);
}
void UIEventListener::OnTooltip(bool show) {
    if (isColliderEnabled() && onTooltip.get()) onTooltip.get()(gameObject(), show);
}
void UIEventListener::OnLongPress(bool second) {
    if (onLongPress.get()) onLongPress.get()(gameObject(), second);
}
void UIEventListener::ScrollViewOnDragStarted(bool restrict) {
    if (OnScrollViewOnDragStarted.get()) OnScrollViewOnDragStarted.get()(gameObject(), restrict);
}
void UIEventListener::ScrollViewOnDragFinished(bool restrict) {
    if (OnScrollViewOnDragFinished.get()) OnScrollViewOnDragFinished.get()(gameObject(), restrict);
}
