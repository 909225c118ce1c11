#pragma once
// UIResizedSnap: resizes its widget to cover the container rectangle (SnapContainer), with the
// corners brought into the space of the widget's parent. A rectangle without area leaves it alone.

#include "engine/GameObject.h"
#include "ui/ScreenFitBehaviour.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UIResizedSnap : public ScreenFitBehaviour {
    SYSTEM_TYPE(UIResizedSnap, VornicEngine::MonoBehaviour, "UIResizedSnap")
    COMPONENT_COPY(UIResizedSnap)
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
