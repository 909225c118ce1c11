#pragma once
// UIScaledSnap: scales its widget to fill the container rectangle (SnapContainer): width and
// height scale independently, by the rectangle's size over the widget's, and the object is centred
// on the rectangle's centre, rounded to whole units. A rectangle without area, or a widget with
// none, leaves it alone.

#include "ui/ContainerSnap.h"

class UIScaledSnap : public ContainerSnap {
    SYSTEM_TYPE(UIScaledSnap, VornicEngine::MonoBehaviour, "UIScaledSnap")
    COMPONENT_COPY(UIScaledSnap)
public:
    void Reposition() override;
};
