// The headless capture of toolkit scenes (ScreenCaptureScene.h): panels, widgets, sprites and clips
// drawn through their real draw calls, compared with committed images and checked at pixels whose
// values follow from the scene alone, so a wrong committed image fails too.
#include <cmath>

#include "ScreenCaptureScene.h"
#include "engine/render/Font.h"
#include "text/FixtureFont.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

TEST_F(ScreenCaptureScene, SolidQuadsOverlapByAlpha) {
    MakeCamera(0, {0, 0, 0.5f, 1});
    UIPanel* panel = MakePanel("panel");
    Quad(panel, 1, -20, 0, 60, 40, {1, 0, 0, 1});
    Quad(panel, 2, 10, 10, 60, 40, {0, 1, 0, 0.5f});
    const Texture2D::Frame f = Capture();
    EXPECT_EQ(Pixel(f, 40, 55), 0xFF0000FFu);           // red alone: world (-40, -10)
    EXPECT_EQ(Pixel(f, 75, 40), 0x808000FFu);           // both: half green over red
    EXPECT_EQ(Pixel(f, 110, 20), 0x00804080u | 0xFFu);  // green over the blue background
    EXPECT_EQ(Pixel(f, 10, 44), 0x000080FFu);           // world (-70, 0): the left edge of red is at -50
    EXPECT_EQ(Pixel(f, 30, 44), 0xFF0000FFu);           // centre -49.5: the first red column
    EXPECT_EQ(Pixel(f, 29, 44), 0x000080FFu);           // centre -50.5
    ExpectCommitted("quads", f);
}

// A soft-clipped panel (softness 10 on x) and a child panel clipped again and turned by 30 degrees.
TEST_F(ScreenCaptureScene, SoftNestedAndRotatedClips) {
    MakeCamera(0, {0, 0, 0, 1});
    UIPanel* outer = MakePanel("outer", 0);
    outer->Setclipping(UIDrawCall::Clipping::SoftClip);
    outer->SetbaseClipRegion({0, 0, 120, 60});
    outer->SetclipSoftness({10, 0});
    Quad(outer, 1, 0, 0, 160, 90, {1, 1, 1, 1});
    const Texture2D::Frame single = Capture();
    EXPECT_EQ(Pixel(single, 80, 45), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(single, 80, 10), 0x000000FFu);     // y = 34.5: above the region's 30
    EXPECT_EQ(Pixel(single, 80, 16), 0xFFFFFFFFu);     // y = 28.5
    EXPECT_EQ(Pixel(single, 19, 45), 0x000000FFu);     // x = -60.5: outside
    EXPECT_NEAR(Channel(single, 25, 45, 24), 140, 2);  // x = -54.5: 5.5 of 10 into the softness
    ExpectCommitted("clip-soft", single);

    auto innerGo = Node("inner", outer->gameObject());
    keep.push_back(innerGo);
    innerGo->transform()->SetlocalEulerAngles({0, 0, 30});
    UIPanel* inner = innerGo->AddComponent<UIPanel>();
    inner->Setdepth(1);
    inner->Setclipping(UIDrawCall::Clipping::SoftClip);
    inner->SetbaseClipRegion({0, 0, 40, 40});
    Quad(inner, 1, 0, 0, 100, 100, {1, 0, 0, 1});
    const Texture2D::Frame nested = Capture();
    EXPECT_EQ(Pixel(nested, 80, 45), 0xFF0000FFu);  // inside both
    // The inner square turned by 30 degrees: its top corner lands at about (7.3, 27.3) and its top
    // edge crosses x = 0 at about 23.1, so world (0, 17.5) is inside beyond the panel's default
    // softness of 4, (0, 24.5) and (20, 20) outside.
    EXPECT_EQ(Pixel(nested, 80, 27), 0xFF0000FFu);
    EXPECT_EQ(Pixel(nested, 80, 20), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(nested, 100, 25), 0xFFFFFFFFu);
    ExpectCommitted("clip-nested-rotated", nested);
}

