#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "ToolkitFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace ToolkitTests {
namespace {

class SpriteTest : public ToolkitFixture {
protected:
    SpriteTest() {
        texture = MakeRef<Texture2D>("atlas", 100, 100, std::vector<uint8_t>(100 * 100 * 4, 255));
        material = Atlas("atlasMat");
        material->SetmainTexture(texture);
        auto go = Node("atlas");
        keep.push_back(go);
        atlas = go->AddComponent<UIAtlas>();
        atlas->SetspriteMaterial(material.Get());
        panel = MakePanel("panel");
    }

    UISpriteData* AddSprite(const std::string& name, int x, int y, int w, int h) {
        auto sd = MakeRef<UISpriteData>();
        sd->name = name;
        sd->SetRect(x, y, w, h);
        atlas->spriteList().push_back(sd);
        return sd.Get();
    }

    UISprite* MakeSprite(const std::string& spriteName, UIBasicSprite::Type type, int w, int h) {
        auto go = Node("sprite", panel->gameObject());
        keep.push_back(go);
        auto* sp = go->AddComponent<UISprite>();
        sp->Setatlas(atlas);
        sp->SetspriteName(spriteName);
        sp->Settype(type);
        sp->SetrawPivot(UIWidget::Pivot::BottomLeft);
        sp->SetDimensions(w, h);
        return sp;
    }

    // `count` simple 10 x 10 sprites "s" in the panel, 20 apart, at depths 0, 1, ...
    std::vector<UISprite*> MakeRow(int count) {
        std::vector<UISprite*> sprites;
        for (int i = 0; i < count; ++i) {
            UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Simple, 10, 10);
            sp->Setdepth(i);
            sp->transform()->SetlocalPosition({20.0f * static_cast<float>(i), 0, 0});
            sprites.push_back(sp);
        }
        return sprites;
    }

    // A frame's refill of what changed, or a full rebuild of the panel.
    void Refill(bool full) {
        if (!full) {
            Frames(1);
            return;
        }
        panel->SetDirty();
        panel->RebuildAllDrawCalls();
        panel->Refresh();
    }

    static int Quads(UISprite* sp) { return sp->geometry.verts.size / 4; }
    static Vector3 V(UISprite* sp, int i) { return sp->geometry.verts[i]; }

    Ref<Texture2D> texture;
    std::vector<Ref<Texture2D>> keepTextures;
    std::vector<Ref<Material>> keepMaterials;
    Ref<Material> material;
    UIAtlas* atlas = nullptr;
    UIPanel* panel = nullptr;
};

TEST_F(SpriteTest, Radial90AtAQuarter) {
    AddSprite("s", 0, 0, 100, 100);
    UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Filled, 100, 100);
    sp->SetfillDirection(UIBasicSprite::FillDirection::Radial90);
    sp->SetfillAmount(0.25f);
    Frames(1);
    ASSERT_EQ(Quads(sp), 1);
    const float y = 100 * std::tan(3.14159265f / 8);
    EXPECT_EQ(V(sp, 0), Vector3(0, 0, 0));
    EXPECT_EQ(V(sp, 1), Vector3(100, y, 0));
    EXPECT_EQ(V(sp, 2), Vector3(100, y, 0));
    EXPECT_EQ(V(sp, 3), Vector3(100, 0, 0));
    // Texture points move the same way (the sprite covers the whole texture).
    EXPECT_NEAR(sp->geometry.uvs[1].y, y / 100, 1e-5);
}

TEST_F(SpriteTest, Radial360FillsTopLeftFirst) {
    AddSprite("s", 0, 0, 100, 100);
    UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Filled, 100, 100);
    sp->SetfillAmount(0.25f);
    Frames(1);
    ASSERT_EQ(Quads(sp), 1);
    EXPECT_EQ(V(sp, 0), Vector3(0, 50, 0));
    EXPECT_EQ(V(sp, 2), Vector3(50, 100, 0));
    sp->SetfillAmount(0.8f);
    Frames(1);
    EXPECT_EQ(Quads(sp), 4);
    sp->SetfillAmount(0.0005f);
    Frames(1);
    EXPECT_EQ(Quads(sp), 0);
    sp->SetfillAmount(1);
    Frames(1);
    EXPECT_EQ(Quads(sp), 1);
}

TEST_F(SpriteTest, SlicedWithoutCentreAndMinimumSizes) {
    UISpriteData* sd = AddSprite("s", 0, 0, 40, 40);
    sd->SetBorder(5, 4, 6, 4);
    UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Sliced, 60, 60);
    sp->SetfillCenter(false);
    Frames(1);
    EXPECT_EQ(Quads(sp), 8);
    EXPECT_EQ(sp->minWidth(), 12);  // 5 + 6 raised to even
    sd->SetPadding(1, 0, 1, 0);
    EXPECT_EQ(sp->minWidth(), 14);  // 11 + 2 raised to even
}

TEST_F(SpriteTest, FlipPutsTheLeftBorderOnTheRight) {
    UISpriteData* sd = AddSprite("s", 0, 0, 40, 40);
    sd->SetBorder(5, 5, 10, 5);
    UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Sliced, 60, 60);
    sp->Setflip(UIBasicSprite::Flip::Horizontally);
    Frames(1);
    ASSERT_EQ(Quads(sp), 9);
    // The first column ends after the right border's width (10), the last starts 5 from the edge.
    EXPECT_FLOAT_EQ(V(sp, 2).x, 10);
    EXPECT_FLOAT_EQ(V(sp, 6 * 4).x, 55);
}

TEST_F(SpriteTest, TilesCutTheLastColumn) {
    AddSprite("s", 0, 0, 10, 10);
    UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Tiled, 25, 10);
    Frames(1);
    ASSERT_EQ(Quads(sp), 3);
    EXPECT_FLOAT_EQ(V(sp, 8).x, 20);
    EXPECT_FLOAT_EQ(V(sp, 10).x, 25);
    const float fullWidth = sp->geometry.uvs[2].x - sp->geometry.uvs[0].x;
    const float lastWidth = sp->geometry.uvs[10].x - sp->geometry.uvs[8].x;
    EXPECT_NEAR(lastWidth, fullWidth / 2, 1e-6);
}

TEST_F(SpriteTest, PaddingOfAnOddFrame) {
    UISpriteData* sd = AddSprite("s", 0, 0, 30, 30);
    sd->SetPadding(1, 0, 0, 0);
    UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Simple, 62, 30);
    sp->SetrawPivot(UIWidget::Pivot::Left);
    const Vector4 d = sp->drawingDimensions();
    EXPECT_FLOAT_EQ(d.x, 2);
    EXPECT_FLOAT_EQ(d.z, 60);
}

TEST_F(SpriteTest, NamesAtlasesAndLookups) {
    AddSprite("btn_a", 0, 0, 10, 10);
    AddSprite("btn_b", 10, 0, 10, 10);
    UISprite* sp = MakeSprite("", UIBasicSprite::Type::Simple, 10, 10);
    EXPECT_TRUE(sp->isValid());
    EXPECT_EQ(sp->spriteName(), "btn_a");  // the first record, and its name
    const std::string r = atlas->GetRandomSprite("btn_");
    EXPECT_TRUE(r == "btn_a" || r == "btn_b");
    AddSprite("btn_", 20, 0, 10, 10);  // edited in place: the index repairs itself
    EXPECT_EQ(atlas->GetRandomSprite("btn_"), "btn_");
    sp->SetspriteName("missing");
    EXPECT_FALSE(sp->isValid());
    atlas->SetpixelSize(10);
    EXPECT_EQ(atlas->pixelSize(), 4);
    atlas->SetpixelSize(0.1f);
    EXPECT_EQ(atlas->pixelSize(), 0.25f);
    atlas->Setreplacement(atlas);
    EXPECT_EQ(atlas->replacement(), nullptr);
}

// What a script may set as the atlas's pixel size: values beyond the range are clamped to it, and a
// value that is no number is refused (the atlas keeps the size it had). The sliced and tiled sprites
// that scale their borders and tiles by it then still draw finite vertices and report a plain minimum.
TEST_F(SpriteTest, AnAtlasPixelSizeIsClampedAndNoNumberIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float value;
        float expected;    // after the size was 2
        int32_t minWidth;  // of the sliced sprite: its two 8-pixel borders at that size
    };
    const Case cases[] = {
        {"a plain size", 1.5f, 1.5f, 24},   {"no number", nan, 2.0f, 32}, {"infinity", inf, 4.0f, 64},
        {"minus infinity", -inf, 0.25f, 4}, {"zero", 0.0f, 0.25f, 4},     {"a negative size", -3.0f, 0.25f, 4},
    };
    UISpriteData* sd = AddSprite("framed", 0, 0, 40, 40);
    sd->SetBorder(8, 8, 8, 8);
    UISprite* sliced = MakeSprite("framed", UIBasicSprite::Type::Sliced, 100, 60);
    UISprite* tiled = MakeSprite("framed", UIBasicSprite::Type::Tiled, 100, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        atlas->SetpixelSize(2);
        atlas->SetpixelSize(c.value);
        EXPECT_EQ(atlas->pixelSize(), c.expected);
        Frames(1);
        for (UISprite* sp : {sliced, tiled}) {
            EXPECT_GT(Quads(sp), 0);
            for (int i = 0; i < sp->geometry.verts.size; ++i) {
                EXPECT_TRUE(std::isfinite(V(sp, i).x) && std::isfinite(V(sp, i).y)) << i;
            }
        }
        EXPECT_EQ(sliced->minWidth(), c.minWidth);
    }
}

