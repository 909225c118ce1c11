#pragma once
// PanelItemEvents: what a panel's message handler takes of list items: their clicks, presses and
// double-clicks, which it turns into the panel script's onClick, onPress and onDoubleClick. The
// scroll list's script side (GUIScrollList) finds the nearest component implementing it on its
// object or above; the panel message handler implements it.

#include "engine/core/GameObject.h"

class PanelItemEvents {
public:
    virtual void OnClickHandle(VornicEngine::GameObject* go) = 0;
    virtual void OnPressHandle(VornicEngine::GameObject* go, bool state) = 0;
    virtual void OnDoubleClickHandle(VornicEngine::GameObject* go) = 0;

protected:
    ~PanelItemEvents() = default;
};