TEST_F(ScreenCaptureScene, SlicedAndRadialSprites) {
    MakeCamera(0, {0, 0, 0, 1});
    // A 16 x 16 atlas: a dark 4-pixel frame around a light middle.
    std::vector<uint8_t> pixels(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool frame = x < 4 || y < 4 || x >= 12 || y >= 12;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 16 + x) * 4];
            p[0] = frame ? 40 : 220;
            p[1] = frame ? 40 : 200;
            p[2] = frame ? 160 : 60;
            p[3] = 255;
        }
    }
    auto texture = MakeRef<Texture2D>("atlas", 16, 16, pixels);
    texture->SetfilterMode(FilterMode::Point);
    auto material = Atlas("atlasMat");
    material->SetmainTexture(texture);
    auto atlasGo = Node("atlas");
    keep.push_back(atlasGo);
    auto* atlas = atlasGo->AddComponent<UIAtlas>();
    atlas->SetspriteMaterial(material.Get());
    auto data = MakeRef<UISpriteData>();
    data->name = "box";
    data->SetRect(0, 0, 16, 16);
    data->SetBorder(4, 4, 4, 4);
    atlas->spriteList().push_back(data);

    UIPanel* panel = MakePanel("panel");
    const auto sprite = [&](UIBasicSprite::Type type, float x, int32_t w, int32_t h) {
        auto go = Node("sprite", panel->gameObject());
        keep.push_back(go);
        auto* sp = go->AddComponent<UISprite>();
        sp->Setatlas(atlas);
        sp->SetspriteName("box");
        sp->Settype(type);
        sp->SetDimensions(w, h);
        go->transform()->SetlocalPosition({x, 0, 0});
        return sp;
    };
    sprite(UIBasicSprite::Type::Sliced, -40, 64, 40);
    UISprite* radial = sprite(UIBasicSprite::Type::Filled, 40, 40, 40);
    radial->SetfillDirection(UIBasicSprite::FillDirection::Radial360);
    radial->SetfillAmount(0.6f);
    const Texture2D::Frame f = Capture();
    // The sliced border keeps its 4 pixels at any size (the sprite covers columns 8 to 71, rows 25 to 64).
    // The radial fill's shape is the committed image's.
    EXPECT_EQ(Pixel(f, 9, 26), 0x2828A0FFu);
    EXPECT_EQ(Pixel(f, 12, 28), 0x2828A0FFu);
    EXPECT_EQ(Pixel(f, 12, 29), 0xDCC83CFFu);
    EXPECT_EQ(Pixel(f, 11, 45), 0x2828A0FFu);
    EXPECT_EQ(Pixel(f, 12, 45), 0xDCC83CFFu);
    EXPECT_EQ(Pixel(f, 40, 45), 0xDCC83CFFu);
    EXPECT_EQ(Pixel(f, 68, 45), 0x2828A0FFu);  // the right border: columns 68 to 71
    EXPECT_EQ(Pixel(f, 67, 45), 0xDCC83CFFu);
    EXPECT_EQ(Pixel(f, 72, 45), 0x000000FFu);
    ExpectCommitted("sprites", f);
}

TEST_F(ScreenCaptureScene, PremultipliedAndTextureClippedPanels) {
    MakeCamera(0, {1, 1, 1, 1});
    auto premultiplied = MakeRef<Material>(Shader::Find("Unlit/Premultiplied Colored"));
    keepMats.push_back(premultiplied);
    UIPanel* left = MakePanel("left", 0);
    // A premultiplied quad of (0.5, 0, 0, 0.5) over white: red 1, the rest 0.5.
    Quad(left, 1, -40, 0, 40, 40, {0.5f, 0, 0, 0.5f}, premultiplied.Get());

    // A panel masked by a texture: the mask's alpha rises left to right over the clip region.
    std::vector<uint8_t> mask(8 * 4);
    for (int x = 0; x < 8; ++x) mask[x * 4 + 3] = static_cast<uint8_t>(x * 255 / 7);
    auto maskTexture = MakeRef<Texture2D>("mask", 8, 1, mask);
    UIPanel* right = MakePanel("right", 1);
    right->transform()->SetlocalPosition({40, 0, 0});
    right->Setclipping(UIDrawCall::Clipping::TextureMask);
    right->SetbaseClipRegion({0, 0, 40, 40});
    right->SetclipTexture(maskTexture.Get());
    Quad(right, 1, 0, 0, 40, 40, {0, 0, 1, 1});
    const Texture2D::Frame f = Capture();
    EXPECT_EQ(Pixel(f, 40, 45), 0xFF8080FFu);
    EXPECT_GT(Channel(f, 101, 45, 24), 200);  // the mask's left: mostly white shows through
    EXPECT_LT(Channel(f, 138, 45, 24), 40);   // its right: blue
    EXPECT_EQ(Pixel(f, 160 - 1, 45), 0xFFFFFFFFu);
    ExpectCommitted("premultiplied-textureclip", f);
}

