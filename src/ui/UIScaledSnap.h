#pragma once
// UIScaledSnap: scales its widget to fill the container rectangle (SnapContainer): width and
// height scale independently, by the rectangle's size over the widget's, and the object is centred
// on the rectangle's centre, rounded to whole units. A rectangle without area, or a widget with
// none, leaves it alone.

#include "engine/GameObject.h"
#include "ui/ScreenFitBehaviour.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UIScaledSnap : public ScreenFitBehaviour {
    SYSTEM_TYPE(UIScaledSnap, VornicEngine::MonoBehaviour, "UIScaledSnap")
    COMPONENT_COPY(UIScaledSnap)
public:
    Ref<VornicEngine::GameObject> container;

    // The fitting step; scripts may call it directly.
    void Reposition();

protected:
    void Step() override { Reposition(); }

private:
    VornicEngine::NotCopied<Ref<UIWidget>> mSelfWidget;
    VornicEngine::NotCopied<Ref<UIRoot>> mRoot;
    VornicEngine::NotCopied<bool> mInitDone = false;
};
