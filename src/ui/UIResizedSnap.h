#pragma once
// UIResizedSnap: resizes its widget to cover the container rectangle (SnapContainer), with the
// corners brought into the space of the widget's parent. A rectangle without area leaves it alone.

#include "ui/ContainerSnap.h"

class UIResizedSnap : public ContainerSnap {
    SYSTEM_TYPE(UIResizedSnap, VornicEngine::MonoBehaviour, "UIResizedSnap")
    COMPONENT_COPY(UIResizedSnap)
public:
    void Reposition() override;
};
