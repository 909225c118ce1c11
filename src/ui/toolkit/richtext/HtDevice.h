#pragma once
// Kestrane::HtDevice and what it hands out: the abstract drawing device of the rich-text engine.
// HtFont measures and draws text runs, HtImage draws images, HtGameObject places an embedded object.
// `userData` travels unchanged from HtCompiler::Draw to every call (the toolkit passes the transform
// to create objects under). Text is UTF-16; an empty id stands for none.

#include <cstdint>
#include <string>
#include <string_view>

#include "system/Ref.h"
#include "ui/toolkit/richtext/HtColor.h"
#include "ui/toolkit/richtext/HtEnums.h"
#include "ui/toolkit/richtext/HtRect.h"

namespace Kestrane {

class HtSpan;
class HtmlLink;

class HtFont : public System::Object {
    SYSTEM_TYPE(HtFont, System::Object, "Kestrane.HtFont")
public:
    HtFont(std::u16string face, int32_t size, bool bold, bool italic, int32_t spacingX, int32_t spacingY)
        : Face(std::move(face)), Size(size), Bold(bold), Italic(italic), SpacingX(spacingX), SpacingY(spacingY) {}

    const std::u16string Face;
    const int32_t Size;
    const bool Bold;
    const bool Italic;
    const int32_t SpacingX;
    const int32_t SpacingY;

    virtual int32_t LineSpacing() = 0;
    // The width of one space.
    virtual int32_t WhiteSize() = 0;
    virtual HtSize Measure(std::u16string_view text) = 0;
    // A stamp that reads the same for as long as Measure gives every text the size it gave it
    // before, so a size kept beside the stamp may be used again while the stamp still reads the
    // same; no two fonts, and no two periods of one font, share a stamp. 0 (the default) promises
    // nothing: measure every time.
    virtual uint64_t MeasureStamp() { return 0; }
    // The width of one character as the word split counts it.
    virtual float GlyphWidth(char32_t ch) = 0;
    virtual void Draw(HtSpan* span, std::u16string_view id, const HtRect& rect, const HtColor& color,
                      std::u16string_view text, bool isEffect, DrawTextEffect effect, const HtColor& effectColor,
                      int32_t effectAmount, HtmlLink* link, System::Object* userData) = 0;
    // Face, size, then "b" when bold and "i" when italic.
    std::string ToString() const override;
};

class HtImage : public System::Object {
    SYSTEM_TYPE(HtImage, System::Object, "Kestrane.HtImage")
public:
    virtual int32_t Width() = 0;
    virtual int32_t Height() = 0;
    virtual void Draw(std::u16string_view id, const HtRect& rect, const HtColor& color, HtmlLink* link,
                      System::Object* userData) = 0;
};

class HtGameObject : public System::Object {
    SYSTEM_TYPE(HtGameObject, System::Object, "Kestrane.HtGameObject")
public:
    virtual void Draw(std::u16string_view id, const HtRect& rect, System::Object* userData) = 0;
};

class HtDevice : public System::Object {
    SYSTEM_TYPE(HtDevice, System::Object, "Kestrane.HtDevice")
public:
    virtual Ref<HtFont> LoadFont(std::u16string_view face, int32_t size, bool bold, bool italic, int32_t spacingX,
                                 int32_t spacingY) = 0;
    virtual Ref<HtImage> LoadImage(std::u16string_view src, int32_t fps) = 0;
    virtual Ref<HtImage> LoadImageEx(std::u16string_view src, int32_t fps, bool snap, int32_t width,
                                     int32_t height) = 0;
    // The embedded object a `gameobj` tag names; null draws nothing.
    virtual Ref<HtGameObject> LoadGameObject(std::u16string_view command, bool hasBoxCollider,
                                             std::u16string_view componentName, std::u16string_view param) = 0;
    virtual void FillRect(const HtRect& rect, const HtColor& color, System::Object* userData) = 0;
    virtual void OnRelease() {}
};

}  // namespace Kestrane