// What a script may store in a sprite record, up to the ends of the int range: every kind of sprite
// drawn from it fills finite vertices, and its minimum size and pixel-perfect size are worked out
// without the sums of the record's fields running past the range.
TEST_F(SpriteTest, RecordValuesAtTheEndsOfTheIntRangeDrawFiniteVertices) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* what;
        std::array<int32_t, 4> rect;     // x, y, width, height
        std::array<int32_t, 4> border;   // left, bottom, right, top
        std::array<int32_t, 4> padding;  // left, bottom, right, top
    };
    const Case cases[] = {
        {"a width at the limit", {0, 0, kMax, 10}, {1, 1, 1, 1}, {1, 0, 1, 0}},
        {"paddings at the limit", {0, 0, 10, 10}, {0, 0, 0, 0}, {kMax, kMax, kMax, kMax}},
        {"an odd frame at the limit", {0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, kMax, 0}},
        {"borders at the limit", {0, 0, 10, 10}, {kMax, kMax, kMax, kMax}, {0, 0, 0, 0}},
        {"a place at the limit", {kMax, kMax, 10, 10}, {1, 1, 1, 1}, {0, 0, 0, 0}},
        {"the lowest values", {kMin, kMin, kMin, kMin}, {kMin, kMin, kMin, kMin}, {kMin, kMin, kMin, kMin}},
        {"the lowest size, the highest padding", {0, 0, kMin, kMin}, {0, 0, 0, 0}, {kMax, kMax, kMax, kMax}},
    };
    UISpriteData* sd = AddSprite("edge", 0, 0, 10, 10);
    std::vector<UISprite*> sprites;
    for (const auto type : {UIBasicSprite::Type::Simple, UIBasicSprite::Type::Sliced, UIBasicSprite::Type::Filled,
                            UIBasicSprite::Type::Advanced, UIBasicSprite::Type::Tiled}) {
        sprites.push_back(MakeSprite("edge", type, 100, 60));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sd->SetRect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        sd->SetBorder(c.border[0], c.border[1], c.border[2], c.border[3]);
        sd->SetPadding(c.padding[0], c.padding[1], c.padding[2], c.padding[3]);
        for (UISprite* sp : sprites) {
            sp->SetDimensions(100, 60);
            sp->MarkAsChanged();
        }
        Frames(1);
        for (UISprite* sp : sprites) {
            SCOPED_TRACE(static_cast<int>(sp->type()));
            for (int i = 0; i < sp->geometry.verts.size; ++i) {
                EXPECT_TRUE(std::isfinite(V(sp, i).x) && std::isfinite(V(sp, i).y)) << i;
            }
            EXPECT_GE(sp->minWidth(), 0);
            EXPECT_GE(sp->minHeight(), 0);
            sp->MakePixelPerfect();
        }
    }
}

// The list of enabled sprites keeps the order of enabling through disables, destruction, a copy
// that is never enabled, and the closing of the gaps that many leavers leave; an atlas change
// still reaches every listed sprite and only those.
TEST_F(SpriteTest, EnabledSpritesKeepTheirOrderAndAnAtlasChangeReachesEachOfThem) {
    AddSprite("s", 0, 0, 10, 10);
    std::vector<UISprite*> made;
    for (int i = 0; i < 8; ++i) made.push_back(MakeSprite("s", UIBasicSprite::Type::Simple, 10, 10));
    Frames(1);
    const auto listed = [] {
        std::vector<UISprite*> out;
        for (const Ref<UISprite>& sp : UISprite::ActiveSprites()) out.push_back(sp.Get());
        return out;
    };
    EXPECT_EQ(listed(), made);

    Ref<GameObject> copy = Object::Instantiate(made[2]->gameObject(), panel->transform());
    copy->SetActive(false);
    Object::DestroyImmediate(copy.Get());
    EXPECT_EQ(listed(), made) << "a copy that was never enabled takes nobody's place";

    made[1]->Setenabled(false);
    made[3]->Setenabled(false);
    Object::DestroyImmediate(made[4]->gameObject());
    made[1]->Setenabled(true);
    EXPECT_EQ(listed(), (std::vector<UISprite*>{made[0], made[2], made[5], made[6], made[7], made[1]}));
    // Enough leave for the gaps to be closed, and the order still holds.
    made[0]->Setenabled(false);
    made[2]->Setenabled(false);
    made[6]->Setenabled(false);
    made[3]->Setenabled(true);
    EXPECT_EQ(listed(), (std::vector<UISprite*>{made[5], made[7], made[1], made[3]}));

    atlas->spriteList().front()->SetRect(50, 50, 10, 10);
    atlas->MarkAsChanged();
    Frames(1);
    for (size_t i : {1u, 3u, 5u, 7u}) {
        SCOPED_TRACE(i);
        ASSERT_EQ(made[i]->geometry.uvs.size, 4);
        EXPECT_EQ(made[i]->geometry.uvs[0].x, 0.5f) << "the record's new place in the texture";
    }
    EXPECT_EQ(made[0]->geometry.uvs[0].x, 0.0f) << "a disabled sprite is left as it was";
}

