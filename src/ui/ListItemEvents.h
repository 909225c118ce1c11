#pragma once
// ListItemEvents: what the lists of this folder share about their items' events. A list keeps
// each of its item callbacks as a multicast list run in order (RunItemHandlers), and an item's event
// listener forwards its clicks, presses and double-clicks to the list's _onClick, _onPress and
// _onDoubleClick after its own handlers (ForwardItemEvents).

#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/toolkit/events/UIEventListener.h"

namespace ListItemEvents {

// A reference that keeps an engine object handed to item handlers alive; nothing for other values.
template <typename T>
auto Hold(T* object) {
    return Ref<T>(object);
}
template <typename T>
int Hold(const T& /*value*/) {
    return 0;
}

// Runs every handler in order. A handler may destroy the owner or change the list: the owner is
// held, checked after each call, and the list is read afresh by index. False once the owner is gone.
template <typename Owner, typename Handler, typename... Args>
bool RunItemHandlers(const Ref<Owner>& owner, const std::vector<Handler>& list, Args... args) {
    // The objects handed on are held too: a handler may destroy one before the next runs.
    const auto held = std::make_tuple(Hold(args)...);
    for (size_t i = 0; i < list.size(); ++i) {
        Handler handler = list[i];
        if (handler) handler(args...);
        if (!VornicEngine::IsAlive(owner)) return false;
    }
    return true;
}

// Chains the list's item handlers behind the listener's own.
template <typename List>
void ForwardItemEvents(UIEventListener& listener, const Ref<List>& list) {
    using GameObject = VornicEngine::GameObject;
    UIEventListener::VoidDelegate click = listener.onClick.get();
    listener.onClick = [click, list](GameObject* go) {
        if (click) click(go);
        if (VornicEngine::IsAlive(list)) list->_onClick(go);
    };
    UIEventListener::BoolDelegate press = listener.onPress.get();
    listener.onPress = [press, list](GameObject* go, bool state) {
        if (press) press(go, state);
        if (VornicEngine::IsAlive(list)) list->_onPress(go, state);
    };
    UIEventListener::VoidDelegate doubleClick = listener.onDoubleClick.get();
    listener.onDoubleClick = [doubleClick, list](GameObject* go) {
        if (doubleClick) doubleClick(go);
        if (VornicEngine::IsAlive(list)) list->_onDoubleClick(go);
    };
}

}  // namespace ListItemEvents
