#pragma once
// UIGrid: places the children of its object in cells of a fixed size, line by line (or column by
// column), optionally sorted, aligned as a block by its pivot, optionally springing each child
// to its cell. It lays out once before its first frame and then whenever it is enabled, and
// switches itself off after each layout; `repositionNow` switches it on again.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/core/Pivot.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIGrid : public UIWidgetContainer {
    SYSTEM_TYPE(UIGrid, UIWidgetContainer, "UIGrid")
    COMPONENT_COPY(UIGrid)
public:
    enum class Arrangement : int32_t { Horizontal = 0, Vertical = 1, CellSnap = 2 };
    enum class Sorting : int32_t { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
    using Comparison = std::function<int(VornicEngine::Transform*, VornicEngine::Transform*)>;

    // "Reposition" is also a named handler, for code that reaches the grid by name.
    UIGrid();

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    UIWidgetPivot pivot = UIWidgetPivot::TopLeft;
    int32_t maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    bool animateSmoothly = false;
    bool hideInactive = false;
    bool keepWithinPanel = false;
    // Handlers serve the original.
    VornicEngine::NotCopied<std::function<void()>> onReposition;
    VornicEngine::NotCopied<Comparison> onCustomSort;
    // Legacy: when set, turns sorting None into Alphabetic once.
    bool sorted = false;

    // True asks for a layout at the next frame and enables the grid.
    void SetrepositionNow(bool value);
    // The children in layout order (a fresh list each call).
    std::vector<VornicEngine::Transform*> GetChildList();
    int32_t GetChildListCount() { return static_cast<int32_t>(GetChildList().size()); }
    // Null outside the list.
    VornicEngine::Transform* GetChild(int32_t index);
    // -1 when absent.
    int32_t GetIndex(VornicEngine::Transform* trans);
    // Springs the enclosing panel's scroll view so that the child at that place in layout order is
    // in view; nothing without a panel, a scroll view or a child at that index.
    void DragToMakeVisible(int32_t itemIndex, float strength);
    void AddChild(VornicEngine::Transform* trans) { AddChild(trans, true); }
    // The sort flag changes nothing: the list always follows `sorting`.
    void AddChild(VornicEngine::Transform* trans, bool sort);
    // Lays out the list without `trans`; true when it was in it (it keeps its parent).
    bool RemoveChild(VornicEngine::Transform* trans);
    virtual void Reposition();
    void ConstrainWithinPanel();

    // Comparisons shared with the table and wrap content.
    static int SortByName(VornicEngine::Transform* a, VornicEngine::Transform* b);
    static int SortHorizontal(VornicEngine::Transform* a, VornicEngine::Transform* b);
    static int SortVertical(VornicEngine::Transform* a, VornicEngine::Transform* b);
    // A stable sort by a comparison's sign. A comparison need not be a consistent order (the
    // number-suffix order mixes numbers and names, a custom one may be anything): this bottom-up
    // merge sort stays inside the list whatever it answers, in n log n comparisons.
    template <typename Compare>
    static void SortList(std::vector<VornicEngine::Transform*>& list, const Compare& comparison);
    // The children of `parent` in order; with hideInactive only those active in the hierarchy.
    static std::vector<VornicEngine::Transform*> Children(VornicEngine::Transform* parent, bool hideInactive);
    // Moves every child of `parent` (or its spring goal) by (-fx, -fy).
    static void ShiftChildren(VornicEngine::Transform* parent, float fx, float fy);

protected:
    virtual void Init();
    void Start() override;
    void Update() override;
    // The order for Custom sorting without a comparison: none here.
    virtual void Sort(std::vector<VornicEngine::Transform*>& /*list*/) {}
    virtual void ResetPosition(const std::vector<VornicEngine::Transform*>& list);

private:
    VornicEngine::NotCopied<bool> mReposition = false;
    VornicEngine::NotCopied<Ref<UIPanel>> mPanel;
    VornicEngine::NotCopied<bool> mInitDone = false;
};

template <typename Compare>
void UIGrid::SortList(std::vector<VornicEngine::Transform*>& list, const Compare& comparison) {
    using VornicEngine::Transform;
    const size_t n = list.size();
    // Runs of up to eight by insertion, then merges of neighbouring runs into the other buffer.
    constexpr size_t kRun = 8;
    for (size_t lo = 0; lo < n; lo += kRun) {
        const size_t hi = std::min(lo + kRun, n);
        for (size_t i = lo + 1; i < hi; ++i) {
            Transform* item = list[i];
            size_t j = i;
            for (; j > lo && comparison(item, list[j - 1]) < 0; --j) list[j] = list[j - 1];
            list[j] = item;
        }
    }
    if (n <= kRun) return;
    // Each pass merges into the other buffer and copies back, so a comparison that throws leaves the
    // list as the pass before left it: every item once.
    std::vector<Transform*> other(n);
    for (size_t width = kRun; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            // The right run's item goes first only when it orders strictly before: equal items keep
            // their order.
            while (i < mid && j < hi) other[k++] = comparison(list[j], list[i]) < 0 ? list[j++] : list[i++];
            while (i < mid) other[k++] = list[i++];
            while (j < hi) other[k++] = list[j++];
        }
        std::copy(other.begin(), other.end(), list.begin());
    }
}
