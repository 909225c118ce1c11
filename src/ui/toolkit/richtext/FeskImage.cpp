/*
 * Resolves an image source once, at construction, and turns it into a scene sprite each time it is
 * drawn. Load settles what the layout needs beforehand, the size and either the clock's font or
 * the atlas and sprite name; Draw then only reads these. A source that Load gives up on keeps its
 * 1 by 1 size and a null atlas, and Draw returns early for it. Sprites come from FeskCache, so
 * Draw has to set again whatever a reused object may still carry from its last use.
 */
#include "ui/toolkit/richtext/FeskImage.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "ui/toolkit/templates/UISharedAssets.h"
#include "system/Format.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/controls/UIButtonColor.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/richtext/FeskCache.h"
#include "ui/toolkit/richtext/FeskDevice.h"
#include "ui/toolkit/richtext/FeskHTML.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/richtext/HtmlLink.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UISpriteAnimation.h"

namespace Kestrane::Fesk {

using System::Text::Utf;
using VornicEngine::GameObject;

// Any fps from 0 up selects the animation. isAnim has to be set before Load, which chooses its
// sprite lookup by it and clears it again for the clock.
FeskImage::FeskImage(std::u16string_view src, int32_t fps) : FPS(fps) {
    isAnim = fps >= 0;
    Load(src);
}

FeskImage::FeskImage(std::u16string_view src, int32_t fps, bool snap, int32_t w, int32_t h)
    : FPS(fps), PixelSnap(snap) {
    isAnim = fps >= 0;
    (void)w;
    (void)h;
    Load(src);
}

void FeskImage::Load(std::u16string_view src) {
    if (src.size() == 5 && HtAttributes::SameName(src, u"#time")) {
        isTime = true;
        isAnim = false;
        timeFont = HtEngine::Device().LoadFont(u"code", 16, false, false, 0, 0);
        // The text is formed only when drawn, so the layout is given a fixed box instead of a
        // measured one.
        width = 120;
        height = 20;
        return;
    }
    const std::string text = Utf::ToUtf8(src);
    // The last colon splits the source: "ui/a:b:icon" gives the path "ui/a:b" and the sprite name
    // "icon".
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return;  // no atlas path: nothing to draw
    const std::string path = text.substr(0, colon);
    spriteName = text.substr(colon + 1);
    // Checked before either loader sees the path. On refusal the atlas stays null, so nothing is
    // drawn.
    if (!FeskDevice::IsSafeResourcePath(path)) {
        HtEngine::Log(HtLogLevel::Warning, "refused html image atlas path: {0}", path);
        return;
    }
    if (HtEngine::m_loadRes) {
        // Calls a copy of the hook, so the call under way does not depend on m_loadRes staying
        // unchanged during the load.
        const HtEngine::LoadResource load = HtEngine::m_loadRes;
        Ref<VornicEngine::Object> loaded = load(path);
        if (auto* go = System::As<GameObject>(loaded.Get())) uiAtlas = Ref<UIAtlas>(go->GetComponent<UIAtlas>());
    } else {
        uiAtlas = Ref<UIAtlas>(UISharedAssets::Atlas(path));
    }
    if (!uiAtlas) {
        HtEngine::Log(HtLogLevel::Warning, "Could not load html image atlas from " + path + ":" + spriteName);
        return;
    }
    UISpriteData* sprite = nullptr;
    // An animation takes its size from the first sprite in list order whose name starts with
    // spriteName: for "fire", a sprite "fire_01" would do. A still image needs the sprite of that
    // name. When none is found the size stays 1 by 1.
    if (isAnim) {
        for (const Ref<UISpriteData>& s : uiAtlas->spriteList()) {
            if (s && s->name.compare(0, spriteName.size(), spriteName) == 0) {
                sprite = s.Get();
                break;
            }
        }
    } else {
        sprite = uiAtlas->GetSprite(spriteName);
    }
    if (sprite != nullptr) {
        width = sprite->width;
        height = sprite->height;
    }
}

void FeskImage::Draw(std::u16string_view id, const HtRect& rect, const HtColor& color, HtmlLink* link,
                     System::Object* userData) {
    if (isTime) {
        // Local time of day from the clock service (universal time = local time + bias).
        const int64_t dayMs = 86'400'000;
        // The bias is subtracted: at -120 minutes the local time is 7,200,000 ms ahead of
        // universal time.
        const int64_t local = VornicEngine::ClockService::UtcNowMilliseconds() -
                              static_cast<int64_t>(VornicEngine::ClockService::TimeZoneBiasMinutes()) * 60'000;
        // The second modulo keeps the result in 0 to 86,399,999 even for a negative time: -1
        // becomes 86,399,999, shown as 23:59:59.999.
        const int64_t ms = ((local % dayMs) + dayMs) % dayMs;
        const std::string clock = System::Format::String(
            "{0:D2}:{1:D2}:{2:D2}.{3:D3}", static_cast<int32_t>(ms / 3'600'000), static_cast<int32_t>(ms / 60'000 % 60),
            static_cast<int32_t>(ms / 1000 % 60), static_cast<int32_t>(ms % 1000));
        Ref<HtFont> font = timeFont;
        if (font) {
            font->Draw(nullptr, u"time", rect, color, Utf::ToUtf16(clock), false, DrawTextEffect::None,
                       HtColor::white(), 0, link, userData);
        }
        return;
    }
    // The atlas was found at load time and may have been destroyed since.
    if (!uiAtlas || !VornicEngine::IsAlive(uiAtlas)) return;
    VornicEngine::Transform* root = FeskDevice::RootOf(userData);
    if (root == nullptr) return;
    // A link with empty text is drawn as a plain image, without collider or button.
    const bool isLink = link != nullptr && !link->linkText.empty();
    const FeskCache::ObjType type = isLink ? FeskCache::ObjType::ImageLink : FeskCache::ObjType::Image;
    FeskCache::Drawn<UISprite> drawn =
        FeskCache::TakeOrMake<UISprite>(type, id.empty() ? std::string("image") : Utf::ToUtf8(id));
    const Ref<GameObject>& go = drawn.go;
    UISprite* sprite = drawn.widget;
    FeskObjCacheInfo* info = drawn.info;
    // Layout y grows downwards and scene y upwards, and the sprite is placed by its centre: X 10,
    // Y 20, Width 30, Height 10 gives (25, -25).
    FeskDevice::Place(*go, *root, static_cast<float>(rect.X + rect.Width / 2),
                      static_cast<float>(-rect.Height / 2 - rect.Y), -1.0f);
    sprite->Setpivot(UIWidgetPivot::Center);
    sprite->Setatlas(uiAtlas.Get());
    const VornicEngine::Color tint = FeskDevice::ToColor(color);
    sprite->Setcolor(tint);
    sprite->Settype(UIBasicSprite::Type::Simple);
    sprite->SetDimensions(rect.Width == 0 ? 1 : rect.Width, rect.Height == 0 ? 1 : rect.Height);
    sprite->Setdepth(FeskHTML::currentDepth);
    if (isAnim) {
        auto* anim = go->AddComponent<UISpriteAnimation>();
        anim->SetframesPerSecond(FPS);
        anim->SetnamePrefix(spriteName);
        anim->SetpixelSnap(PixelSnap);
        anim->Setloop(true);
        anim->ResetToBeginning();
        // Recorded so that it can be destroyed before the object is reused; otherwise the next
        // image would inherit the animation.
        info->mExtraComp2 = Ref<VornicEngine::Component>(anim);
    } else {
        sprite->SetspriteName(spriteName);
        sprite->MakePixelPerfect();
    }
    if (!isLink) return;
    auto* box = FeskCache::GetOrAdd<VornicEngine::BoxCollider>(*go);
    box->SetisTrigger(true);
    box->Setcenter({0.0f, 0.0f, -0.25f});
    box->Setsize({1.0f, 1.0f, 1.0f});
    sprite->autoResizeBoxCollider = true;
    FeskDevice::ApplyLinkParts(*go, Utf::ToUtf8(link->linkText), nullptr, info);
    auto* button = go->GetComponent<UIButtonColor>();
    // A reused link object may already have its button, so one is added only when missing. The
    // colours are set again each time because the tint can differ.
    if (button == nullptr) button = go->AddComponent<UIButtonColor>();
    button->tweenTarget = go;
    button->hover = FeskDevice::ToColor(HtEngine::LinkHoverColor);
    const VornicEngine::Color pressed = FeskDevice::PressedColor(tint);
    button->pressed = pressed;
    button->duration = 0.0f;
    FeskDevice::SendClicksTo(*go, *root);
}

}  // namespace Kestrane::Fesk
