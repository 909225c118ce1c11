#pragma once
// UISpriteData: one sprite record of an atlas: its pixel rectangle in the atlas texture (origin at
// the texture's top-left, y downwards), the borders used by sliced and tiled drawing, and the
// transparent padding trimmed away when the atlas was packed.

#include <cstdint>
#include <string>

#include "system/Object.h"
#include "system/Type.h"

class UISpriteData : public System::Object {
    SYSTEM_TYPE(UISpriteData, System::Object, "UISpriteData")
public:
    std::string name = "Sprite";
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    int32_t paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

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
        SetRect(sd.x, sd.y, sd.width, sd.height);
        CopyBorderFrom(sd);
        SetPadding(sd.paddingLeft, sd.paddingBottom, sd.paddingRight, sd.paddingTop);
    }
    void CopyBorderFrom(const UISpriteData& sd) {
        SetBorder(sd.borderLeft, sd.borderBottom, sd.borderRight, sd.borderTop);
    }
};
