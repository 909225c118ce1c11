/*
 * These tests fix the edge results of the toolkit's pure arithmetic: index wrapping, angles,
 * colour text, rectangles, springs and pivots. Most are direct calls with hand-worked answers. The
 * density test also sets the global platform and screen density, because the function under test
 * reads them instead of taking them as arguments.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "ui/toolkit/core/FeskMath.h"

namespace {

using VornicEngine::Color;
using VornicEngine::Rect;
using VornicEngine::Vector2;

TEST(FeskMath, IndicesAndAngles) {
    struct Case {
        int got, want;
    };
    // Repeating wraps round, so -1 of 4 is 3 and 9 of 4 is 1, while clamping stops at 0 and 3. A
    // count of zero gives 0 and no division by zero.
    for (const Case& c : {Case{FeskMath::RepeatIndex(-1, 4), 3}, Case{FeskMath::RepeatIndex(9, 4), 1},
                          Case{FeskMath::RepeatIndex(5, 0), 0}, Case{FeskMath::ClampIndex(7, 4), 3},
                          Case{FeskMath::ClampIndex(-2, 4), 0}}) {
        EXPECT_EQ(c.got, c.want);
    }
    // 540 - 360 = 180, and 180 itself is kept and not turned into -180.
    EXPECT_FLOAT_EQ(FeskMath::WrapAngle(540), 180);
    EXPECT_FLOAT_EQ(FeskMath::WrapAngle(-190), 170);
    EXPECT_FLOAT_EQ(FeskMath::RotateTowards(0, 90, 10), 10);
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(FeskMath::RoundToInt(2.5f), 2);
    EXPECT_EQ(FeskMath::RoundToInt(3.5f), 4);
}

TEST(FeskMath, HexadecimalAndColours) {
    // A character that is no hexadecimal digit counts as 15, and a value above 15 is written as F.
    EXPECT_EQ(FeskMath::HexToDecimal('g'), 15);
    EXPECT_EQ(FeskMath::HexToDecimal('b'), 11);
    EXPECT_EQ(FeskMath::DecimalToHexChar(20), 'F');
    // Only the lowest byte is written, so 0x1AB loses its 1.
    EXPECT_EQ(FeskMath::DecimalToHex8(0x1AB), "AB");
    EXPECT_EQ(FeskMath::DecimalToHex24(0x12345678), "345678");
    EXPECT_EQ(FeskMath::DecimalToHex32(-1), "FFFFFFFF");
    EXPECT_EQ(FeskMath::ColorToInt(Color::white()), -1);
    // Red is the highest byte and alpha the lowest.
    const Color red = FeskMath::IntToColor(static_cast<int32_t>(0xFF0000FFu));
    EXPECT_EQ(red, Color::red());
    EXPECT_EQ(FeskMath::IntToBinary(5, 4), "0101");
    // Digits are grouped in eights from the right, so ten bits start with a group of two.
    EXPECT_EQ(FeskMath::IntToBinary(1, 10), "00 00000001");
}

TEST(FeskMath, Rectangles) {
    // Pixel rows count from the top and texture rows from the bottom, so the top 16 of 64 rows
    // become 1 - 16 / 64 = 0.75 up to 1.
    const Rect uv = FeskMath::ConvertToTexCoords(Rect(0, 0, 32, 16), 64, 64);
    EXPECT_FLOAT_EQ(uv.xMin(), 0);
    EXPECT_FLOAT_EQ(uv.xMax(), 0.5f);
    EXPECT_FLOAT_EQ(uv.yMin(), 0.75f);
    EXPECT_FLOAT_EQ(uv.yMax(), 1);
    struct Case {
        float lo, hi, want;
    };
    // The area is 10 to 50. Content at 0 to 20 moves right by 10 and at 40 to 60 left by 10;
    // content of 100 already covers the area and stays.
    for (const Case& c : {Case{0, 20, 10}, Case{40, 60, -10}, Case{0, 100, 0}}) {
        const Vector2 off = FeskMath::ConstrainRect({c.lo, 0}, {c.hi, 0}, {10, 0}, {50, 0});
        EXPECT_FLOAT_EQ(off.x, c.want) << c.lo << ".." << c.hi;
    }
}

TEST(FeskMath, SpringsAndDensity) {
    EXPECT_FLOAT_EQ(FeskMath::SpringLerp(10, 0), 0);
    // Time steps are capped at one second, so a long pause acts like a step of 1.
    EXPECT_FLOAT_EQ(FeskMath::SpringLerp(10, 5), FeskMath::SpringLerp(10, 1));
    VornicEngine::Application::Setplatform(VornicEngine::RuntimePlatform::Android);
    VornicEngine::Screen::Setdpi(0);
    EXPECT_EQ(FeskMath::AdjustByDPI(100), 60);
    VornicEngine::Screen::Setdpi(240);
    // 100 x 96 / 240 = 40. The 60 for an unknown density is what 160 would give.
    EXPECT_EQ(FeskMath::AdjustByDPI(100), 40);
    VornicEngine::Screen::Setdpi(0);
}

TEST(FeskMath, Pivots) {
    EXPECT_EQ(FeskMath::GetPivot({0.5f, 0.5f}), UIWidgetPivot::Center);
    // Each coordinate snaps to the nearest of 0, 0.5 and 1, so 0.3 counts as the middle.
    EXPECT_EQ(FeskMath::GetPivot({0.3f, 1}), UIWidgetPivot::Top);
    for (int p = 0; p <= 8; ++p) {
        const auto pivot = static_cast<UIWidgetPivot>(p);
        EXPECT_EQ(FeskMath::GetPivot(FeskMath::GetPivotOffset(pivot)), pivot) << p;
    }
    // The offsets themselves, and a value outside the nine pivots (a script's number) is the centre.
    EXPECT_EQ(FeskMath::GetPivotOffset(UIWidgetPivot::TopLeft), Vector2(0, 1));
    EXPECT_EQ(FeskMath::GetPivotOffset(UIWidgetPivot::Right), Vector2(1, 0.5f));
    EXPECT_EQ(FeskMath::GetPivotOffset(UIWidgetPivot::Bottom), Vector2(0.5f, 0));
    for (int p : {-1, 9, 1000}) {
        EXPECT_EQ(FeskMath::GetPivotOffset(static_cast<UIWidgetPivot>(p)), Vector2(0.5f, 0.5f)) << p;
    }
}

TEST(FeskMath, DistanceToRectangle) {
    const std::array<Vector2, 4> quad{Vector2{0, 0}, Vector2{0, 10}, Vector2{10, 10}, Vector2{10, 0}};
    EXPECT_FLOAT_EQ(FeskMath::DistanceToRectangle(quad, {5, 5}), 0);
    EXPECT_FLOAT_EQ(FeskMath::DistanceToRectangle(quad, {13, 5}), 3);
    // The nearest corner is (10, 10), which is 3 across and 4 up: a distance of 5.
    EXPECT_FLOAT_EQ(FeskMath::DistanceToRectangle(quad, {13, 14}), 5);
}

}  // namespace
