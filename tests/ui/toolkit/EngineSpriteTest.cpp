/*
 * These tests cover sprites drawn by a toolkit widget and flipped through by an animation. The
 * first fixture makes widgets and textures and holds on to both; the second adds an animation over
 * equal cells of one texture and finds which cell is shown. Widget and animation both change state
 * during a frame, so the tests set values, run frames and only then compare.
 */
#include "ToolkitFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/widgets/UI2DSpriteAnimation.h"

namespace ToolkitTests {
namespace {

class EngineSpriteTest : public ToolkitFixture {
protected:
    // With the pivot at the bottom left the drawn area is measured from (0, 0), so a sprite's
    // offset inside its frame shows up directly in the drawing dimensions.
    UI2DSprite* MakeSprite(int w, int h) {
        auto go = Node("sprite", MakePanel("panel")->gameObject());
        keep.push_back(go);
        auto* s = go->AddComponent<UI2DSprite>();
        s->SetrawPivot(UIWidget::Pivot::BottomLeft);
        s->SetDimensions(w, h);
        return s;
    }
    Ref<Texture2D> Tex(int w, int h) {
        // Four bytes a pixel, each 200. The fixture also keeps the reference, so the texture
        // outlives a test's own variable.
        auto tex = MakeRef<Texture2D>("t", w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200));
        textures.push_back(tex);
        return tex;
    }
    std::vector<Ref<Texture2D>> textures;
};

TEST_F(EngineSpriteTest, TrimmedSpriteDrawsItsPixelsWhereTheyLie) {
    UI2DSprite* s = MakeSprite(40, 40);
    auto tex = Tex(128, 64);
    // A 40 x 40 frame whose pixels are the 20 x 30 part at (10, 4) inside it, stored at (64, 0).
    auto sprite = Sprite::Create(tex.Get(), Rect(60, 0, 40, 40), Rect(64, 0, 20, 30), {10, 4});
    s->Setsprite2D(sprite.Get());
    const Vector4 d = s->drawingDimensions();
    // Widget and frame are both 40 x 40, so nothing is scaled: left 10, bottom 4, right 10 + 20,
    // top 4 + 30.
    EXPECT_EQ(d, Vector4(10, 4, 30, 34));
    Frames(1);
    ASSERT_EQ(s->geometry.uvs.size, 4);
    // The uvs come from the stored part and not from the frame: 64 / 128 on the left, (64 + 20) /
    // 128 on the right.
    EXPECT_EQ(s->geometry.uvs[0], Vector2(0.5f, 0));
    EXPECT_EQ(s->geometry.uvs[2], Vector2(84.0f / 128.0f, 30.0f / 64.0f));
    // Pixel-perfect: the full frame, odd sides raised to even.
    auto odd = Sprite::Create(tex.Get(), Rect(0, 0, 33, 20));
    s->Setsprite2D(odd.Get());
    s->MakePixelPerfect();
    EXPECT_EQ(s->width(), 34);
    EXPECT_EQ(s->height(), 20);
}

TEST_F(EngineSpriteTest, ShaderFallbackAndNextSprite) {
    UI2DSprite* s = MakeSprite(10, 10);
    // No shader and no sprite have been set, so this is the fallback, and asking again has to give
    // the same object.
    VornicEngine::Shader* sh = s->shader();
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(sh->name(), "Unlit/Transparent Colored");
    EXPECT_EQ(s->shader(), sh);
    EXPECT_FALSE(s->premultipliedAlpha());
    auto tex = Tex(16, 16);
    auto a = Sprite::Create(tex.Get(), Rect(0, 0, 8, 8));
    auto b = Sprite::Create(tex.Get(), Rect(8, 0, 8, 8));
    s->Setsprite2D(a.Get());
    // The waiting sprite takes over during the next frame, not on assignment, and the field is
    // emptied so that the switch happens once.
    s->nextSprite = b;
    EXPECT_EQ(s->sprite2D(), a.Get());
    Frames(1);
    EXPECT_EQ(s->sprite2D(), b.Get());
    EXPECT_FALSE(IsAlive(s->nextSprite));
}

TEST_F(EngineSpriteTest, FixedAspectCentresTheFrame) {
    UI2DSprite* s = MakeSprite(100, 50);
    auto tex = Tex(64, 64);
    auto square = Sprite::Create(tex.Get(), Rect(0, 0, 64, 64));
    s->Setsprite2D(square.Get());
    s->SetfixedAspect(true);
    Frames(1);
    // A square fits 50 wide into 100 x 50, which leaves a quarter of the width free on either
    // side.
    EXPECT_EQ(s->drawRegion(), Vector4(0.25f, 0, 0.75f, 1));
}

class EngineSpriteAnimationTest : public EngineSpriteTest {
protected:
    // An animation over `count` frames on an engine sprite renderer.
    UI2DSpriteAnimation* MakeAnimation(int count, SpriteRenderer** rendererOut) {
        auto go = Node("anim");
        keep.push_back(go);
        *rendererOut = go->AddComponent<SpriteRenderer>();
        auto* anim = go->AddComponent<UI2DSpriteAnimation>();
        auto tex = Tex(64, 8);
        for (int i = 0; i < count; ++i) {
            // Frame i is the 8 x 8 cell starting at x = 8i, so the texture's width of 64 allows at
            // most eight frames.
            anim->frames.push_back(Sprite::Create(tex.Get(), Rect(static_cast<float>(i) * 8, 0, 8, 8)));
        }
        return anim;
    }
    // Compares sprite pointers, so each frame needs its own sprite object; -1 means the renderer
    // shows none of them.
    int ShownIndex(UI2DSpriteAnimation* anim, SpriteRenderer* r) {
        for (size_t i = 0; i < anim->frames.size(); ++i) {
            if (anim->frames[i].Get() == r->sprite()) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(EngineSpriteAnimationTest, BackwardsLoopWrapsToTheLastFrame) {
    SpriteRenderer* r = nullptr;
    UI2DSpriteAnimation* anim = MakeAnimation(4, &r);
    // A negative rate plays backwards at the same pace: 5 frames a second is 0.2 s each, so 16
    // steps of 0.05 s cover four frames.
    anim->framerate = -5;
    anim->frameIndex = 2;
    std::vector<int> shown;
    for (int i = 0; i < 16; ++i) {
        Frames(1, 0.05f);
        // Only changes are recorded, so the list gives the order of frames and not how long each
        // stayed.
        if (shown.empty() || shown.back() != ShownIndex(anim, r)) shown.push_back(ShownIndex(anim, r));
    }
    // One frame every 0.2 s: 2 at the start, then 1, 0 and the last.
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0, 3}));
}

TEST_F(EngineSpriteAnimationTest, OneShotStopsAtTheEndAndPlayRestarts) {
    SpriteRenderer* r = nullptr;
    UI2DSpriteAnimation* anim = MakeAnimation(3, &r);
    anim->loop = false;
    anim->framerate = 10;
    // Half a second is more than the 0.3 s that three frames take at 10 a second, so the run has
    // ended on the last index.
    Frames(10, 0.05f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->frameIndex, 2);
    // From the stopped end, playing starts again at frame 0 and shows it at once, without waiting
    // for an update.
    anim->Play();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->frameIndex, 0);
    EXPECT_EQ(ShownIndex(anim, r), 0);
}

TEST_F(EngineSpriteAnimationTest, WidgetTargetSwitchesOnItsNextUpdate) {
    UI2DSprite* s = MakeSprite(8, 8);
    auto* anim = s->gameObject()->AddComponent<UI2DSpriteAnimation>();
    auto tex = Tex(16, 8);
    auto f0 = Sprite::Create(tex.Get(), Rect(0, 0, 8, 8));
    auto f1 = Sprite::Create(tex.Get(), Rect(8, 0, 8, 8));
    anim->frames = {f0, f1};
    anim->framerate = 5;
    // The animation's start hands the widget its first frame, which it takes at its next update.
    Frames(2);
    EXPECT_EQ(s->sprite2D(), f0.Get());
    // 0.25 s passes one change at 0.2 s and stays short of the second at 0.4 s.
    Frames(5, 0.05f);
    EXPECT_EQ(s->sprite2D(), f1.Get());
    // Without frames the animation switches itself off.
    anim->frames.clear();
    Frames(1);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace ToolkitTests
