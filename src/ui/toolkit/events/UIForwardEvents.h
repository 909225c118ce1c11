#pragma once
// UIForwardEvents: passes the chosen events of its object on to `target` under the same names and
// with the same argument (no receiver required).

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

class UIForwardEvents : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIForwardEvents, VornicEngine::MonoBehaviour, "UIForwardEvents")
    COMPONENT_COPY(UIForwardEvents)
public:
    UIForwardEvents();

    Ref<VornicEngine::GameObject> target;
    bool onHover = false;
    bool onPress = false;
    bool onClick = false;
    bool onDoubleClick = false;
    bool onSelect = false;
    bool onDrag = false;
    bool onDrop = false;
    bool onSubmit = false;
    bool onScroll = false;

private:
    void OnHover(System::Object* argument);
    void OnPress(System::Object* argument);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(System::Object* argument);
    void OnDrag(System::Object* argument);
    void OnDrop(System::Object* argument);
    void OnSubmit();
    void OnScroll(System::Object* argument);
    void Forward(bool flag, const char* message, System::Object* argument);
};
