#pragma once
// UILabel: the toolkit's text widget. It holds a text (UTF-16 code units, as carets and limits
// count them) and its typographic settings, lays the text out with FeskText and hands the quads to
// its panel's draw call. Text that does not fit its box shrinks, is clamped (optionally with "..."),
// grows the widget freely or grows it in height. Shadow and outline effects copy the glyph quads.
// It answers caret, word and link queries for input fields and clickable text.
//
// Layout is cached: the text is wrapped again only when a setting changed (`mShouldBeProcessed`) or
// the widget was resized. Every setter compares first; an equal value changes nothing. UTF-8
// callers set the text through Settext(std::string_view), which converts once. Main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/core/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UILabel : public UIWidget {
    SYSTEM_TYPE(UILabel, UIWidget, "UILabel")
    COMPONENT_COPY(UILabel)
public:
    enum class Effect : int32_t { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
    enum class Overflow : int32_t { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
    enum class Crispness : int32_t { Never = 0, OnDesktop = 1, Always = 2 };
    enum class Modifier : int32_t { None = 0, ToUppercase = 1, ToLowercase = 2, Custom = 255 };
    using Alignment = FeskText::Alignment;
    using SymbolStyle = FeskText::SymbolStyle;
    using ModifierFunc = std::function<std::u16string(const std::u16string&)>;

    UILabel();
    ~UILabel() override;

    // The labels that were initialised and are not disabled, in that order.
    static const std::vector<UILabel*>& List();
    // How many initialised, enabled labels print with the dynamic font (0 for none).
    static int32_t FontUsage(VornicEngine::Font* font);
    // The pixel density a label prints a dynamic font at: the root's pixel size adjustment when the
    // text is kept crisp (a dynamic font and `Always`), else 1. Rich text measures with it too.
    static float PixelDensityFor(bool dynamic, Crispness crispness, UIRoot* root);

    Crispness keepCrispWhenShrunk = Crispness::OnDesktop;
    VornicEngine::NotCopied<ModifierFunc> customModifier;

    // --- Text ---
    const std::u16string& text() const { return mText; }
    // An equal text does nothing; any other (an empty one included) is stored and laid out.
    void Settext(const std::u16string& value);
    // The same for UTF-8 text (ill-formed bytes become U+FFFD).
    void Settext(std::string_view utf8);
    // The text as UTF-8, for callers outside the toolkit.
    std::string textUtf8() const;
    // The text after the case modifier.
    std::u16string printedText() const;
    // The wrapped text; laid out again first when stale.
    const std::u16string& processedText();

    // --- Font ---
    UIFont* bitmapFont() const { return VornicEngine::IsAlive(mFont) ? mFont.Get() : nullptr; }
    // A different font makes the label leave its panel, drops its own dynamic font and lays out anew.
    void SetbitmapFont(UIFont* value);
    UIFont* font() const { return bitmapFont(); }
    void Setfont(UIFont* value) { SetbitmapFont(value); }
    // The dynamic font the label prints with: its bitmap font's, else its own.
    VornicEngine::Font* trueTypeFont() const;
    // The label's own dynamic font; the bitmap font is dropped and the font's use counted.
    void SettrueTypeFont(VornicEngine::Font* value);
    // The bitmap font, else the label's own dynamic font.
    VornicEngine::Object* ambigiousFont() const;
    // A UIFont sets the bitmap font, an engine font or none the dynamic font; any other object
    // changes nothing.
    void SetambigiousFont(VornicEngine::Object* value);
    int32_t fontSize() const { return mFontSize; }
    void SetfontSize(int32_t value);  // clamped to 0..256
    int32_t fontStyle() const { return mFontStyle; }
    void SetfontStyle(int32_t value);
    // A dynamic font: the label's own size; a bitmap font: its size after following its
    // replacements; 16 without a font.
    int32_t defaultFontSize() const;
    int32_t finalFontSize() const { return FeskText::Round(mScale * static_cast<float>(mFinalFontSize)); }
    // A dynamic font under `Always` keeps text crisp: shrinking changes the font size and the glyphs
    // are rasterised at the root's pixel density. Bitmap fonts scale.
    bool keepCrisp() const { return keepCrispWhenShrunk == Crispness::Always && trueTypeFont() != nullptr; }
    bool isValid() const { return bitmapFont() != nullptr || VornicEngine::IsAlive(mTrueTypeFont); }
    VornicEngine::Material* material() const override;
    void Setmaterial(VornicEngine::Material* value) override;

    // --- Actions that callback lists bind ---
    // The reporting progress bar's value with two decimals.
    void SetCurrentProgress();
    // The reporting progress bar's value as a whole percentage ("42%").
    void SetCurrentPercent();
    // The reporting popup list's choice, localised when the list is marked so.
    void SetCurrentSelection();

    // --- Settings (each marks the label changed) ---
    const VornicEngine::Color& textColor() const { return mTextColor; }
    void SettextColor(const VornicEngine::Color& value);
    Alignment alignment() const { return mAlignment; }
    void Setalignment(Alignment value);
    bool applyGradient() const { return mApplyGradient; }
    void SetapplyGradient(bool value);
    const VornicEngine::Color& gradientTop() const { return mGradientTop; }
    void SetgradientTop(const VornicEngine::Color& value);
    const VornicEngine::Color& gradientBottom() const { return mGradientBottom; }
    void SetgradientBottom(const VornicEngine::Color& value);
    int32_t spacingX() const { return mSpacingX; }
    void SetspacingX(int32_t value);
    int32_t spacingY() const { return mSpacingY; }
    void SetspacingY(int32_t value);
    bool useFloatSpacing() const { return mUseFloatSpacing; }
    void SetuseFloatSpacing(bool value);
    float floatSpacingX() const { return mFloatSpacingX; }
    void SetfloatSpacingX(float value);
    float floatSpacingY() const { return mFloatSpacingY; }
    void SetfloatSpacingY(float value);
    float effectiveSpacingX() const { return mUseFloatSpacing ? mFloatSpacingX : static_cast<float>(mSpacingX); }
    float effectiveSpacingY() const { return mUseFloatSpacing ? mFloatSpacingY : static_cast<float>(mSpacingY); }
    bool overflowEllipsis() const { return mOverflowEllipsis; }
    void SetoverflowEllipsis(bool value);
    int32_t overflowWidth() const { return mOverflowWidth; }
    void SetoverflowWidth(int32_t value);
    // Markup codes (colours and the like) in the text are parsed while this is on.
    bool supportEncoding() const { return mEncoding; }
    void SetsupportEncoding(bool value);
    SymbolStyle symbolStyle() const { return mSymbols; }
    void SetsymbolStyle(SymbolStyle value);
    Overflow overflowMethod() const { return mOverflow; }
    void SetoverflowMethod(Overflow value);
    int32_t maxLineCount() const { return mMaxLineCount; }
    void SetmaxLineCount(int32_t value);  // 0: unlimited
    bool multiLine() const { return mMaxLineCount != 1; }
    void SetmultiLine(bool value);
    Effect effectStyle() const { return mEffectStyle; }
    void SeteffectStyle(Effect value);
    const VornicEngine::Color& effectColor() const { return mEffectColor; }
    void SeteffectColor(const VornicEngine::Color& value);
    const VornicEngine::Vector2& effectDistance() const { return mEffectDistance; }
    void SeteffectDistance(const VornicEngine::Vector2& value);
    Modifier modifier() const { return mModifier; }
    void Setmodifier(Modifier value);
    // True under ShrinkContent; setting true switches to it, setting false does nothing.
    bool shrinkToFit() const { return mOverflow == Overflow::ShrinkContent; }
    void SetshrinkToFit(bool value);
    // While on, two-hex-digit alpha tags ("[80]") fade the text after them (a typewriter effect
    // driving the label sets it); other labels print such tags as text.
    bool alphaTags() const { return mAlphaTags; }
    void SetalphaTags(bool value);
    int32_t lineWidth() const { return width(); }
    void SetlineWidth(int32_t value) { SetDimensions(value, height()); }
    int32_t lineHeight() const { return height(); }
    void SetlineHeight(int32_t value) { SetDimensions(width(), value); }

    // --- Sizes (re-processed first when stale) ---
    VornicEngine::Vector2 printedSize();
    VornicEngine::Vector2 localSize() override;
    const Sides& localCorners() override;
    const Sides& worldCorners() override;
    VornicEngine::Vector4 drawingDimensions() override;
    bool isAnchoredHorizontally() const override;
    bool isAnchoredVertically() const override;

    // --- Layout ---
    bool shouldBeProcessed() const { return mShouldBeProcessed; }
    void MarkAsChanged() override;
    void ProcessText() { ProcessText(false, true); }
    void ProcessText(bool legacyMode, bool full);
    // Copies the label's settings into FeskText and updates it.
    void UpdateFeskText();
    // Wraps `text` with the label's settings into `finalText` (height: unlimited unless given).
    bool Wrap(std::u16string_view text, std::u16string& finalText, int32_t height = 1000000);
    // FeskText::CalculateOffsetToFit with the label's settings.
    int32_t CalculateOffsetToFit(std::u16string_view text);
    void MakePixelPerfect() override;
    void AssumeNaturalSize();

    // --- Geometry ---
    void OnFill(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                BetterList<VornicEngine::Color>& cols) override;
    // Moves the vertices from `start` by the pivot offset (rounded) and returns it.
    VornicEngine::Vector2 ApplyOffset(BetterList<VornicEngine::Vector3>& verts, int32_t start);
    void ApplyShadow(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                     BetterList<VornicEngine::Color>& cols, int32_t start, int32_t end, float x, float y);
    // The caret and selection quads of an input field over this label's processed text, with
    // their colours (alpha times the label's final alpha); both geometries are cleared first.
    void PrintOverlay(int32_t start, int32_t end, UIGeometry* caret, UIGeometry* highlight,
                      const VornicEngine::Color& caretColor, const VornicEngine::Color& highlightColor);

    // --- Queries ---
    int32_t GetCharacterIndexAtPosition(const VornicEngine::Vector3& worldPos, bool precise);
    int32_t GetCharacterIndexAtPosition(const VornicEngine::Vector2& localPos, bool precise);
    // The caret index one step from `currentIndex` by the key (up, down, home, end).
    int32_t GetCharacterIndex(int32_t currentIndex, VornicEngine::KeyCode key);
    std::u16string GetWordAtPosition(const VornicEngine::Vector3& worldPos);
    std::u16string GetWordAtCharacterIndex(int32_t characterIndex);
    std::u16string GetUrlAtPosition(const VornicEngine::Vector3& worldPos);
    std::u16string GetUrlAtCharacterIndex(int32_t characterIndex);

protected:
    void OnInit() override;
    void OnStart() override;
    void OnDisable() override;
    // Back from a pause, a label with its own dynamic font draws again (its glyphs may be gone).
    void OnApplicationPause(bool paused) override;

private:
    // The font-texture-rebuilt listener: every listed label printing with that dynamic font asks it
    // again for its characters and is marked changed; their draw calls are refilled once each.
    static void OnFontChanged(VornicEngine::Font* font);
    // Counts the label's use of a dynamic font (the old one's count drops, the new one's rises).
    void SetActiveFont(VornicEngine::Font* font);
    // The pixel density for this label now (see PixelDensityFor).
    float CurrentDensity();
    // FeskText's scale: the shrink scale for a dynamic font; for a bitmap font also the ratio of the
    // label's size to the font's own.
    float FontScale() const;

    void Mark();
    void ProcessAndRequest();
    void ProcessIfStale();
    // The font at the end of the replacement chain, or null.
    UIFont* LastFont() const;

    Ref<VornicEngine::Font> mTrueTypeFont;
    Ref<UIFont> mFont;
    Ref<VornicEngine::Material> mMaterial;
    std::u16string mText;
    VornicEngine::Color mTextColor = VornicEngine::Color::white();
    int32_t mFontSize = 16;
    int32_t mFontStyle = 0;
    Alignment mAlignment = Alignment::Automatic;
    bool mEncoding = true;
    int32_t mMaxLineCount = 0;
    Effect mEffectStyle = Effect::None;
    VornicEngine::Color mEffectColor = VornicEngine::Color::black();
    SymbolStyle mSymbols = SymbolStyle::Normal;
    VornicEngine::Vector2 mEffectDistance{1.0f, 1.0f};
    Overflow mOverflow = Overflow::ShrinkContent;
    bool mApplyGradient = false;
    VornicEngine::Color mGradientTop = VornicEngine::Color::white();
    VornicEngine::Color mGradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
    int32_t mSpacingX = 0;
    int32_t mSpacingY = 0;
    bool mUseFloatSpacing = false;
    float mFloatSpacingX = 0.0f;
    float mFloatSpacingY = 0.0f;
    bool mOverflowEllipsis = false;
    int32_t mOverflowWidth = 0;
    Modifier mModifier = Modifier::None;
    bool mAlphaTags = false;
    int32_t mMaxLineWidth = 0;
    int32_t mMaxLineHeight = 0;
    float mLineWidth = 0.0f;
    float mDensity = 1.0f;
    bool mShouldBeProcessed = true;
    std::u16string mProcessedText;
    bool mPremultiply = false;
    VornicEngine::Vector2 mCalculatedSize{0.0f, 0.0f};
    float mScale = 1.0f;
    int32_t mFinalFontSize = 0;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;
    VornicEngine::NotCopied<bool> mListed;
    // The dynamic font whose use this label counts while it is initialised and enabled.
    VornicEngine::NotCopied<Ref<VornicEngine::Font>> mActiveTTF;
};
