#pragma once
// Kestrane::HtColor: a colour of the rich-text engine, four bytes. Parse reads the markup's colour
// values: "#RGB", "#RRGGBB", "#RRGGBBAA" or one of the 18 names (lower case, matched exactly); any
// other text gives the fall-back (opaque red unless another is given). Hex digits are taken without
// validation, as the engine always has: "#GG0000" is a colour, not an error.

#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrane {

struct HtColor {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 0;

    constexpr HtColor() = default;
    constexpr HtColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : R(r), G(g), B(b), A(a) {}

    bool IsTransparent() const { return A == 0; }
    bool operator==(const HtColor&) const = default;
    // "(R:255 G:0 B:0 A:255)"
    std::string ToString() const;

    static HtColor Parse(std::u16string_view text);
    static HtColor Parse(std::u16string_view text, HtColor onError);
    // The named colour, when `name` is one of the 18 names.
    static bool FromName(std::u16string_view name, HtColor& out);

    static constexpr HtColor transparent() { return {0, 0, 0, 0}; }
    static constexpr HtColor maroon() { return {128, 0, 0, 255}; }
    static constexpr HtColor red() { return {255, 0, 0, 255}; }
    static constexpr HtColor orange() { return {255, 165, 0, 255}; }
    static constexpr HtColor yellow() { return {255, 255, 0, 255}; }
    static constexpr HtColor olive() { return {128, 128, 0, 255}; }
    static constexpr HtColor purple() { return {128, 0, 128, 255}; }
    static constexpr HtColor fuchsia() { return {255, 0, 255, 255}; }
    static constexpr HtColor white() { return {255, 255, 255, 255}; }
    static constexpr HtColor lime() { return {0, 255, 0, 255}; }
    static constexpr HtColor green() { return {0, 128, 0, 255}; }
    static constexpr HtColor navy() { return {0, 0, 128, 255}; }
    static constexpr HtColor blue() { return {0, 0, 255, 255}; }
    static constexpr HtColor aqua() { return {0, 255, 255, 255}; }
    static constexpr HtColor teal() { return {0, 128, 128, 255}; }
    static constexpr HtColor black() { return {0, 0, 0, 255}; }
    static constexpr HtColor silver() { return {192, 192, 192, 255}; }
    static constexpr HtColor gray() { return {128, 128, 128, 255}; }
    // What a value that is no colour gives.
    static constexpr HtColor error() { return {255, 0, 0, 255}; }
};

}  // namespace Kestrane
