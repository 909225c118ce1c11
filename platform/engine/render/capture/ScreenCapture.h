#pragma once
// VornicEngine::ScreenCapture: the headless screen image. There is no display here, so nothing is
// drawn while a frame runs; when an image is asked for (a screen read through Texture2D::ReadPixels
// once the capture is installed as the frame source, or Capture directly) every live UI batch is
// rasterised in software into an RGBA8 image of the screen's size:
// - cameras that draw to the screen, in depth order (ties in the order they were made), each
//   first clearing its pixel rectangle as its clear flags say (sky box and solid colour fill the
//   background colour; depth-only and nothing keep what is there);
// - the mesh renderers the camera sees (active, enabled, on a culled-in layer) on scene objects
//   that carry a component of the drawn type (the UI toolkit's "UIDrawCall"; world renderers are
//   not drawn), in render-queue order, through the camera's projection and pixel rectangle;
// - triangles of either winding with the top-left fill rule, sampled at pixel centres; textures
//   bilinear and clamped (point when their filter mode says so), vertex colour times texture;
// - the shader chosen by its name: colored, premultiplied, Alpha8 text and packed-channel fonts
//   (an unknown name draws as colored, logged once per name), with up to four nested soft clips
//   from the material's clip-range and clip-args vectors, the legacy soft clip, and the
//   "_ClipTex" texture mask.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngEncode.h"
#include "engine/render/ScreenBands.h"
#include "engine/render/Texture2D.h"

namespace VornicEngine {

class ScreenCapture {
public:
    // Makes Capture the screen's frame source for Texture2D::ReadPixels, and CaptureBands its band
    // source for ScreenBands::Read; Uninstall removes them.
    static void Install();
    static void Uninstall();
    // The current screen image (Screen::width x Screen::height, top row first), drawn now.
    static Texture2D::Frame Capture();
    // The same image drawn now a band of at most `bandRows` rows (at least 1) at a time, top first,
    // each band handed to `band` as it is drawn: the bytes Capture gives, without the whole image
    // held. A screen without rows is one band of none.
    static void CaptureBands(int32_t bandRows, const ScreenBands::Sink& band);
    // The image as a PNG file (RGBA). Throws ArgumentException for a frame whose bytes do not match its
    // size, InvalidOperationException when the encoding fails.
    static std::vector<uint8_t> EncodeToPNG(const Texture2D::Frame& frame);
    // The same bytes handed to `sink` as they are made (a few KiB at a time); a sink that refuses a
    // piece ends the encoding with InvalidOperationException.
    static void EncodeToPNG(const Texture2D::Frame& frame, const PngSink& sink);
    // Captures the screen now and writes it to `file` as a PNG (the bytes EncodeToPNG gives for
    // Capture's image), making its folder. The screen is drawn a band of rows at a time and the file
    // written beside the target as it is encoded, then moved into place: neither the whole image nor
    // the whole file is held, and a failed write leaves no file. Throws InvalidOperationException for
    // a screen without size, IOException when it cannot be written.
    static void WritePNG(const std::filesystem::path& file);
    // Scene objects whose renderers are drawn carry a component of this type name.
    static void SetDrawnType(std::string typeName);
    static const std::string& drawnType();
    // Images drawn since start-up: nothing is drawn unless one is asked for.
    static int64_t captureCount();
};

}  // namespace VornicEngine
