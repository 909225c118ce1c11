#pragma once
// The five directions of the reward showcase's sub-effects (Fx_Bonus).
#include <cstdint>
#include <string_view>

enum class SubFxDirection : int32_t { Left = 0, TopLeft = 1, TopRight = 2, Right = 3, Bottom = 4 };

// The value's name, as the showcase's warnings print it.
inline std::string_view SubFxDirectionName(SubFxDirection d) {
    switch (d) {
        case SubFxDirection::Left:
            return "Left";
        case SubFxDirection::TopLeft:
            return "TopLeft";
        case SubFxDirection::TopRight:
            return "TopRight";
        case SubFxDirection::Right:
            return "Right";
        case SubFxDirection::Bottom:
            return "Bottom";
    }
    return "";
}
