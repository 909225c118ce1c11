#pragma once
// UIDragScrollView: passes the press, drag, scroll and pan of an item on to the scroll view that
// holds it (the nearest one above the item unless one is set). The scroll view is reached through
// the toolkit's links (UIToolkitLinks), so that this item works with whatever scroll view is built.

#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

class UIDragScrollView : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDragScrollView, VornicEngine::MonoBehaviour, "UIDragScrollView")
    COMPONENT_COPY(UIDragScrollView)
public:
    UIDragScrollView();

    Ref<VornicEngine::Component> scrollView;
    Ref<VornicEngine::Component> draggablePanel;  // the older form of scrollView

    // Forwards a pan while enabled and active.
    void OnPan(VornicEngine::Vector2 delta);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void FindScrollView();
    void OnPress(bool pressed);
    void OnDrag(VornicEngine::Vector2 delta);
    void OnScroll(float delta);

    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
    Ref<VornicEngine::Component> mScroll;
    bool mAutoFind = false;
    bool mStarted = false;
    bool mPressed = false;
};
