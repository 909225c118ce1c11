#pragma once
// UIScrollList: a list of any length inside a scroll view, shown with a fixed pool of cells (one
// more than fit in the view). A cell is a row (vertical list) or column (horizontal list) of
// `segment` slots, each a copy of the item template (the list's first child, detached at set-up).
// As the view scrolls, cells that leave one end move to the other, are renumbered and refilled
// through onUpdateItem, so the number of scene objects never grows with the number of items.
// Item i (from 0) lies in cell i / segment, slot i % segment.
//
// A scroll by a pool's length of cells or more repositions and refills every pool entry, as a jump
// does. The callbacks may destroy the list or change its count: a refresh holds the list, checks
// it after every call and stops once a newer refresh has taken over.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/LiveToken.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/events/UIEventListener.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UIScrollList : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIScrollList, VornicEngine::MonoBehaviour, "UIScrollList")
    COMPONENT_COPY(UIScrollList)
public:
    using GameObject = VornicEngine::GameObject;
    using Transform = VornicEngine::Transform;
    using UpdateItemDelegate = std::function<void(Transform* item, int32_t index)>;
    using VoidDelegate = std::function<void(GameObject*)>;
    using BoolDelegate = std::function<void(GameObject*, bool)>;

    // On every slot: the item index the slot stands for now.
    class UIScrollListItem : public VornicEngine::MonoBehaviour {
        SYSTEM_TYPE(UIScrollListItem, VornicEngine::MonoBehaviour, "UIScrollList+UIScrollListItem")
        COMPONENT_COPY(UIScrollListItem)
    public:
        int32_t mItemIndex = 0;
    };

    // Placed on item templates: before its first frame it forwards its clicks, presses and
    // double-clicks to the list's _onClick, _onPress and _onDoubleClick (after its own).
    class UIScrollListEventListener : public UIEventListener {
        SYSTEM_TYPE(UIScrollListEventListener, UIEventListener, "UIScrollList+UIScrollListEventListener")
        COMPONENT_COPY(UIScrollListEventListener)
    public:
        Ref<UIScrollList> mScrollList;
        void RemapReferences(const VornicEngine::InstantiateMap& map) override { mScrollList = map.Map(mScrollList); }

    protected:
        void Start() override;
    };

    // Scene settings.
    int32_t CellSize = 100;
    int32_t segment = 1;
    int32_t itemCount = 3;  // not read by the list
    bool trim = false;
    float segmentSize = 100.0f;

    // The callbacks (multicast, run in order); they serve the code that set them.
    VornicEngine::NotCopied<std::vector<UpdateItemDelegate>> onUpdateItem;
    VornicEngine::NotCopied<std::vector<VoidDelegate>> onClick;
    VornicEngine::NotCopied<std::vector<BoolDelegate>> onPress;
    VornicEngine::NotCopied<std::vector<VoidDelegate>> onDoubleClick;

    void setItemCount(int32_t count);
    void setCount(int32_t count) { setItemCount(count); }
    // The slot of item idx, or null when its cell is not in the pool or the slot does not exist.
    Transform* getItem(int32_t idx) const;
    void forceUpdate();
    void forceMoved();
    int32_t getFirstIndex() const { return mFirstCellIndex * segment; }
    void setFirstIndex(int32_t idx);
    void setFirstItemIndex(int32_t idx) { setFirstIndex(idx); }
    void setFirstIndexOrToEnd(int32_t idx);
    void scrollToBegin();
    void scrollToEnd();
    void setFirstCellIndex(int32_t idx, bool force);
    void setCellCount(int32_t count);
    void updateItem(int32_t itemStartIdx, int32_t cellStartIdx, int32_t count);
    void OnClippingMoved(UIPanel* panel);
    void init();

    void _onClick(GameObject* go);
    void _onPress(GameObject* go, bool state);
    void _onDoubleClick(GameObject* go);

    // State, for readers and tests.
    int32_t poolSize() const { return static_cast<int32_t>(mListCells.get().size()); }
    int32_t viewCellCount() const { return mViewCellCount; }
    int32_t cellCount() const { return mCellCount; }
    int32_t firstCellIndex() const { return mFirstCellIndex; }
    int32_t firstCellIndexMax() const { return mFirstCellIndexMax; }
    int32_t itemCountNow() const { return mItemCount; }
    bool vertical() const { return mVertical; }
    // Pool entry i in display order (entry 0 shows the first cell index).
    GameObject* cell(int32_t i) const;
    UIWidget* extentWidget() const { return mWidget.get().Get(); }
    const VornicEngine::Vector3& fixedPosition() const { return mFixedPosition; }

protected:
    void OnDestroy() override;

private:
    // The axis position of cell index c: (0, -c * CellSize) or (c * CellSize, 0).
    VornicEngine::Vector3 CellPosition(int32_t cellIndex) const;
    // Renumbers the slots of every pool entry for first cell `first`, moves each entry to its
    // place and stores the order in mListCells2.
    void PlacePool(int32_t first);
    void RenumberCell(GameObject* cell, int32_t cellIndex) const;
    void FillCell(GameObject* cell, int32_t poolIndex);
    // Moves the panel and its clip offset so that the view starts `a` units along the list.
    void ScrollPanelTo(float a);
    float SoftnessAlongAxis() const;

    VornicEngine::NotCopied<Ref<GameObject>> mTemplate;
    VornicEngine::NotCopied<std::vector<Ref<GameObject>>> mListCells;
    VornicEngine::NotCopied<std::vector<Ref<GameObject>>> mListCells2;
    VornicEngine::NotCopied<Ref<UIScrollView>> mScroll;
    VornicEngine::NotCopied<bool> mVertical = true;
    VornicEngine::NotCopied<float> mViewSize = 400.0f;
    VornicEngine::NotCopied<int32_t> mViewCellCount = 0;
    VornicEngine::NotCopied<int32_t> mCellCount = 0;
    VornicEngine::NotCopied<int32_t> mFirstCellIndex = 0;
    VornicEngine::NotCopied<VornicEngine::Vector3> mFixedPosition;
    VornicEngine::NotCopied<VornicEngine::Vector2> mFixedOffset;
    VornicEngine::NotCopied<int32_t> mFirstCellIndexMax = 0;
    VornicEngine::NotCopied<int32_t> mItemCount = -1;
    VornicEngine::NotCopied<int32_t> mOldFirstCellIndex = 0;
    VornicEngine::NotCopied<bool> bInit = false;
    VornicEngine::NotCopied<Ref<UIWidget>> mWidget;
    // Counts the refreshes begun; a refresh whose number is no longer the latest stops.
    VornicEngine::NotCopied<uint32_t> mRefreshSerial = 0;
    // Set while the list moves the panel itself.
    VornicEngine::NotCopied<bool> mMovingPanel = false;
    // Cleared on destruction: the panel's clip-move callback checks it before calling the list.
    LiveToken mAlive;
};
