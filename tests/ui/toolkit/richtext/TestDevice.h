/*
 * Stands in for the real device so tests can check layout and drawing as plain strings. The device
 * hands out one font per distinct request and gives it the address of its own draw list. Text
 * drawn by a font and rectangles filled by the device therefore land in that one list, in call
 * order. Images and game objects supply only what layout needs and add nothing to it.
 */
#pragma once
// A rich-text device whose every figure is known: a character is 6 wide ("W" 50, "M" 10), a space 4,
// a line as high as the font size, line spacing size + 2; images are 20 x 12 unless sized. Every
// draw is recorded as a line of text.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtDevice.h"
#include "ui/toolkit/richtext/HtmlLink.h"

namespace RichTextTests {

class TestFont final : public Kestrane::HtFont {
public:
    TestFont(std::u16string face, int32_t size, bool bold, bool italic, int32_t sx, int32_t sy,
             std::vector<std::string>* draws)
        : HtFont(std::move(face), size, bold, italic, sx, sy), m_draws(draws) {}
    // Added to every glyph's width; a test that changes it says so through `stamp` (0: no promise,
    // each text measured every time).
    int32_t extraWidth = 0;
    uint64_t stamp = 0;

    int32_t LineSpacing() override { return Size + 2; }
    int32_t WhiteSize() override { return 4; }
    float GlyphWidth(char32_t ch) override {
        return static_cast<float>(extraWidth) + (ch == U'W' ? 50.0f : (ch == U'M' ? 10.0f : 6.0f));
    }
    // Adds up GlyphWidth per UTF-16 unit, so "MWa" at size 20 gives 10 + 50 + 6 = 66 by 20. A
    // space inside the text counts 6 here, since the 4 comes only from WhiteSize, and a surrogate
    // pair counts as two glyphs. Empty text is 0 wide but still Size high.
    Kestrane::HtSize Measure(std::u16string_view text) override {
        float w = 0;
        for (char16_t c : text) w += GlyphWidth(c);
        return {static_cast<int32_t>(w), Size};
    }
    uint64_t MeasureStamp() override { return stamp; }
    void Draw(Kestrane::HtSpan*, std::u16string_view id, const Kestrane::HtRect& rect, const Kestrane::HtColor& color,
              std::u16string_view text, bool isEffect, Kestrane::DrawTextEffect, const Kestrane::HtColor&, int32_t,
              Kestrane::HtmlLink* link, System::Object*) override {
        // The link and id parts appear only when present, in that order, so expected strings must
        // match this spacing exactly.
        m_draws->push_back(std::string(isEffect ? "fx " : "text ") + System::Text::Utf::ToUtf8(text) + " " +
                           rect.ToString() + " " + color.ToString() + (link ? " link" : "") +
                           (id.empty() ? "" : " id=" + System::Text::Utf::ToUtf8(id)));
    }

private:
    // Borrowed from the device, which must outlive any drawing through this font.
    std::vector<std::string>* m_draws;
};

class TestImage final : public Kestrane::HtImage {
public:
    int32_t w = 20, h = 12;
    int32_t Width() override { return w; }
    int32_t Height() override { return h; }
    void Draw(std::u16string_view, const Kestrane::HtRect&, const Kestrane::HtColor&, Kestrane::HtmlLink*,
              System::Object*) override {}
};

class TestObject final : public Kestrane::HtGameObject {
public:
    void Draw(std::u16string_view, const Kestrane::HtRect&, System::Object*) override {}
};

class TestDevice final : public Kestrane::HtDevice {
public:
    std::vector<std::string> draws;
    // Keyed by all six request values. A repeated request returns the same object, so an
    // extraWidth or stamp set on it carries over to later loads.
    std::map<std::tuple<std::u16string, int32_t, bool, bool, int32_t, int32_t>, Ref<Kestrane::HtFont>> fonts;

    Ref<Kestrane::HtFont> LoadFont(std::u16string_view face, int32_t size, bool bold, bool italic, int32_t sx,
                                   int32_t sy) override {
        auto key = std::make_tuple(std::u16string(face), size, bold, italic, sx, sy);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        Ref<Kestrane::HtFont> font = MakeRef<TestFont>(std::u16string(face), size, bold, italic, sx, sy, &draws);
        fonts.emplace(key, font);
        return font;
    }
    // A fresh image per call, so resizing one leaves the others at 20 x 12.
    Ref<Kestrane::HtImage> LoadImage(std::u16string_view, int32_t) override { return MakeRef<TestImage>(); }
    Ref<Kestrane::HtImage> LoadImageEx(std::u16string_view, int32_t, bool, int32_t, int32_t) override {
        return MakeRef<TestImage>();
    }
    Ref<Kestrane::HtGameObject> LoadGameObject(std::u16string_view, bool, std::u16string_view,
                                               std::u16string_view) override {
        return MakeRef<TestObject>();
    }
    // The colour is not recorded, so tests can compare only the rectangle.
    void FillRect(const Kestrane::HtRect& rect, const Kestrane::HtColor&, System::Object*) override {
        draws.push_back("fill " + rect.ToString());
    }
};

}  // namespace RichTextTests
