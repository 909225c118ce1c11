/*
 * Names the layout's alignment, decoration, effect and font style choices, and gives the
 * decoration flags the bit operators a scoped enum lacks.
 */
#pragma once
// The rich-text layout's enumerations.

#include <cstdint>

namespace Kestrane {

enum class TextAlign : int32_t { Left = 0, Right = 1, Center = 2, Justify = 3 };
enum class VertAlign : int32_t { Top = 0, Middle = 1, Bottom = 2 };
// Bit flags.
enum class DrawTextDeco : int32_t { None = 0, Underline = 1, Strike = 2 };
enum class DrawTextEffect : int32_t { None = 0, Shadow = 1, Outline = 2 };
// Underline and Strike are 4 and 8 here but 1 and 2 in DrawTextDeco, so a plain cast does not
// convert between them.
enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, Underline = 4, Strike = 8 };

constexpr DrawTextDeco operator|(DrawTextDeco a, DrawTextDeco b) {
    return static_cast<DrawTextDeco>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr DrawTextDeco operator&(DrawTextDeco a, DrawTextDeco b) {
    return static_cast<DrawTextDeco>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Used with & to clear a flag: 3 & ~1 is 2, which drops Underline and keeps Strike.
constexpr DrawTextDeco operator~(DrawTextDeco a) { return static_cast<DrawTextDeco>(~static_cast<int32_t>(a)); }
constexpr bool HasDeco(DrawTextDeco set, DrawTextDeco bit) { return (set & bit) != DrawTextDeco::None; }

}  // namespace Kestrane
