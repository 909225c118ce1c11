#pragma once
// UILayout: the base of the layouts that arrange a scene object's children by measured size
// (the table, the template list), so that scripts, tweens and other components can ask any of
// them for a new layout without knowing which kind it is. It also holds what those layouts
// share: measuring the items into cells with the bounds of each column and row, walking the
// cells row by row, and keeping the laid-out content inside its panel.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIPanel;

class UILayout : public UIWidgetContainer {
    SYSTEM_TYPE(UILayout, UIWidgetContainer, "UILayout")
public:
    // Lays the children out now.
    virtual void Reposition() = 0;
    // True asks for a layout at the next frame step and enables the component; false does nothing.
    virtual void SetrepositionNow(bool value) = 0;

protected:
    // Each item's widget bounds in its own space, scaled by its local scale, and the union of each
    // column's and each row's cells (each starting from an empty box at the origin). Items fill
    // rows of `columns` (one row when `columns` is 0 or less).
    struct Cells {
        std::vector<VornicEngine::Bounds> items;
        std::vector<VornicEngine::Bounds> columns;
        std::vector<VornicEngine::Bounds> rows;
    };
    static Cells MeasureCells(const std::vector<VornicEngine::Transform*>& items, int32_t columns,
                              bool considerInactive);
    // The local x and y of an item from its cell, its column's and row's bounds and the running
    // offsets (x from the row start, y from the top).
    using PlaceCell =
        std::function<VornicEngine::Vector2(const VornicEngine::Bounds& cell, const VornicEngine::Bounds& column,
                                            const VornicEngine::Bounds& row, float xOffset, float yOffset)>;
    // Places every item (its z kept); the offsets advance by the column width (row height) plus
    // twice the padding.
    static void PlaceCells(const std::vector<VornicEngine::Transform*>& items, const Cells& cells, int32_t columns,
                           const VornicEngine::Vector2& padding, const PlaceCell& place);
    // Moves the content back inside the panel's clip area at once and refreshes the panel's scroll
    // view's bars (with the bounds recalculated).
    static void ConstrainToPanel(UIPanel* panel, VornicEngine::Transform* content);
};
