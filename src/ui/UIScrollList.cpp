/*
 * Drives the pooled list. A count passes through setItemCount to setCellCount, which builds the
 * pool on first use, fills it with template copies and refreshes it. Panel movement arrives in
 * OnClippingMoved, which turns the panel's position into a first cell; the jump methods go the
 * other way and move the panel to suit a cell. Both routes place and renumber the pool before
 * updateItem runs the handlers, so a handler that queries the list finds consistent indexes.
 */
#include "ui/UIScrollList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "ui/ListItemEvents.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIScrollList);
SYSTEM_TYPE_CREATABLE(UIScrollList::UIScrollListItem);
SYSTEM_TYPE_CREATABLE(UIScrollList::UIScrollListEventListener);

using namespace VornicEngine;
using ListItemEvents::ForwardItemEvents;
using ListItemEvents::RunItemHandlers;

namespace {

// The most cells a pool may have: a view (its size may come from a script) that would need more
// makes no pool rather than millions of scene objects.
constexpr int32_t kMaxPoolSize = 4096;

// The integer part of a float, or nothing when it is not finite or lies outside the 32-bit range.
bool Truncate(float v, int32_t& out) {
    // Converting a float outside the target range is undefined behaviour in C++, so the range is
    // tested first; -2147483648 itself fits, 2147483648 does not.
    if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f) return false;
    out = static_cast<int32_t>(v);
    return true;
}

int32_t TruncateOrZero(float v) {
    int32_t out = 0;
    return Truncate(v, out) ? out : 0;
}

}  // namespace

void UIScrollList::OnDestroy() {
    // The token goes first, since the panel may keep the callback after the list is gone. The
    // template has no parent after init, so it must be destroyed separately.
    mAlive.Clear();
    if (IsAlive(mTemplate)) Object::Destroy(mTemplate.get().Get());
}

GameObject* UIScrollList::cell(int32_t i) const {
    if (i < 0 || i >= poolSize()) return nullptr;
    return mListCells.get()[static_cast<size_t>(i)].Get();
}

float UIScrollList::SoftnessAlongAxis() const {
    UIPanel* panel = IsAlive(mScroll) ? mScroll->panel() : nullptr;
    if (panel == nullptr) return 0.0f;
    return static_cast<float>(TruncateOrZero(mVertical ? panel->clipSoftness().y : panel->clipSoftness().x));
}

Vector3 UIScrollList::CellPosition(int32_t cellIndex) const {
    const float at = static_cast<float>(cellIndex) * static_cast<float>(CellSize);
    return mVertical ? Vector3(0, -at, 0) : Vector3(at, 0, 0);
}

