#pragma once
// UISpriteData: one sprite record of an atlas: its pixel rectangle in the atlas texture (origin at
// the texture's top-left, y downwards), the borders used by sliced and tiled drawing, and the
// transparent padding trimmed away when the atlas was packed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "system/Object.h"
#include "system/Type.h"

class UISpriteData : public System::Object {
    SYSTEM_TYPE(UISpriteData, System::Object, "UISpriteData")
public:
    std::string name = "Sprite";
    // Set when a script stored no name (nil): the scripts then read none, while the toolkit's
    // lookups and orders read the empty text. A later non-empty name ends it.
    bool nameIsNone = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    int32_t paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    // The name as the scripts see it.
    std::optional<std::string> scriptName() const {
        if (nameIsNone && name.empty()) return std::nullopt;
        return name;
    }
    void SetscriptName(std::optional<std::string> value) {
        nameIsNone = !value.has_value();
        name = std::move(value).value_or(std::string());
    }

    // Sums of the fields are worked out in 64 bits, as a script may store any int in them; within
    // the int range they are the int sums. The frame of a side (its padding, size and the other
    // side's padding) is `Frame`; an odd frame that is scaled pads `side` by one pixel (at the int
    // limit it stays: its float is the same).
    static int64_t Frame(int32_t a, int32_t b, int32_t c) { return int64_t{a} + b + c; }
    static int32_t OddFramePadded(int32_t side, bool scaled, int64_t frame) {
        return scaled && (frame & 1) != 0 && side < INT32_MAX ? side + 1 : side;
    }
    // A size worked out in 64 bits (or a rounded float), kept within the int range.
    static int32_t ToInt(int64_t v) {
        return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
    }
    static int64_t RoundToWide(float v) {
        // Outside the int range (or no number) the float is clamped first: the conversion is defined.
        if (!(v > -3.0e9f)) return __builtin_isnan(v) ? 0 : INT32_MIN;
        if (!(v < 3.0e9f)) return INT32_MAX;
        return static_cast<int64_t>(__builtin_nearbyintf(v));
    }

    bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }

    void SetRect(int32_t x_, int32_t y_, int32_t w, int32_t h) {
        x = x_;
        y = y_;
        width = w;
        height = h;
    }
    void SetPadding(int32_t left, int32_t bottom, int32_t right, int32_t top) {
        paddingLeft = left;
        paddingBottom = bottom;
        paddingRight = right;
        paddingTop = top;
    }
    void SetBorder(int32_t left, int32_t bottom, int32_t right, int32_t top) {
        borderLeft = left;
        borderBottom = bottom;
        borderRight = right;
        borderTop = top;
    }
    void CopyFrom(const UISpriteData& sd) {
        name = sd.name;
        nameIsNone = sd.nameIsNone;
        SetRect(sd.x, sd.y, sd.width, sd.height);
        CopyBorderFrom(sd);
        SetPadding(sd.paddingLeft, sd.paddingBottom, sd.paddingRight, sd.paddingTop);
    }
    void CopyBorderFrom(const UISpriteData& sd) {
        SetBorder(sd.borderLeft, sd.borderBottom, sd.borderRight, sd.borderTop);
    }

    // What a sprite's fill works out of this record and its texture's size before it writes a
    // quad: the rectangle and the rectangle inside the border in texture coordinates, and for a
    // simple sprite the padding with an odd frame padded by one pixel and the frame's reciprocals.
    struct FillMetrics {
        VornicEngine::Rect outer;
        VornicEngine::Rect inner;
        // The outer rectangle's sides as left, bottom, right, top (its xMin, yMin, xMax, yMax).
        VornicEngine::Vector4 outerSides;
        // The border as floats: left, bottom, right, top.
        VornicEngine::Vector4 border;
        // Whether the frame (padding and size) has a positive width and height: only then is the
        // padding scaled to the widget, by its size times these reciprocals.
        bool scaled = false;
        int32_t paddingRight = 0;
        int32_t paddingTop = 0;
        float frameWidthReciprocal = 1.0f;
        float frameHeightReciprocal = 1.0f;
        // A simple sprite's padding as floats (left, bottom, and right and top with the odd pixel).
        VornicEngine::Vector4 padding;
    };
    // The metrics for a texture of that size. Kept from the call before and worked out again when
    // the size or any of the record's rectangle, border or padding fields differs from what they
    // were worked out of: the fields are set directly (by scripts too), so they are compared, and
    // a texture resized meanwhile is seen by its size.
    const FillMetrics& fillMetrics(int32_t textureWidth, int32_t textureHeight) const {
        if (!MetricsHold(textureWidth, textureHeight)) WorkOutMetrics(textureWidth, textureHeight);
        return mMetrics;
    }
    // The same when they hold for that size; null when they would have to be worked out again.
    const FillMetrics* heldFillMetrics(int32_t textureWidth, int32_t textureHeight) const {
        return MetricsHold(textureWidth, textureHeight) ? &mMetrics : nullptr;
    }

private:
    // The twelve rectangle, border and padding fields, x to paddingBottom, lie together in their
    // order of declaration (checked where the metrics are worked out): the metrics compare them as
    // one block of three times four.
    // (Held unaligned: records need not lie on 16 bytes.)
    static constexpr size_t kFields = 12;
    using Ints = int32_t __attribute__((vector_size(16)));
    struct Seen {
        int32_t fields[kFields];
        uint64_t textureSize;
    };
    static uint64_t TextureSize(int32_t w, int32_t h) {
        return static_cast<uint32_t>(w) | static_cast<uint64_t>(static_cast<uint32_t>(h)) << 32;
    }
    // Whether the metrics were worked out of these fields and this size, compared bit for bit.
    bool MetricsHold(int32_t textureWidth, int32_t textureHeight) const {
        const char* const now = FieldBlock();
        Ints differ = {0, 0, 0, 0};
        const char* const seen = reinterpret_cast<const char*>(mSeen.fields);
        for (size_t at = 0; at < sizeof(mSeen.fields); at += sizeof(Ints)) {
            Ints a, b;
            __builtin_memcpy(&a, now + at, sizeof(Ints));
            __builtin_memcpy(&b, seen + at, sizeof(Ints));
            differ |= a ^ b;
        }
        uint64_t halves[2];
        __builtin_memcpy(halves, &differ, sizeof(halves));
        return mMetricsValid &&
               (halves[0] | halves[1] | (TextureSize(textureWidth, textureHeight) ^ mSeen.textureSize)) == 0;
    }
    void WorkOutMetrics(int32_t textureWidth, int32_t textureHeight) const;
    // Where that block starts (below the class).
    const char* FieldBlock() const;

    mutable Seen mSeen{};
    mutable FillMetrics mMetrics;
    mutable bool mMetricsValid = false;
};

inline const char* UISpriteData::FieldBlock() const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return reinterpret_cast<const char*>(this) + offsetof(UISpriteData, x);
#pragma GCC diagnostic pop
}
