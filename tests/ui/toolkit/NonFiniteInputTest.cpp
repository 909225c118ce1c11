// Every float a script or a saved layout may give the toolkit core (alphas, positions, sizes, clip
// regions and softness, fill amounts, tween times), set to a value that is no number, infinite,
// zero, negative or huge, then frames and renders run under the sanitizers: nothing crashes or
// hangs, and the draw call's vertex buffers stay in step.
#include <cmath>
#include <functional>
#include <limits>

#include "ToolkitFixture.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/tweens/TweenPosition.h"

namespace ToolkitTests {
namespace {

// Supplies an opaque white 64 by 64 atlas with one sprite, "s", of 32 by 32 and borders of 4. The
// borders matter because the sprite is first drawn sliced, which makes the fill code work with
// inner and outer edges.
class NonFiniteInputTest : public ToolkitFixture {
protected:
    NonFiniteInputTest() {
        auto texture = MakeRef<Texture2D>("atlas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
        material = Atlas("atlasMat");
        material->SetmainTexture(texture);
        auto go = Node("atlas");
        keep.push_back(go);
        atlas = go->AddComponent<UIAtlas>();
        atlas->SetspriteMaterial(material.Get());
        auto sd = MakeRef<UISpriteData>();
        sd->name = "s";
        sd->SetRect(0, 0, 32, 32);
        sd->SetBorder(4, 4, 4, 4);
        atlas->spriteList().push_back(sd);
    }
    Ref<Material> material;
    UIAtlas* atlas = nullptr;
};

// One way to feed a number into the toolkit. Every setter receives both the panel and the sprite
// and uses the one it needs, so a new input only takes another row.
struct Setter {
    const char* name;
    std::function<void(UIPanel*, UISprite*, float)> set;
};

// Runs each setter with each of the six values on a panel and sprite of its own, so one bad value
// cannot hide or cause the failure of another.
TEST_F(NonFiniteInputTest, WidgetsPanelsSpritesAndTweensTakeAnyFloat) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Setter setters[] = {
        {"widget alpha", [](UIPanel*, UISprite* s, float v) { s->Setalpha(v); }},
        {"widget position",
         [](UIPanel*, UISprite* s, float v) {
             s->transform()->SetlocalPosition({v, v, 0});
         }},
        {"widget scale",
         [](UIPanel*, UISprite* s, float v) {
             s->transform()->SetlocalScale({v, v, 1});
         }},
        {"widget rect", [](UIPanel*, UISprite* s, float v) { s->SetRect(v, v, v, v); }},
        {"fill amount",
         [](UIPanel*, UISprite* s, float v) {
             // The sprite starts out sliced, so it is switched to filled to make the fill amount
             // take part in building the geometry.
             s->Settype(UIBasicSprite::Type::Filled);
             s->SetfillAmount(v);
         }},
        {"panel alpha", [](UIPanel* p, UISprite*, float v) { p->Setalpha(v); }},
        {"clip region",
         [](UIPanel* p, UISprite*, float v) {
             // Clipping is turned on first so that the bad region is really used when the panel
             // culls and draws.
             p->Setclipping(UIDrawCall::Clipping::SoftClip);
             p->SetbaseClipRegion({v, v, v, v});
         }},
        {"clip softness and offset",
         [](UIPanel* p, UISprite*, float v) {
             p->Setclipping(UIDrawCall::Clipping::SoftClip);
             p->SetclipSoftness({v, v});
             p->SetclipOffset({v, v});
         }},
        {"alpha tween", [](UIPanel*, UISprite* s, float v) { TweenAlpha::Begin(s->gameObject(), v, v); }},
        {"position tween",
         [](UIPanel*, UISprite* s, float v) {
             // The start call may give no tween for such a target, hence the check. Delay and
             // duration are set afterwards, so the tween's clock gets the bad value as well as its
             // end point.
             if (auto* t = TweenPosition::Begin(s->gameObject(), 1.0f, {v, 0, 0})) {
                 t->delay = v;
                 t->duration = v;
             }
         }},
    };
    for (const Setter& s : setters) {
        for (const float v : {nan, inf, -inf, 0.0f, -5.0f, 1e30f}) {
            SCOPED_TRACE(std::string(s.name) + " = " + std::to_string(v));
            UIPanel* panel = MakePanel("panel");
            auto go = Node("sprite", panel->gameObject());
            keep.push_back(go);
            auto* sprite = go->AddComponent<UISprite>();
            sprite->Setatlas(atlas);
            sprite->SetspriteName("s");
            sprite->Settype(UIBasicSprite::Type::Sliced);
            sprite->SetDimensions(100, 40);
            // One ordinary frame first, so the value hits a sprite that has already been drawn and
            // goes through the update path, not just the first build.
            Frames(1);
            s.set(panel, sprite, v);
            // Several frames let tweens advance and let a bad value carried from one frame into
            // the next show up.
            for (int i = 0; i < 5; ++i) {
                Frames(1);
                // The render callback is called by hand for each draw call, so the code that
                // passes clip values to the material runs too. The size is read again on each turn
                // because a frame may change the list.
                for (int d = 0; d < panel->drawCalls.size; ++d) panel->drawCalls[d]->OnWillRenderObject();
            }
            const UIGeometry& g = sprite->geometry;
            // Positions, texture coordinates and colours are parallel lists with one entry per
            // vertex. Equal sizes must hold even when the value leaves nothing to draw and all
            // three are empty.
            EXPECT_EQ(g.uvs.size, g.verts.size);
            EXPECT_EQ(g.cols.size, g.verts.size);
            // Takes the sprite and its tweens along with the panel, so the next value starts
            // without them.
            Object::DestroyImmediate(panel->gameObject());
        }
    }
}

}  // namespace
}  // namespace ToolkitTests
