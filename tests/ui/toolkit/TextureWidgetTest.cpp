/*
 * Checks how a UITexture picks, decodes, fits and swaps the image it draws. Each test puts one
 * widget alone on a new panel, gives it a texture or encoded bytes, and reads the widget's
 * geometry, size or draw call. Where geometry matters, Frames(1) has to run first, because the
 * panel fills it during a frame.
 */
#include "ToolkitFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "support/EncodeJpeg.h"
#include "ui/toolkit/widgets/UITexture.h"

namespace ToolkitTests {
namespace {

class TextureWidgetTest : public ToolkitFixture {
protected:
    // The bottom-left pivot is set before the size, so the widget grows up and to the right from
    // its origin.
    UITexture* MakeTexture(int w, int h) {
        auto go = Node("tex", MakePanel("panel")->gameObject());
        keep.push_back(go);
        auto* t = go->AddComponent<UITexture>();
        t->SetrawPivot(UIWidget::Pivot::BottomLeft);
        t->SetDimensions(w, h);
        return t;
    }
    // Four bytes a pixel, all 200.
    static Ref<Texture2D> Tex(int w, int h) {
        return MakeRef<Texture2D>("t", w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200));
    }
    static Ref<TextAsset> Bytes(const std::vector<uint8_t>& file) {
        return MakeRef<TextAsset>("bytes", std::string(file.begin(), file.end()));
    }
};

TEST_F(TextureWidgetTest, UvRectChoosesThePartShown) {
    UITexture* t = MakeTexture(100, 100);
    auto tex = Tex(256, 128);
    t->SetmainTexture(tex.Get());
    t->SetuvRect({0.5f, 0, 0.5f, 1});
    Frames(1);
    ASSERT_EQ(t->geometry.uvs.size, 4);
    EXPECT_EQ(t->geometry.uvs[0], Vector2(0.5f, 0));
    // The rect starts at 0.5, 0 and is 0.5 by 1, so the far corner is 0.5 + 0.5 = 1 and 0 + 1 = 1.
    EXPECT_EQ(t->geometry.uvs[2], Vector2(1, 1));
}

TEST_F(TextureWidgetTest, BytesDecodeOnceAndAFailedDecodeDrawsNothing) {
    UITexture* t = MakeTexture(64, 64);
    const auto good = Bytes(EncodeJpeg(8, 4, std::vector<uint8_t>(8 * 4 * 3, 90)));
    t->SetBytesTex(good.Get());
    // This reference lets the test ask later whether the decoded texture was destroyed.
    Ref<Texture> first(t->mainTexture());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 8);
    EXPECT_EQ(t->mainTexture(), first.Get());

    const auto bad = Bytes({0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02});
    t->SetBytesTex(bad.Get());
    EXPECT_FALSE(IsAlive(first));  // the old decode is destroyed at once
    EXPECT_EQ(t->mainTexture(), nullptr);
    Frames(1);
    EXPECT_EQ(t->geometry.verts.size, 0);
    t->SetBytesTex(good.Get());
    EXPECT_NE(t->mainTexture(), nullptr);
}

TEST_F(TextureWidgetTest, FixedAspectAndPixelPerfect) {
    UITexture* t = MakeTexture(100, 50);
    auto square = Tex(64, 64);
    t->SetmainTexture(square.Get());
    t->SetfixedAspect(true);
    Frames(1);
    // A square image in a 100x50 widget is drawn 50 wide and centred, leaving 25 on each side:
    // 0.25 to 0.75 of the width.
    EXPECT_EQ(t->drawRegion(), Vector4(0.25f, 0, 0.75f, 1));
    auto odd = Tex(33, 20);
    t->SetfixedAspect(false);
    t->SetmainTexture(odd.Get());
    t->MakePixelPerfect();
    // The odd width 33 goes up to the even 34, while 20 is even and stays.
    EXPECT_EQ(t->width(), 34);
    EXPECT_EQ(t->height(), 20);
}

TEST_F(TextureWidgetTest, OwnDrawCallSwapsTheTextureWithoutRebuild) {
    UITexture* t = MakeTexture(10, 10);
    auto a = Tex(4, 4);
    auto b = Tex(4, 4);
    t->SetmainTexture(a.Get());
    Frames(1);
    ASSERT_NE(t->drawCall.Get(), nullptr);
    UIDrawCall* dc = t->drawCall.Get();
    // Holds the vertex count, not a number of fills.
    const int fills = t->geometry.verts.size;
    t->SetmainTexture(b.Get());
    EXPECT_EQ(dc->mainTexture(), b.Get());
    EXPECT_FALSE(t->changed());
    EXPECT_EQ(t->geometry.verts.size, fills);
}

}  // namespace
}  // namespace ToolkitTests
