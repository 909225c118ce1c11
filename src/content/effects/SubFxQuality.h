#pragma once
// The five qualities of the reward showcase's sub-effects (Fx_Bonus), each with its own colour.
#include <cstdint>
#include <string_view>

enum class SubFxQuality : int32_t { White = 0, Blue = 1, Yellow = 2, Green = 3, Purple = 4 };

// The value's name, as the showcase's warnings print it.
inline std::string_view SubFxQualityName(SubFxQuality q) {
    switch (q) {
        case SubFxQuality::White:
            return "White";
        case SubFxQuality::Blue:
            return "Blue";
        case SubFxQuality::Yellow:
            return "Yellow";
        case SubFxQuality::Green:
            return "Green";
        case SubFxQuality::Purple:
            return "Purple";
    }
    return "";
}