// The atlas's list can be given new records without the atlas telling its sprites (the list is the
// scripts' to fill). A sprite that changes in any way looks its record up by name again for its next
// fill, so it draws the record the list holds now under its name, not the one it read before.
TEST_F(SpriteTest, AChangedSpriteDrawsTheRecordItsAtlasHoldsNowUnderItsName) {
    struct Case {
        const char* what;
        std::function<void(UISprite*)> change;
    };
    const Case cases[] = {
        {"its colour",
         [](UISprite* sp) {
             sp->Setcolor({1, 0, 0, 1});
         }},
        {"its size", [](UISprite* sp) { sp->SetDimensions(12, 12); }},
        {"its alpha", [](UISprite* sp) { sp->Setalpha(0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        atlas->SetspriteList({});
        AddSprite("s", 0, 0, 10, 10);
        UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Simple, 10, 10);
        Frames(1);
        ASSERT_EQ(sp->geometry.uvs.size, 4);
        EXPECT_EQ(sp->geometry.uvs[0].x, 0.0f);
        auto moved = MakeRef<UISpriteData>();
        moved->name = "s";
        moved->SetRect(50, 50, 10, 10);
        atlas->SetspriteList({moved});
        c.change(sp);
        Frames(1);
        ASSERT_EQ(sp->geometry.uvs.size, 4);
        EXPECT_EQ(sp->geometry.uvs[0].x, 0.5f) << "the record the list holds now";
        Object::DestroyImmediate(sp->gameObject());
    }
}

TEST_F(SpriteTest, AtlasTextureIsATwoDimensionalTextureOnly) {
    EXPECT_EQ(atlas->texture(), texture.Get());
    // A render texture can be a material's main texture, but sprites are not cut from one.
    auto rt = MakeRef<RenderTexture>(64, 64, 0);
    material->SetmainTexture(rt);
    EXPECT_EQ(material->mainTexturePtr(), rt.Get());
    EXPECT_EQ(atlas->texture(), nullptr);
}

TEST_F(SpriteTest, ReplacementLoopsAreBroken) {
    auto goB = Node("b");
    keep.push_back(goB);
    UIAtlas* b = goB->AddComponent<UIAtlas>();
    b->Setreplacement(atlas);
    atlas->Setreplacement(b);
    EXPECT_EQ(b->replacement(), nullptr);
    EXPECT_EQ(atlas->replacement(), b);
    EXPECT_TRUE(UIAtlas::CheckIfRelated(b, atlas));
}

TEST_F(SpriteTest, APremultipliedMaterialMakesTheAtlasPremultipliedUntilReplaced) {
    Shader::Add("Unlit/Premultiplied Colored");
    auto goB = Node("B");
    keep.push_back(goB);
    UIAtlas* b = goB->AddComponent<UIAtlas>();
    ASSERT_EQ(b->spriteMaterial(), nullptr);
    EXPECT_FALSE(b->premultipliedAlpha()) << "no material";
    auto pma = MakeRef<Material>(Shader::Find("Unlit/Premultiplied Colored"));
    b->SetspriteMaterial(pma.Get());  // the first material: looked at, not taken as "no"
    EXPECT_TRUE(b->premultipliedAlpha());
    auto plain = MakeRef<Material>(Shader::Find("Unlit/Transparent Colored"));
    b->SetspriteMaterial(plain.Get());
    EXPECT_FALSE(b->premultipliedAlpha());
    b->SetspriteMaterial(pma.Get());
    EXPECT_TRUE(b->premultipliedAlpha());
}

TEST_F(SpriteTest, ListOfSpritesByKeywords) {
    for (const char* n : {"Icon_Red", "icon_blue", "red_icon_big", "other"}) AddSprite(n, 0, 0, 1, 1);
    const BetterList<std::string> found = atlas->GetListOfSprites("icon RED");
    ASSERT_EQ(found.size, 2);
    EXPECT_EQ(found[0], "Icon_Red");
    EXPECT_EQ(found[1], "red_icon_big");
}

TEST_F(SpriteTest, GradientTintsTopAndBottom) {
    AddSprite("s", 0, 0, 10, 10);
    UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Simple, 10, 10);
    sp->SetapplyGradient(true);
    Frames(1);
    EXPECT_EQ(sp->geometry.cols[0], Color(0.7f, 0.7f, 0.7f, 1));
    EXPECT_EQ(sp->geometry.cols[1], Color(1, 1, 1, 1));
}

// A sprite filled once and then refilled after one of the inputs of its texture coordinates or
// padding changed (the record's fields set directly, as scripts do, the texture resized or swapped
// behind its back, another record, its own size, pivot or flip) draws exactly what a sprite made
// afresh from the changed settings draws, for each kind of sprite and with a flip.
TEST_F(SpriteTest, ARefillAfterAnInputChangedDrawsWhatAFreshSpriteDraws) {
    struct Case {
        const char* what;
        std::function<void(UISprite*, UISpriteData*)> change;
    };
    const Case cases[] = {
        {"texture resized", [this](UISprite*, UISpriteData*) { texture->Resize(64, 256); }},
        {"texture swapped for another size",
         [this](UISprite*, UISpriteData*) {
             keepTextures.push_back(MakeRef<Texture2D>("other", 50, 80, std::vector<uint8_t>(50 * 80 * 4, 255)));
             material->SetmainTexture(keepTextures.back());
         }},
        {"record moved", [](UISprite*, UISpriteData* sd) { sd->x = 7, sd->y = 11; }},
        {"record resized", [](UISprite*, UISpriteData* sd) { sd->width = 33, sd->height = 17; }},
        {"border changed", [](UISprite*, UISpriteData* sd) { sd->SetBorder(2, 5, 4, 1); }},
        {"padding changed to an odd frame", [](UISprite*, UISpriteData* sd) { sd->SetPadding(3, 0, 0, 2); }},
        {"padding taken away", [](UISprite*, UISpriteData* sd) { sd->SetPadding(0, 0, 0, 0); }},
        {"another record by name", [](UISprite* sp, UISpriteData*) { sp->SetspriteName("second"); }},
        {"widget resized", [](UISprite* sp, UISpriteData*) { sp->SetDimensions(41, 23); }},
        {"pivot changed", [](UISprite* sp, UISpriteData*) { sp->SetrawPivot(UIWidget::Pivot::Center); }},
        {"flip changed", [](UISprite* sp, UISpriteData*) { sp->Setflip(UIBasicSprite::Flip::Both); }},
        // Each of the record's fields alone, and each side of the texture alone: a fill that kept
        // what it worked out of the record must see every one of them.
        {"x alone", [](UISprite*, UISpriteData* sd) { sd->x = 9; }},
        {"y alone", [](UISprite*, UISpriteData* sd) { sd->y = 21; }},
        {"width alone", [](UISprite*, UISpriteData* sd) { sd->width = 31; }},
        {"height alone", [](UISprite*, UISpriteData* sd) { sd->height = 39; }},
        {"left border alone", [](UISprite*, UISpriteData* sd) { sd->borderLeft = 1; }},
        {"right border alone", [](UISprite*, UISpriteData* sd) { sd->borderRight = 0; }},
        {"top border alone", [](UISprite*, UISpriteData* sd) { sd->borderTop = 2; }},
        {"bottom border alone", [](UISprite*, UISpriteData* sd) { sd->borderBottom = 7; }},
        {"left padding alone", [](UISprite*, UISpriteData* sd) { sd->paddingLeft = 3; }},
        {"right padding alone", [](UISprite*, UISpriteData* sd) { sd->paddingRight = 1; }},
        {"top padding alone", [](UISprite*, UISpriteData* sd) { sd->paddingTop = 0; }},
        {"bottom padding alone", [](UISprite*, UISpriteData* sd) { sd->paddingBottom = 2; }},
        {"texture wider alone", [this](UISprite*, UISpriteData*) { texture->Resize(128, 100); }},
        {"texture taller alone", [this](UISprite*, UISpriteData*) { texture->Resize(100, 64); }},
        {"atlas pixel size", [this](UISprite*, UISpriteData*) { atlas->SetpixelSize(2); }},
        {"colour",
         [](UISprite* sp, UISpriteData*) {
             sp->Setcolor(Color{0.25f, 0.5f, 0.75f, 0.5f});
         }},
        {"type",
         [](UISprite* sp, UISpriteData*) {
             sp->Settype(sp->type() == UIBasicSprite::Type::Simple ? UIBasicSprite::Type::Sliced
                                                                   : UIBasicSprite::Type::Simple);
         }},
        {"another atlas with a texture of another size",
         [this](UISprite* sp, UISpriteData* sd) {
             keepTextures.push_back(MakeRef<Texture2D>("other", 64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)));
             keepMaterials.push_back(Atlas("otherMat"));
             keepMaterials.back()->SetmainTexture(keepTextures.back());
             auto go = Node("other atlas");
             keep.push_back(go);
             UIAtlas* other = go->AddComponent<UIAtlas>();
             other->SetspriteMaterial(keepMaterials.back().Get());
             auto same = MakeRef<UISpriteData>();
             same->CopyFrom(*sd);
             other->spriteList().push_back(same);
             sp->Setatlas(other);
         }},
    };
    const UIBasicSprite::Type types[] = {UIBasicSprite::Type::Simple, UIBasicSprite::Type::Sliced,
                                         UIBasicSprite::Type::Filled, UIBasicSprite::Type::Advanced};
    int made = 0;
    for (const Case& c : cases) {
        for (const UIBasicSprite::Type type : types) {
            for (const UIBasicSprite::Flip flip : {UIBasicSprite::Flip::Nothing, UIBasicSprite::Flip::Horizontally}) {
                SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(static_cast<int>(type)) + ", flip " +
                             std::to_string(static_cast<int>(flip)));
                texture = MakeRef<Texture2D>("atlas", 100, 100, std::vector<uint8_t>(100 * 100 * 4, 255));
                material->SetmainTexture(texture);
                atlas->SetpixelSize(1);
                const std::string name = "s" + std::to_string(made++);
                UISpriteData* sd = AddSprite(name, 10, 20, 30, 40);
                sd->SetBorder(3, 4, 5, 6);
                sd->SetPadding(2, 1, 2, 1);
                UISpriteData* second = AddSprite("second", 50, 40, 21, 15);
                second->SetBorder(1, 1, 1, 1);
                UISprite* sp = MakeSprite(name, type, 60, 70);
                sp->Setflip(flip);
                Frames(1);
                ASSERT_GT(Quads(sp), 0);
                c.change(sp, sd);
                sp->MarkAsChanged();
                Frames(1);
                // The same settings on a record of its own, never filled before.
                UISpriteData* now = sp->GetAtlasSprite();
                ASSERT_NE(now, nullptr);
                auto copy = MakeRef<UISpriteData>();
                copy->CopyFrom(*now);
                copy->name = "fresh" + std::to_string(made);
                sp->atlas()->spriteList().push_back(copy);
                UISprite* fresh = MakeSprite(copy->name, sp->type(), sp->width(), sp->height());
                fresh->Setatlas(sp->atlas());
                fresh->SetspriteName(copy->name);
                fresh->SetrawPivot(sp->pivot());
                fresh->Setflip(sp->flip());
                fresh->Setcolor(sp->color());
                Frames(1);
                ASSERT_EQ(Quads(fresh), Quads(sp));
                const auto same = [](const auto& a, const auto& b) {
                    return a.size == b.size &&
                           std::memcmp(a.buffer.data(), b.buffer.data(), sizeof(a.buffer[0]) * a.size) == 0;
                };
                EXPECT_TRUE(same(sp->geometry.verts, fresh->geometry.verts));
                EXPECT_TRUE(same(sp->geometry.uvs, fresh->geometry.uvs));
                EXPECT_TRUE(same(sp->geometry.cols, fresh->geometry.cols));
                EXPECT_EQ(sp->outerUV(), fresh->outerUV());
                EXPECT_EQ(sp->innerUV(), fresh->innerUV());
                sp->gameObject()->SetActive(false);
                fresh->gameObject()->SetActive(false);
            }
        }
    }
}

// Equal, or both not a number.
bool SameFloat(float a, float b) { return std::isnan(a) ? std::isnan(b) : a == b; }

