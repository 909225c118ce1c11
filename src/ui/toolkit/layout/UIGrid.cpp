/*
 * Turns the child list into cell positions. Start and Update both go through Reposition, which
 * takes the children from GetChildList, places them with ResetPosition, then optionally constrains
 * the block to its panel and calls onReposition. AddChild and RemoveChild call ResetPosition
 * directly, so they neither constrain nor report. The index methods build the same list, so an
 * index means a place in layout order, which sorting can make differ from the hierarchy.
 */
#include "ui/toolkit/layout/UIGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "system/Exception.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIGrid);

using namespace VornicEngine;

UIGrid::UIGrid() { RegisterMessage<&UIGrid::Reposition>("Reposition"); }

namespace {

// The orders are reachable from the scripts: a missing transform is a failure, not a crash.
void RequireBoth(const Transform* a, const Transform* b) {
    if (a == nullptr || b == nullptr) throw System::NullReferenceException("a compared transform is null");
}

}  // namespace

int UIGrid::SortByName(Transform* a, Transform* b) {
    RequireBoth(a, b);
    return a->name().compare(b->name());
}

int UIGrid::SortHorizontal(Transform* a, Transform* b) {
    RequireBoth(a, b);
    const float x = a->localPosition().x, y = b->localPosition().x;
    return x < y ? -1 : (x > y ? 1 : 0);
}

int UIGrid::SortVertical(Transform* a, Transform* b) {
    RequireBoth(a, b);
    const float x = a->localPosition().y, y = b->localPosition().y;
    return x > y ? -1 : (x < y ? 1 : 0);
}

void UIGrid::ShiftChildren(Transform* parent, float fx, float fy) {
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        Transform* t = parent->GetChild(i);
        // A child with a spring gets its goal moved instead of its position, as the spring would
        // otherwise pull it back to the unshifted cell.
        if (auto* sp = t->GetComponent<SpringPosition>()) {
            sp->Setenabled(false);
            sp->target.x -= fx;
            sp->target.y -= fy;
            sp->Setenabled(true);
        } else {
            Vector3 pos = t->localPosition();
            pos.x -= fx;
            pos.y -= fy;
            t->SetlocalPosition(pos);
        }
    }
}

void UIGrid::SetrepositionNow(bool value) {
    // False is ignored, so it can't withdraw an earlier request.
    if (!value) return;
    mReposition = true;
    Setenabled(true);
}

std::vector<Transform*> UIGrid::Children(Transform* parent, bool hideInactive) {
    std::vector<Transform*> list;
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        Transform* t = parent->GetChild(i);
        if (!hideInactive || t->gameObject()->activeInHierarchy()) list.push_back(t);
    }
    return list;
}

std::vector<Transform*> UIGrid::GetChildList() {
    std::vector<Transform*> list = Children(transform(), hideInactive);
    // Snapping takes each cell from the child's own position, so the order doesn't matter there
    // and sorting is skipped.
    if (sorting != Sorting::None && arrangement != Arrangement::CellSnap) {
        switch (sorting) {
            case Sorting::Alphabetic:
                SortList(list, &SortByName);
                break;
            case Sorting::Horizontal:
                SortList(list, &SortHorizontal);
                break;
            case Sorting::Vertical:
                SortList(list, &SortVertical);
                break;
            case Sorting::Custom:
                if (onCustomSort.get()) {
                    SortList(list, onCustomSort.get());
                } else {
                    // Without a comparison a derived grid can order the list by overriding Sort;
                    // here it stays in hierarchy order.
                    Sort(list);
                }
                break;
            case Sorting::None:
                break;
        }
    }
    return list;
}