void UIScrollList::init() {
    // Set before the checks, so setCellCount does not retry a set-up that failed; the pool stays
    // empty and the other methods return early.
    bInit = true;
    UIScrollView* scroll = FeskTools::FindInParents<UIScrollView>(gameObject());
    UIPanel* panel = scroll != nullptr ? scroll->panel() : nullptr;
    Transform* me = transform();
    if (panel == nullptr || me->childCount() == 0) return;
    if (CellSize < 1 || segment < 1) {
        Debug::LogError("UIScrollList " + gameObject()->name() + ": CellSize " + std::to_string(CellSize) +
                        " and segment " + std::to_string(segment) + " must be at least 1; the list stays empty");
        return;
    }
    const bool vertical = scroll->movement == UIScrollView::Movement::Vertical;
    const Vector2 view = panel->GetViewSize();
    const float viewSize = vertical ? view.y : view.x;
    int32_t viewCells = 0;
    // Adding 0.9 rounds most part cells up: a view of 420 with cells of 100 gives 5.1, so 5 and a
    // pool of 6; a view of 400 gives 4.9, so 4 and a pool of 5.
    if (!Truncate(viewSize / static_cast<float>(CellSize) + 0.9f, viewCells) || viewCells < 0 ||
        viewCells >= kMaxPoolSize) {
        Debug::LogError("UIScrollList " + gameObject()->name() + ": a view of " + std::to_string(viewSize) +
                        " with cells of " + std::to_string(CellSize) + " needs no usable pool (at most " +
                        std::to_string(kMaxPoolSize) + " cells); the list stays empty");
        return;
    }
    mScroll = Ref<UIScrollView>(scroll);
    mVertical = vertical;
    mViewSize = viewSize;
    segmentSize = (vertical ? view.x : view.y) / static_cast<float>(segment);

    mTemplate = Ref<GameObject>(me->GetChild(0)->gameObject());
    // Must run before the pool cells are added, or they would be hidden too. The template stays
    // inactive, which is why FillCell activates each copy.
    for (int32_t i = 0; i < me->childCount(); ++i) me->GetChild(i)->gameObject()->SetActive(false);

    mViewCellCount = viewCells;
    const int32_t layer = panel->gameObject()->layer();
    mListCells.get().clear();
    mListCells2.get().clear();
    for (int32_t b = 0; b <= viewCells; ++b) {
        Ref<GameObject> cellObject(FeskTools::AddChild(gameObject(), layer));
        cellObject->Setname(std::to_string(b));
        cellObject->transform()->SetlocalPosition(CellPosition(b));
        cellObject->transform()->SetlocalScale(Vector3::one());
        auto* widget = cellObject->AddComponent<UIWidget>();
        if (vertical) {
            widget->SetDimensions(TruncateOrZero(view.x), CellSize);
        } else {
            widget->SetDimensions(CellSize, TruncateOrZero(view.y));
        }
        mListCells.get().push_back(cellObject);
        mListCells2.get().push_back(cellObject);
    }

    const std::shared_ptr<const bool> alive = mAlive.Share();
    UIPanel::OnClippingMoved previous = panel->onClipMove.get();
    // Chains the handler that was there before. The token is read after that handler returns,
    // because the handler may have destroyed the list.
    panel->onClipMove = [previous, alive, this](UIPanel* p) {
        if (previous) previous(p);
        if (*alive) OnClippingMoved(p);
    };

    // With a view of 400, cells of 100 and a softness of 10, d is 150 - 10 = 140: a vertical panel
    // rests at y 140 with clip offset -140, leaving a margin of one softness before the first
    // cell.
    const int32_t d =
        TruncateOrZero((mViewSize - static_cast<float>(CellSize)) * 0.5f) - static_cast<int32_t>(SoftnessAlongAxis());
    const float fd = static_cast<float>(d);
    mFixedPosition = vertical ? Vector3(0, fd, 0) : Vector3(-fd, 0, 0);
    mFixedOffset = vertical ? Vector2(0, -fd) : Vector2(fd, 0);
    ScrollPanelTo(0.0f);

    // The pool spans only a few cells, so scroll bars get a widget as long as the whole list;
    // setCellCount sizes it.
    if (scroll->horizontalScrollBar || scroll->verticalScrollBar) {
        Ref<GameObject> bar(FeskTools::AddChild(gameObject(), layer));
        bar->Setname("scrollbar");
        bar->transform()->SetlocalPosition(Vector3::zero());
        bar->transform()->SetlocalScale(Vector3::one());
        auto* widget = bar->AddComponent<UIWidget>();
        if (vertical) {
            widget->Setwidth(TruncateOrZero(view.x));
        } else {
            widget->Setheight(TruncateOrZero(view.y));
        }
        mWidget = Ref<UIWidget>(widget);
    }
    mTemplate->transform()->SetParent(nullptr, true);
}

void UIScrollList::ScrollPanelTo(float a) {
    UIPanel* panel = IsAlive(mScroll) ? mScroll->panel() : nullptr;
    if (panel == nullptr) return;
    // Position and clip offset change by opposite amounts, so the clipped window stays in place
    // while the cells move through it. From a rest position of 140, an a of 200 gives y 340 and
    // offset -340.
    const Vector3 position =
        mVertical ? mFixedPosition.get() + Vector3(0, a, 0) : mFixedPosition.get() - Vector3(a, 0, 0);
    const Vector2 offset = mVertical ? Vector2(mFixedOffset.get().x, mFixedOffset.get().y - a)
                                     : Vector2(mFixedOffset.get().x + a, mFixedOffset.get().y);
    // The list's own move: the clip-move callback leaves it to the caller, which places and
    // refreshes the pool itself.
    mMovingPanel = true;
    panel->transform()->SetlocalPosition(position);
    panel->SetclipOffset(offset);
    mMovingPanel = false;
}

