/*
 * A drawing device without graphics: fonts and images answer size queries by plain arithmetic, and
 * drawing writes a line with the rectangle to the debug log. The Load methods build these objects
 * from their arguments alone and open no font or image, so layout results depend just on the sizes
 * passed in. The objects hold no link back to the device and log through HtEngine directly.
 */
#include "ui/toolkit/richtext/HtConsoleDevice.h"

#include <algorithm>

#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtEngine.h"

namespace Kestrane {

namespace {

using System::Text::Utf;

class ConsoleFont final : public HtFont {
public:
    using HtFont::HtFont;
    // The clamp covers Size alone, so a negative SpacingY can still pull lines closer: size 16
    // with -4 gives 12.
    int32_t LineSpacing() override { return std::max(Size, 0) + SpacingY; }
    int32_t WhiteSize() override { return std::max(Size, 0) / 2; }
    HtSize Measure(std::u16string_view text) override {
        // Each UTF-16 unit takes half the size, rounded down before multiplying: three units at
        // size 15 measure 21 by 15.
        return {static_cast<int32_t>(text.size()) * (std::max(Size, 0) / 2), std::max(Size, 0)};
    }
    float GlyphWidth(char32_t) override { return static_cast<float>(std::max(Size, 0) / 2); }
    void Draw(HtSpan*, std::u16string_view, const HtRect& rect, const HtColor&, std::u16string_view text, bool isEffect,
              DrawTextEffect, const HtColor&, int32_t, HtmlLink*, System::Object*) override {
        // Effect passes are skipped, so they add no lines to the log.
        if (!isEffect) HtEngine::Log(HtLogLevel::Debug, "text {0} {1}", rect.ToString(), Utf::ToUtf8(text));
    }
};

class ConsoleImage final : public HtImage {
public:
    ConsoleImage(std::u16string src, int32_t width, int32_t height)
        : m_src(std::move(src)), m_width(width), m_height(height) {}
    int32_t Width() override { return m_width; }
    int32_t Height() override { return m_height; }
    void Draw(std::u16string_view, const HtRect& rect, const HtColor&, HtmlLink*, System::Object*) override {
        HtEngine::Log(HtLogLevel::Debug, "image {0} {1}", rect.ToString(), Utf::ToUtf8(m_src));
    }

private:
    std::u16string m_src;
    int32_t m_width;
    int32_t m_height;
};

class ConsoleObject final : public HtGameObject {
public:
    void Draw(std::u16string_view, const HtRect& rect, System::Object*) override {
        HtEngine::Log(HtLogLevel::Debug, "object {0}", rect.ToString());
    }
};

}  // namespace

Ref<HtFont> HtConsoleDevice::LoadFont(std::u16string_view face, int32_t size, bool bold, bool italic, int32_t spacingX,
                                      int32_t spacingY) {
    return MakeRef<ConsoleFont>(std::u16string(face), size, bold, italic, spacingX, spacingY);
}

Ref<HtImage> HtConsoleDevice::LoadImage(std::u16string_view src, int32_t fps) {
    return LoadImageEx(src, fps, true, -1, -1);
}

Ref<HtImage> HtConsoleDevice::LoadImageEx(std::u16string_view src, int32_t, bool, int32_t width, int32_t height) {
    // Each side falls back to 16 on its own: 40 by 0 becomes 40 by 16, and LoadImage's -1 pair
    // becomes 16 by 16.
    return MakeRef<ConsoleImage>(std::u16string(src), width > 0 ? width : 16, height > 0 ? height : 16);
}

Ref<HtGameObject> HtConsoleDevice::LoadGameObject(std::u16string_view, bool, std::u16string_view, std::u16string_view) {
    return MakeRef<ConsoleObject>();
}

void HtConsoleDevice::FillRect(const HtRect& rect, const HtColor& color, System::Object*) {
    HtEngine::Log(HtLogLevel::Debug, "fill {0} {1}", rect.ToString(), color.ToString());
}

}  // namespace Kestrane