// What a simple sprite draws, worked out by hand: its quad covers the widget's rectangle (placed by
// the pivot) less the record's padding scaled to the widget (an odd frame padded by a pixel on the
// right and top, mirrored by the flip), then each side moves towards the opposite side less the
// border (scaled by the atlas's pixel size) by the draw region, clamped to 0 .. 1; its texture
// rectangle is the record's in texture coordinates (y up), mirrored by the flip, or moved and
// scaled by a custom rectangle.
TEST_F(SpriteTest, ASimpleSpriteDrawsItsRectangleLessPaddingAndBorderByTheDrawRegion) {
    using Flip = UIBasicSprite::Flip;
    using Pivot = UIWidget::Pivot;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::array<int, 4> rect;     // x, y, width, height in the texture's pixels
        std::array<int, 4> border;   // left, bottom, right, top
        std::array<int, 4> padding;  // left, bottom, right, top
        int w, h;
        Pivot pivot;
        Flip flip;
        Vector4 region;
        float pixelSize;
        bool customUV;
        Vector4 drawn;  // left, bottom, right, top
        Vector4 uv;     // left, bottom, right, top
    };
    const Vector4 all{0, 0, 1, 1};
    const std::array<int, 4> none{0, 0, 0, 0};
    const std::array<int, 4> half{0, 0, 50, 50};
    const Vector4 halfUV{0, 0.5f, 0.5f, 1};
    const float px31 = (1.0f / 31.0f) * 64.0f;
    // clang-format off
    const Case cases[] = {
        {"bottom-left pivot", half, none, none, 100, 50, Pivot::BottomLeft, Flip::Nothing, all, 1, false,
         {0, 0, 100, 50}, halfUV},
        {"centre pivot", half, none, none, 100, 50, Pivot::Center, Flip::Nothing, all, 1, false,
         {-50, -25, 50, 25}, halfUV},
        {"top-right pivot", half, none, none, 100, 50, Pivot::TopRight, Flip::Nothing, all, 1, false,
         {-100, -50, 0, 0}, halfUV},
        {"top pivot", half, none, none, 100, 50, Pivot::Top, Flip::Nothing, all, 1, false,
         {-50, -50, 50, 0}, halfUV},
        {"left pivot", half, none, none, 100, 50, Pivot::Left, Flip::Nothing, all, 1, false,
         {0, -25, 100, 25}, halfUV},
        {"flipped horizontally", half, none, none, 100, 50, Pivot::BottomLeft, Flip::Horizontally, all, 1, false,
         {0, 0, 100, 50}, {0.5f, 0.5f, 0, 1}},
        {"flipped vertically", half, none, none, 100, 50, Pivot::BottomLeft, Flip::Vertically, all, 1, false,
         {0, 0, 100, 50}, {0, 1, 0.5f, 0.5f}},
        {"flipped both ways", half, none, none, 100, 50, Pivot::BottomLeft, Flip::Both, all, 1, false,
         {0, 0, 100, 50}, {0.5f, 1, 0, 0.5f}},
        {"padding on the left, twice as large on the widget", {0, 0, 30, 32}, none, {2, 0, 0, 0}, 64, 64,
         Pivot::BottomLeft, Flip::Nothing, all, 1, false,
         {4, 0, 64, 64}, {0, 1 - 32 / 100.0f, 30 / 100.0f, 1}},
        {"padding on the left, flipped to the right", {0, 0, 30, 32}, none, {2, 0, 0, 0}, 64, 64,
         Pivot::BottomLeft, Flip::Horizontally, all, 1, false,
         {0, 0, 60, 64}, {30 / 100.0f, 1 - 32 / 100.0f, 0, 1}},
        {"padding on top", {0, 0, 32, 30}, none, {0, 0, 0, 2}, 64, 64,
         Pivot::BottomLeft, Flip::Nothing, all, 1, false,
         {0, 0, 64, 60}, {0, 1 - 30 / 100.0f, 32 / 100.0f, 1}},
        {"padding on top, flipped to the bottom", {0, 0, 32, 30}, none, {0, 0, 0, 2}, 64, 64,
         Pivot::BottomLeft, Flip::Vertically, all, 1, false,
         {0, 4, 64, 64}, {0, 1, 32 / 100.0f, 1 - 30 / 100.0f}},
        {"an odd frame gains a pixel on the right and top", {0, 0, 31, 31}, none, none, 64, 64,
         Pivot::BottomLeft, Flip::Nothing, all, 1, false,
         {0, 0, 64 - px31, 64 - px31}, {0, 1 - 31 / 100.0f, 31 / 100.0f, 1}},
        {"padding is not scaled by the pixel size", {0, 0, 30, 32}, none, {2, 0, 0, 0}, 64, 64,
         Pivot::BottomLeft, Flip::Nothing, all, 2, false,
         {4, 0, 64, 64}, {0, 1 - 32 / 100.0f, 30 / 100.0f, 1}},
        {"a border and a draw region", half, {5, 0, 5, 0}, none, 100, 50,
         Pivot::BottomLeft, Flip::Nothing, {0.5f, 0, 1, 1}, 1, false,
         {45, 0, 100, 50}, halfUV},
        {"the pixel size scales the border", half, {5, 0, 5, 0}, none, 100, 50,
         Pivot::BottomLeft, Flip::Nothing, {0.5f, 0, 1, 1}, 2, false,
         {40, 0, 100, 50}, halfUV},
        {"a vertical border and draw region", half, {0, 10, 0, 5}, none, 100, 50,
         Pivot::BottomLeft, Flip::Nothing, {0, 0, 1, 0.5f}, 1, false,
         {0, 0, 100, 15 + 35 * 0.5f}, halfUV},
        {"a draw region outside 0 .. 1 is clamped", half, none, none, 100, 50,
         Pivot::BottomLeft, Flip::Nothing, {-1, -0.5f, 2, 3}, 1, false,
         {0, 0, 100, 50}, halfUV},
        {"an infinite draw region is clamped", half, none, none, 100, 50,
         Pivot::BottomLeft, Flip::Nothing, {inf, 0, -inf, 1}, 1, false,
         {100, 0, 0, 50}, halfUV},
        {"a draw region that is no number gives no number", half, none, none, 100, 50,
         Pivot::BottomLeft, Flip::Nothing, {nan, 0, 1, nan}, 1, false,
         {nan, 0, 100, nan}, halfUV},
        {"a negative widget size", half, none, none, -20, 10, Pivot::Center, Flip::Nothing, all, 1, false,
         {10, -5, -10, 5}, halfUV},
        {"a widget of no size", half, none, {2, 0, 2, 0}, 0, 0, Pivot::BottomLeft, Flip::Nothing, all, 1, false,
         {0, 0, 0, 0}, halfUV},
        {"a record of negative width", {0, 0, -50, 50}, none, none, 100, 50,
         Pivot::BottomLeft, Flip::Nothing, all, 1, false,
         {0, 0, 100, 50}, {-0.5f, 0.5f, 0, 1}},
        {"a custom texture rectangle", half, none, none, 100, 50, Pivot::BottomLeft, Flip::Nothing, all, 1, true,
         {0, 0, 100, 50}, {0.25f, 0.5f, 1.25f, 0.75f}},
        {"a custom texture rectangle, flipped", half, none, none, 100, 50,
         Pivot::BottomLeft, Flip::Horizontally, all, 1, true,
         {0, 0, 100, 50}, {1.25f, 0.5f, 0.25f, 0.75f}},
    };
    // clang-format on
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "s" + std::to_string(made++);
        UISpriteData* sd = AddSprite(name, c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        sd->SetBorder(c.border[0], c.border[1], c.border[2], c.border[3]);
        sd->SetPadding(c.padding[0], c.padding[1], c.padding[2], c.padding[3]);
        atlas->SetpixelSize(c.pixelSize);
        UISprite* sp = MakeSprite(name, UIBasicSprite::Type::Simple, c.w, c.h);
        sp->SetrawPivot(c.pivot);
        sp->Setflip(c.flip);
        sp->SetdrawRegion(c.region);
        if (c.customUV) {
            sp->SetisCustomUV(true);
            sp->SetcustomUScale(2);
            sp->SetcustomVScale(0.5f);
            sp->SetcustomUOffset(0.25f);
            sp->SetcustomVOffset(0);
        }
        // Filled twice: the second fill takes what the record keeps from the first.
        for (int fill = 0; fill < 2; ++fill) {
            SCOPED_TRACE(fill == 0 ? "first fill" : "refill");
            sp->MarkAsChanged();
            Frames(1);
            ASSERT_EQ(Quads(sp), 1);
            const Vector4& v = c.drawn;
            const Vector4& u = c.uv;
            const Vector3 corners[4] = {{v.x, v.y, 0}, {v.x, v.w, 0}, {v.z, v.w, 0}, {v.z, v.y, 0}};
            const Vector2 uvs[4] = {{u.x, u.y}, {u.x, u.w}, {u.z, u.w}, {u.z, u.y}};
            for (int i = 0; i < 4; ++i) {
                const Vector3 got = V(sp, i);
                EXPECT_TRUE(SameFloat(got.x, corners[i].x) && SameFloat(got.y, corners[i].y) && got.z == 0)
                    << "vertex " << i << ": " << got.x << ", " << got.y;
                const Vector2 gotUV = sp->geometry.uvs[i];
                EXPECT_TRUE(SameFloat(gotUV.x, uvs[i].x) && SameFloat(gotUV.y, uvs[i].y))
                    << "texture point " << i << ": " << gotUV.x << ", " << gotUV.y;
            }
            const Vector4 d = sp->drawingDimensions();
            EXPECT_TRUE(SameFloat(d.x, v.x) && SameFloat(d.y, v.y) && SameFloat(d.z, v.z) && SameFloat(d.w, v.w))
                << "drawingDimensions " << d.x << ", " << d.y << ", " << d.z << ", " << d.w;
        }
        atlas->SetpixelSize(1);
        sp->gameObject()->SetActive(false);
    }
}