void UIScrollList::setItemCount(int32_t count) {
    if (count == mItemCount) return;
    if (IsAlive(mScroll)) mScroll->stopScroll();
    mItemCount = count;
    // Rounds up: 10 items in segments of 4 make 9 / 4 + 1 = 3 cells. mItemCount is stored first
    // because the refresh compares indexes with it.
    const int32_t cells = count < 1 ? 0 : (count - 1) / std::max(segment, 1) + 1;
    setCellCount(cells);
}

void UIScrollList::RenumberCell(GameObject* cellObject, int32_t cellIndex) const {
    Transform* t = cellObject->transform();
    for (int32_t j = 0; j < t->childCount(); ++j) {
        if (auto* item = t->GetChild(j)->gameObject()->GetComponent<UIScrollListItem>()) {
            item->mItemIndex = j + cellIndex * segment;
        }
    }
}

void UIScrollList::FillCell(GameObject* cellObject, int32_t poolIndex) {
    Transform* t = cellObject->transform();
    // Copies are made once, when the entry is first used, and reused afterwards. Without a
    // template the cell stays empty.
    if (t->childCount() > 0 || !IsAlive(mTemplate)) return;
    for (int32_t j = 0; j < segment; ++j) {
        Ref<GameObject> copy = Object::Instantiate(mTemplate.get().Get());
        copy->Setname(mTemplate->name());
        Transform* ct = copy->transform();
        ct->SetParent(t, false);
        const float across = static_cast<float>(j) * segmentSize;
        ct->SetlocalPosition(mVertical ? Vector3(across, 0, 0) : Vector3(0, -across, 0));
        ct->SetlocalScale(Vector3::one());
        copy->SetActive(true);
        auto* item = FeskTools::AddMissingComponent<UIScrollListItem>(copy.Get());
        item->mItemIndex = j + (mFirstCellIndex + poolIndex) * segment;
    }
}

void UIScrollList::setCellCount(int32_t count) {
    if (!bInit) init();
    if (mListCells.get().empty()) return;
    // Activating cells and creating copies can run component code that destroys the list, hence
    // the held reference and the check in each round.
    const Ref<UIScrollList> self(this);
    const int32_t n = poolSize();
    if (count < 1) count = 0;
    for (int32_t i = 0; i < n; ++i) {
        GameObject* c = mListCells.get()[static_cast<size_t>(i)].Get();
        if (!IsAlive(c)) continue;
        const bool used = count > mViewCellCount || i < count;
        c->SetActive(used);
        if (used) FillCell(c, i);
        if (!IsAlive(self)) return;
    }
    if (IsAlive(mWidget)) {
        // The product is taken in 64 bits and capped. For 5 cells of 100, L is 500 and the centre
        // -200: the span from 50 to -450 covers the first cell's outer edge to the last's.
        const int64_t length = static_cast<int64_t>(count) * CellSize;
        const int32_t L = static_cast<int32_t>(std::min<int64_t>(length, std::numeric_limits<int32_t>::max()));
        if (mVertical) {
            mWidget->Setheight(L);
            mWidget->transform()->SetlocalPosition(Vector3(0, static_cast<float>((CellSize - L) / 2), 0));
        } else {
            mWidget->Setwidth(L);
            mWidget->transform()->SetlocalPosition(Vector3(static_cast<float>((L - CellSize) / 2), 0, 0));
        }
    }
    mCellCount = count;
    // The pool has mViewCellCount + 1 entries, so 20 cells with a view count of 4 give 15: the
    // entries then show cells 15 to 19.
    mFirstCellIndexMax = std::max(0, count - 1 - mViewCellCount);
    // Below the maximum, the scroll position is kept and the pool refilled in place; otherwise the
    // view jumps to the maximum, as when 20 cells shrink to 8 while cell 10 is first.
    if (mFirstCellIndex < mFirstCellIndexMax) {
        updateItem(mFirstCellIndex, 0, std::min(mCellCount.get(), n));
    } else {
        setFirstCellIndex(mFirstCellIndexMax, false);
    }
}

