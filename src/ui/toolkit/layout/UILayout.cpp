/*
 * Arranges items in a grid in two passes, because a column's width and a row's height are known
 * only once their items are measured. MeasureCells gathers the bounds; PlaceCells walks the same
 * grid and leaves the exact spot to the caller's function, so both must get the same items and
 * `columns`. ConstrainToPanel belongs after placing, when the positions are final.
 */
#include "ui/toolkit/layout/UILayout.h"

#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/widgets/UIPanel.h"

using namespace VornicEngine;

UILayout::Cells UILayout::MeasureCells(const std::vector<Transform*>& items, int32_t columns, bool considerInactive) {
    const size_t count = items.size();
    const size_t perRow = columns > 0 ? static_cast<size_t>(columns) : count;
    Cells cells;
    cells.items.resize(count);
    cells.columns.resize(perRow);
    // The extra row holds a partly filled last one: 7 items in 3 columns need 7 / 3 + 1 = 3 rows.
    // With 6 items the third stays unused.
    cells.rows.resize(columns > 0 ? count / static_cast<size_t>(columns) + 1 : 1);
    size_t k = 0, r = 0;
    for (size_t i = 0; i < count; ++i) {
        Transform* t = items[i];
        Bounds b = FeskMath::CalculateRelativeWidgetBounds(t, considerInactive);
        const Vector3 s = t->localScale();
        b.SetMinMax(Vector3::Scale(b.min(), s), Vector3::Scale(b.max(), s));
        cells.items[i] = b;
        cells.columns[k].Encapsulate(b);
        cells.rows[r].Encapsulate(b);
        if (++k >= perRow && columns > 0) {
            k = 0;
            ++r;
        }
    }
    return cells;
}

void UILayout::PlaceCells(const std::vector<Transform*>& items, const Cells& cells, int32_t columns,
                          const Vector2& padding, const PlaceCell& place) {
    const size_t perRow = cells.columns.size();
    float xOffset = 0.0f, yOffset = 0.0f;
    size_t k = 0, r = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Bounds& column = cells.columns[k];
        const Bounds& row = cells.rows[r];
        const Vector2 xy = place(cells.items[i], column, row, xOffset, yOffset);
        items[i]->SetlocalPosition({xy.x, xy.y, items[i]->localPosition().z});
        xOffset += column.size().x + padding.x * 2.0f;
        if (++k >= perRow && columns > 0) {
            k = 0;
            ++r;
            xOffset = 0.0f;
            // `row` was bound before r moved on, so this adds the height of the row just finished.
            yOffset += row.size().y + padding.y * 2.0f;
        }
    }
}

void UILayout::ConstrainToPanel(UIPanel* panel, Transform* content) {
    if (!IsAlive(panel)) return;
    panel->ConstrainTargetToBounds(content, true);
    if (auto* sv = panel->GetComponent<UIScrollView>()) sv->UpdateScrollbars(true);
}
