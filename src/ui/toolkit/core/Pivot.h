#pragma once
// The widget pivot (`UIWidget.Pivot`): which point of a widget's rectangle sits at its local
// origin. Declared here so that the maths and the widget share it without including each other.

#include <cstdint>

enum class UIWidgetPivot : int32_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};