// The quad's colour is the widget's with the final alpha, premultiplied when the atlas's shader is,
// whatever the colour holds; a sprite drawn through a replacement atlas takes the replacement's
// material, texture, pixel size and premultiplication.
TEST_F(SpriteTest, ASimpleSpriteTakesItsColourAndTheReplacementAtlasSettings) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Shader::Add("Unlit/Premultiplied Colored");
    struct Case {
        const char* what;
        Color colour;
        bool premultiplied;
        Color drawn;
    };
    const Case cases[] = {
        {"plain", {1, 0.5f, 0.25f, 0.5f}, false, {1, 0.5f, 0.25f, 0.5f}},
        {"premultiplied", {1, 0.5f, 0.25f, 0.5f}, true, {0.5f, 0.25f, 0.125f, 0.5f}},
        {"red is no number", {nan, 0.5f, 0.25f, 1}, true, {nan, 0.5f, 0.25f, 1}},
        {"negative and infinite parts", {-1, inf, 0, 0.5f}, true, {-0.5f, inf, 0, 0.5f}},
    };
    AddSprite("s", 0, 0, 50, 50);
    auto pma = MakeRef<Material>(Shader::Find("Unlit/Premultiplied Colored"));
    pma->SetmainTexture(texture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        atlas->SetspriteMaterial(c.premultiplied ? pma.Get() : material.Get());
        UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Simple, 10, 10);
        sp->Setcolor(c.colour);
        // The first fill, and a full rebuild that finds the record, the texture and the
        // material as that fill left them.
        for (const bool full : {false, true}) {
            Refill(full);
            ASSERT_EQ(Quads(sp), 1);
            for (int i = 0; i < 4; ++i) {
                const Color got = sp->geometry.cols[i];
                EXPECT_TRUE(SameFloat(got.r, c.drawn.r) && SameFloat(got.g, c.drawn.g) && SameFloat(got.b, c.drawn.b) &&
                            SameFloat(got.a, c.drawn.a))
                    << (full ? "full rebuild" : "frame") << ", colour " << i << ": " << got.r << ", " << got.g << ", "
                    << got.b << ", " << got.a;
            }
        }
        sp->gameObject()->SetActive(false);
    }
    atlas->SetspriteMaterial(material.Get());

    // The replacement: a premultiplied material on a texture of 200 by 50, a pixel size of 2 and a
    // record of the same name with a border.
    auto goB = Node("replacement");
    keep.push_back(goB);
    UIAtlas* b = goB->AddComponent<UIAtlas>();
    auto wide = MakeRef<Texture2D>("wide", 200, 50, std::vector<uint8_t>(200 * 50 * 4, 255));
    auto pmaWide = MakeRef<Material>(Shader::Find("Unlit/Premultiplied Colored"));
    pmaWide->SetmainTexture(wide);
    b->SetspriteMaterial(pmaWide.Get());
    b->SetpixelSize(2);
    auto sd = MakeRef<UISpriteData>();
    sd->name = "s";
    sd->SetRect(0, 0, 50, 50);
    sd->SetBorder(5, 0, 5, 0);
    b->spriteList().push_back(sd);
    UISprite* sp = MakeSprite("s", UIBasicSprite::Type::Simple, 100, 50);
    sp->Setcolor({1, 1, 1, 0.5f});
    sp->SetdrawRegion({0.5f, 0, 1, 1});
    atlas->Setreplacement(b);
    Frames(1);
    ASSERT_EQ(Quads(sp), 1);
    // The border of 5 on each side, twice as large: halfway from 0 to 100 - 20.
    EXPECT_EQ(V(sp, 0), Vector3(40, 0, 0));
    EXPECT_EQ(V(sp, 2), Vector3(100, 50, 0));
    EXPECT_EQ(sp->geometry.uvs[0], Vector2(0, 0));
    EXPECT_EQ(sp->geometry.uvs[2], Vector2(0.25f, 1));
    EXPECT_EQ(sp->geometry.cols[0], Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(sp->material(), pmaWide.Get());
}

// Handlers a fill calls (during a frame's pass and during a full rebuild) may disable or destroy
// their own widget, another one or the panel, or move their widget to another panel: the pass goes
// on with what is left, and the next frames draw each remaining sprite once, where it stands.
TEST_F(SpriteTest, FillHandlersMayDisableDestroyAndMoveWidgetsAndThePanel) {
    AddSprite("s", 0, 0, 50, 50);
    struct Case {
        const char* what;
        // Given the sprites (the handler is on the second) and the other panel.
        std::function<void(std::vector<UISprite*>&, UIPanel*)> handler;
    };
    const Case cases[] = {
        {"disables its own widget", [](std::vector<UISprite*>& s, UIPanel*) { s[1]->Setenabled(false); }},
        {"deactivates its own object",
         [](std::vector<UISprite*>& s, UIPanel*) { s[1]->gameObject()->SetActive(false); }},
        {"destroys its own object",
         [](std::vector<UISprite*>& s, UIPanel*) { Object::DestroyImmediate(s[1]->gameObject()); }},
        {"destroys a later widget",
         [](std::vector<UISprite*>& s, UIPanel*) { Object::DestroyImmediate(s[2]->gameObject()); }},
        {"destroys an earlier widget",
         [](std::vector<UISprite*>& s, UIPanel*) { Object::DestroyImmediate(s[0]->gameObject()); }},
        {"moves its widget to the other panel",
         [](std::vector<UISprite*>& s, UIPanel* other) { s[1]->transform()->SetParent(other->transform(), false); }},
        {"disables the panel", [this](std::vector<UISprite*>&, UIPanel*) { panel->Setenabled(false); }},
        {"destroys the panel",
         [this](std::vector<UISprite*>&, UIPanel*) { Object::DestroyImmediate(panel->gameObject()); }},
    };
    for (const bool fullRebuild : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fullRebuild ? ", full rebuild" : ", frame"));
            panel = MakePanel("panel");
            UIPanel* other = MakePanel("other", 1);
            std::vector<UISprite*> sprites = MakeRow(3);
            Frames(1);
            bool once = true;
            sprites[1]->onPostFill = [&](UIWidget*, int32_t, BetterList<Vector3>&, BetterList<Vector2>&,
                                         BetterList<Color>&) {
                if (!once) return;
                once = false;
                c.handler(sprites, other);
            };
            if (fullRebuild) {
                panel->SetDirty();
                panel->RebuildAllDrawCalls();
                panel->Refresh();
            } else {
                for (UISprite* sp : sprites) sp->MarkAsChanged();
                Frames(1);
            }
            EXPECT_FALSE(once) << "the handler ran";
            Frames(2);
            // Each sprite still drawn is drawn once, by its panel, at its place there.
            std::vector<Vector3> expected;
            for (UISprite* sp : sprites) {
                if (!IsAlive(sp) || !sp->isActiveAndEnabled() || !IsAlive(sp->panel) || !sp->panel->enabled()) continue;
                const Vector3 at = sp->transform()->localPosition();
                expected.push_back(at);
                expected.push_back(at + Vector3(10, 10, 0));
            }
            std::vector<Vector3> drawn;
            for (UIPanel* p : {panel, other}) {
                if (!IsAlive(p)) continue;
                for (int32_t i = 0; i < p->drawCalls.size; ++i) {
                    const auto& verts = p->drawCalls.buffer[static_cast<size_t>(i)]->mesh()->vertices();
                    for (size_t q = 0; q + 3 < verts.size(); q += 4) {
                        drawn.push_back(verts[q]);
                        drawn.push_back(verts[q + 2]);
                    }
                }
            }
            const auto order = [](const Vector3& a, const Vector3& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
            std::sort(expected.begin(), expected.end(), order);
            std::sort(drawn.begin(), drawn.end(), order);
            EXPECT_EQ(drawn, expected);
            for (UISprite* sp : sprites) {
                if (IsAlive(sp)) sp->onPostFill = nullptr;
            }
            if (IsAlive(panel)) panel->gameObject()->SetActive(false);
            other->gameObject()->SetActive(false);
        }
    }
}

