/*
 * Implements the toolkit's arithmetic in small layers. Hex strings are built from single digits,
 * the vector and quaternion springs reuse the scalar spring's fraction, and rectangle distance
 * reduces to segment distance. The space conversions find a camera through the object's layer,
 * then go through world space, or from one camera to another through viewport coordinates. Inputs
 * that leave nothing to compute, such as a missing transform, mostly give a neutral result instead
 * of an error.
 */
#include "ui/toolkit/core/FeskMath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/core/FeskTools.h"

using VornicEngine::Camera;
using VornicEngine::Color;
using VornicEngine::Quaternion;
using VornicEngine::Rect;
using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

int32_t FeskMath::RoundToInt(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

int32_t FeskMath::RepeatIndex(int32_t val, int32_t max) {
    // Without this, a max of 0 would loop forever. With max 4, -1 becomes 3 and 9 becomes 1.
    if (max < 1) return 0;
    while (val < 0) val += max;
    while (val >= max) val -= max;
    return val;
}

// Both ends are kept: 180 and -180 come back unchanged, and 540 becomes 180. The loop runs once
// per full turn, so it suits angles that are only a few turns out.
float FeskMath::WrapAngle(float angle) {
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

// Floor rounds down for negatives too, so -0.25 becomes 0.75; a whole number becomes 0.
float FeskMath::Wrap01(float val) { return val - std::floor(val); }

float FeskMath::RotateTowards(float from, float to, float maxAngle) {
    // Wrapping the difference picks the shorter way round: 350 to 10 is -340, which wraps to 20,
    // and with maxAngle 5 the result is 355. The result itself is not wrapped.
    float diff = WrapAngle(to - from);
    if (std::fabs(diff) > maxAngle) diff = maxAngle * (diff < 0 ? -1.0f : 1.0f);
    return from + diff;
}

int32_t FeskMath::HexToDecimal(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    // Any character that is not a hex digit counts as 15, the same as F.
    return 15;
}

char FeskMath::DecimalToHexChar(int32_t num) {
    if (num > 15) return 'F';
    if (num < 10) return static_cast<char>('0' + num);
    return static_cast<char>('A' + num - 10);
}

namespace {

// Fills from the last place backwards, four bits at a time, so short values keep leading zeros and
// bits beyond the given digits are dropped.
std::string Hex(uint32_t value, int digits) {
    std::string out(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = FeskMath::DecimalToHexChar(static_cast<int32_t>(value & 0xF));
        value >>= 4;
    }
    return out;
}

}  // namespace

std::string FeskMath::DecimalToHex8(int32_t num) { return Hex(static_cast<uint32_t>(num) & 0xFF, 2); }
std::string FeskMath::DecimalToHex24(int32_t num) { return Hex(static_cast<uint32_t>(num) & 0xFFFFFF, 6); }
std::string FeskMath::DecimalToHex32(int32_t num) { return Hex(static_cast<uint32_t>(num), 8); }

int32_t FeskMath::ColorToInt(const Color& c) {
    // A channel of 0.5 gives 127.5, which rounds to 128. The mask keeps each channel inside its
    // own byte so that it cannot disturb its neighbours when they are combined.
    const auto ch = [](float v) { return static_cast<uint32_t>(RoundToInt(v * 255.0f)) & 0xFF; };
    return static_cast<int32_t>((ch(c.r) << 24) | (ch(c.g) << 16) | (ch(c.b) << 8) | ch(c.a));
}

Color FeskMath::IntToColor(int32_t val) {
    const float inv = 1.0f / 255.0f;
    // A red of 128 or more makes the packed int negative; unsigned shifts bring in zeros whatever
    // the sign.
    const auto u = static_cast<uint32_t>(val);
    return {static_cast<float>((u >> 24) & 0xFF) * inv, static_cast<float>((u >> 16) & 0xFF) * inv,
            static_cast<float>((u >> 8) & 0xFF) * inv, static_cast<float>(u & 0xFF) * inv};
}

std::string FeskMath::IntToBinary(int32_t val, int32_t bits) {
    std::string out;
    for (int32_t i = bits; i > 0; --i) {
        // Spaces separate the lower bytes, counted from the right: 5 in 10 bits gives "00
        // 00000101". The shift below needs bits to be at most 32.
        if (i == 24 || i == 16 || i == 8) out += ' ';
        out += ((static_cast<uint32_t>(val) >> (i - 1)) & 1u) != 0 ? '1' : '0';
    }
    return out;
}

Rect FeskMath::ConvertToPixels(const Rect& rect, int32_t width, int32_t height, bool round) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float x0 = w * rect.xMin(), x1 = w * rect.xMax();
    // The vertical axis flips, so yMax yields the upper pixel edge: with height 100, 0.5 to 0.75
    // becomes 25 to 50.
    float y0 = h * (1.0f - rect.yMax()), y1 = h * (1.0f - rect.yMin());
    // Edges are rounded, not the size, so two rectangles sharing an edge still meet; a width may
    // change by a pixel.
    if (round) {
        x0 = static_cast<float>(RoundToInt(x0));
        y0 = static_cast<float>(RoundToInt(y0));
        x1 = static_cast<float>(RoundToInt(x1));
        y1 = static_cast<float>(RoundToInt(y1));
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect FeskMath::MakePixelPerfect(const Rect& rect) {
    return Rect::MinMaxRect(static_cast<float>(RoundToInt(rect.xMin())), static_cast<float>(RoundToInt(rect.yMin())),
                            static_cast<float>(RoundToInt(rect.xMax())), static_cast<float>(RoundToInt(rect.yMax())));
}

Rect FeskMath::MakePixelPerfect(const Rect& rect, int32_t width, int32_t height) {
    // Snapping has to happen in pixels, because rounding texture coordinates directly would push
    // every edge to a whole number.
    return ConvertToTexCoords(MakePixelPerfect(ConvertToPixels(rect, width, height, true)), width, height);
}

// Returns the shift that brings the content back within the area; zero when it already fits.
Vector2 FeskMath::ConstrainRect(const Vector2& minRect, const Vector2& maxRect, const Vector2& minArea,
                                const Vector2& maxArea) {
    Vector2 lo = minArea, hi = maxArea;
    const float contentX = maxRect.x - minRect.x, contentY = maxRect.y - minRect.y;
    const float areaX = hi.x - lo.x, areaY = hi.y - lo.y;
    // Content larger than the area gets room on both sides, so it can slide but still covers the
    // area. Content 150 wide in 0 to 100 widens the limits to -50 and 150; content at 20 to 170 is
    // then moved by -20.
    if (contentX > areaX) {
        const float diff = contentX - areaX;
        lo.x -= diff;
        hi.x += diff;
    }
    if (contentY > areaY) {
        const float diff = contentY - areaY;
        lo.y -= diff;
        hi.y += diff;
    }
    Vector2 offset{0.0f, 0.0f};
    if (minRect.x < lo.x) offset.x += lo.x - minRect.x;
    if (maxRect.x > hi.x) offset.x -= maxRect.x - hi.x;
    if (minRect.y < lo.y) offset.y += lo.y - minRect.y;
    if (maxRect.y > hi.y) offset.y -= maxRect.y - hi.y;
    return offset;
}

namespace {

// One step per millisecond, with the time capped at one second, which bounds the loops at 1000
// steps. Less than half a millisecond gives no step.
int32_t SpringSteps(float deltaTime) { return FeskMath::RoundToInt(std::min(deltaTime, 1.0f) * 1000.0f); }

float ClampedLerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// Returns the fraction of the way covered. Each step leaves the same share of the remainder, so
// two 8 ms frames equal one of 16 ms: at strength 10 that is 1 - 0.99^16, about 0.149.
float FeskMath::SpringLerp(float strength, float deltaTime) {
    const int32_t ms = SpringSteps(deltaTime);
    float value = 0.0f;
    for (int32_t i = 0; i < ms; ++i) value = ClampedLerp(value, 1.0f, strength * 0.001f);
    return value;
}

float FeskMath::SpringLerp(float from, float to, float strength, float deltaTime) {
    const int32_t ms = SpringSteps(deltaTime);
    for (int32_t i = 0; i < ms; ++i) from = ClampedLerp(from, to, strength * 0.001f);
    return from;
}

Vector2 FeskMath::SpringLerp(const Vector2& from, const Vector2& to, float strength, float deltaTime) {
    const float t = std::clamp(SpringLerp(strength, deltaTime), 0.0f, 1.0f);
    return from + (to - from) * t;
}

Vector3 FeskMath::SpringLerp(const Vector3& from, const Vector3& to, float strength, float deltaTime) {
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Quaternion FeskMath::SpringLerp(const Quaternion& from, const Quaternion& to, float strength, float deltaTime) {
    return Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

// Returns the distance travelled and leaves the decayed velocity in the argument. Strength must
// lie above 0 and below 1000 so that the logarithm is finite and not zero.
Vector3 FeskMath::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    const int32_t ms = SpringSteps(deltaTime);
    const float factor = 1.0f - strength * 0.001f;
    const float total = std::pow(factor, static_cast<float>(ms));
    // The closed form of summing the decaying velocity over the time, taken before velocity is
    // overwritten. At strength 10 over 16 ms, a velocity of 100 gives an offset of about 88.7 and
    // drops to about 85.1.
    const Vector3 offset = velocity * ((total - 1.0f) / std::log(factor)) * 0.06f;
    velocity = velocity * total;
    return offset;
}

Vector2 FeskMath::SpringDampen(Vector2& velocity, float strength, float deltaTime) {
    Vector3 v{velocity.x, velocity.y, 0.0f};
    const Vector3 offset = SpringDampen(v, strength, deltaTime);
    velocity = {v.x, v.y};
    return {offset.x, offset.y};
}

float FeskMath::DistancePointToLineSegment(const Vector2& point, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    const float l2 = ab.x * ab.x + ab.y * ab.y;
    // Coinciding ends have no direction, and dividing by l2 would fail, so the distance is to the
    // single point.
    if (l2 == 0.0f) return (point - a).magnitude();
    // Position of the nearest point along the line, 0 at a and 1 at b. For a (0,0), b (10,0) and
    // point (13,4), t is 1.3, so the distance is taken to b: 5.
    const float t = ((point.x - a.x) * ab.x + (point.y - a.y) * ab.y) / l2;
    if (t < 0.0f) return (point - a).magnitude();
    if (t > 1.0f) return (point - b).magnitude();
    return (point - (a + ab * t)).magnitude();
}

float FeskMath::DistanceToRectangle(const std::array<Vector2, 4>& p, const Vector2& mousePos) {
    bool inside = false;
    // Counts the edges crossed by a ray toward larger x; an odd count means inside. j trails i and
    // starts at 3 for the closing edge, so the corners must be in order around the outline.
    for (size_t i = 0, j = 3; i < 4; j = i++) {
        // Comparing both ends the same way skips horizontal edges, which keeps the division below
        // from having a zero divisor.
        if ((p[j].y > mousePos.y) != (p[i].y > mousePos.y) &&
            mousePos.x < (p[i].x - p[j].x) * (mousePos.y - p[j].y) / (p[i].y - p[j].y) + p[j].x) {
            inside = !inside;
        }
    }
    if (inside) return 0.0f;
    // Negative marks that no edge has been measured yet.
    float dist = -1.0f;
    for (size_t i = 0; i < 4; ++i) {
        const float d = DistancePointToLineSegment(mousePos, p[i], p[(i + 1) % 4]);
        if (dist < 0.0f || d < dist) dist = d;
    }
    return dist;
}

float FeskMath::DistanceToRectangle(const std::array<Vector3, 4>& worldPoints, const Vector2& mousePos,
                                    const Camera* cam) {
    std::array<Vector2, 4> screen{};
    for (size_t i = 0; i < 4; ++i) {
        // Without a camera the points are taken as screen coordinates already.
        const Vector3 s = cam != nullptr ? cam->WorldToScreenPoint(worldPoints[i]) : worldPoints[i];
        screen[i] = {s.x, s.y};
    }
    return DistanceToRectangle(screen, mousePos);
}

// Compares exactly: only 0 and 1 count as edges, so (0.25, 0) is Bottom and (0.25, 0.5) is Center.
UIWidgetPivot FeskMath::GetPivot(const Vector2& offset) {
    if (offset.x == 0.0f) {
        if (offset.y == 0.0f) return UIWidgetPivot::BottomLeft;
        if (offset.y == 1.0f) return UIWidgetPivot::TopLeft;
        return UIWidgetPivot::Left;
    }
    if (offset.x == 1.0f) {
        if (offset.y == 0.0f) return UIWidgetPivot::BottomRight;
        if (offset.y == 1.0f) return UIWidgetPivot::TopRight;
        return UIWidgetPivot::Right;
    }
    if (offset.y == 0.0f) return UIWidgetPivot::Bottom;
    if (offset.y == 1.0f) return UIWidgetPivot::Top;
    return UIWidgetPivot::Center;
}

int32_t FeskMath::AdjustByDPI(float height) {
    float dpi = VornicEngine::Screen::dpi();
    // A density of 0 counts as unknown and is replaced by a typical value for the platform.
    if (dpi == 0.0f) {
        const auto platform = VornicEngine::Application::platform();
        const bool phone = platform == VornicEngine::RuntimePlatform::Android ||
                           platform == VornicEngine::RuntimePlatform::IPhonePlayer;
        dpi = phone ? 160.0f : 96.0f;
    }
    int32_t h = RoundToInt(height * (96.0f / dpi));
    // Odd results go up to the next even number: 35 at 160 dpi scales to 21 and returns 22.
    if ((h & 1) == 1) ++h;
    return h;
}

namespace {

// With no object or no camera for its layer, the position comes back unconverted, so callers
// cannot tell this from a result.
Vector2 ScreenToLocal(const Vector2& pos, Transform* relativeTo, bool parentSpace) {
    if (relativeTo == nullptr || relativeTo->gameObject() == nullptr) return pos;
    const int32_t layer = relativeTo->gameObject()->layer();
    Camera* cam = FeskTools::FindCameraForLayer(layer);
    if (cam == nullptr) {
        VornicEngine::Debug::LogWarning("No camera found for layer " + std::to_string(layer));
        return pos;
    }
    const Vector3 world = cam->ScreenToWorldPoint({pos.x, pos.y, 0.0f});
    // A transform without a parent falls back to its own space even when the parent's is asked
    // for.
    Transform* space = parentSpace && relativeTo->parent() != nullptr ? relativeTo->parent() : relativeTo;
    const Vector3 local = space->InverseTransformPoint(world);
    return {local.x, local.y};
}

}  // namespace

Vector2 FeskMath::ScreenToPixels(const Vector2& pos, Transform* relativeTo) {
    return ScreenToLocal(pos, relativeTo, false);
}

Vector2 FeskMath::ScreenToParentPixels(const Vector2& pos, Transform* relativeTo) {
    return ScreenToLocal(pos, relativeTo, true);
}

Vector3 FeskMath::WorldToLocalPoint(const Vector3& worldPos, const Camera* worldCam, const Camera* uiCam,
                                    Transform* relativeTo) {
    // Viewport coordinates are the common ground between the two cameras. Both are dereferenced
    // unchecked here, so callers must supply them.
    Vector3 p = worldCam->WorldToViewportPoint(worldPos);
    p = uiCam->ViewportToWorldPoint(p);
    if (relativeTo == nullptr || relativeTo->parent() == nullptr) return p;
    return relativeTo->parent()->InverseTransformPoint(p);
}

void FeskMath::OverlayPosition(Transform* trans, const Vector3& worldPos, const Camera* worldCam, const Camera* myCam) {
    if (trans == nullptr || worldCam == nullptr || myCam == nullptr) return;
    Vector3 p = myCam->ViewportToWorldPoint(worldCam->WorldToViewportPoint(worldPos));
    // SetlocalPosition expects the parent's space; for a root, world and local position are the
    // same.
    if (trans->parent() != nullptr) p = trans->parent()->InverseTransformPoint(p);
    trans->SetlocalPosition(p);
}

void FeskMath::OverlayPosition(Transform* trans, const Vector3& worldPos, const Camera* worldCam) {
    if (trans == nullptr || trans->gameObject() == nullptr) return;
    Camera* myCam = FeskTools::FindCameraForLayer(trans->gameObject()->layer());
    // A null worldCam is caught by the overload called here.
    if (myCam != nullptr) OverlayPosition(trans, worldPos, worldCam, myCam);
}

void FeskMath::OverlayPosition(Transform* trans, Transform* target) {
    if (trans == nullptr || target == nullptr || trans->gameObject() == nullptr || target->gameObject() == nullptr)
        return;
    // Each object's layer selects its camera; if either is not found, trans stays where it is.
    Camera* myCam = FeskTools::FindCameraForLayer(trans->gameObject()->layer());
    Camera* worldCam = FeskTools::FindCameraForLayer(target->gameObject()->layer());
    if (myCam != nullptr && worldCam != nullptr) OverlayPosition(trans, target->position(), worldCam, myCam);
}
