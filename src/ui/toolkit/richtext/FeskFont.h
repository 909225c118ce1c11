#pragma once
// Kestrane::Fesk::FeskFont: a rich-text font over a toolkit font. It measures with the shared text
// printer (FeskText) and draws each run as a label under the root, reused from the hidden label
// caches; a link's labels get a trigger collider, their link text, a tint shared by every label of
// the link and a click message to the HTML label's object. Sizes are clamped to 1..256 and spacings
// to -256..256, whatever the markup asked.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "system/Ref.h"
#include "ui/toolkit/richtext/HtDevice.h"
#include "ui/toolkit/text/UIFont.h"

namespace Kestrane::Fesk {

class FeskFont final : public HtFont {
    SYSTEM_TYPE(FeskFont, HtFont, "Kestrane.Fesk.FeskFont")
public:
    FeskFont(std::u16string face, int32_t size, bool bold, bool italic, int32_t spacingX, int32_t spacingY);

    // The text style: the font asset, size and style (1 bold, 2 italic, 3 both). The face "default"
    // while FeskHTML::currentDefaultFont is set takes that engine font in place of an asset.
    Ref<UIFont> font;
    Ref<VornicEngine::Font> engineFont;
    int32_t fontSize = 16;
    int32_t fontStyle = 0;
    int32_t whiteSize = 0;

    int32_t LineSpacing() override;
    int32_t WhiteSize() override { return whiteSize; }
    HtSize Measure(std::u16string_view text) override;
    // Changes whenever the kept sizes are dropped (the pixel density changed, or they filled up).
    uint64_t MeasureStamp() override;
    float GlyphWidth(char32_t ch) override;
    void Draw(HtSpan* span, std::u16string_view id, const HtRect& rect, const HtColor& color, std::u16string_view text,
              bool isEffect, DrawTextEffect effect, const HtColor& effectColor, int32_t effectAmount, HtmlLink* link,
              System::Object* userData) override;

    // The printer settings are written again by the next measurement (a layout starts, or another
    // font is loaded); between them only this engine uses the printer.
    static void ForgetPrinter() { s_printerFor = nullptr; }

private:
    // Measured runs, looked up by their text without copying it; kept while the printer's pixel
    // density stays the same, and at most kMaxMeasured of them (then they start afresh).
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>()(s); }
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
    };
    static constexpr size_t kMaxMeasured = 4096;
    std::unordered_map<std::u16string, HtSize, TextHash, TextEqual> m_measured;
    float m_measuredDensity = 0.0f;
    uint64_t m_stamp = 0;
    // Sets the printer up and drops the kept sizes when the pixel density changed.
    void Refresh();
    void DropMeasured();
    // Stamps of every font come from one count (main thread).
    static inline uint64_t s_lastStamp = 0;

    // Writes the printer settings for this font, unless they are still this font's.
    void SetupPrinter();
    static inline const FeskFont* s_printerFor = nullptr;
    static Ref<UIFont> ResolveFont(std::u16string_view face);
};

}  // namespace Kestrane::Fesk