// The sides (left, bottom, right, top) of a simple sprite's quad as its scalar definition gives
// them: the widget's rectangle about its pivot, less the record's padding scaled to the widget (an
// odd frame padded by one pixel on the right or top, mirrored by the flip), then each side moved
// towards the other by the draw region's fraction (clamped) of the span less the scaled border.
std::array<float, 4> SimpleSides(const UISprite* sp, const UISpriteData& sd, float pixelSize) {
    const Vector2 o = sp->pivotOffset();
    const float w = static_cast<float>(sp->width()), h = static_cast<float>(sp->height());
    float x0 = -o.x * w, y0 = -o.y * h;
    float x1 = x0 + w, y1 = y0 + h;
    int32_t left = sd.paddingLeft, bottom = sd.paddingBottom, right = sd.paddingRight, top = sd.paddingTop;
    const int32_t fw = left + right + sd.width, fh = bottom + top + sd.height;
    float px = 1.0f, py = 1.0f;
    if (fw > 0 && fh > 0) {
        if ((fw & 1) != 0) ++right;
        if ((fh & 1) != 0) ++top;
        px = (1.0f / static_cast<float>(fw)) * w;
        py = (1.0f / static_cast<float>(fh)) * h;
    }
    const bool fx = sp->flip() == UIBasicSprite::Flip::Horizontally || sp->flip() == UIBasicSprite::Flip::Both;
    const bool fy = sp->flip() == UIBasicSprite::Flip::Vertically || sp->flip() == UIBasicSprite::Flip::Both;
    x0 += static_cast<float>(fx ? right : left) * px;
    x1 -= static_cast<float>(fx ? left : right) * px;
    y0 += static_cast<float>(fy ? top : bottom) * py;
    y1 -= static_cast<float>(fy ? bottom : top) * py;
    const float bw = static_cast<float>(sd.borderLeft) * pixelSize + static_cast<float>(sd.borderRight) * pixelSize;
    const float bh = static_cast<float>(sd.borderBottom) * pixelSize + static_cast<float>(sd.borderTop) * pixelSize;
    const Vector4 r = sp->drawRegion();
    const auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
    return {lerp(x0, x1 - bw, r.x), lerp(y0, y1 - bh, r.y), lerp(x0 + bw, x1, r.z), lerp(y0 + bh, y1, r.w)};
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

TEST_F(SpriteTest, ASimpleSpritesQuadIsItsScalarDefinitionBitForBitForAnyInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector4 region;
        UIWidget::Pivot pivot;
        UIBasicSprite::Flip flip;
        std::array<int32_t, 4> padding;  // left, bottom, right, top
        std::array<int32_t, 4> border;
        float pixelSize;
        int32_t w, h;
    };
    using P = UIWidget::Pivot;
    using F = UIBasicSprite::Flip;
    const Case cases[] = {
        {"plain", {0, 0, 1, 1}, P::Center, F::Nothing, {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 32, 32},
        {"odd frame, padded", {0, 0, 1, 1}, P::TopRight, F::Nothing, {3, 1, 2, 4}, {0, 0, 0, 0}, 1, 33, 17},
        {"padded, mirrored both ways", {0, 0, 1, 1}, P::Left, F::Both, {3, 1, 2, 4}, {0, 0, 0, 0}, 1, 20, 24},
        {"padded, mirrored across", {0, 0, 1, 1}, P::Bottom, F::Horizontally, {5, 0, 1, 2}, {0, 0, 0, 0}, 1, 9, 40},
        {"padded, mirrored upright", {0, 0, 1, 1}, P::TopLeft, F::Vertically, {0, 6, 0, 1}, {0, 0, 0, 0}, 1, 40, 9},
        {"region with a border",
         {0.25f, 0.1f, 0.8f, 0.6f},
         P::BottomRight,
         F::Nothing,
         {1, 1, 1, 1},
         {3, 2, 5, 4},
         1.5f,
         30,
         30},
        {"region outside 0 .. 1", {-2, 3, -0.5f, 7}, P::Right, F::Both, {0, 0, 0, 0}, {1, 1, 1, 1}, 1, 16, 16},
        {"negative zero region",
         {-0.0f, -0.0f, -0.0f, -0.0f},
         P::BottomLeft,
         F::Nothing,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         1,
         8,
         8},
        {"not-a-number region", {nan, 0, nan, 1}, P::Top, F::Horizontally, {2, 0, 0, 0}, {1, 0, 2, 0}, 1, 12, 12},
        {"infinite region", {-inf, inf, inf, -inf}, P::Center, F::Vertically, {0, 0, 0, 0}, {2, 2, 2, 2}, 1, 14, 10},
        {"not-a-number pixel size",
         {0.1f, 0.2f, 0.9f, 0.8f},
         P::Center,
         F::Nothing,
         {0, 0, 0, 0},
         {2, 3, 4, 5},
         nan,
         20,
         20},
        {"pixel size with no border", {0, 0, 1, 1}, P::TopRight, F::Both, {1, 2, 3, 4}, {0, 0, 0, 0}, 4, 18, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UISpriteData* sd = AddSprite("odd", 10, 10, 30, 30);
        sd->SetPadding(c.padding[0], c.padding[1], c.padding[2], c.padding[3]);
        sd->SetBorder(c.border[0], c.border[1], c.border[2], c.border[3]);
        atlas->SetpixelSize(c.pixelSize);
        UISprite* sp = MakeSprite("odd", UIBasicSprite::Type::Simple, c.w, c.h);
        sp->SetrawPivot(c.pivot);
        sp->Setflip(c.flip);
        sp->SetdrawRegion(c.region);
        // A full rebuild and a frame's refill give the same quad, and the same texture
        // coordinates and colours (the frame's fill works out the record's metrics, the full
        // rebuild finds them as that fill left them).
        std::vector<Vector2> frameUvs;
        std::vector<Color> frameCols;
        for (const bool full : {false, true}) {
            Refill(full);
            ASSERT_EQ(sp->geometry.verts.size, 4);
            ASSERT_EQ(sp->geometry.uvs.size, 4);
            ASSERT_EQ(sp->geometry.cols.size, 4);
            const Vector2* const uvs = sp->geometry.uvs.buffer.data();
            const Color* const cols = sp->geometry.cols.buffer.data();
            if (!full) {
                frameUvs.assign(uvs, uvs + 4);
                frameCols.assign(cols, cols + 4);
            } else {
                EXPECT_EQ(std::memcmp(frameUvs.data(), uvs, 4 * sizeof(Vector2)), 0) << "texture coordinates";
                EXPECT_EQ(std::memcmp(frameCols.data(), cols, 4 * sizeof(Color)), 0) << "colours";
            }
            const std::array<float, 4> want = SimpleSides(sp, *sd, atlas->pixelSize());
            const auto& v = sp->geometry.verts.buffer;
            const std::array<std::array<float, 3>, 4> corners = {{{want[0], want[1], 0.0f},
                                                                  {want[0], want[3], 0.0f},
                                                                  {want[2], want[3], 0.0f},
                                                                  {want[2], want[1], 0.0f}}};
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_TRUE(SameBits(v[i].x, corners[i][0]) && SameBits(v[i].y, corners[i][1]) &&
                            SameBits(v[i].z, corners[i][2]))
                    << (full ? "full rebuild" : "frame") << ", corner " << i << ": " << v[i].x << " " << v[i].y << " "
                    << v[i].z << " against " << corners[i][0] << " " << corners[i][1];
            }
        }
        Object::DestroyImmediate(sp->gameObject());
        atlas->spriteList().pop_back();
        Frames(1);
    }
}

// A widget's vertices in its draw call are its geometry's through the matrix into the panel (the
// scalar MultiplyPoint3x4), followed by its neighbours', whatever its fill's handler left.
TEST_F(SpriteTest, ADrawCallHoldsEachWidgetsVerticesThroughItsMatrixWhateverItsHandlerLeft) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    AddSprite("s", 0, 0, 50, 50);
    using Lists = std::function<void(int32_t, BetterList<Vector3>&, BetterList<Vector2>&, BetterList<Color>&)>;
    struct Case {
        const char* what;
        Lists handler;
    };
    const Case cases[] = {
        {"leaves the quad", [](int32_t, BetterList<Vector3>&, BetterList<Vector2>&, BetterList<Color>&) {}},
        {"lifts a corner off the plane",
         [](int32_t at, BetterList<Vector3>& v, BetterList<Vector2>&, BetterList<Color>&) { v[at + 2].z = 5.5f; }},
        {"puts a corner at no number and one at infinity",
         [=](int32_t at, BetterList<Vector3>& v, BetterList<Vector2>&, BetterList<Color>&) {
             v[at + 1].x = nan;
             v[at + 3] = {inf, -inf, -0.0f};
         }},
        {"adds a second quad",
         [](int32_t at, BetterList<Vector3>& v, BetterList<Vector2>& u, BetterList<Color>& c) {
             for (int32_t i = 0; i < 4; ++i) {
                 v.Add(v[at + i] + Vector3{100, 0, 1});
                 u.Add({0.5f, 0.5f});
                 c.Add(Color{1, 0, 0, 1});
             }
         }},
        {"adds a texture coordinate and a colour past the vertices",
         [](int32_t, BetterList<Vector3>&, BetterList<Vector2>& u, BetterList<Color>& c) {
             u.Add({9, 9});
             c.Add(Color{0, 0, 1, 1});
         }},
        {"moves every corner", [](int32_t at, BetterList<Vector3>& v, BetterList<Vector2>&,
                                  BetterList<Color>&) { std::swap(v[at], v[at + 2]); }},
    };
    struct Frame {
        const char* what;
        Vector3 angles, scale, at;
        bool normals;
    };
    const Frame frames[] = {
        {"plain panel", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},
        {"turned and scaled panel", {10, 20, 30}, {2, -1, 0.5f}, {-0.0f, 3.25f, -0.0f}, false},
        {"panel that makes normals", {0, 0, 45}, {1, 1, 1}, {5, 5, 0}, true},
    };
    for (const Frame& f : frames) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.what) + ", " + c.what);
            panel = MakePanel("panel");
            panel->generateNormals = f.normals;
            panel->transform()->SetlocalEulerAngles(f.angles);
            panel->transform()->SetlocalScale(f.scale);
            panel->transform()->SetlocalPosition(f.at);
            std::vector<UISprite*> sprites = MakeRow(3);
            // A plain quad widget of the atlas's material between them, in the same draw call.
            QuadWidget* q = MakeQuad(panel, "quad", 1, material.Get());
            q->SetDimensions(12, 6);
            sprites[1]->Setdepth(2);
            sprites[2]->Setdepth(3);
            sprites[2]->transform()->SetlocalEulerAngles({0, 0, 90});
            sprites[1]->onPostFill = [&](UIWidget*, int32_t at, BetterList<Vector3>& v, BetterList<Vector2>& u,
                                         BetterList<Color>& cl) { c.handler(at, v, u, cl); };
            for (const bool full : {false, true}) {
                Refill(full);
                ASSERT_EQ(panel->drawCalls.size, 1);
                const Mesh* mesh = panel->drawCalls[0]->mesh();
                ASSERT_NE(mesh, nullptr);
                std::vector<Vector3> verts;
                std::vector<Vector2> uvs;
                std::vector<Color> cols;
                for (const UIWidget* w :
                     std::initializer_list<const UIWidget*>{sprites[0], q, sprites[1], sprites[2]}) {
                    const UIGeometry& g = w->geometry;
                    for (int32_t i = 0; i < g.verts.size; ++i) {
                        verts.push_back(g.mRtp.MultiplyPoint3x4(g.verts[i]));
                        uvs.push_back(g.uvs[i]);
                        cols.push_back(g.cols[i]);
                    }
                }
                ASSERT_EQ(mesh->vertices().size(), verts.size()) << (full ? "full rebuild" : "frame");
                EXPECT_EQ(std::memcmp(mesh->vertices().data(), verts.data(), verts.size() * sizeof(Vector3)), 0)
                    << (full ? "full rebuild" : "frame");
                EXPECT_EQ(mesh->uv(), uvs);
                EXPECT_EQ(mesh->colors(), cols);
                EXPECT_EQ(mesh->normals().size(), f.normals ? verts.size() : 0u);
                Mesh own;
                own.Setvertices(mesh->vertices());
                own.RecalculateBounds();
                const Bounds got = mesh->bounds(), want = own.bounds();
                EXPECT_EQ(std::memcmp(&got, &want, sizeof(Bounds)), 0) << (full ? "full rebuild" : "frame");
            }
            Object::DestroyImmediate(panel->gameObject());
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace ToolkitTests

