#pragma once
// UILayout: the base of the layouts that arrange a scene object's children by measured size
// (the table, the template list), so that scripts, tweens and other components can ask any of
// them for a new layout without knowing which kind it is.

#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UILayout : public UIWidgetContainer {
    SYSTEM_TYPE(UILayout, UIWidgetContainer, "UILayout")
public:
    // Lays the children out now.
    virtual void Reposition() = 0;
    // True asks for a layout at the next frame step and enables the component; false does nothing.
    virtual void SetrepositionNow(bool value) = 0;
};
