/*
 * Moves legacy links between buttons into the navigation targets, then lets the base class enable.
 */
#include "ui/toolkit/controls/UIButtonKeys.h"

SYSTEM_TYPE_CREATABLE(UIButtonKeys);

namespace {

void Upgrade(Ref<VornicEngine::GameObject>& navigation, Ref<UIButtonKeys>& legacy) {
    // A live navigation target wins and leaves the legacy link in place; a dead legacy link
    // changes nothing.
    if (!VornicEngine::IsAlive(navigation) && VornicEngine::IsAlive(legacy)) {
        navigation = Ref<VornicEngine::GameObject>(legacy->gameObject());
        legacy = nullptr;
    }
}

}  // namespace

void UIButtonKeys::OnEnable() {
    Upgrade(onClick, selectOnClick);
    Upgrade(onLeft, selectOnLeft);
    Upgrade(onRight, selectOnRight);
    Upgrade(onUp, selectOnUp);
    Upgrade(onDown, selectOnDown);
    UIKeyNavigation::OnEnable();
}
