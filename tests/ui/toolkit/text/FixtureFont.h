#pragma once
// A small bitmap font whose every figure is known, for exact positions in the text tests.
//
// Size 10, texture 256 x 256. Printable ASCII: glyph 5 x 8 drawn one unit below the pen's top
// (offsetY 1), advance 6, packed 16 to a row of 8 x 12 cells from the top-left. Exceptions: the space
// has no rectangle and advance 4; "." has advance 3; "W" is 7 wide with advance 8; "V" after "A"
// kerns by -1. Eastern characters (中 文 字 ， 。 “ ” ( in full width)) are 9 x 9 with advance 10,
// in a row of their own. The atlas holds the glyph sprite "glyphs" and the symbol sprites "smile"
// (12 x 10, advance 12) and "wink" (8 x 8 with 1 unit of padding left and right: advance 10).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/text/BMFont.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"

namespace ToolkitTests {

inline constexpr char16_t kEasternGlyphs[] = u"中文字，。“”";

struct FixtureFont {
    Ref<VornicEngine::GameObject> go = MakeRef<VornicEngine::GameObject>("fixture font");
    Ref<VornicEngine::Texture2D> texture =
        MakeRef<VornicEngine::Texture2D>("fixture atlas", 256, 256, std::vector<uint8_t>(256 * 256 * 4, 255));
    Ref<VornicEngine::Material> material = MakeRef<VornicEngine::Material>(
        "fixture material", "Unlit/Transparent Colored", std::vector<std::string>{"_MainTex"});
    UIAtlas* atlas = go->AddComponent<UIAtlas>();
    UIFont* font = go->AddComponent<UIFont>();

    FixtureFont() {
        material->SetmainTexture(texture);
        atlas->SetspriteMaterial(material.Get());
        AddSprite("glyphs", 0, 0, 256, 256, 0, 0);
        AddSprite("smile", 0, 200, 12, 10, 0, 0);
        AddSprite("wink", 20, 200, 8, 8, 1, 1);
        BMFont bm;
        bm.SetcharSize(10);
        bm.SettexWidth(256);
        bm.SettexHeight(256);
        bm.SetspriteName("glyphs");
        for (int32_t c = 32; c < 127; ++c) {
            BMGlyph* g = bm.GetGlyph(c, true);
            g->x = ((c - 32) % 16) * 8;
            g->y = ((c - 32) / 16) * 12;
            g->width = c == ' ' ? 0 : (c == 'W' ? 7 : 5);
            g->height = c == ' ' ? 0 : 8;
            g->offsetY = 1;
            g->advance = c == ' ' ? 4 : (c == '.' ? 3 : (c == 'W' ? 8 : 6));
        }
        bm.GetGlyph('V', false)->SetKerning('A', -1);
        int32_t column = 0;
        for (const char16_t* p = kEasternGlyphs; *p != 0; ++p, ++column) {
            BMGlyph* g = bm.GetGlyph(*p, true);
            g->x = column * 10;
            g->y = 100;
            g->width = 9;
            g->height = 9;
            g->advance = 10;
        }
        font->SetbmFont(MakeRef<BMFont>(bm).Get());
        font->Setatlas(atlas);
    }

    void AddSprite(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h, int32_t padLeft,
                   int32_t padRight) {
        auto sprite = MakeRef<UISpriteData>();
        sprite->name = name;
        sprite->SetRect(x, y, w, h);
        sprite->SetPadding(padLeft, 0, padRight, 0);
        atlas->spriteList().push_back(sprite);
    }
};

// FeskText set to the fixture font at its own size, everything else at its defaults; the statics
// go back to their defaults afterwards.
struct FeskTextScope {
    explicit FeskTextScope(UIFont* font) {
        Reset();
        FeskText::bitmapFont = Ref<UIFont>(font);
        FeskText::fontSize = 10;
        FeskText::Update();
    }
    ~FeskTextScope() { Reset(); }
    static void Reset() {
        FeskText::bitmapFont = nullptr;
        FeskText::dynamicFont = nullptr;
        FeskText::pixelDensity = 1.0f;
        FeskText::fontStyle = 0;
        FeskText::baseline = 0.0f;
        FeskText::fontSize = 16;
        FeskText::fontScale = 1.0f;
        FeskText::alignment = FeskText::Alignment::Left;
        FeskText::tint = VornicEngine::Color::white();
        FeskText::rectWidth = FeskText::rectHeight = 1000000;
        FeskText::regionWidth = FeskText::regionHeight = 1000000;
        FeskText::maxLines = 0;
        FeskText::gradient = false;
        FeskText::encoding = false;
        FeskText::spacingX = FeskText::spacingY = 0.0f;
        FeskText::premultiply = false;
        FeskText::symbolStyle = FeskText::SymbolStyle::None;
        FeskText::alphaTags = false;
        FeskText::mColors.Clear();
        FeskText::Update();
    }
};

}  // namespace ToolkitTests