void UIScrollList::updateItem(int32_t itemStartIdx, int32_t cellStartIdx, int32_t count) {
    const Ref<UIScrollList> self(this);
    const uint32_t serial = ++mRefreshSerial;
    for (int32_t i = 0; i < count; ++i) {
        GameObject* c = cell(cellStartIdx + i);
        if (!IsAlive(c)) continue;
        Transform* t = c->transform();
        for (int32_t j = 0; j < segment && j < t->childCount(); ++j) {
            // Held: a handler may destroy the slot before the next one runs.
            const Ref<Transform> slot(t->GetChild(j));
            const int64_t index = (static_cast<int64_t>(itemStartIdx) + i) * segment + j;
            if (!trim) {
                // Slots past the last item are hidden: 10 items in segments of 4 leave two hidden
                // slots in the third cell. With trim set, slots keep their active state.
                const bool shown = index >= 0 && index < mItemCount;
                slot->gameObject()->SetActive(shown);
                if (!IsAlive(self) || serial != mRefreshSerial) return;
                if (!shown) continue;
            }
            if (!RunItemHandlers(self, onUpdateItem.get(), slot.Get(), static_cast<int32_t>(index))) return;
            // A handler that began a refresh of its own (a new count, a jump) has taken over.
            if (serial != mRefreshSerial) return;
            if (!IsAlive(c) || j >= t->childCount()) break;
        }
    }
}

void UIScrollList::PlacePool(int32_t first) {
    const int32_t n = poolSize();
    for (int32_t i = 0; i < n; ++i) {
        GameObject* c = mListCells.get()[static_cast<size_t>(i)].Get();
        if (IsAlive(c)) {
            RenumberCell(c, first + i);
            c->transform()->SetlocalPosition(CellPosition(first + i));
        }
        // The next rotation reads from this copy, so it must match the order now displayed.
        mListCells2.get()[static_cast<size_t>(i)] = mListCells.get()[static_cast<size_t>(i)];
    }
}

void UIScrollList::setFirstCellIndex(int32_t idx, bool force) {
    // Without force, an index out of range changes nothing. With force it is used as given, and
    // unless trim is set updateItem hides slots that have no item.
    if (!force && (idx < 0 || idx > mFirstCellIndexMax)) return;
    if (!IsAlive(mScroll) || mListCells.get().empty()) return;
    ScrollPanelTo(static_cast<float>(idx) * static_cast<float>(CellSize));
    mFirstCellIndex = idx;
    PlacePool(idx);
    updateItem(idx, 0, std::min(mCellCount.get(), poolSize()));
}

void UIScrollList::OnClippingMoved(UIPanel* /*panel*/) {
    UIPanel* panel = IsAlive(mScroll) ? mScroll->panel() : nullptr;
    if (panel == nullptr || mListCells.get().empty() || mMovingPanel) return;
    const Vector3 position = panel->transform()->localPosition();
    const float along = mVertical ? position.y : position.x;
    const float fixed = mVertical ? mFixedPosition.get().y : mFixedPosition.get().x;
    int32_t s = 0;
    // With a rest position of 140 and the panel at 345, s is 205 and the first cell 2. A pull of
    // less than one cell before the start, such as -40, still divides to 0.
    if (!Truncate(std::fabs(along) - std::fabs(fixed), s)) return;
    const int32_t newFirst = s / std::max(CellSize, 1);
    if (newFirst < 0 || newFirst > mFirstCellIndexMax) return;
    const int32_t old = mFirstCellIndex;
    mOldFirstCellIndex = old;
    mFirstCellIndex = newFirst;
    const int32_t n = poolSize();
    const int64_t step = static_cast<int64_t>(newFirst) - old;
    if (step == 0) return;
    if (step >= n || step <= -n) {
        // Every entry now shows a cell it did not show: reposition and refill them all.
        PlacePool(newFirst);
        updateItem(newFirst, 0, std::min(mCellCount.get(), n));
        return;
    }
    const int32_t a = static_cast<int32_t>(step);
    // A backward step becomes a forward rotation: in a pool of 5, a step of 2 gives the order 2,
    // 3, 4, 0, 1, and -2 rotates by 3 to 3, 4, 0, 1, 2. Reading from mListCells2 avoids using
    // entries already overwritten.
    const int32_t rotate = a > 0 ? a : a + n;
    for (int32_t i = 0; i < n; ++i) {
        mListCells.get()[static_cast<size_t>(i)] = mListCells2.get()[static_cast<size_t>((rotate + i) % n)];
    }
    PlacePool(newFirst);
    // The entries that changed ends, now in their new places: forward, the last a entries show the
    // cells after the old pool; back, the first -a entries show the cells before it.
    if (a > 0) {
        updateItem(old + n, n - a, a);
    } else {
        updateItem(old + a, 0, -a);
    }
}

