/*
 * Wraps a string in a bitmap or dynamic font and turns it into vertices, carets and character
 * lookups. Setters store a value and mark the label stale; size and text getters go through
 * ProcessIfStale, which runs ProcessText to store the wrapped text, its printed size and the final
 * font size or scale. Drawing and queries copy the label's settings into FeskText's shared static
 * state with UpdateFeskText, call FeskText, then drop its fonts with ClearFeskFonts, so two such
 * operations must not overlap. Enabled labels stand in a shared list, walked when a dynamic font's
 * texture is rebuilt, and are counted per dynamic font.
 */
#include "ui/toolkit/text/UILabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Transform.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/root/UIRoot.h"

SYSTEM_TYPE_CREATABLE(UILabel);

using VornicEngine::Color;
using VornicEngine::KeyCode;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

namespace {

// Never destroyed, as the font counts below: labels still in the scene or held by another static
// leave both as they go during the process's exit.
std::vector<UILabel*>& Labels() {
    static auto& labels = *new std::vector<UILabel*>();
    return labels;
}

// Scratch lists of the position queries, shared by every label.
BetterList<Vector3>& TempVerts() {
    static BetterList<Vector3> verts;
    return verts;
}
BetterList<int32_t>& TempIndices() {
    static BetterList<int32_t> indices;
    return indices;
}

// Enabled labels per dynamic font they print with; each counted label holds its font.
std::unordered_map<VornicEngine::Font*, int32_t>& FontUsageMap() {
    static auto& usage = *new std::unordered_map<VornicEngine::Font*, int32_t>();
    return usage;
}

// ASCII letters change case; other text stays as it is.
std::u16string MapCase(std::u16string text, bool upper) {
    // The length stays the same, so an index into the mapped text points at the same character in
    // the source.
    for (char16_t& c : text) {
        if (upper && c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        else if (!upper && c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

// Ends the use of FeskText's fonts after a label operation.
void ClearFeskFonts() {
    // FeskText's references are static and would otherwise keep holding the last label's font
    // after the operation has ended.
    FeskText::bitmapFont = nullptr;
    FeskText::dynamicFont = nullptr;
}

// Writes the field only when the value differs and tells the caller so, which lets a setter skip
// the new layout for a repeated value. Both arguments must have the same type, as T is deduced
// from each.
template <typename T>
bool Change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

UILabel::UILabel() = default;
UILabel::~UILabel() {
    // Covers a label destroyed without OnDisable. After OnDisable both lines do nothing: the list
    // no longer holds the label and its counted font is already null.
    std::erase(Labels(), this);
    SetActiveFont(nullptr);
}

const std::vector<UILabel*>& UILabel::List() { return Labels(); }

// A font that no enabled label prints with has no entry in the map, so it answers 0.
int32_t UILabel::FontUsage(VornicEngine::Font* font) {
    const auto found = FontUsageMap().find(font);
    return found != FontUsageMap().end() ? found->second : 0;
}

float UILabel::PixelDensityFor(bool dynamic, Crispness crispness, UIRoot* root) {
    // Only a dynamic font with Crispness::Always follows the root's pixel size; in the other cases
    // one unit counts as one pixel.
    if (!dynamic || crispness != Crispness::Always || root == nullptr) return 1.0f;
    // A root whose figure is no usable size (a zero or broken screen) leaves the density alone.
    const float adjustment = root->pixelSizeAdjustment();
    return std::isfinite(adjustment) && adjustment > 0.0f ? adjustment : 1.0f;
}

float UILabel::CurrentDensity() {
    const bool dynamic = trueTypeFont() != nullptr;
    // The root is looked up for a dynamic font only, since PixelDensityFor ignores it for a bitmap
    // font.
    return PixelDensityFor(dynamic, keepCrispWhenShrunk, dynamic ? root() : nullptr);
}

// For a bitmap font, combines the label's size with the shrink factor that ProcessText leaves in
// mScale. A label size of 24 on a font of nominal size 16, shrunk to 0.5, gives 24 / 16 * 0.5 =
// 0.75. A font without a usable size falls back to mScale alone, which avoids a division by zero.
float UILabel::FontScale() const {
    if (trueTypeFont() != nullptr) return mScale;
    UIFont* font = LastFont();
    const int32_t size = font != nullptr ? font->defaultSize() : 0;
    return size > 0 ? static_cast<float>(mFontSize) / static_cast<float>(size) * mScale : mScale;
}

// Moves this label's one count from its old dynamic font to the new one. With two labels on a font
// the count is 2; when one leaves it drops to 1, and when the other leaves the entry is erased.
// The count and mActiveTTF must change together, so the field should be written nowhere else.
void UILabel::SetActiveFont(VornicEngine::Font* font) {
    if (mActiveTTF.get() == font) return;
    auto& usage = FontUsageMap();
    // The old font is uncounted while mActiveTTF still holds it, because its pointer is the key
    // into the map.
    if (VornicEngine::Font* old = mActiveTTF.get().Get()) {
        const auto found = usage.find(old);
        if (found != usage.end() && --found->second <= 0) usage.erase(found);
    }
    mActiveTTF = Ref<VornicEngine::Font>(font);
    if (font != nullptr) ++usage[font];
}

UIFont* UILabel::LastFont() const {
    UIFont* f = bitmapFont();
    // The cap of 64 steps ends the walk if replacements form a loop; the font reached by then is
    // the answer.
    for (int i = 0; f != nullptr && f->replacement() != nullptr && i < 64; ++i) f = f->replacement();
    return f;
}

// Only notes that the layout is stale. The work waits for ProcessIfStale, so several setters in a
// row cost one layout.
void UILabel::Mark() {
    mShouldBeProcessed = true;
    UIWidget::MarkAsChanged();
}

void UILabel::MarkAsChanged() { Mark(); }

void UILabel::ProcessAndRequest() {
    if (isValid()) ProcessText();
}

void UILabel::ProcessIfStale() {
    // Compares against the size of the last layout, which catches a write to mWidth or mHeight
    // that did not go through Mark.
    if (mLastWidth != mWidth || mLastHeight != mHeight) {
        mLastWidth = mWidth;
        mLastHeight = mHeight;
        mShouldBeProcessed = true;
    }
    if (mShouldBeProcessed) ProcessText();
}

// ---- text ----

void UILabel::Settext(const std::u16string& value) {
    // An equal text returns before any layout or collider work, so writing the same text every
    // frame costs one comparison.
    if (mText == value) return;
    mText = value;
    Mark();
    ProcessAndRequest();
    // Comes after the layout, because ProcessText may have changed the label's width and height.
    if (autoResizeBoxCollider) ResizeCollider();
}

// Text is stored as UTF-16, so character indices and lengths in this class count UTF-16 units and
// not bytes of the UTF-8 given here.
void UILabel::Settext(std::string_view utf8) { Settext(System::Text::Utf::ToUtf16(utf8)); }

std::string UILabel::textUtf8() const { return System::Text::Utf::ToUtf8(mText); }

// Applies the modifier on each call and leaves mText as it was written, so switching the modifier
// back restores the original letters. A Custom modifier without a function returns the text
// unchanged.
std::u16string UILabel::printedText() const {
    if (mText.empty()) return mText;
    switch (mModifier) {
        case Modifier::ToUppercase:
            return MapCase(mText, true);
        case Modifier::ToLowercase:
            return MapCase(mText, false);
        case Modifier::Custom:
            return customModifier.get() ? customModifier.get()(mText) : mText;
        case Modifier::None:
            break;
    }
    return mText;
}

// The reference is to the label's own buffer, which the next layout overwrites in place.
const std::u16string& UILabel::processedText() {
    ProcessIfStale();
    return mProcessedText;
}

// ---- settings ----

void UILabel::SetbitmapFont(UIFont* value) {
    if (mFont.Get() == value) return;
    // The label leaves its panel while it still has the old font, since material() may take its
    // answer from the font.
    RemoveFromPanel();
    // A label has one kind of font at a time: setting either kind clears the other, here and in
    // SettrueTypeFont.
    mTrueTypeFont.Reset();
    mFont = Ref<UIFont>(value);
    // Fonts are counted for listed labels only; a disabled label gets its count in OnInit.
    if (mListed.get()) SetActiveFont(trueTypeFont());
    Mark();
}

VornicEngine::Font* UILabel::trueTypeFont() const {
    // A bitmap font asset takes precedence and may itself render through a dynamic font. A null
    // answer therefore means that glyphs come from a bitmap font or that there is no font.
    if (UIFont* f = bitmapFont()) return f->dynamicFont();
    return VornicEngine::IsAlive(mTrueTypeFont) ? mTrueTypeFont.Get() : nullptr;
}

void UILabel::SettrueTypeFont(VornicEngine::Font* value) {
    // Compared with the label's own font only: none on a label without one changes nothing.
    if (mTrueTypeFont.Get() == value) return;
    RemoveFromPanel();
    mFont.Reset();
    mTrueTypeFont = Ref<VornicEngine::Font>(value);
    if (mListed.get()) SetActiveFont(trueTypeFont());
    Mark();
    ProcessAndRequest();
}

VornicEngine::Object* UILabel::ambigiousFont() const {
    if (UIFont* f = bitmapFont()) return f;
    return VornicEngine::IsAlive(mTrueTypeFont) ? mTrueTypeFont.Get() : nullptr;
}

void UILabel::SetambigiousFont(VornicEngine::Object* value) {
    if (auto* font = System::As<UIFont>(value)) {
        SetbitmapFont(font);
        return;
    }
    // An object that is neither kind of font changes nothing, as with the popup list.
    auto* dynamic = System::As<VornicEngine::Font>(value);
    if (value == nullptr || dynamic != nullptr) SettrueTypeFont(dynamic);
}

void UILabel::SetfontSize(int32_t value) {
    // Needs no Mark, since ProcessText reports the widget as changed and lays out at once. Sizes
    // are held to 0..256, so 300 is stored as 256.
    if (Change(mFontSize, std::clamp(value, 0, 256))) ProcessAndRequest();
}

void UILabel::SetfontStyle(int32_t value) {
    if (Change(mFontStyle, value)) Mark();
}

// The size a layout starts from. A bitmap font answers with its nominal size and not the label's:
// at nominal 16 and label size 24 the layout starts at 16, and FontScale supplies the factor 1.5.
// Without a font it is 16.
int32_t UILabel::defaultFontSize() const {
    if (trueTypeFont() != nullptr) return mFontSize;
    UIFont* f = LastFont();
    return f != nullptr ? f->defaultSize() : 16;
}

// The label's own material wins, then the bitmap font's, then the dynamic font's. The liveness
// check lets a destroyed override fall through to the font.
VornicEngine::Material* UILabel::material() const {
    if (VornicEngine::IsAlive(mMaterial)) return mMaterial.Get();
    if (UIFont* f = bitmapFont()) return f->material();
    return VornicEngine::IsAlive(mTrueTypeFont) ? mTrueTypeFont->material() : nullptr;
}

void UILabel::Setmaterial(VornicEngine::Material* value) {
    if (mMaterial.Get() == value) return;
    RemoveFromPanel();
    mMaterial = Ref<VornicEngine::Material>(value);
    Mark();
}

void UILabel::SettextColor(const Color& value) {
    if (Change(mTextColor, value)) Mark();
}
void UILabel::Setalignment(Alignment value) {
    if (Change(mAlignment, value)) Mark();
}
void UILabel::SetapplyGradient(bool value) {
    if (Change(mApplyGradient, value)) Mark();
}
void UILabel::SetgradientTop(const Color& value) {
    if (Change(mGradientTop, value)) Mark();
}
void UILabel::SetgradientBottom(const Color& value) {
    if (Change(mGradientBottom, value)) Mark();
}
void UILabel::SetspacingX(int32_t value) {
    if (Change(mSpacingX, value)) Mark();
}
void UILabel::SetspacingY(int32_t value) {
    if (Change(mSpacingY, value)) Mark();
}
void UILabel::SetuseFloatSpacing(bool value) {
    if (Change(mUseFloatSpacing, value)) Mark();
}
void UILabel::SetfloatSpacingX(float value) {
    // A NaN never equals itself, so storing one would make Change report a difference on every
    // write; non-finite spacing becomes 0.
    if (Change(mFloatSpacingX, std::isfinite(value) ? value : 0.0f)) Mark();
}
void UILabel::SetfloatSpacingY(float value) {
    if (Change(mFloatSpacingY, std::isfinite(value) ? value : 0.0f)) Mark();
}
void UILabel::SetoverflowEllipsis(bool value) {
    if (Change(mOverflowEllipsis, value)) Mark();
}
void UILabel::SetoverflowWidth(int32_t value) {
    if (Change(mOverflowWidth, value)) Mark();
}
void UILabel::SetsupportEncoding(bool value) {
    if (Change(mEncoding, value)) Mark();
}
void UILabel::SetsymbolStyle(SymbolStyle value) {
    if (Change(mSymbols, value)) Mark();
}
void UILabel::SetoverflowMethod(Overflow value) {
    if (Change(mOverflow, value)) Mark();
}
void UILabel::SetmaxLineCount(int32_t value) {
    if (!Change(mMaxLineCount, std::max(value, 0))) return;
    Mark();
    ProcessAndRequest();
}
void UILabel::SetmultiLine(bool value) {
    // True on a label that already allows several lines keeps its limit. A limit of 3 turned off
    // becomes 1, and turned on again becomes 0, not 3.
    if ((mMaxLineCount != 1) == value) return;
    mMaxLineCount = value ? 0 : 1;
    Mark();
}
void UILabel::SeteffectStyle(Effect value) {
    if (Change(mEffectStyle, value)) Mark();
}
void UILabel::SeteffectColor(const Color& value) {
    if (Change(mEffectColor, value)) Mark();
}
void UILabel::SeteffectDistance(const Vector2& value) {
    if (Change(mEffectDistance, value)) Mark();
}
void UILabel::Setmodifier(Modifier value) {
    if (!Change(mModifier, value)) return;
    Mark();
    ProcessAndRequest();
}
void UILabel::SetshrinkToFit(bool value) {
    if (value && mOverflow != Overflow::ShrinkContent) {
        mOverflow = Overflow::ShrinkContent;
        Mark();
    }
}
void UILabel::SetalphaTags(bool value) {
    if (Change(mAlphaTags, value)) Mark();
}

// ---- sizes ----

Vector2 UILabel::printedSize() {
    ProcessIfStale();
    return mCalculatedSize;
}

Vector2 UILabel::localSize() {
    // With ResizeFreely or ResizeHeight the layout itself writes mWidth and mHeight, so this and
    // the corner getters below must settle it before the base class reads them.
    ProcessIfStale();
    return UIWidget::localSize();
}

const UIRect::Sides& UILabel::localCorners() {
    ProcessIfStale();
    return UIWidget::localCorners();
}

const UIRect::Sides& UILabel::worldCorners() {
    ProcessIfStale();
    return UIWidget::worldCorners();
}

Vector4 UILabel::drawingDimensions() {
    ProcessIfStale();
    return UIWidget::drawingDimensions();
}

bool UILabel::isAnchoredHorizontally() const {
    // ProcessText owns the width in this mode, so the label reports it as fixed from elsewhere, as
    // an anchor would fix it. The height works the same way below, where ResizeHeight counts too.
    return UIWidget::isAnchoredHorizontally() || mOverflow == Overflow::ResizeFreely;
}

bool UILabel::isAnchoredVertically() const {
    return UIWidget::isAnchoredVertically() || mOverflow == Overflow::ResizeFreely ||
           mOverflow == Overflow::ResizeHeight;
}

// ---- layout ----

void UILabel::UpdateFeskText() {
    // Fills FeskText's static state from this label. Callers that need a different height,
    // encoding or symbol style must write it after this call, and must end with ClearFeskFonts.
    UIFont* font = LastFont();
    FeskText::fontSize = mFinalFontSize;
    FeskText::fontStyle = mFontStyle;
    FeskText::rectWidth = mWidth;
    FeskText::rectHeight = mHeight;
    // The draw region is a fraction of the widget: a width of 200 with a region from 0.25 to 0.75
    // leaves 100 units for text.
    FeskText::regionWidth = FeskText::Round(static_cast<float>(mWidth) * (mDrawRegion.z - mDrawRegion.x));
    FeskText::regionHeight = FeskText::Round(static_cast<float>(mHeight) * (mDrawRegion.w - mDrawRegion.y));
    // A packed font shader turns the gradient off, whatever the label's own setting.
    FeskText::gradient = mApplyGradient && (font == nullptr || !font->packedFontShader());
    FeskText::gradientTop = mGradientTop;
    FeskText::gradientBottom = mGradientBottom;
    FeskText::encoding = mEncoding;
    FeskText::premultiply = mPremultiply;
    FeskText::symbolStyle = mSymbols;
    FeskText::maxLines = mMaxLineCount;
    FeskText::spacingX = effectiveSpacingX();
    FeskText::spacingY = effectiveSpacingY();
    // A dynamic font renders at the label's own size; a bitmap font is scaled from its nominal one.
    VornicEngine::Font* dynamic = trueTypeFont();
    FeskText::fontScale = FontScale();
    FeskText::bitmapFont = Ref<UIFont>(dynamic == nullptr ? font : nullptr);
    FeskText::dynamicFont = Ref<VornicEngine::Font>(dynamic);
    FeskText::alphaTags = mAlphaTags;
    const float density = CurrentDensity();
    FeskText::pixelDensity = density;
    // ProcessText stores the current density before it calls back into this method, so the nested
    // call finds both equal and the recursion ends.
    if (mDensity != density) {
        // The root's density moved since the text was laid out: lay it out again at this one.
        ProcessText(false, false);
        // The nested layout may have widened these limits to 1000000 and may have resized the
        // label, so they are taken again from the label's present size.
        FeskText::rectWidth = mWidth;
        FeskText::rectHeight = mHeight;
        FeskText::regionWidth = FeskText::Round(static_cast<float>(mWidth) * (mDrawRegion.z - mDrawRegion.x));
        FeskText::regionHeight = FeskText::Round(static_cast<float>(mHeight) * (mDrawRegion.w - mDrawRegion.y));
    }
    // Automatic follows the pivot's column: a left pivot aligns left, a right one right, and the
    // middle column centres.
    if (mAlignment == Alignment::Automatic) {
        switch (pivot()) {
            case Pivot::TopLeft:
            case Pivot::Left:
            case Pivot::BottomLeft:
                FeskText::alignment = Alignment::Left;
                break;
            case Pivot::TopRight:
            case Pivot::Right:
            case Pivot::BottomRight:
                FeskText::alignment = Alignment::Right;
                break;
            default:
                FeskText::alignment = Alignment::Center;
                break;
        }
    } else {
        FeskText::alignment = mAlignment;
    }
    FeskText::Update();
}

// Lays the text out and stores the wrapped text, the printed size and the font size or scale used.
// With full it loads and releases FeskText itself; without it the caller is UpdateFeskText, which
// has loaded FeskText already and still needs its fonts. legacyMode reads the font size from the
// transform's scale and turns the printed size into the widget's size.
void UILabel::ProcessText(bool legacyMode, bool full) {
    if (!isValid()) return;
    UIWidget::MarkAsChanged();
    // The flag and the last size are settled before the layout runs, so a size query made during
    // it finds nothing stale and starts no second layout.
    mShouldBeProcessed = false;
    mLastWidth = mWidth;
    mLastHeight = mHeight;

    const float regionX = mDrawRegion.z - mDrawRegion.x;
    const float regionY = mDrawRegion.w - mDrawRegion.y;
    FeskText::rectWidth = legacyMode ? (mMaxLineWidth != 0 ? mMaxLineWidth : 1000000) : mWidth;
    FeskText::rectHeight = legacyMode ? (mMaxLineHeight != 0 ? mMaxLineHeight : 1000000) : mHeight;
    FeskText::regionWidth =
        regionX != 1.0f ? FeskText::Round(static_cast<float>(FeskText::rectWidth) * regionX) : FeskText::rectWidth;
    FeskText::regionHeight =
        regionY != 1.0f ? FeskText::Round(static_cast<float>(FeskText::rectHeight) * regionY) : FeskText::rectHeight;
    // In legacy mode a transform scale of 24 means font size 24; abs accepts a mirrored transform.
    // The scale goes back to one further down, once the size has been taken over.
    mFinalFontSize = std::abs(legacyMode ? FeskText::Round(cachedTransform()->localScale().x) : defaultFontSize());
    mScale = 1.0f;
    // No room for text: the result is empty and FeskText is not asked to wrap.
    if (FeskText::regionWidth < 1 || FeskText::regionHeight < 0) {
        mProcessedText.clear();
        return;
    }
    mDensity = CurrentDensity();
    if (full) UpdateFeskText();

    // Has to follow UpdateFeskText, which writes these limits from mWidth and mHeight and would
    // undo the widening. With mOverflowWidth at 300 the text wraps at 300, though the label may
    // still end up narrower.
    if (mOverflow == Overflow::ResizeFreely) {
        FeskText::rectWidth = 1000000;
        FeskText::regionWidth = 1000000;
        if (mOverflowWidth > 0) {
            FeskText::rectWidth = std::min(FeskText::rectWidth, mOverflowWidth);
            FeskText::regionWidth = std::min(FeskText::regionWidth, mOverflowWidth);
        }
    }
    if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight) {
        FeskText::rectHeight = 1000000;
        FeskText::regionHeight = 1000000;
    }

    if (mFinalFontSize > 0) {
        const bool crisp = keepCrisp();
        const std::u16string printed = printedText();
        // Tries sizes downwards until the text fits. Only ShrinkContent goes round again; the
        // other modes leave after the first pass.
        for (int32_t ps = mFinalFontSize; ps > 0; --ps) {
            if (crisp) {
                // Crisp text is laid out at a really smaller font size. Otherwise mFinalFontSize
                // stays at the starting size and only the scale drops: trying 18 from 20 gives
                // 0.9.
                mFinalFontSize = ps;
                FeskText::fontSize = ps;
            } else {
                mScale = static_cast<float>(ps) / static_cast<float>(mFinalFontSize);
                FeskText::fontScale = FontScale();
            }
            FeskText::Update(false);
            const bool fits = FeskText::WrapText(printed, mProcessedText, true, false,
                                                 mOverflowEllipsis && mOverflow == Overflow::ClampContent);
            if (mOverflow == Overflow::ShrinkContent && !fits) {
                // This step and the one in the loop header each take one off, so sizes are tried
                // two apart: 20, 18, 16. When nothing larger than 1 is left after this step, the
                // loop ends with the last wrapping kept.
                if (--ps > 1) continue;
                break;
            }
            if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight) {
                mCalculatedSize = FeskText::CalculatePrintedSize(mProcessedText);
                int32_t w = mWidth;
                if (mOverflow == Overflow::ResizeFreely) {
                    // The printed width is divided by the region's share to get the whole widget:
                    // 50 units of text in a region of 0.5 need a width of 100. An odd result goes
                    // up by one, 101 to 102, so that half the size is a whole number.
                    w = std::max(minWidth(), FeskText::Round(mCalculatedSize.x));
                    if (regionX != 1.0f) w = FeskText::Round(static_cast<float>(w) / regionX);
                    if ((w & 1) == 1) ++w;
                }
                int32_t h = std::max(minHeight(), FeskText::Round(mCalculatedSize.y));
                if (regionY != 1.0f) h = FeskText::Round(static_cast<float>(h) / regionY);
                if ((h & 1) == 1) ++h;
                if (mWidth != w || mHeight != h) {
                    // Size and last size are written together before the callback runs, so a
                    // handler that asks for the label's size gets the new one without another
                    // layout.
                    mWidth = w;
                    mHeight = h;
                    mLastWidth = w;
                    mLastHeight = h;
                    if (onChange.get()) {
                        // Runs from a copy, so a handler that replaces onChange does not destroy
                        // the function being executed.
                        auto callback = onChange.get();
                        callback();
                    }
                }
            } else {
                mCalculatedSize = FeskText::CalculatePrintedSize(mProcessedText);
            }
            if (legacyMode) {
                mWidth = FeskText::Round(mCalculatedSize.x);
                mHeight = FeskText::Round(mCalculatedSize.y);
                mLastWidth = mWidth;
                mLastHeight = mHeight;
                cachedTransform()->SetlocalScale(Vector3::one());
            }
            break;
        }
    } else {
        cachedTransform()->SetlocalScale(Vector3::one());
        mProcessedText.clear();
        mScale = 1.0f;
    }
    // A nested layout leaves the fonts in place, since the operation around it is still going to
    // print with them.
    if (full) ClearFeskFonts();
}

// Wraps any text by this label's settings without storing it in the label; the result says whether
// it fitted the given height. Without a valid font the text comes back unwrapped and counts as
// fitting.
bool UILabel::Wrap(std::u16string_view text, std::u16string& finalText, int32_t height) {
    if (!isValid()) {
        finalText.assign(text);
        return true;
    }
    const float regionY = mDrawRegion.w - mDrawRegion.y;
    UpdateFeskText();
    FeskText::rectHeight = height;
    FeskText::regionHeight = regionY != 1.0f ? FeskText::Round(static_cast<float>(height) * regionY) : height;
    const bool fits = FeskText::WrapText(text, finalText, false);
    ClearFeskFonts();
    return fits;
}

int32_t UILabel::CalculateOffsetToFit(std::u16string_view text) {
    UpdateFeskText();
    // Text is measured as plain characters here, with markup and symbols switched off. Both lines
    // must follow UpdateFeskText, which sets them from the label.
    FeskText::encoding = false;
    FeskText::symbolStyle = SymbolStyle::None;
    const int32_t offset = FeskText::CalculateOffsetToFit(text);
    ClearFeskFonts();
    return offset;
}

void UILabel::MakePixelPerfect() {
    if (!isValid()) {
        UIWidget::MakePixelPerfect();
        return;
    }
    VornicEngine::Transform* t = cachedTransform();
    Vector3 pos = t->localPosition();
    pos.x = static_cast<float>(FeskText::Round(pos.x));
    pos.y = static_cast<float>(FeskText::Round(pos.y));
    pos.z = static_cast<float>(FeskText::Round(pos.z));
    t->SetlocalPosition(pos);
    t->SetlocalScale(Vector3::one());
    AssumeNaturalSize();
}

// Grows the label until its text fits at full size, and never makes it smaller. It measures in a
// box of 100000 units and then puts the overflow mode back. A printed width of 101 becomes 102: a
// label 80 wide grows to 102, and one 120 wide stays at 120.
void UILabel::AssumeNaturalSize() {
    if (!isValid()) return;
    if (mOverflow == Overflow::ResizeFreely) {
        ProcessText(false, true);
        return;
    }
    const int32_t w = mWidth, h = mHeight;
    const Overflow over = mOverflow;
    // ResizeHeight keeps its width, because the wrapping, and with it the height, depends on it.
    if (over != Overflow::ResizeHeight) mWidth = 100000;
    mHeight = 100000;
    // ShrinkContent keeps ProcessText from writing mWidth and mHeight or calling onChange while
    // the box is only for measuring.
    mOverflow = Overflow::ShrinkContent;
    ProcessText(false, true);
    mOverflow = over;
    int32_t minX = std::max(FeskText::Round(mCalculatedSize.x), minWidth());
    int32_t minY = std::max(FeskText::Round(mCalculatedSize.y), minHeight());
    if ((minX & 1) == 1) ++minX;
    if ((minY & 1) == 1) ++minY;
    mWidth = std::max(w, minX);
    mHeight = std::max(h, minY);
    // The stored layout was made for the measuring box, so it has to be made again at the final
    // size.
    MarkAsChanged();
}

// ---- geometry ----

void UILabel::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color>& cols) {
    if (!isValid()) return;
    int32_t offset = verts.size;
    UIFont* font = LastFont();
    const bool pma = font != nullptr && font->premultipliedAlphaShader();
    Color col = mColor;
    col.a = finalAlpha;
    if (pma) col = FeskTools::ApplyPMA(col);
    // Kept by reference: if UpdateFeskText lays the text out again at a new density, Print reads
    // the new result.
    const std::u16string& text = processedText();
    const int32_t start = verts.size;
    UpdateFeskText();
    FeskText::tint = col;
    FeskText::Print(text, verts, &uvs, &cols, mTextColor);
    ClearFeskFonts();
    // Only the vertices added by this label move; whatever stood in the list before start stays
    // where it is.
    const Vector2 pos = ApplyOffset(verts, start);
    (void)pos;
    // With a packed font shader the fill ends here, without effect copies and without onPostFill.
    if (font != nullptr && font->packedFontShader()) return;

    if (mEffectStyle != Effect::None) {
        const float x = mEffectDistance.x, y = mEffectDistance.y;
        int32_t end = verts.size;
        // Each ApplyShadow turns the given range into a shadow and appends a fresh copy of the
        // text, and the next call works on that copy. With 400 text vertices in empty lists, the
        // first call shadows 0..400 and leaves the text at 400..800. Shadow gives 800 vertices in
        // all, Outline 2000 and Outline8 3600.
        ApplyShadow(verts, uvs, cols, offset, end, x, -y);
        if (mEffectStyle == Effect::Outline || mEffectStyle == Effect::Outline8) {
            // The first three steps are the diagonals left over by the shadow above; the last four
            // are the straight directions, used by Outline8 only.
            const float steps[][2] = {{-x, y}, {x, y}, {-x, -y}, {-x, 0}, {x, 0}, {0, y}, {0, -y}};
            const int count = mEffectStyle == Effect::Outline8 ? 7 : 3;
            for (int k = 0; k < count; ++k) {
                offset = end;
                end = verts.size;
                ApplyShadow(verts, uvs, cols, offset, end, steps[k][0], steps[k][1]);
            }
        }
    }
    if (onPostFill.get()) {
        auto callback = onPostFill.get();
        callback(this, offset, verts, uvs, cols);
    }
}

// Moves vertices from FeskText's layout to the widget's pivot. The two vertical terms add up to
// the printed height times (1 - po.y). With width 200, height 40, printed height 30 and a centred
// pivot, x moves by -100 and y by 20 - 5 = 15. Rounding keeps the shift in whole units.
Vector2 UILabel::ApplyOffset(BetterList<Vector3>& verts, int32_t start) {
    const Vector2 po = pivotOffset();
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    const float fx = static_cast<float>(FeskText::Round(FeskMath::Lerp(0.0f, -w, po.x)));
    const float fy = static_cast<float>(
        FeskText::Round(FeskMath::Lerp(h, 0.0f, po.y) + FeskMath::Lerp(mCalculatedSize.y - h, 0.0f, po.y)));
    for (int32_t i = std::max(start, 0); i < verts.size; ++i) {
        verts.buffer[static_cast<size_t>(i)].x += fx;
        verts.buffer[static_cast<size_t>(i)].y += fy;
    }
    return {fx, fy};
}

void UILabel::ApplyShadow(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color>& cols, int32_t start,
                          int32_t end, float x, float y) {
    Color c = mEffectColor;
    c.a *= finalAlpha;
    UIFont* font = LastFont();
    if (font != nullptr && font->premultipliedAlphaShader()) c = FeskTools::ApplyPMA(c);
    // Held to the shortest of the three lists, since one index is used for a vertex, its texture
    // coordinate and its colour.
    end = std::min({end, verts.size, uvs.size, cols.size});
    const int32_t from = std::max(start, 0);
    if (end <= from) return;
    // The copies go to each list's end, room made once (the lists grow as they would item by item).
    const int32_t count = end - from;
    const size_t vEnd = static_cast<size_t>(verts.size), uEnd = static_cast<size_t>(uvs.size),
                 cEnd = static_cast<size_t>(cols.size);
    // The pointers below are taken after all three lists have grown, because growing may move
    // their storage.
    verts.Extend(count);
    uvs.Extend(count);
    cols.Extend(count);
    Vector3* const v = verts.buffer.data();
    Vector2* const u = uvs.buffer.data();
    Color* const k = cols.buffer.data();
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        const size_t at = static_cast<size_t>(from) + i;
        // The copy is made before the original is changed. The originals come earlier in the list,
        // so they become the shadow and the untouched copies follow them as the text.
        v[vEnd + i] = v[at];
        u[uEnd + i] = u[at];
        k[cEnd + i] = k[at];
        v[at].x += x;
        v[at].y += y;
        const float a = k[at].a;
        // A faded glyph fades its shadow too: vertex alpha 0.5 with an effect alpha of 0.8 gives
        // 0.4.
        if (a >= 1.0f) {
            k[at] = c;
        } else {
            Color faded = c;
            faded.a = a * c.a;
            k[at] = faded;
        }
    }
}

void UILabel::PrintOverlay(int32_t start, int32_t end, UIGeometry* caret, UIGeometry* highlight,
                           const Color& caretColor, const Color& highlightColor) {
    // Cleared before the validity check, so a label that has lost its font does not keep showing
    // an old caret or selection.
    if (caret != nullptr) caret->Clear();
    if (highlight != nullptr) highlight->Clear();
    if (!isValid()) return;
    const std::u16string text = processedText();
    UpdateFeskText();
    const Vector2 center(0.5f, 0.5f);
    const float alpha = finalAlpha;
    const int32_t caretStart = caret != nullptr ? caret->verts.size : 0;
    // An empty selection, start equal to end, prints the caret alone.
    if (highlight != nullptr && start != end) {
        const int32_t highlightStart = highlight->verts.size;
        FeskText::PrintCaretAndSelection(text, start, end, caret != nullptr ? &caret->verts : nullptr,
                                         &highlight->verts);
        if (highlight->verts.size > highlightStart) {
            ApplyOffset(highlight->verts, highlightStart);
            const Color c(highlightColor.r, highlightColor.g, highlightColor.b, highlightColor.a * alpha);
            // Adds one texture coordinate and one colour for each vertex FeskText wrote, which
            // keeps the three lists equally long. The caret below does the same.
            for (int32_t i = highlightStart; i < highlight->verts.size; ++i) {
                highlight->uvs.Add(center);
                highlight->cols.Add(c);
            }
        }
    } else {
        FeskText::PrintCaretAndSelection(text, start, end, caret != nullptr ? &caret->verts : nullptr, nullptr);
    }
    if (caret != nullptr) {
        ApplyOffset(caret->verts, caretStart);
        const Color c(caretColor.r, caretColor.g, caretColor.b, caretColor.a * alpha);
        for (int32_t i = caretStart; i < caret->verts.size; ++i) {
            caret->uvs.Add(center);
            caret->cols.Add(c);
        }
    }
    ClearFeskFonts();
}

// ---- queries ----

int32_t UILabel::GetCharacterIndexAtPosition(const Vector3& worldPos, bool precise) {
    // Converts to the label's own space, the one ApplyOffset moves the character positions into.
    const Vector3 local = cachedTransform()->InverseTransformPoint(worldPos);
    return GetCharacterIndexAtPosition(Vector2(local.x, local.y), precise);
}

int32_t UILabel::GetCharacterIndexAtPosition(const Vector2& localPos, bool precise) {
    if (!isValid()) return 0;
    const std::u16string text = processedText();
    if (text.empty()) return 0;
    UpdateFeskText();
    // These lists are shared by every label and must be empty on entry, so both queries clear them
    // before returning. Nothing in between may start another position query.
    BetterList<Vector3>& verts = TempVerts();
    BetterList<int32_t>& indices = TempIndices();
    if (precise)
        FeskText::PrintExactCharacterPositions(text, verts, indices);
    else
        FeskText::PrintApproximateCharacterPositions(text, verts, indices);
    int32_t result = 0;
    if (verts.size > 0) {
        ApplyOffset(verts, 0);
        result = precise ? FeskText::GetExactCharacterIndex(verts, indices, localPos)
                         : FeskText::GetApproximateCharacterIndex(verts, indices, localPos);
    }
    verts.Clear();
    indices.Clear();
    ClearFeskFonts();
    return result;
}

// Moves a text cursor by key: it takes the current character's position, shifts it by a line or
// far to one side, and asks for the nearest character there. For a dynamic font of size 20 with
// line spacing 4, Up looks 24 units higher.
int32_t UILabel::GetCharacterIndex(int32_t currentIndex, KeyCode key) {
    if (!isValid()) return currentIndex;
    const std::u16string text = processedText();
    if (text.empty()) return 0;
    const int32_t def = defaultFontSize();
    UpdateFeskText();
    BetterList<Vector3>& verts = TempVerts();
    BetterList<int32_t>& indices = TempIndices();
    FeskText::PrintApproximateCharacterPositions(text, verts, indices);
    int32_t result = -1;
    if (verts.size > 0) {
        ApplyOffset(verts, 0);
        for (int32_t i = 0; i < indices.size && i < verts.size; ++i) {
            // A character may have several positions in the list; the first one is used and the
            // loop then stops.
            if (indices[i] != currentIndex) continue;
            Vector2 pos(verts[i].x, verts[i].y);
            if (key == KeyCode::UpArrow)
                pos.y += static_cast<float>(def) + effectiveSpacingY();
            else if (key == KeyCode::DownArrow)
                pos.y -= static_cast<float>(def) + effectiveSpacingY();
            else if (key == KeyCode::Home)
                pos.x -= 1000.0f;
            else if (key == KeyCode::End)
                pos.x += 1000.0f;
            const int32_t found = FeskText::GetApproximateCharacterIndex(verts, indices, pos);
            if (found != currentIndex) result = found;
            break;
        }
    }
    verts.Clear();
    indices.Clear();
    ClearFeskFonts();
    // Without a different character to go to, Up and Home answer the start of the text, Down and
    // End its length, and other keys leave the index alone.
    if (result >= 0) return result;
    if (key == KeyCode::UpArrow || key == KeyCode::Home) return 0;
    if (key == KeyCode::DownArrow || key == KeyCode::End) return static_cast<int32_t>(text.size());
    return currentIndex;
}

std::u16string UILabel::GetWordAtPosition(const Vector3& worldPos) {
    return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(worldPos, true));
}

