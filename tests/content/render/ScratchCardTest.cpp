// The scratch card: its mask is a real alpha texture, so these tests read its pixels.
#include <gtest/gtest.h>

#include "RenderScene.h"
#include "content/render/GuaGuaLe.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "ui/toolkit/input/UICamera.h"

namespace RenderTests {
namespace {

// Exercises the scratch card end to end, with strokes given in screen points and results read back
// as alpha values from the mask texture. Card() builds a mesh, a material and a collider, sets the
// component's fields and then steps one frame, so the mask exists when a test gets the pointer.
// Screen() turns a texture coordinate into the screen point PaintAt expects, and Alpha() and
// Uncovered() read the cells, where 255 is covered and 0 is scratched away. Most tests depend on
// the mask being 64 cells wide and the brush 4, since their expected cells are worked out from
// those sizes.
constexpr int32_t kMask = 64;

class ScratchCardTest : public RenderScene {
protected:
    ScratchCardTest() {
        camera = MakeCamera("UI Camera");
        camera->Setorthographic(true);
        camera->SetorthographicSize(5);
        camera->transform()->Setposition({0, 0, -10});
    }

    // A 4 x 4 card facing the camera, with uv (0, 0) at its bottom left.
    GuaGuaLe* Card(bool withBrush = true, const std::string& shader = "Custom/GuaGuaLe/Mask_GuaGuaLe",
                   bool withCollider = true, bool withCamera = true) {
        auto mesh = MakeRef<Mesh>("card");
        mesh->Setvertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
        // The winding is clockwise as seen from the camera at z = -10, which makes this the front
        // side of the card.
        mesh->Settriangles({0, 2, 1, 0, 3, 2});
        mesh->Setuv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->RecalculateBounds();
        card = MakeRef<GameObject>("card");
        card->AddComponent<MeshFilter>()->SetsharedMesh(mesh);
        card->AddComponent<MeshRenderer>()->SetsharedMaterial(MakeMaterial(shader));
        if (withCollider) card->AddComponent<MeshCollider>()->SetsharedMesh(mesh);
        auto* scratch = card->AddComponent<GuaGuaLe>();
        scratch->width = kMask;
        scratch->height = kMask;
        if (withCamera) scratch->cam = Ref<Camera>(camera);
        if (withBrush) {
            // Each of the 16 brush texels is fully opaque, so a stamp clears a plain 4 x 4 block
            // of cells and expected results can be exact.
            scratch->brushTexture = MakeRef<Texture2D>("brush", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 0xFF));
        }
        // The fields above have to be set before this frame: the mask takes its size from the
        // width and height found at the start, and later changes do not resize it.
        Frames(1);
        return scratch;
    }
    // The screen point over the card's texture coordinate (u, v).
    Vector3 Screen(float u, float v) const { return camera->WorldToScreenPoint({-2 + 4 * u, -2 + 4 * v, 0}); }
    // The mask texture's alpha at cell (x, y), y up from the bottom row.
    static int32_t Alpha(const GuaGuaLe& scratch, int32_t x, int32_t y) {
        // Texture rows count from the top, so y is flipped: cell row 0 is texture row 63. The
        // alpha is the lowest byte of the packed pixel.
        return static_cast<int32_t>(scratch.maskTexture->GetPixelRGBA(x, kMask - 1 - y) & 0xFF);
    }
    // Counts the cells whose alpha is below half, 128, so it gives 0 for a fully covered card and
    // 4096 for a fully open one.
    static int32_t Uncovered(const GuaGuaLe& scratch) {
        int32_t n = 0;
        for (int32_t y = 0; y < kMask; ++y) {
            for (int32_t x = 0; x < kMask; ++x) n += Alpha(scratch, x, y) < 128 ? 1 : 0;
        }
        return n;
    }

