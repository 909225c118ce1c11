#pragma once
// UIButtonKeys: the legacy keyboard navigation. When enabled, each of its legacy links (click,
// left, right, up, down) whose navigation target is empty becomes that target and is cleared;
// then it navigates as UIKeyNavigation does.

#include "ui/toolkit/input/UIKeyNavigation.h"

class UIButtonKeys : public UIKeyNavigation {
    SYSTEM_TYPE(UIButtonKeys, UIKeyNavigation, "UIButtonKeys")
    COMPONENT_COPY(UIButtonKeys)
public:
    Ref<UIButtonKeys> selectOnClick;
    Ref<UIButtonKeys> selectOnUp;
    Ref<UIButtonKeys> selectOnDown;
    Ref<UIButtonKeys> selectOnLeft;
    Ref<UIButtonKeys> selectOnRight;

protected:
    void OnEnable() override;
};
