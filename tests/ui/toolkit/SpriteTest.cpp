#include <cmath>
#include <cstring>
#include <functional>

#include "ToolkitFixture.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/sprites/UIAtlas.h"
#include "ui/toolkit/sprites/UISprite.h"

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

    static int Quads(UISprite* sp) { return sp->geometry.verts.size / 4; }
    static Vector3 V(UISprite* sp, int i) { return sp->geometry.verts[i]; }

    Ref<Texture2D> texture;
    std::vector<Ref<Texture2D>> keepTextures;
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
        {"padding changed to an odd frame",
         [](UISprite*, UISpriteData* sd) { sd->SetPadding(3, 0, 0, 2); }},
        {"padding taken away", [](UISprite*, UISpriteData* sd) { sd->SetPadding(0, 0, 0, 0); }},
        {"another record by name", [](UISprite* sp, UISpriteData*) { sp->SetspriteName("second"); }},
        {"widget resized", [](UISprite* sp, UISpriteData*) { sp->SetDimensions(41, 23); }},
        {"pivot changed", [](UISprite* sp, UISpriteData*) { sp->SetrawPivot(UIWidget::Pivot::Center); }},
        {"flip changed", [](UISprite* sp, UISpriteData*) { sp->Setflip(UIBasicSprite::Flip::Both); }},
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
                atlas->spriteList().push_back(copy);
                UISprite* fresh = MakeSprite(copy->name, type, sp->width(), sp->height());
                fresh->SetrawPivot(sp->pivot());
                fresh->Setflip(sp->flip());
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

}  // namespace
}  // namespace ToolkitTests

#include "ui/toolkit/sprites/UISpriteAnimation.h"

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

#include "engine/Object.h"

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
    original->leftAnchor->target = Ref<Transform>(anchorGo->transform());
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

}  // namespace
}  // namespace ToolkitTests