// A word starts after the last space or line break and ends before the next space, line break,
// comma or full stop. In "Hello, world", index 8 gives "world", and index 5, the comma, gives
// "Hello". Index 6, the space, gives nothing, as the end falls before the start.
std::u16string UILabel::GetWordAtCharacterIndex(int32_t characterIndex) {
    const std::u16string text = printedText();
    if (characterIndex < 0 || static_cast<size_t>(characterIndex) >= text.size()) return {};
    const size_t at = static_cast<size_t>(characterIndex);
    const size_t before = text.find_last_of(u" \n", at);
    const size_t wordStart = before == std::u16string::npos ? 0 : before + 1;
    size_t wordEnd = text.find_first_of(u" \n,.", at);
    if (wordEnd == std::u16string::npos) wordEnd = text.size();
    if (wordEnd <= wordStart) return {};
    // StripSymbols reads this shared flag, so it is set to the label's own value for the call and
    // put back afterwards.
    const bool encoding = FeskText::encoding;
    FeskText::encoding = mEncoding;
    std::u16string word = FeskText::StripSymbols(std::u16string_view(text).substr(wordStart, wordEnd - wordStart));
    FeskText::encoding = encoding;
    return word;
}

std::u16string UILabel::GetUrlAtPosition(const Vector3& worldPos) {
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(worldPos, true));
}

