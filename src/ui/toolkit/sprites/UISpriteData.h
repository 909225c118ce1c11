#pragma once
// UISpriteData: one sprite record of an atlas: its pixel rectangle in the atlas texture (origin at
// the texture's top-left, y downwards), the borders used by sliced and tiled drawing, and the
// transparent padding trimmed away when the atlas was packed.

#include <cstdint>
#include <optional>
#include <string>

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
};
