#pragma once
// UIWrapContent: recycles a small set of children along an endless horizontal or vertical scroll
// view: an item that leaves the visible area by more than half the set's length moves to the
// other end, and `onInitializeItem` fills it for its new place. `minIndex`..`maxIndex` bound the
// real indices (equal values: unbounded); at the bounds the items stop moving and the scroll view
// restricts its content again. Items outside the visible area are deactivated (`cullContent`).
// Its presence under a scroll view also keeps a disabled drag forwarder from releasing the view.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/widgets/UIPanel.h"

class UIWrapContent : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIWrapContent, VornicEngine::MonoBehaviour, "UIWrapContent")
    COMPONENT_COPY(UIWrapContent)
public:
    using OnInitializeItem = std::function<void(VornicEngine::GameObject* go, int32_t wrapIndex, int32_t realIndex)>;

    int32_t itemSize = 100;
    bool cullContent = true;
    int32_t minIndex = 0;
    int32_t maxIndex = 0;
    bool hideInactive = false;
    // Handlers serve the original.
    VornicEngine::NotCopied<OnInitializeItem> onInitializeItem;

    // Takes the children in scroll order and places them from the start.
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    void WrapContent();

protected:
    void Start() override;
    virtual void ResetChildPositions();
    virtual void UpdateItem(VornicEngine::Transform* item, int32_t index);

private:
    // The enclosing panel and its scroll view; false unless the view moves along one axis.
    bool CacheScrollView();
    void Collect(bool byName);

    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTrans;
    VornicEngine::NotCopied<Ref<UIPanel>> mPanel;
    VornicEngine::NotCopied<Ref<UIScrollView>> mScroll;
    bool mHorizontal = false;
    VornicEngine::NotCopied<bool> mFirstTime = true;
    VornicEngine::NotCopied<std::vector<Ref<VornicEngine::Transform>>> mChildren;
};