#include "ui/toolkit/widgets/UISpriteAnimation.h"

namespace ToolkitTests {
namespace {

class SpriteAnimationTest : public SpriteTest {
protected:
    UISpriteAnimation* Animate(const char* prefix, std::initializer_list<const char*> names) {
        for (const char* n : names) AddSprite(n, 0, 0, 10, 10);
        UISprite* sp = MakeSprite("", UIBasicSprite::Type::Simple, 10, 10);
        auto* anim = sp->gameObject()->AddComponent<UISpriteAnimation>();
        anim->SetpixelSnap(false);
        anim->SetnamePrefix(prefix);
        sprite = sp;
        return anim;
    }
    UISprite* sprite = nullptr;
};

TEST_F(SpriteAnimationTest, PrefixSelectsFramesInOrdinalOrder) {
    UISpriteAnimation* anim = Animate("walk_", {"walk_2", "run_1", "walk_1", "Walk_3"});
    ASSERT_EQ(anim->frames(), 2);
    EXPECT_EQ(anim->spriteNames()[0], "walk_1");
    EXPECT_EQ(anim->spriteNames()[1], "walk_2");
}

TEST_F(SpriteAnimationTest, AdvancesByRealTimeCappedAtOneSecond) {
    UISpriteAnimation* anim = Animate("f", {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7"});
    anim->SetframesPerSecond(10);
    Frames(1, 0);  // starts
    Frames(1, 0.35f);
    EXPECT_EQ(anim->frameIndex, 3);
    EXPECT_EQ(sprite->spriteName(), "f3");
    anim->Setloop(false);
    Frames(1, 3.0f);  // at most one second's worth: 10 frames, past the end
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(sprite->spriteName(), "f7");  // the last frame stays shown
}

TEST_F(SpriteAnimationTest, ASingleFrameNeverAdvances) {
    UISpriteAnimation* anim = Animate("only", {"only"});
    Frames(1, 0);
    Frames(3, 0.5f);
    EXPECT_EQ(anim->frameIndex, 0);
}

}  // namespace
}  // namespace ToolkitTests

#include "engine/core/Object.h"

namespace ToolkitTests {
namespace {

class ToolkitCopyTest : public SpriteTest {};

TEST_F(SpriteTest, AddSpriteSlicesABorderedSprite) {
    AddSprite("plain", 0, 0, 10, 10);
    AddSprite("framed", 10, 0, 30, 30)->borderLeft = 4;
    UISprite* plain = FeskTools::AddSprite(panel->gameObject(), atlas, "plain");
    UISprite* framed = FeskTools::AddSprite(panel->gameObject(), atlas, "framed");
    EXPECT_EQ(plain->type(), UIBasicSprite::Type::Simple);
    EXPECT_EQ(framed->type(), UIBasicSprite::Type::Sliced);
    EXPECT_EQ(framed->spriteName(), "framed");
    EXPECT_EQ(plain->width(), 100);
    EXPECT_EQ(plain->gameObject()->name(), "Sprite");
    // Each new widget takes the next free depth under the object.
    EXPECT_EQ(framed->depth(), plain->depth() + 1);
    EXPECT_EQ(FeskTools::FindActive<UISprite>().size(), 2u);
    plain->Setenabled(false);
    EXPECT_EQ(FeskTools::FindActive<UISprite>(), std::vector<UISprite*>{framed});
}

TEST_F(ToolkitCopyTest, ACopiedTreeKeepsSettingsAndFindsItsOwnLinks) {
    AddSprite("s", 0, 0, 10, 10);
    UISprite* original = MakeSprite("s", UIBasicSprite::Type::Sliced, 40, 30);
    original->SetDimensions(40, 30);
    original->Setdepth(6);
    original->Setcolor({1, 0, 0, 1});
    auto anchorGo = Node("anchor", original->gameObject());
    keep.push_back(anchorGo);
    auto* anchorTarget = anchorGo->AddComponent<UISprite>();
    anchorTarget->Setatlas(atlas);
    original->leftAnchor.edit().target = Ref<Transform>(anchorGo->transform());
    Frames(1);
    ASSERT_NE(original->drawCall.Get(), nullptr);

    Ref<GameObject> copy = Object::Instantiate(original->gameObject(), panel->transform());
    keep.push_back(copy);
    auto* c = copy->GetComponent<UISprite>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->atlas(), atlas);
    EXPECT_EQ(c->spriteName(), "s");
    EXPECT_EQ(c->width(), original->width());
    EXPECT_EQ(c->depth(), 6);
    EXPECT_EQ(c->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(c->type(), UIBasicSprite::Type::Sliced);
    EXPECT_EQ(c->drawCall.Get(), nullptr);  // the original's draw call stays the original's
    // The anchor inside the copied tree points at the copy of its target.
    ASSERT_NE(c->leftAnchor->targetTransform(), nullptr);
    EXPECT_NE(c->leftAnchor->targetTransform(), anchorGo->transform());
    EXPECT_TRUE(c->leftAnchor->targetTransform()->IsChildOf(copy->transform()));
    Frames(1);
    EXPECT_EQ(c->panel.Get(), panel);
    EXPECT_NE(c->drawCall.Get(), nullptr);
}

// What a sprite batches by (its atlas's material, that material's main texture and shader), asked
// of many sprites of one atlas in turn, follows every link it is read through when it changes:
// between two sprites' fills in a full rebuild (a fill's handler), between rebuilds, and between
// two direct reads.
class SpriteBatchResourcesTest : public SpriteTest {
protected:
    struct Resources {
        Material* mat = nullptr;
        VornicEngine::Texture* tex = nullptr;
        Shader* sdr = nullptr;
        bool operator==(const Resources&) const = default;
    };
    // Read through the links themselves, as a sprite never read before would find them.
    static Resources Fresh(UISprite* sp) {
        UIAtlas* a = sp->atlas();
        Material* m = a != nullptr ? a->spriteMaterial() : nullptr;
        return {m, m != nullptr ? m->mainTexturePtr() : nullptr, m != nullptr ? m->shader() : nullptr};
    }
    static Resources Read(UISprite* sp) {
        Resources r;
        sp->GetBatchResources(r.mat, r.tex, r.sdr);
        return r;
    }

