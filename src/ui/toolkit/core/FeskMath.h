#pragma once
// FeskMath: the UI toolkit's static numeric helpers: index and angle wrapping, hexadecimal and
// colour packing for the text markup, pixel and texture-coordinate rectangles, frame-rate
// independent springs, point-to-rectangle distances, pivots, the density size adjustment, and
// conversions between screen, world and widget space. No state.
//
// Rounding: RoundToInt rounds to the nearest integer with exact halves to the even neighbour.

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "ui/toolkit/core/Pivot.h"

namespace VornicEngine {
class Camera;
class Transform;
}  // namespace VornicEngine

class UIRect;
class UIWidget;

class FeskMath {
public:
    enum class ConsiderActiveType : int32_t { all = 0, activeSelf = 1, activeInHierarchy = 2 };

    static int32_t RoundToInt(float v);
    static float Lerp(float from, float to, float factor) { return from * (1.0f - factor) + to * factor; }
    static int32_t ClampIndex(int32_t val, int32_t max) { return val < 0 ? 0 : (val < max ? val : max - 1); }
    static int32_t RepeatIndex(int32_t val, int32_t max);
    static float WrapAngle(float angle);
    static float Wrap01(float val);
    static float RotateTowards(float from, float to, float maxAngle);

    static int32_t HexToDecimal(char ch);
    static char DecimalToHexChar(int32_t num);
    static std::string DecimalToHex8(int32_t num);
    static std::string DecimalToHex24(int32_t num);
    static std::string DecimalToHex32(int32_t num);
    // 0xRRGGBBAA.
    static int32_t ColorToInt(const VornicEngine::Color& c);
    static VornicEngine::Color IntToColor(int32_t val);
    static VornicEngine::Color HexToColor(uint32_t val) { return IntToColor(static_cast<int32_t>(val)); }
    static std::string IntToBinary(int32_t val, int32_t bits);

    // (Inline: every sprite fill converts two rectangles.)
    static VornicEngine::Rect ConvertToTexCoords(const VornicEngine::Rect& rect, int32_t width, int32_t height) {
        if (width == 0 || height == 0) return rect;
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        return VornicEngine::Rect::MinMaxRect(rect.xMin() / w, 1.0f - rect.yMax() / h, rect.xMax() / w,
                                              1.0f - rect.yMin() / h);
    }
    static VornicEngine::Rect ConvertToPixels(const VornicEngine::Rect& rect, int32_t width, int32_t height,
                                              bool round);
    static VornicEngine::Rect MakePixelPerfect(const VornicEngine::Rect& rect);
    static VornicEngine::Rect MakePixelPerfect(const VornicEngine::Rect& rect, int32_t width, int32_t height);
    static VornicEngine::Vector2 ConstrainRect(const VornicEngine::Vector2& minRect,
                                               const VornicEngine::Vector2& maxRect,
                                               const VornicEngine::Vector2& minArea,
                                               const VornicEngine::Vector2& maxArea);

    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static VornicEngine::Vector2 SpringLerp(const VornicEngine::Vector2& from, const VornicEngine::Vector2& to,
                                            float strength, float deltaTime);
    static VornicEngine::Vector3 SpringLerp(const VornicEngine::Vector3& from, const VornicEngine::Vector3& to,
                                            float strength, float deltaTime);
    static VornicEngine::Quaternion SpringLerp(const VornicEngine::Quaternion& from, const VornicEngine::Quaternion& to,
                                               float strength, float deltaTime);
    static VornicEngine::Vector3 SpringDampen(VornicEngine::Vector3& velocity, float strength, float deltaTime);
    static VornicEngine::Vector2 SpringDampen(VornicEngine::Vector2& velocity, float strength, float deltaTime);

