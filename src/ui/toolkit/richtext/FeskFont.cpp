/*
 * Measures text runs with the global FeskText printer and draws them as labels that match those
 * measurements. Measuring goes through Refresh, which has SetupPrinter write this font's settings
 * and then drops the kept sizes if the pixel density moved. The printer is shared state and
 * s_printerFor names the font whose settings it holds, so whoever changes the root, the crispness
 * or the printer itself must call ForgetPrinter first. Draw does not touch the printer settings
 * itself: it fills a cached or new label with the same size, style and spacing, and for a link
 * adds the collider, tint and click message.
 */
#include "ui/toolkit/richtext/FeskFont.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/controls/UIButtonColorExt.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/templates/UISharedAssets.h"
#include "ui/toolkit/richtext/FeskCache.h"
#include "ui/toolkit/richtext/FeskDevice.h"
#include "ui/toolkit/richtext/FeskHTML.h"
#include "ui/toolkit/richtext/FeskLinkText.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/richtext/HtmlLink.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UILabel.h"

namespace Kestrane::Fesk {

using System::Text::Utf;
using VornicEngine::GameObject;
using VornicEngine::Vector3;

namespace {

// The printer's figure as a whole number (NaN and out-of-range values clamp).
int32_t Whole(float v) {
    // Checked before the clamp, because NaN passes through std::clamp and converting it to an
    // integer is undefined. Infinity gives 0 as well, not the bound. The cast cuts the fraction:
    // 12.9 becomes 12.
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -1e9f, 1e9f));
}

}  // namespace

FeskFont::FeskFont(std::u16string face, int32_t size, bool bold, bool italic, int32_t spacingX, int32_t spacingY)
    : HtFont(std::move(face), std::clamp(size, 1, 256), bold, italic, std::clamp(spacingX, -256, 256),
             std::clamp(spacingY, -256, 256)) {
    // Read once, at construction: the font keeps this engine font when the current default changes
    // later. LoadFont puts the default's instance id in its key, so a label with another default
    // gets another font.
    if (Face == u"default" && VornicEngine::IsAlive(FeskHTML::currentDefaultFont)) {
        engineFont = FeskHTML::currentDefaultFont;
    } else {
        font = ResolveFont(Face);
    }
    fontSize = Size;
    fontStyle = bold && italic ? 3 : (bold ? 1 : (italic ? 2 : 0));
    if (!font && !engineFont) HtEngine::Log(HtLogLevel::Error, "Could not load font: " + Utf::ToUtf8(Face));
    // The width of a space is taken as a difference, so it does not depend on how a lone space is
    // measured: if " ." is 9 wide and "." is 4, the result is 5. This must stay last, since
    // Measure uses the font, size and style set above.
    whiteSize = Measure(u" .").Width - Measure(u".").Width;
}

Ref<UIFont> FeskFont::ResolveFont(std::u16string_view face) {
    const std::string name = Utf::ToUtf8(face);
    // Tested ahead of both ways of loading, so the game's own loader is not handed a refused name
    // either.
    if (!FeskDevice::IsSafeResourcePath(name)) {
        HtEngine::Log(HtLogLevel::Warning, "refused font face outside the fonts folder: {0}", name);
        return {};
    }
    Ref<UIFont> found;
    if (HtEngine::m_loadRes) {
        // Called through a copy, so the callable stays whole even if the load replaces m_loadRes.
        // The hook gets the bare face, "title", where the branch below asks for "fonts/title". Its
        // result must be a GameObject carrying a UIFont; otherwise the font stays null.
        const HtEngine::LoadResource load = HtEngine::m_loadRes;
        Ref<VornicEngine::Object> loaded = load(name);
        if (auto* go = System::As<GameObject>(loaded.Get())) found = Ref<UIFont>(go->GetComponent<UIFont>());
    } else {
        found = Ref<UIFont>(UISharedAssets::Font("fonts/" + name));
    }
    if (!found) HtEngine::Log(HtLogLevel::Warning, "could't load resource " + name);
    return found;
}