    // Whether the panel's draw calls are those a batch of `expected` (per sprite of `sprites`)
    // makes, walking the panel's widgets in its order: each drawn sprite in a draw call of its
    // material, texture and shader, those next to each other with the same resources in one, no
    // other two together; an undrawn sprite in none.
    ::testing::AssertionResult BatchedAs(const std::vector<UISprite*>& sprites,
                                         const std::vector<Resources>& expected) const {
        const UIDrawCall* open = nullptr;
        Resources last;
        int32_t groups = 0;
        for (int32_t k = 0; k < panel->widgets.size; ++k) {
            const auto at = std::find(sprites.begin(), sprites.end(), panel->widgets.buffer[static_cast<size_t>(k)]);
            if (at == sprites.end()) continue;
            const size_t i = static_cast<size_t>(at - sprites.begin());
            UISprite* sp = sprites[i];
            // (A sprite taken out of the panel, or without any resource, is in no batch of it.)
            if (!IsAlive(sp) || sp->panel.Get() != panel || expected[i] == Resources{}) continue;
            const UIDrawCall* dc = IsAlive(sp->drawCall) ? sp->drawCall.Get() : nullptr;
            if (!sp->hasVertices() || !sp->isVisible()) {
                if (dc != nullptr) return ::testing::AssertionFailure() << "undrawn sprite " << i << " has a draw call";
                continue;
            }
            if (dc == nullptr) return ::testing::AssertionFailure() << "sprite " << i << " has no draw call";
            const Resources& e = expected[i];
            // (Without clipping a draw call takes the registered shader of its shader's name: the
            // same one, for a shader that lives.)
            const bool shaderKnown = IsAlive(e.sdr) && !panel->hasClipping();
            if (dc->baseMaterial() != e.mat || dc->mainTexture() != e.tex || (shaderKnown && dc->shader() != e.sdr))
                return ::testing::AssertionFailure() << "sprite " << i << " is in a draw call of other resources";
            const bool together = open != nullptr && last == e;
            if (together != (dc == open))
                return ::testing::AssertionFailure()
                       << "sprite " << i << (together ? " split from" : " joined") << " the sprite before";
            if (dc != open) ++groups;
            open = dc;
            last = e;
        }
        if (groups != panel->drawCalls.size)
            return ::testing::AssertionFailure() << groups << " batches in " << panel->drawCalls.size << " draw calls";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SpriteBatchResourcesTest, ASpriteBatchesByTheResourcesItsLinksGiveWhenItIsBatched) {
    AddSprite("s", 0, 0, 50, 50);
    struct World {
        UIAtlas* other = nullptr;  // a second atlas, on its own material, texture and shader
        Ref<Material> otherMat;
        Ref<Texture2D> otherTex;
        Shader* otherShader = nullptr;
    };
    struct Case {
        const char* what;
        // The atlas the sprites start with replaced by the other one.
        bool startReplaced;
        std::function<void(World&, std::vector<UISprite*>&)> change;
    };
    using S = std::vector<UISprite*>;
    const Case cases[] = {
        {"sets the material's main texture", false, [this](World& w, S&) { material->SetmainTexture(w.otherTex); }},
        {"sets the material's shader", false, [this](World& w, S&) { material->Setshader(w.otherShader); }},
        {"copies another material's settings", false,
         [this](World& w, S&) { material->CopySettingsFrom(*w.otherMat); }},
        {"copies another material's properties", false,
         [this](World& w, S&) { material->CopyPropertiesFromMaterial(*w.otherMat); }},
        {"sets the atlas's material", false, [this](World& w, S&) { atlas->SetspriteMaterial(w.otherMat.Get()); }},
        {"gives the atlas a replacement", false, [this](World& w, S&) { atlas->Setreplacement(w.other); }},
        {"takes the atlas's replacement off", true, [this](World&, S&) { atlas->Setreplacement(nullptr); }},
        {"sets the next sprite's atlas", false, [](World& w, S& s) { s[2]->Setatlas(w.other); }},
        {"destroys the main texture", false, [this](World&, S&) { Object::DestroyImmediate(texture.Get()); }},
        {"destroys the shader", false, [this](World&, S&) { Object::DestroyImmediate(material->shader()); }},
        {"destroys the material", false, [this](World&, S&) { Object::DestroyImmediate(material.Get()); }},
        {"destroys the atlas", false, [this](World&, S&) { Object::DestroyImmediate(atlas); }},
        {"destroys the atlas's object", false, [this](World&, S&) { Object::DestroyImmediate(atlas->gameObject()); }},
        {"destroys the replacement atlas", true, [](World& w, S&) { Object::DestroyImmediate(w.other->gameObject()); }},
    };
    // When: in the handler of the second sprite's fill during a full rebuild, between two rebuilds,
    // or between two reads of the resources without a rebuild.
    enum class When { InTheRebuild, BetweenRebuilds, BetweenReads };
    // The panel: plain, clipping, or with every sprite at one depth.
    enum class Kind { Plain, Clipping, DepthTies };
    for (const Kind kind : {Kind::Plain, Kind::Clipping, Kind::DepthTies}) {
        for (const When when : {When::InTheRebuild, When::BetweenRebuilds, When::BetweenReads}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) +
                             (when == When::InTheRebuild      ? ", in the rebuild"
                              : when == When::BetweenRebuilds ? ", between rebuilds"
                                                              : ", between reads") +
                             (kind == Kind::Clipping    ? ", clipping panel"
                              : kind == Kind::DepthTies ? ", depth ties"
                                                        : ""));
                // A scene of its own for each case: the changes destroy parts of it.
                texture = MakeRef<Texture2D>("atlas", 100, 100, std::vector<uint8_t>(100 * 100 * 4, 255));
                material = Atlas("atlasMat");
                // A shader of its own, which a case may destroy.
                material->Setshader(Shader::Add("Atlas/Shader-" + std::to_string(keep.size())));
                material->SetmainTexture(texture);
                auto atlasGo = Node("atlas");
                keep.push_back(atlasGo);
                atlas = atlasGo->AddComponent<UIAtlas>();
                atlas->SetspriteMaterial(material.Get());
                AddSprite("s", 0, 0, 50, 50);
                World w;
                w.otherShader = Shader::Add("Other/Shader-" + std::to_string(keep.size()));
                w.otherTex = MakeRef<Texture2D>("other", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
                w.otherMat = MakeRef<Material>(w.otherShader);
                w.otherMat->SetmainTexture(w.otherTex);
                keepMats.push_back(w.otherMat);
                keepTextures.push_back(w.otherTex);
                auto otherGo = Node("other atlas");
                keep.push_back(otherGo);
                w.other = otherGo->AddComponent<UIAtlas>();
                w.other->SetspriteMaterial(w.otherMat.Get());
                auto sd = MakeRef<UISpriteData>();
                sd->name = "s";
                sd->SetRect(0, 0, 32, 32);
                w.other->spriteList().push_back(sd);
                if (c.startReplaced) atlas->Setreplacement(w.other);
                panel = MakePanel("panel");
                if (kind == Kind::Clipping) {
                    panel->Setclipping(UIDrawCall::Clipping::SoftClip);
                    panel->SetbaseClipRegion({30, 5, 200, 100});
                }
                std::vector<UISprite*> sprites = MakeRow(4);
                if (kind == Kind::DepthTies) {
                    for (UISprite* sp : sprites) sp->Setdepth(0);
                }
                Frames(2);
                std::vector<Resources> before;
                for (UISprite* sp : sprites) before.push_back(Read(sp));
                ASSERT_EQ(before[0], Fresh(sprites[0]));
                ASSERT_NE(before[0].mat, nullptr);
                ASSERT_TRUE(BatchedAs(sprites, before));

                if (when == When::BetweenReads) {
                    // Read by one sprite, then by the next after the change.
                    EXPECT_EQ(Read(sprites[0]), before[0]);
                    c.change(w, sprites);
                    for (UISprite* sp : sprites) {
                        if (!IsAlive(sp)) continue;
                        EXPECT_EQ(Read(sp), Fresh(sp));
                        EXPECT_EQ(sp->material(), Fresh(sp).mat);
                        EXPECT_EQ(sp->shader(), Fresh(sp).sdr);
                        EXPECT_EQ(sp->mainTexture(), Fresh(sp).tex);
                    }
                    panel = nullptr;
                    continue;
                }
                bool once = true;
                if (when == When::InTheRebuild) {
                    sprites[1]->onPostFill = [&](UIWidget*, int32_t, BetterList<Vector3>&, BetterList<Vector2>&,
                                                 BetterList<Color>&) {
                        if (!once) return;
                        once = false;
                        c.change(w, sprites);
                    };
                } else {
                    c.change(w, sprites);
                    once = false;
                }
                panel->SetDirty();
                panel->RebuildAllDrawCalls();
                panel->Refresh();
                EXPECT_FALSE(once) << "the change was made";
                std::vector<Resources> after;
                for (UISprite* sp : sprites) after.push_back(Fresh(sp));
                // The sprites ahead of the second one in the panel were batched before the change when
                // the walk went on, after it when the walk was given up and the batch made again;
                // every later one after it.
                std::vector<Resources> walkedOn = after;
                for (int32_t k = 0;
                     k < panel->widgets.size && panel->widgets.buffer[static_cast<size_t>(k)] != sprites[1]; ++k) {
                    const auto at =
                        std::find(sprites.begin(), sprites.end(), panel->widgets.buffer[static_cast<size_t>(k)]);
                    if (at != sprites.end())
                        walkedOn[static_cast<size_t>(at - sprites.begin())] =
                            before[static_cast<size_t>(at - sprites.begin())];
                }
                EXPECT_TRUE(BatchedAs(sprites, after) || (when == When::InTheRebuild && BatchedAs(sprites, walkedOn)));
                // The next rebuild (after a frame, in which a sprite taken out finds its panel again)
                // batches every sprite by what its links give now.
                sprites[1]->onPostFill = nullptr;
                Frames(1);
                panel->SetDirty();
                panel->RebuildAllDrawCalls();
                panel->Refresh();
                EXPECT_TRUE(BatchedAs(sprites, after));
                panel = nullptr;
            }
        }
    }
}

}  // namespace
}  // namespace ToolkitTests
