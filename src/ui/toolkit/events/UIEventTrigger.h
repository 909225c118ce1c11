#pragma once
// UIEventTrigger: runs a callback list for each of thirteen event kinds of its object. While any
// trigger runs a list (`current` set), every trigger ignores new events, also those raised by the
// callbacks themselves. Hover, press, select, click, double click, drag over and drag out need the
// object's collider enabled; drag start, drag end and drag do not.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "ui/toolkit/events/EventDelegate.h"

class UIEventTrigger : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIEventTrigger, VornicEngine::MonoBehaviour, "UIEventTrigger")
    COMPONENT_COPY(UIEventTrigger)
public:
    UIEventTrigger();

    // The trigger whose list is running; null otherwise.
    static inline UIEventTrigger* current = nullptr;

    EventDelegate::List onHoverOver;
    EventDelegate::List onHoverOut;
    EventDelegate::List onPress;
    EventDelegate::List onRelease;
    EventDelegate::List onSelect;
    EventDelegate::List onDeselect;
    EventDelegate::List onClick;
    EventDelegate::List onDoubleClick;
    EventDelegate::List onDragStart;
    EventDelegate::List onDragEnd;
    EventDelegate::List onDragOver;
    EventDelegate::List onDragOut;
    EventDelegate::List onDrag;

private:
    bool ColliderEnabled() const;
    void Run(EventDelegate::List& list);
    void OnHover(bool isOver);
    void OnPress(bool pressed);
    void OnSelect(bool selected);
    void OnClick();
    void OnDoubleClick();
    void OnDragStart();
    void OnDragEnd();
    void OnDragOver(VornicEngine::GameObject* go);
    void OnDragOut(VornicEngine::GameObject* go);
    void OnDrag(VornicEngine::Vector2 delta);
};