void FeskFont::SetupPrinter() {
    // Compares the font alone, not the root, crispness or density the settings were made from. A
    // change in those is picked up only after ForgetPrinter, which LoadFont calls.
    if (s_printerFor == this) return;
    UIFont* f = VornicEngine::IsAlive(font) ? font.Get() : nullptr;
    VornicEngine::Font* dynamic = f != nullptr ? f->dynamicFont() : nullptr;
    // A live engine font takes precedence over the asset's dynamic font, the same choice Draw
    // makes for the label. A destroyed font counts as none.
    if (VornicEngine::IsAlive(engineFont)) dynamic = engineFont.Get();
    FeskText::fontSize = fontSize;
    // Measured at the density the drawn label prints at, so that a run fits the label made for it.
    UIRoot* root = VornicEngine::IsAlive(FeskHTML::currentRoot) ? FeskHTML::currentRoot.Get() : nullptr;
    FeskText::pixelDensity = UILabel::PixelDensityFor(dynamic != nullptr, FeskHTML::currentLabelCrispness, root);
    FeskText::fontStyle = fontStyle;
    FeskText::rectWidth = FeskText::rectHeight = 2147483647;
    // The region too: a run is measured on one line, whatever a label left there.
    FeskText::regionWidth = FeskText::regionHeight = 2147483647;
    FeskText::gradient = false;
    FeskText::gradientTop = FeskText::gradientBottom = VornicEngine::Color::white();
    FeskText::encoding = true;
    FeskText::premultiply = true;
    FeskText::symbolStyle = FeskText::SymbolStyle::None;
    // The labels a run is drawn with print no alpha tags: a typewriter label printed last must not
    // leave "[80]" read as one, or the run is measured narrower than it prints.
    FeskText::alphaTags = false;
    FeskText::spacingX = static_cast<float>(SpacingX);
    FeskText::spacingY = static_cast<float>(SpacingY);
    FeskText::maxLines = 0;
    // A dynamic font prints at the size asked; a bitmap font is scaled from its own size.
    FeskText::dynamicFont = Ref<VornicEngine::Font>(dynamic);
    FeskText::bitmapFont = Ref<UIFont>(dynamic == nullptr ? f : nullptr);
    // Only a bitmap font is scaled: size 24 on a font whose own size is 32 gives 0.75. An own size
    // of 0 keeps the scale at 1 and avoids dividing by zero.
    const int32_t own = f != nullptr && dynamic == nullptr ? f->defaultSize() : 0;
    FeskText::fontScale = own > 0 ? static_cast<float>(fontSize) / static_cast<float>(own) : 1.0f;
    FeskText::Update();
    s_printerFor = this;
}

int32_t FeskFont::LineSpacing() {
    SetupPrinter();
    // The line height is cut to a whole number before the spacing is added: 20.7 with a spacing of
    // 2 gives 22. A negative spacing brings lines closer.
    return SpacingY + Whole(FeskText::finalLineHeight);
}

void FeskFont::DropMeasured() {
    m_measured.clear();
    // The count is shared, so no two drops give the same stamp, even in different fonts. A holder
    // of old sizes can tell by the stamp alone that they are out of date.
    m_stamp = ++s_lastStamp;
}

void FeskFont::Refresh() {
    SetupPrinter();
    // Needs SetupPrinter to have run, as that writes the density compared here. The kept density
    // starts at 0, so the first different density gives the font a stamp of its own.
    if (m_measuredDensity != FeskText::pixelDensity) {
        DropMeasured();
        m_measuredDensity = FeskText::pixelDensity;
    }
}

uint64_t FeskFont::MeasureStamp() {
    // Refreshed before the stamp is read, so a density change shows up here even when nothing has
    // been measured since.
    Refresh();
    return m_stamp;
}

HtSize FeskFont::Measure(std::u16string_view text) {
    Refresh();
    if (auto found = m_measured.find(text); found != m_measured.end()) return found->second;
    FeskText::Prepare(text);
    const VornicEngine::Vector2 size = FeskText::CalculatePrintedSize(text);
    const HtSize measured{Whole(size.x), Whole(size.y)};
    // Dropped before the new size goes in, so that size belongs to the new stamp. With 4096 runs
    // kept, the next new run empties the map and is then its only entry.
    if (m_measured.size() >= kMaxMeasured) DropMeasured();
    m_measured.emplace(std::u16string(text), measured);
    return measured;
}

float FeskFont::GlyphWidth(char32_t ch) {
    SetupPrinter();
    char16_t units[2];
    size_t n = 1;
    // Characters above the 16-bit range are split into a surrogate pair for the printer: U+1F600
    // leaves 0xF600, giving 0xD83D and 0xDE00.
    if (ch >= 0x10000) {
        units[0] = static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
        n = 2;
    } else {
        units[0] = static_cast<char16_t>(ch);
    }
    FeskText::Prepare(std::u16string_view(units, n));
    return FeskText::GetGlyphWidth(static_cast<int32_t>(ch), 0);
}