void UIScrollList::forceUpdate() {
    if (mListCells.get().empty()) return;
    updateItem(mFirstCellIndex, 0, std::min(mCellCount.get(), poolSize()));
}

// Applies the panel's current position without waiting for a clip move; the callee ignores its
// argument and finds the panel through mScroll.
void UIScrollList::forceMoved() { OnClippingMoved(IsAlive(mScroll) ? mScroll->panel() : nullptr); }

void UIScrollList::setFirstIndex(int32_t idx) {
    setFirstCellIndex(std::min(mFirstCellIndexMax.get(), idx / std::max(segment, 1)), false);
}

void UIScrollList::setFirstIndexOrToEnd(int32_t idx) {
    const int32_t c = idx / std::max(segment, 1);
    // With a maximum of 15, cell 16 is clamped to 15, while cell 17 goes to the very end.
    if (c > mFirstCellIndexMax + 1) {
        scrollToEnd();
    } else {
        setFirstCellIndex(std::min(mFirstCellIndexMax.get(), c), false);
    }
}

// The maximum is never negative, so this asks for cell 0.
void UIScrollList::scrollToBegin() { setFirstCellIndex(std::min(mFirstCellIndexMax.get(), 0), false); }

void UIScrollList::scrollToEnd() {
    if (!IsAlive(mScroll) || mListCells.get().empty()) return;
    float a = static_cast<float>(mCellCount) * static_cast<float>(CellSize) - mViewSize;
    if (!(a > 0.0f)) return;
    // One softness cancels the margin at the start, the other leaves an equal margin after the
    // last cell: 20 cells of 100 in a view of 400 with softness 10 give 1600 + 20 = 1620.
    a += 2.0f * SoftnessAlongAxis();
    ScrollPanelTo(a);
    const int32_t b = std::min(mCellCount.get(), poolSize());
    // The last used entry must show the last cell: with 20 cells and a pool of 5, 19 - 5 + 1 = 15.
    mFirstCellIndex = (mItemCount - 1) / std::max(segment, 1) - b + 1;
    PlacePool(mFirstCellIndex);
    updateItem(mFirstCellIndex, 0, b);
}

Transform* UIScrollList::getItem(int32_t idx) const {
    if (mListCells.get().empty() || idx < 0) return nullptr;
    // With a segment of 3 and cell 2 first, item 10 lies in cell 3, so entry 1, slot 1.
    const int32_t p = idx / std::max(segment, 1) - mFirstCellIndex;
    GameObject* c = cell(p);
    if (!IsAlive(c)) return nullptr;
    const int32_t slot = idx % std::max(segment, 1);
    Transform* t = c->transform();
    return slot < t->childCount() ? t->GetChild(slot) : nullptr;
}

void UIScrollList::_onClick(GameObject* go) { RunItemHandlers(Ref<UIScrollList>(this), onClick.get(), go); }

void UIScrollList::_onPress(GameObject* go, bool state) {
    RunItemHandlers(Ref<UIScrollList>(this), onPress.get(), go, state);
}

void UIScrollList::_onDoubleClick(GameObject* go) { RunItemHandlers(Ref<UIScrollList>(this), onDoubleClick.get(), go); }

void UIScrollList::UIScrollListEventListener::Start() {
    // mScrollList must be set before Start runs; otherwise nothing is forwarded from here.
    if (IsAlive(mScrollList)) ForwardItemEvents(*this, mScrollList);
}