    static float DistancePointToLineSegment(const VornicEngine::Vector2& point, const VornicEngine::Vector2& a,
                                            const VornicEngine::Vector2& b);
    static float DistanceToRectangle(const std::array<VornicEngine::Vector2, 4>& screenPoints,
                                     const VornicEngine::Vector2& mousePos);
    static float DistanceToRectangle(const std::array<VornicEngine::Vector3, 4>& worldPoints,
                                     const VornicEngine::Vector2& mousePos, const VornicEngine::Camera* cam);

    static VornicEngine::Vector2 GetPivotOffset(UIWidgetPivot pivot) {
        // Defined here: every widget fill asks for it. By the pivot's value, row by row from the
        // top left; a value outside the nine pivots is the centre.
        static constexpr float kOffsets[9][2] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.5f},
                                                 {1.0f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}};
        const auto i = static_cast<uint32_t>(pivot);
        if (i >= 9) return {0.5f, 0.5f};
        return {kOffsets[i][0], kOffsets[i][1]};
    }
    static UIWidgetPivot GetPivot(const VornicEngine::Vector2& offset);

    static int32_t AdjustByDPI(float height);

    // Widget bounds: world-space bounds of the enabled widgets under trans; bounds of the widgets
    // under content in relativeTo's space (a UINoBounds object and what is below it count for
    // nothing; a clipping panel below the root counts as its clip rectangle).
    static VornicEngine::Bounds CalculateAbsoluteWidgetBounds(VornicEngine::Transform* trans);
    static VornicEngine::Bounds CalculateRelativeWidgetBounds(
        VornicEngine::Transform* relativeTo, VornicEngine::Transform* content,
        ConsiderActiveType type = ConsiderActiveType::activeInHierarchy, bool considerChildren = true);
    static VornicEngine::Bounds CalculateRelativeWidgetBounds(VornicEngine::Transform* trans) {
        return CalculateRelativeWidgetBounds(trans, trans);
    }
    static VornicEngine::Bounds CalculateRelativeWidgetBounds(VornicEngine::Transform* trans, bool considerInactive) {
        return CalculateRelativeWidgetBounds(
            trans, trans, considerInactive ? ConsiderActiveType::all : ConsiderActiveType::activeInHierarchy, true);
    }
    // Drags the widget's handle at `pivot` by (x, y).
    static void ResizeWidget(UIWidget* w, UIWidgetPivot pivot, float x, float y, int32_t minWidth, int32_t minHeight,
                             int32_t maxWidth = 100000, int32_t maxHeight = 100000);

    // Widget moving and resizing (minimum 2 and maximum 100000 pixels unless given).
    static void MoveRect(UIRect* rect, float x, float y);
    static void MoveWidget(UIRect* rect, float x, float y) { MoveRect(rect, x, y); }
    static void AdjustWidget(UIWidget* w, float left, float bottom, float right, float top, int32_t minWidth = 2,
                             int32_t minHeight = 2, int32_t maxWidth = 100000, int32_t maxHeight = 100000);

    static VornicEngine::Vector2 ScreenToPixels(const VornicEngine::Vector2& pos, VornicEngine::Transform* relativeTo);
    static VornicEngine::Vector2 ScreenToParentPixels(const VornicEngine::Vector2& pos,
                                                      VornicEngine::Transform* relativeTo);
    static VornicEngine::Vector3 WorldToLocalPoint(const VornicEngine::Vector3& worldPos,
                                                   const VornicEngine::Camera* worldCam,
                                                   const VornicEngine::Camera* uiCam,
                                                   VornicEngine::Transform* relativeTo);
    static void OverlayPosition(VornicEngine::Transform* trans, const VornicEngine::Vector3& worldPos,
                                const VornicEngine::Camera* worldCam, const VornicEngine::Camera* myCam);
    static void OverlayPosition(VornicEngine::Transform* trans, const VornicEngine::Vector3& worldPos,
                                const VornicEngine::Camera* worldCam);
    static void OverlayPosition(VornicEngine::Transform* trans, VornicEngine::Transform* target);
};
