/*
 * Works out where each child of a table goes and writes the new positions. A layout starts in
 * Start, in a direct Reposition call, or in LateUpdate after SetrepositionNow has raised
 * mReposition and enabled the component. Reposition gathers the children in the chosen order,
 * hands them to RepositionVariableSize, then optionally constrains the result to the panel and
 * calls onReposition. Start and LateUpdate both end by disabling the component, so an idle table
 * costs no frame time.
 */
#include "ui/toolkit/layout/UITable.h"

#include <charconv>

#include "engine/math/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "system/Exception.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UITable);

using namespace VornicEngine;

namespace {

// The 32-bit number that is all of `text`, if it is one.
bool ParseInt(std::string_view text, int32_t& out) {
    // from_chars takes a minus sign but no plus sign, so a leading plus is dropped first. Text
    // with anything after the digits, such as "12a", fails the end check, and a number too large
    // for 32 bits fails through ec.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// False is ignored, so a request already made cannot be withdrawn here. Enabling the component is
// what lets LateUpdate run and serve the request.
void UITable::SetrepositionNow(bool value) {
    if (!value) return;
    mReposition = true;
    Setenabled(true);
}

int UITable::SortByNumberSuffix(Transform* a, Transform* b) const {
    if (a == nullptr || b == nullptr) throw System::NullReferenceException("a compared transform is null");
    if (!mSortPrefix) throw System::ArgumentNullException("Value cannot be null.\nParameter name: value");
    const std::string& prefix = *mSortPrefix;
    const std::string& na = a->name();
    const std::string& nb = b->name();
    int32_t ia = 0, ib = 0;
    // The prefix match also proves that each name is at least as long as the prefix, which substr
    // needs to stay in range. With prefix "Item", "Item2" comes before "Item10" because 2 < 10,
    // while a comparison by characters would put "Item10" first.
    if (na.compare(0, prefix.size(), prefix) == 0 && nb.compare(0, prefix.size(), prefix) == 0 &&
        ParseInt(std::string_view(na).substr(prefix.size()), ia) &&
        ParseInt(std::string_view(nb).substr(prefix.size()), ib)) {
        return ia < ib ? -1 : (ia > ib ? 1 : 0);
    }
    return UIGrid::SortByName(a, b);
}

void UITable::Sort(std::vector<Transform*>& list) {
    UIGrid::SortList(list, [this](Transform* a, Transform* b) { return SortByNumberSuffix(a, b); });
}

std::vector<Transform*> UITable::GetChildList() {
    std::vector<Transform*> list = UIGrid::Children(transform(), hideInactive);
    switch (sorting) {
        case Sorting::None:
            break;
        case Sorting::Alphabetic:
            UIGrid::SortList(list, &UIGrid::SortByName);
            break;
        case Sorting::Horizontal:
            UIGrid::SortList(list, &UIGrid::SortHorizontal);
            break;
        case Sorting::Vertical:
            UIGrid::SortList(list, &UIGrid::SortVertical);
            break;
        case Sorting::NumberSuffix:
            Sort(list);
            break;
        case Sorting::Custom:
            // Without a handler the custom order falls back to the virtual Sort, here the
            // number-suffix order.
            if (onCustomSort.get()) {
                UIGrid::SortList(list, onCustomSort.get());
            } else {
                Sort(list);
            }
            break;
    }
    return list;
}

void UITable::Init() {
    mInitDone = true;
    mPanel = Ref<UIPanel>(FeskTools::FindInParents<UIPanel>(gameObject()));
}

void UITable::Start() {
    Init();
    Reposition();
    Setenabled(false);
}

void UITable::LateUpdate() {
    if (mReposition) Reposition();
    Setenabled(false);
}

void UITable::Reposition() {
    // Reposition may be called before Start; an active table then finds its panel here, since
    // ConstrainToPanel below depends on it.
    if (!mInitDone && FeskTools::GetActive(this)) Init();
    mReposition = false;
    const std::vector<Transform*> list = GetChildList();
    // An empty table skips the layout but still goes through the panel constraint and the
    // onReposition call.
    if (!list.empty()) RepositionVariableSize(list);
    if (keepWithinPanel) ConstrainToPanel(mPanel.get().Get(), transform());
    if (onReposition.get()) onReposition.get()();
}

void UITable::RepositionVariableSize(const std::vector<Transform*>& children) {
    const Cells cells = MeasureCells(children, columns, !hideInactive);
    const Vector2 po = FeskMath::GetPivotOffset(cellAlignment);
    PlaceCells(children, cells, columns, padding,
               [&](const Bounds& b, const Bounds& col, const Bounds& row, float xOffset, float yOffset) {
                   // Centering puts the middle of the bounds on xOffset and leaves out padding and
                   // po.x. Otherwise the left edge is aligned: for a child 40 wide in a column 60
                   // wide, xOffset 100 and padding 2, the left edge lands at 102 when po.x is 0
                   // and at 122 when it is 1.
                   float x = center ? xOffset - b.center.x
                                    : xOffset + b.extents.x - b.center.x -
                                          (Mathf::Lerp(0.0f, b.size().x - col.size().x, po.x) - padding.x);
                   float y;
                   if (direction == Direction::Down) {
                       // Rows run towards negative y. For a child 20 high in a row 30 high,
                       // yOffset 50 and padding 2, the top edge lands at -52 when po.y is 1 and at
                       // -62 when it is 0.
                       y = -yOffset - b.extents.y - b.center.y +
                           (Mathf::Lerp(b.size().y - row.size().y, 0.0f, po.y) - padding.y);
                   } else {
                       y = yOffset + b.extents.y - b.center.y -
                           (Mathf::Lerp(0.0f, b.size().y - row.size().y, po.y) - padding.y);
                   }
                   return Vector2(x, y);
               });
    if (pivot == UIWidgetPivot::TopLeft) return;
    const Vector2 pv = FeskMath::GetPivotOffset(pivot);
    // The bounds must be measured after PlaceCells, as they depend on the new positions. For a
    // block of 200 by 100 and pv (0.5, 0.5), the shift values are 100 and -50.
    const Bounds all = FeskMath::CalculateRelativeWidgetBounds(transform());
    UIGrid::ShiftChildren(transform(), Mathf::Lerp(0.0f, all.size().x, pv.x), Mathf::Lerp(-all.size().y, 0.0f, pv.y));
}