Transform* UIGrid::GetChild(int32_t index) {
    // A negative index throws, while one past the end gives null.
    if (index < 0) throw System::ArgumentOutOfRangeException("a child index below 0");
    const std::vector<Transform*> list = GetChildList();
    return index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

int32_t UIGrid::GetIndex(Transform* trans) {
    const std::vector<Transform*> list = GetChildList();
    const auto at = std::find(list.begin(), list.end(), trans);
    return at == list.end() ? -1 : static_cast<int32_t>(at - list.begin());
}

void UIGrid::AddChild(Transform* trans, bool /*sort*/) {
    if (trans == nullptr) return;
    trans->SetParent(transform(), true);
    ResetPosition(GetChildList());
}

bool UIGrid::RemoveChild(Transform* trans) {
    std::vector<Transform*> list = GetChildList();
    const auto at = std::find(list.begin(), list.end(), trans);
    if (at == list.end()) return false;
    // The item is left out of this layout only: while it stays a child, a later Reposition can
    // place it again.
    list.erase(at);
    ResetPosition(list);
    return true;
}

void UIGrid::Init() {
    mInitDone = true;
    mPanel = Ref<UIPanel>(FeskTools::FindInParents<UIPanel>(gameObject()));
}

void UIGrid::Start() {
    if (!mInitDone) Init();
    const bool smooth = animateSmoothly;
    // The first layout puts the children straight into their cells, without starting springs; the
    // setting comes back right after.
    animateSmoothly = false;
    Reposition();
    animateSmoothly = smooth;
    Setenabled(false);
}

void UIGrid::Update() {
    Reposition();
    Setenabled(false);
}

void UIGrid::Reposition() {
    // On an inactive object the panel lookup waits for a later call, and until a panel is found
    // constraining does nothing.
    if (!mInitDone && FeskTools::GetActive(gameObject())) Init();
    if (sorted) {
        sorted = false;
        if (sorting == Sorting::None) sorting = Sorting::Alphabetic;
    }
    ResetPosition(GetChildList());
    if (keepWithinPanel) ConstrainWithinPanel();
    if (onReposition.get()) onReposition.get()();
}

void UIGrid::ConstrainWithinPanel() {
    if (!IsAlive(mPanel)) return;
    mPanel->ConstrainTargetToBounds(transform(), true);
    if (auto* sv = mPanel->GetComponent<UIScrollView>()) sv->UpdateScrollbars(true);
}

void UIGrid::ResetPosition(const std::vector<Transform*>& list) {
    mReposition = false;
    // x counts places within a line and y counts lines, for both directions. With cells of 200 and
    // three per line, the sixth child has x 2 and y 1: it goes to (400, -200) when Horizontal and
    // to (200, -400) when Vertical.
    int32_t x = 0, y = 0, maxX = 0, maxY = 0;
    for (Transform* t : list) {
        Vector3 pos = t->localPosition();
        const float depth = pos.z;
        if (arrangement == Arrangement::CellSnap) {
            // With a width of 200, x 290 is 1.45 cells and snaps to 200. A size of 0 or less
            // leaves that axis alone, which also avoids dividing by zero.
            if (cellWidth > 0.0f) pos.x = Mathf::Round(pos.x / cellWidth) * cellWidth;
            if (cellHeight > 0.0f) pos.y = Mathf::Round(pos.y / cellHeight) * cellHeight;
        } else if (arrangement == Arrangement::Horizontal) {
            pos = Vector3(cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), depth);
        } else {
            pos = Vector3(cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), depth);
        }
        // The limit is on the squared distance, so a child less than 0.01 units from its cell is
        // set directly.
        if (animateSmoothly && (pos - t->localPosition()).sqrMagnitude() >= 0.0001f) {
            SpringPosition* sp = SpringPosition::Begin(t->gameObject(), pos, 15.0f);
            sp->updateScrollView = true;
            sp->ignoreTimeScale = true;
        } else {
            t->SetlocalPosition(pos);
        }
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // With maxPerLine 0 or less the line never ends.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (pivot == UIWidgetPivot::TopLeft) return;
    // With a pivot offset of (0.5, 0.5) and a Horizontal block of three columns and two rows of
    // 200, fx is 200 and fy is -100. ShiftChildren subtracts them, so the first cell moves from
    // (0, 0) to (-200, 100) and the last from (400, -200) to (200, -100).
    const Vector2 po = FeskMath::GetPivotOffset(pivot);
    float fx, fy;
    if (arrangement == Arrangement::Horizontal) {
        fx = Mathf::Lerp(0.0f, static_cast<float>(maxX) * cellWidth, po.x);
        fy = Mathf::Lerp(-static_cast<float>(maxY) * cellHeight, 0.0f, po.y);
    } else {
        fx = Mathf::Lerp(0.0f, static_cast<float>(maxY) * cellWidth, po.x);
        fy = Mathf::Lerp(-static_cast<float>(maxX) * cellHeight, 0.0f, po.y);
    }
    ShiftChildren(transform(), fx, fy);
}

void UIGrid::DragToMakeVisible(int32_t itemIndex, float strength) {
    UIPanel* panel = FeskTools::FindInParents<UIPanel>(gameObject());
    if (panel == nullptr) return;
    auto* sv = panel->GetComponent<UIScrollView>();
    if (sv == nullptr) return;
    const std::vector<VornicEngine::Transform*> children = GetChildList();
    if (itemIndex < 0 || itemIndex >= static_cast<int32_t>(children.size())) return;
    sv->DragToMakeVisible(children[static_cast<size_t>(itemIndex)], strength);
}
