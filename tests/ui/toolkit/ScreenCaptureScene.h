/*
 * Gives rendering tests a fixture for drawing a small scene and judging the resulting frame. The
 * constructor sets the resolution and registers shaders, so both are in place before a test builds
 * anything. A test then adds cameras, panels and quads, calls Capture for a frame, and hands that
 * frame to the static pixel readers and ExpectCommitted, which use no scene state. Objects added
 * after a capture show only in a later one.
 */
#pragma once
// The headless capture scene: a 160 x 90 screen, cameras made to order, capture after the panels
// built their draw calls, pixel reads, and the comparison of a frame with a committed image under
// tests/ui/toolkit/captures (within 1/255 per channel; a mismatch writes the actual image and the
// difference under the build folder).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/capture/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "system/IO/File.h"
#include "ui/toolkit/widgets/UIAtlas.h"

namespace ToolkitTests {

// An orthographic camera of half-height 45 at z = -10: one world unit is one pixel, and world (x, y)
// lands on pixel (x + 80, 45 - y).
class ScreenCaptureScene : public ToolkitFixture {
protected:
    static constexpr int32_t kWidth = 160;
    // Twice the orthographic size set in MakeCamera; one unit stays one pixel only while the two
    // change together.
    static constexpr int32_t kHeight = 90;

    ScreenCaptureScene() {
        Screen::SetResolution(kWidth, kHeight, false);
        // The premultiplied test looks its shader up by name without adding it, so it must be
        // registered here.
        for (const char* name : {"Hidden/Unlit/Transparent Colored 1", "Hidden/Unlit/Transparent Colored 2",
                                 "Hidden/Unlit/Transparent Colored (TextureClip)", "Unlit/Premultiplied Colored"}) {
            Shader::Add(name);
        }
    }

    Camera* MakeCamera(float depth, Color background, int32_t mask = -1) {
        auto go = Node("camera");
        // Callers get a raw pointer, so the fixture's list holds the object beyond this function.
        keep.push_back(go);
        go->transform()->Setposition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->Setorthographic(true);
        camera->SetorthographicSize(45.0f);
        camera->SetnearClipPlane(0.1f);
        camera->SetfarClipPlane(100.0f);
        camera->SetclearFlags(CameraClearFlags::SolidColor);
        camera->SetbackgroundColor(background);
        camera->Setdepth(depth);
        // The default of -1 has all bits set and so selects all layers; the two-camera test passes
        // 1 << 8 and its complement to split them.
        camera->SetcullingMask(mask);
        return camera;
    }
    QuadWidget* Quad(UIPanel* panel, int32_t depth, float x, float y, int32_t w, int32_t h, Color color,
                     Material* mat = nullptr) {
        QuadWidget* q = MakeQuad(panel, "quad", depth, mat != nullptr ? mat : Flat());
        q->transform()->SetlocalPosition({x, y, 0});
        q->Setwidth(w);
        q->Setheight(h);
        q->Setcolor(color);
        return q;
    }
    Material* Flat() {
        // Made on first use and then shared by the quads given no material, so these don't differ
        // in material within a test.
        if (!m_flat) m_flat = Atlas("flat");
        return m_flat.Get();
    }

    // Lets the panels build their draw calls, then captures the screen.
    Texture2D::Frame Capture() {
        Frames(2);
        return ScreenCapture::Capture();
    }
    static uint32_t Pixel(const Texture2D::Frame& f, int32_t x, int32_t y) {
        // Rows follow one another at four bytes a pixel: in a 160-wide frame, (40, 55) starts at
        // byte (55 * 160 + 40) * 4 = 35360. Both coordinates must lie within the frame.
        const uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    static int Channel(const Texture2D::Frame& f, int32_t x, int32_t y, int shift) {
        // Shift 24 selects red, 16 green, 8 blue and 0 alpha.
        return static_cast<int>((Pixel(f, x, y) >> shift) & 0xFF);
    }

    // The frame against tests/ui/toolkit/captures/<name>.png, within one step per channel.
    static void ExpectCommitted(const std::string& name, const Texture2D::Frame& frame) {
        namespace fs = std::filesystem;
        const fs::path committed = fs::path(GC_SOURCE_DIR) / "tests/ui/toolkit/captures" / (name + ".png");
        const fs::path out = fs::path(GC_BINARY_DIR) / "captures";
        std::error_code ec;
        fs::create_directories(out, ec);
        const auto write = [&](const fs::path& file, const Texture2D::Frame& f) {
            const std::vector<uint8_t> png = ScreenCapture::EncodeToPNG(f);
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        };
        if (!fs::exists(committed)) {
            write(out / (name + ".png"), frame);
            ADD_FAILURE() << "no committed image " << committed << "; this run's is " << out / (name + ".png");
            return;
        }
        const Ref<Texture2D> expected =
            Texture2D::Decode(committed.string(), System::IO::File::ReadAllBytes(committed.string()));
        // A size mismatch returns here, because the loop below indexes the frame by the expected
        // image's pixel count.
        ASSERT_EQ(expected->width(), frame.width) << name;
        ASSERT_EQ(expected->height(), frame.height) << name;
        const std::vector<Color32> want = expected->GetPixels32();
        Texture2D::Frame diff = frame;
        int wrong = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            const uint8_t w[4] = {want[i].r, want[i].g, want[i].b, want[i].a};
            bool bad = false;
            for (size_t c = 0; c < 4; ++c) {
                const int d = std::abs(static_cast<int>(frame.rgba[i * 4 + c]) - w[c]);
                // Differences are multiplied by 16 to be visible: 2 becomes 32, and 16 or more is
                // capped at 255. Alpha is written opaque, so a pixel off in alpha alone counts as
                // wrong but shows black.
                diff.rgba[i * 4 + c] = c == 3 ? 0xFF : static_cast<uint8_t>(std::min(255, d * 16));
                bad = bad || d > 1;
            }
            // A pixel counts once, however many of its channels are off.
            wrong += bad ? 1 : 0;
        }
        if (wrong > 0) {
            write(out / (name + ".actual.png"), frame);
            write(out / (name + ".diff.png"), diff);
            ADD_FAILURE() << name << ": " << wrong << " pixels differ from " << committed << "; see "
                          << out / (name + ".actual.png") << " and " << out / (name + ".diff.png");
        }
    }

    Ref<Material> m_flat;
};

}  // namespace ToolkitTests