    Camera* camera = nullptr;
    // Holds only the latest card. A further call to Card() replaces it, so a test finishes with
    // one card's pointer before it makes the next.
    Ref<GameObject> card;
};

TEST_F(ScratchCardTest, MaskIsAnAlphaTextureOnTheCardMaterial) {
    GuaGuaLe* scratch = Card();
    ASSERT_TRUE(scratch->maskTexture);
    EXPECT_EQ(scratch->maskTexture->format(), TextureFormat::Alpha8);
    EXPECT_EQ(scratch->maskTexture->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(scratch->mat->GetTexture("_Blend_Texture").Get(), scratch->maskTexture.Get());
    EXPECT_NE(scratch->screenSpaceToUVSpace.x, 0.0f);
    EXPECT_EQ(Uncovered(*scratch), 0);
    scratch->ShowAll();
    EXPECT_EQ(scratch->removedRate, 1.0f);
    EXPECT_EQ(Uncovered(*scratch), kMask * kMask);
    scratch->MaskAll();
    EXPECT_EQ(scratch->removedRate, 0.0f);
    EXPECT_EQ(Alpha(*scratch, 10, 10), 255);
    EXPECT_TRUE(scratch->maskTexture->isUploaded());
}

TEST_F(ScratchCardTest, OneStampUncoversTheBrushRectangleOnlyOnce) {
    GuaGuaLe* scratch = Card();
    scratch->PaintAt(Screen(0.5f, 0.5f), {0, 0}, true);
    // The centre is the texture coordinate times the mask size: 0.5 * 64 = 32.
    EXPECT_EQ(scratch->lastCenterX, 32);
    EXPECT_EQ(scratch->lastCenterY, 32);
    for (int32_t y = 28; y < 36; ++y) {
        for (int32_t x = 28; x < 36; ++x) {
            // The 4-cell brush reaches from two cells before the centre to one after it, 30 to 33.
            // The loop checks two more cells on each side to catch a stamp that is too large.
            const bool inBrush = x >= 30 && x < 34 && y >= 30 && y < 34;
            EXPECT_EQ(Alpha(*scratch, x, y), inBrush ? 0 : 255) << x << "," << y;
        }
    }
    const std::vector<uint8_t> before = scratch->maskTexture->rgba();
    scratch->PaintAt(Screen(0.5f, 0.5f), {0, 0}, false);
    EXPECT_EQ(scratch->maskTexture->rgba(), before);
}

TEST_F(ScratchCardTest, BrushHalfOutsideTheMaskChangesOnlyTheTexelsInside) {
    GuaGuaLe* scratch = Card();
    scratch->PaintAt(Screen(0.001f, 0.001f), {0, 0}, true);
    // 0.001 * 64 falls in cell 0, so the brush spans -2 to 1 on both axes and only the 2 x 2 cells
    // from 0 to 1 lie inside the mask.
    EXPECT_EQ(Uncovered(*scratch), 4);
    EXPECT_EQ(Alpha(*scratch, 0, 0), 0);
    EXPECT_EQ(Alpha(*scratch, 1, 1), 0);
    EXPECT_EQ(Alpha(*scratch, 2, 0), 255);
}

TEST_F(ScratchCardTest, StrokeUncoversItsPathAndTheRateFollowsTheMaskSamples) {
    GuaGuaLe* scratch = Card();
    scratch->PaintAt(Screen(0.2f, 0.5f), {0, 0}, true);
    scratch->PaintAt(Screen(0.8f, 0.5f), {100, 0}, false);
    // The ends lie at 0.2 * 64 = 12.8 and 0.8 * 64 = 51.2. The cells between them must all be
    // clear, which two separate stamps would not achieve.
    for (int32_t x = 13; x <= 51; ++x) EXPECT_EQ(Alpha(*scratch, x, 32), 0) << x;
    EXPECT_EQ(Alpha(*scratch, 32, 40), 255);
    // The share from the same 100 sample texels of the mask.
    int32_t samples = 0;
    for (int32_t i = 0; i < 100; ++i) {
        // Samples lie 40.96 cells apart, truncated to an index. For i = 51 the index is 2088,
        // which is cell (40, 32) on the stroke, so the count cannot be zero.
        const int32_t index = static_cast<int32_t>(kMask * kMask / 100.0 * i);
        samples += Alpha(*scratch, index % kMask, index / kMask) < 128 ? 1 : 0;
    }
    EXPECT_GT(samples, 0);
    EXPECT_FLOAT_EQ(scratch->removedRate, samples / 100.0f);
}

TEST_F(ScratchCardTest, FingerSlidingOffFinishesTheStrokeToTheEdge) {
    GuaGuaLe* scratch = Card();
    scratch->PaintAt(Screen(0.5f, 0.5f), {0, 0}, true);
    scratch->PaintAt(Screen(1.5f, 0.5f), {30, 0}, false);  // off the card, moving right
    EXPECT_FALSE(scratch->LastIsInCldArea());
    for (int32_t x = 32; x < kMask; ++x) EXPECT_EQ(Alpha(*scratch, x, 32), 0) << x;
    // The stroke is extended only in the direction of the movement; cell 20 lies behind the first
    // stamp, which began at cell 30.
    EXPECT_EQ(Alpha(*scratch, 20, 32), 255);
}

TEST_F(ScratchCardTest, TouchesDriveTheStrokes) {
    GuaGuaLe* scratch = Card();
    const Vector3 at = Screen(0.5f, 0.5f);
    Input::InjectTouch(0, TouchPhase::Began, {at.x, at.y});
    // The injected touch is handled during the frame, so nothing is painted until this step has
    // run.
    Frames(1);
    EXPECT_TRUE(scratch->LastIsInCldArea());
    EXPECT_GT(Uncovered(*scratch), 0);
    Input::InjectTouch(0, TouchPhase::Ended, {at.x, at.y});
    Frames(1);
    EXPECT_FALSE(scratch->LastIsInCldArea());
}

TEST_F(ScratchCardTest, WithoutACameraTheCurrentEventCameraIsTaken) {
    // The current camera is static state shared by all cards, so it is cleared here and again at
    // the end of the test.
    UICamera::ResetState();
    GuaGuaLe* none = Card(true, "Custom/GuaGuaLe/Mask_GuaGuaLe", true, false);
    EXPECT_FALSE(none->cam);  // no event yet: no camera, and painting misses
    none->PaintAt(Screen(0.5f, 0.5f), {0, 0}, true);
    EXPECT_EQ(Uncovered(*none), 0);

    // A second camera lets the last check tell a camera kept by the card from one taken from the
    // current event.
    Camera* other = MakeCamera("Other Camera");
    UICamera::currentCamera = Ref<VornicEngine::Camera>(camera);
    GuaGuaLe* taken = Card(true, "Custom/GuaGuaLe/Mask_GuaGuaLe", true, false);
    EXPECT_EQ(taken->cam.Get(), camera);
    taken->PaintAt(Screen(0.5f, 0.5f), {0, 0}, true);
    EXPECT_GT(Uncovered(*taken), 0);

    // A camera set on the card is kept.
    UICamera::currentCamera = Ref<VornicEngine::Camera>(other);
    GuaGuaLe* own = Card();
    EXPECT_EQ(own->cam.Get(), camera);
    UICamera::ResetState();
}

TEST_F(ScratchCardTest, SettingsChangedByAScriptAfterTheStartStayInsideTheMask) {
    // The mask keeps the size it was made with: a larger or smaller width and height set later,
    // or a step of zero or less, neither write outside it nor stall the stroke.
    struct Case {
        int32_t width, height, pixelStep;
    };
    const Case cases[] = {
        {1024, 1024, 3}, {8, 8, 3}, {0, 0, 3}, {-5, 7, 3}, {kMask, kMask, 0}, {kMask, kMask, -4}, {1 << 30, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " step " + std::to_string(c.pixelStep));
        GuaGuaLe* scratch = Card();
        scratch->width = c.width;
        scratch->height = c.height;
        scratch->pixelStep = c.pixelStep;
        scratch->PaintAt(Screen(0.9f, 0.9f), {0, 0}, true);
        scratch->PaintAt(Screen(0.95f, 0.95f), {10, 10}, false);
        scratch->PaintAt(Screen(1.5f, 1.5f), {30, 30}, false);  // off the card: on to the edge
        EXPECT_GT(Uncovered(*scratch), 0);
        // If the position were scaled by the changed width of 8, even the right edge would end up
        // near cell 7 and this corner would stay covered.
        EXPECT_EQ(Alpha(*scratch, kMask - 1, kMask - 1), 0) << "stamped in the mask's own cells";
        EXPECT_EQ(scratch->maskTexture->width(), kMask);
        scratch->MaskAll();
        EXPECT_EQ(Uncovered(*scratch), 0);
        scratch->ShowAll();
        EXPECT_EQ(Uncovered(*scratch), kMask * kMask);
        // Column 64 is one past the last, so this read is outside the mask and must still return a
        // value.
        EXPECT_EQ(scratch->MaskAlphaAt(kMask, 0), 0);
    }
}

TEST_F(ScratchCardTest, MissingPiecesAreReported) {
    GuaGuaLe* noBrush = Card(false);
    // The whole list is compared, so a card without a brush may log this one error and no other.
    // Its mask is still made, which is why its cells can be read below.
    EXPECT_EQ(Logged(LogType::Error), (std::vector<std::string>{"Missing brushTextures "}));
    noBrush->PaintAt(Screen(0.5f, 0.5f), {0, 0}, true);
    EXPECT_EQ(Uncovered(*noBrush), 0);

    GuaGuaLe* otherShader = Card(true, "Custom/Plain");
    EXPECT_FALSE(otherShader->maskTexture);
    otherShader->PaintAt(Screen(0.5f, 0.5f), {0, 0}, true);  // no mask: nothing to stamp, no failure

    Card(true, "Custom/GuaGuaLe/Mask_GuaGuaLe", false);
    // Earlier cards have already logged errors, so only the newest entry is looked at from here
    // on.
    EXPECT_EQ(Logged(LogType::Error).back(), "Missing MeshCollider ");
    EXPECT_EQ(Logged(LogType::Warning).back(), "Cal screenSpaceToUVSpace fail");
}

}  // namespace
}  // namespace RenderTests