// Finds the last [url= at or before the index and returns its target if the index is not past the
// closing tag. In "[url=shop]Open[/url]", index 11 finds the opening at 0 and the closing at 14
// and gives "shop". Without a closing tag the link runs on over the text after it.
std::u16string UILabel::GetUrlAtCharacterIndex(int32_t characterIndex) {
    const std::u16string text = printedText();
    if (characterIndex < 0 || static_cast<size_t>(characterIndex) + 6 >= text.size()) return {};
    const size_t at = static_cast<size_t>(characterIndex);
    size_t linkStart = text.compare(at, 5, u"[url=") == 0 ? at : text.rfind(u"[url=", at);
    if (linkStart == std::u16string::npos) return {};
    linkStart += 5;
    const size_t linkEnd = text.find(u']', linkStart);
    if (linkEnd == std::u16string::npos) return {};
    const size_t urlEnd = text.find(u"[/url]", linkEnd);
    if (urlEnd == std::u16string::npos || at <= urlEnd) return text.substr(linkStart, linkEnd - linkStart);
    return {};
}

// ---- life cycle ----

void UILabel::OnFontChanged(VornicEngine::Font* font) {
    // Marking a label may run other code that changes the list: walk a kept copy.
    std::vector<Ref<UILabel>> labels;
    for (UILabel* label : Labels()) labels.emplace_back(label);
    std::vector<Ref<UIDrawCall>> drawCalls;
    for (const Ref<UILabel>& label : labels) {
        if (!IsAlive(label) || !label->mListed.get() || label->trueTypeFont() != font) continue;
        // At the size the label rasterises: its final size at the density it was laid out at.
        const int32_t size = FeskText::Round(static_cast<float>(label->mFinalFontSize) / label->mDensity);
        font->RequestCharactersInTexture(label->printedText(), size,
                                         static_cast<VornicEngine::FontStyle>(label->mFontStyle & 3));
        // Requesting characters may run other code, so the label is checked again before it is
        // touched.
        if (!IsAlive(label)) continue;
        label->MarkAsChanged();
        if (!IsAlive(label->panel.get())) label->CreatePanel();
        const Ref<UIDrawCall>& dc = label->drawCall.get();
        // Labels can share a draw call, so each one is collected once and filled only after all
        // the labels have been marked.
        if (IsAlive(dc) && std::find(drawCalls.begin(), drawCalls.end(), dc) == drawCalls.end())
            drawCalls.push_back(dc);
    }
    for (const Ref<UIDrawCall>& dc : drawCalls) {
        if (IsAlive(dc) && IsAlive(dc->manager.get())) dc->manager.get()->FillDrawCall(dc.Get());
    }
}

