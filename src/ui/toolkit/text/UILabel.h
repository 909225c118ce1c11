#pragma once
// UILabel: the toolkit's text widget. It holds a text and its typographic settings; every setter
// compares, stores and marks the label changed, so that it is laid out again and its panel refills
// its draw call. The processed text is the printed text (after the case modifier) as it stands: the
// text engine that wraps, shrinks and prints glyph quads is not here yet, so a label draws no
// geometry. Main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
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
    enum class Alignment : int32_t { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
    using ModifierFunc = std::function<std::string(const std::string&)>;

    UILabel();
    ~UILabel() override;

    // The labels that were initialised and are not disabled, in that order.
    static const std::vector<UILabel*>& List();

    Crispness keepCrispWhenShrunk = Crispness::OnDesktop;
    VornicEngine::NotCopied<ModifierFunc> customModifier;

    const std::string& text() const { return mText; }
    // An equal text does nothing; any other (an empty one included) is stored and laid out.
    void Settext(const std::string& value);
    // Markup codes (colours and the like) in the text are parsed while this is on.
    bool supportEncoding() const { return mEncoding; }
    void SetsupportEncoding(bool value);
    // Writing a different font makes the label leave its panel, forget its font data and lay out anew.
    UIFont* bitmapFont() const { return VornicEngine::IsAlive(mFont) ? mFont.Get() : nullptr; }
    void SetbitmapFont(UIFont* value);
    UIFont* font() const { return bitmapFont(); }
    void Setfont(UIFont* value) { SetbitmapFont(value); }

    const VornicEngine::Color& textColor() const { return mTextColor; }
    void SettextColor(const VornicEngine::Color& value);
    int32_t fontSize() const { return mFontSize; }
    // Clamped to 0..256.
    void SetfontSize(int32_t value);
    Alignment alignment() const { return mAlignment; }
    void Setalignment(Alignment value);
    Overflow overflowMethod() const { return mOverflow; }
    void SetoverflowMethod(Overflow value);
    int32_t maxLineCount() const { return mMaxLineCount; }
    void SetmaxLineCount(int32_t value);
    bool multiLine() const { return mMaxLineCount != 1; }
    void SetmultiLine(bool value);
    Effect effectStyle() const { return mEffectStyle; }
    void SeteffectStyle(Effect value);
    Modifier modifier() const { return mModifier; }
    void Setmodifier(Modifier value);

    // The text after the case modifier.
    std::string printedText() const;
    // Laid out again first when stale.
    const std::string& processedText();
    bool isValid() const { return bitmapFont() != nullptr; }
    // The font's size after following its replacements, 16 without a font.
    int32_t defaultFontSize() const;
    VornicEngine::Material* material() const override;

    // Marked stale: laid out again at the next read of the processed text.
    bool shouldBeProcessed() const { return mShouldBeProcessed; }
    void MarkAsChanged() override;
    void ProcessText();

protected:
    void OnInit() override;
    void OnDisable() override;

private:
    void Mark();
    void ProcessAndRequest();

    Ref<UIFont> mFont;
    std::string mText;
    VornicEngine::Color mTextColor = VornicEngine::Color::white();
    int32_t mFontSize = 16;
    Alignment mAlignment = Alignment::Automatic;
    bool mEncoding = true;
    int32_t mMaxLineCount = 0;
    Effect mEffectStyle = Effect::None;
    VornicEngine::Color mEffectColor = VornicEngine::Color::black();
    VornicEngine::Vector2 mEffectDistance{1.0f, 1.0f};
    Overflow mOverflow = Overflow::ShrinkContent;
    Modifier mModifier = Modifier::None;
    bool mShouldBeProcessed = true;
    std::string mProcessedText;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;
    VornicEngine::NotCopied<bool> mListed;
};