// A label in each kind of font: the fixture's bitmap font (glyph rectangles of its white atlas) and
// the engine's dynamic font (FreeType glyphs in an Alpha8 texture).
TEST_F(ScreenCaptureScene, ALabelInEachFont) {
    Shader::Add("Unlit/Text");
    MakeCamera(0, {0, 0, 0, 1});
    UIPanel* panel = MakePanel("panel");
    FixtureFont bitmap;
    bitmap.material->Setshader(Shader::Find("Unlit/Transparent Colored"));
    Ref<Font> dynamic = Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    ASSERT_TRUE(dynamic) << "fonts-dejavu-core is needed (scripts/setup)";
    auto fontGo = Node("dynamic font");
    keep.push_back(fontGo);
    UIFont* dynamicFont = fontGo->AddComponent<UIFont>();
    dynamicFont->SetdynamicFont(dynamic.Get());
    const auto label = [&](UIFont* font, float y, const char* text, Color color) {
        auto go = Node("label", panel->gameObject());
        keep.push_back(go);
        go->transform()->SetlocalPosition({0, y, 0});
        UILabel* l = go->AddComponent<UILabel>();
        l->SetbitmapFont(font);
        l->SetfontSize(20);
        l->Setcolor(color);
        l->Settext(text);
        return l;
    };
    UILabel* top = label(bitmap.font, 20, "HELLO", {1, 1, 0, 1});
    UILabel* bottom = label(dynamicFont, -20, "Hello", {0, 1, 1, 1});
    const Texture2D::Frame f = Capture();
    // Each label's colour appears within its own rows and nowhere else; the rest is background.
    const auto rowsOf = [&](UILabel* l) {
        const float y = l->transform()->localPosition().y;
        const float half = static_cast<float>(l->height()) / 2.0f;
        return std::pair{static_cast<int32_t>(std::floor(45 - y - half)),
                         static_cast<int32_t>(std::ceil(45 - y + half))};
    };
    const auto [topFrom, topTo] = rowsOf(top);
    const auto [bottomFrom, bottomTo] = rowsOf(bottom);
    int yellow = 0, cyan = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint32_t p = Pixel(f, x, y);
            const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
                      b = static_cast<int>((p >> 8) & 0xFF);
            if (r > 0 && g > 0 && b == 0) {
                ++yellow;
                EXPECT_TRUE(y >= topFrom && y < topTo) << x << "," << y;
            } else if (r == 0 && g > 0 && b > 0) {
                ++cyan;
                EXPECT_TRUE(y >= bottomFrom && y < bottomTo) << x << "," << y;
            } else {
                EXPECT_TRUE(r == 0 && g == 0 && b == 0) << std::hex << p << " at " << std::dec << x << "," << y;
            }
        }
    }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(cyan, 50);
    ExpectCommitted("labels", f);
}

// The second camera (depth 1, the top-right quarter, its own layer) draws after the first.
TEST_F(ScreenCaptureScene, TwoCamerasWithTheirOwnDepthsAndViewports) {
    Camera* corner = MakeCamera(1, {0, 0.5f, 0, 1}, 1 << 8);
    corner->Setrect({0.5f, 0.5f, 0.5f, 0.5f});
    MakeCamera(0, {0, 0, 0.5f, 1}, ~(1 << 8));
    UIPanel* world = MakePanel("main", 0, 0);
    Quad(world, 1, 0, 0, 40, 40, {1, 1, 0, 1});
    UIPanel* mini = MakePanel("mini", 1, 8);
    Quad(mini, 1, 0, 0, 40, 40, {1, 0, 0, 1});
    const Texture2D::Frame f = Capture();
    EXPECT_EQ(Pixel(f, 80, 60), 0xFFFF00FFu);  // the main camera's quad below the corner
    EXPECT_EQ(Pixel(f, 10, 10), 0x000080FFu);
    EXPECT_EQ(Pixel(f, 82, 2), 0x008000FFu);  // the corner's background
    // The corner camera shows its half-size world at half scale around the quarter's middle (120, 22.5).
    EXPECT_EQ(Pixel(f, 120, 22), 0xFF0000FFu);
    EXPECT_EQ(Pixel(f, 131, 22), 0x008000FFu);  // 10 pixels of half-scale quad each side
    ExpectCommitted("two-cameras", f);
}

}  // namespace
}  // namespace ToolkitTests
