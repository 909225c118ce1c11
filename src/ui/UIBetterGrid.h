#pragma once
// UIBetterGrid: children of varying sizes in one line inside a scroll view: left to right in a
// horizontal view, top to bottom in a vertical one, each advanced by the size of the widget of the
// one before. With cullContent, children outside the visible region (plus a margin: the largest
// child size past the far edge, the smallest, at most 20, past the near one) are deactivated every
// time the view moves; a child held by a touch keeps its state. The scripts add, insert and remove
// children; the grid adopts none it finds. An entry whose child a script destroyed is skipped by
// the layout and the culling, and dropped by Remove and RemoveAt.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"
#include "ui/LiveToken.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/widgets/UIPanel.h"

class UIBetterGrid : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIBetterGrid, VornicEngine::MonoBehaviour, "UIBetterGrid")
    COMPONENT_COPY(UIBetterGrid)
public:
    using Transform = VornicEngine::Transform;
    using OnInitializeItem = std::function<void(VornicEngine::GameObject*, int32_t wrapIndex, int32_t realIndex)>;

    bool cullContent = false;
    // Declared for the scripts' item set-up; the grid itself never calls it.
    VornicEngine::NotCopied<OnInitializeItem> onInitializeItem;

    void Reposition();
    void WrapContent();
    virtual void OnMove(UIPanel* panel);
    // A null child throws NullReferenceException before anything changes; a destroyed one is ignored.
    void AddChild(Transform* child, bool fresh);
    void InsertChild(Transform* child, int32_t pos, bool fresh);
    void AddChildList(const std::vector<Transform*>& childs);
    void Remove(Transform* trans);
    void RemoveAt(int32_t index, bool fresh);
    void RemoveAll();
    Transform* GetChild(int32_t index) const;
    int32_t GetChildListCount() const { return static_cast<int32_t>(mChildren.get().size()); }
    int32_t GetIndex(const Transform* trans) const;
    const std::vector<Ref<Transform>>& GetChildList() const { return mChildren.get(); }
    void DragToMakeVisible(int32_t index, float strength);
    void AutoScrollDown();
    void UpdateItemSize(Transform* /*trans*/) {}

    // The culling margins (for readers and tests).
    int32_t horMax() const { return mHorMax; }
    int32_t horMin() const { return mHorMin; }
    int32_t verMax() const { return mVerMax; }
    int32_t verMin() const { return mVerMin; }
    int32_t contentWidth() const { return mWidth; }
    int32_t contentHeight() const { return mHeight; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // The per-item hook of the culling passes before the grid has woken; empty here.
    virtual void UpdateItem(Transform* /*item*/, int32_t /*index*/) {}

private:
    bool CacheScrollView();
    void ResetChildPositions();
    void ComputeMargins();
    // The size of the child's widget along the layout axis (0 without one).
    int32_t SizeOf(const Transform* child) const;
    Transform* LastLive() const;
    Transform* FirstLive() const;
    VornicEngine::Routine AutoScrollRoutine();

    VornicEngine::NotCopied<Ref<Transform>> mTrans;
    VornicEngine::NotCopied<Ref<UIPanel>> mPanel;
    VornicEngine::NotCopied<Ref<UIScrollView>> mScroll;
    VornicEngine::NotCopied<bool> mHorizontal = false;
    VornicEngine::NotCopied<bool> mFirstTime = true;
    VornicEngine::NotCopied<std::vector<Ref<Transform>>> mChildren;
    VornicEngine::NotCopied<int32_t> mHeight = 0;
    VornicEngine::NotCopied<int32_t> mVerMax = 36;
    VornicEngine::NotCopied<int32_t> mVerMin = 36;
    VornicEngine::NotCopied<int32_t> mWidth = 0;
    VornicEngine::NotCopied<int32_t> mHorMax = 36;
    VornicEngine::NotCopied<int32_t> mHorMin = 36;
    LiveToken mAlive;
};