void UILabel::OnInit() {
    UIWidget::OnInit();
    static bool listening = false;
    // The handler is static and serves every label, so it is added once per process and not once
    // per label.
    if (!listening) {
        listening = true;
        VornicEngine::Font::textureRebuilt().Add(&UILabel::OnFontChanged);
    }
    // mListed keeps a repeated OnInit from entering the label twice; OnDisable resets it so that
    // the label can be listed again.
    if (!mListed.get()) {
        Labels().push_back(this);
        mListed = true;
    }
    SetActiveFont(trueTypeFont());
}

void UILabel::OnStart() {
    UIWidget::OnStart();
    if (mLineWidth > 0.0f) {
        // Moved once and then zeroed, so a later start does not overwrite mMaxLineWidth with it
        // again.
        mMaxLineWidth = FeskText::Round(mLineWidth);
        mLineWidth = 0.0f;
    }
    VornicEngine::Material* mat = material();
    // Must be known before the layout below, since UpdateFeskText hands it to FeskText.
    mPremultiply = mat != nullptr && mat->shaderName().find("Premultiplied") != std::string::npos;
    ProcessAndRequest();
}

void UILabel::OnDisable() {
    SetActiveFont(nullptr);
    std::erase(Labels(), this);
    mListed = false;
    UIWidget::OnDisable();
}

void UILabel::OnApplicationPause(bool paused) {
    UIWidget::OnApplicationPause(paused);
    if (!paused && VornicEngine::IsAlive(mTrueTypeFont)) Invalidate(false);
}

void UILabel::SetCurrentProgress() {
    if (UIProgressBar::current == nullptr) return;
    // The largest float has 39 digits before the point; with sign, two decimals and terminator it
    // still fits in 64 characters. A value of 0.5 shows as 0.50.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(UIProgressBar::current->value()));
    Settext(std::string_view(text));
}

void UILabel::SetCurrentPercent() {
    if (UIProgressBar::current == nullptr) return;
    const float v = UIProgressBar::current->value();
    // A value that is no number shows as 0%.
    Settext(std::to_string(std::isfinite(v) ? FeskMath::RoundToInt(v * 100.0f) : 0) + "%");
}

void UILabel::SetCurrentSelection() {
    // Without a popup selection the label keeps its text.
    if (const std::optional<std::string> value = UIToolkitLinks::Get().PopupSelection())
        Settext(std::string_view(*value));
}