void FeskFont::Draw(HtSpan* span, std::u16string_view id, const HtRect& rect, const HtColor& color,
                    std::u16string_view text, bool isEffect, DrawTextEffect effect, const HtColor& effectColor,
                    int32_t effectAmount, HtmlLink* link, System::Object* userData) {
    if (isEffect) return;  // the label's own effect shows the shadow or outline
    VornicEngine::Transform* root = FeskDevice::RootOf(userData);
    if (root == nullptr) return;
    // A link with empty text is drawn as plain text, from the plain cache and without collider,
    // tint or click message.
    const bool isLink = link != nullptr && !link->linkText.empty();
    const FeskCache::ObjType type = isLink ? FeskCache::ObjType::TextLink : FeskCache::ObjType::Text;
    FeskCache::Drawn<UILabel> drawn =
        FeskCache::TakeOrMake<UILabel>(type, id.empty() ? std::string("label") : Utf::ToUtf8(id));
    const Ref<GameObject>& go = drawn.go;
    UILabel* label = drawn.widget;
    FeskObjCacheInfo* info = drawn.info;
    FeskDevice::Place(*go, *root, static_cast<float>(rect.X + rect.Width / 2),
                      static_cast<float>(-rect.Height / 2 - rect.Y), 0.0f);

    // A reused label still has the settings of its last run, so they are written again below while
    // it is disabled. It is enabled once the text is in.
    label->Setenabled(false);
    label->Setpivot(UIWidgetPivot::Center);
    label->SetfontSize(fontSize);
    label->SetfontStyle(fontStyle);
    const VornicEngine::Color tint = FeskDevice::ToColor(color);
    label->Setcolor(tint);
    label->SetspacingX(SpacingX);
    label->SetspacingY(SpacingY);
    // The run was measured without the font's symbols: the label prints it the same way, or a
    // symbol sequence in the text prints narrower or wider than the room the layout gave it.
    label->SetsymbolStyle(UILabel::SymbolStyle::None);
    label->SeteffectStyle(effect == DrawTextEffect::Shadow    ? UILabel::Effect::Shadow
                          : effect == DrawTextEffect::Outline ? UILabel::Effect::Outline
                                                              : UILabel::Effect::None);
    label->SeteffectColor(FeskDevice::ToColor(effectColor));
    const float amount = static_cast<float>(std::clamp(effectAmount, -64, 64));
    label->SeteffectDistance({amount, amount});
    if (FeskHTML::currentLabelOverflow != UILabel::Overflow::ShrinkContent ||
        FeskHTML::currentLabelCrispness == UILabel::Crispness::Never) {
        // Through the setters, which keep the label at least its least size.
        label->Setwidth(0);
        label->Setheight(0);
    } else {
        // Measured sizes were cut to whole units, so the label gets 5 per cent of slack, at least
        // 1, to keep the run from being shrunk. A width of 200 becomes 210; a width of 15 becomes
        // 16, because 75 / 100 is 0 in whole numbers.
        label->Setwidth(rect.Width + std::max(1, rect.Width * 5 / 100));
        label->Setheight(rect.Height + std::max(1, rect.Height * 5 / 100));
    }
    label->Setdepth(FeskHTML::currentDepth);
    label->SetoverflowMethod(FeskHTML::currentLabelOverflow);
    label->keepCrispWhenShrunk = FeskHTML::currentLabelCrispness;
    if (VornicEngine::IsAlive(engineFont)) {
        label->SettrueTypeFont(engineFont.Get());
    } else {
        label->SetbitmapFont(VornicEngine::IsAlive(font) ? font.Get() : nullptr);
    }
    std::u16string shown(text);
    if (label->supportEncoding()) {
        // Doubles each backslash. The search resumes two places on, past the inserted one and the
        // original; a step of one would find the original again and never end.
        for (size_t at = shown.find(u'\\'); at != std::u16string::npos; at = shown.find(u'\\', at + 2))
            shown.insert(at, 1, u'\\');
    }
    label->Settext(shown);
    label->Setenabled(true);
    label->MakePixelPerfect();

    if (!isLink) return;
    auto* box = FeskCache::GetOrAdd<VornicEngine::BoxCollider>(*go);
    box->SetisTrigger(true);
    box->Setcenter({0.0f, 0.0f, -0.25f});
    // Read after the text is set and MakePixelPerfect has run, so the collider follows the label's
    // final size and not the layout rect.
    box->Setsize({static_cast<float>(label->width()), static_cast<float>(label->height()), 1.0f});
    FeskDevice::ApplyLinkParts(*go, Utf::ToUtf8(link->linkText), span, info);

    // Every label of the link tints together: each one's targets are the whole list so far.
    link->labelList.push_back(go);
    const VornicEngine::Color pressed = FeskDevice::PressedColor(tint);
    for (const Ref<GameObject>& member : link->labelList) {
        if (!VornicEngine::IsAlive(member)) continue;
        auto* tintExt = member->GetComponent<UIButtonColorExt>();
        if (tintExt == nullptr) tintExt = member->AddComponent<UIButtonColorExt>();
        // Earlier labels are updated too: when a link's third run is drawn, the first two go from
        // two targets to three.
        tintExt->tweenTargets = link->labelList;
        // The colours are set on the new label alone, so runs of one link drawn in different
        // colours keep their own. A reused label may still hold an old default colour, hence
        // SetdefaultColor.
        if (member.Get() == go.Get()) {
            tintExt->hover = FeskDevice::ToColor(HtEngine::LinkHoverColor);
            tintExt->pressed = pressed;
            tintExt->duration = 0.0f;
            tintExt->SetdefaultColor(tint);
        }
    }
    FeskDevice::SendClicksTo(*go, *root);
}

}  // namespace Kestrane::Fesk
