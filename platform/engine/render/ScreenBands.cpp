#include "engine/render/ScreenBands.h"

#include <algorithm>
#include <mutex>

#include "engine/render/Texture2D.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

std::mutex s_lock;
ScreenBands::Source s_source;

}  // namespace

void ScreenBands::SetSource(Source source) {
    std::lock_guard guard(s_lock);
    s_source = std::move(source);
}

void ScreenBands::Read(int32_t x, int32_t y, int32_t width, int32_t height, int32_t bandRows,
                       const std::function<void(const Rows&)>& rows) {
    Source source;
    {
        std::lock_guard guard(s_lock);
        source = s_source;
    }
    if (!source) {
        // The whole rectangle at once, with the frame source's failures; the texture is never handed
        // out, so it goes at once.
        const Ref<Texture2D> whole = Texture2D::FromScreen(x, y, width, height, TextureFormat::RGBA32);
        const auto stride = static_cast<size_t>(width) * 4;
        try {
            if (width > 0 && height > 0) rows(Rows{width, 0, height, whole->rgba().data(), stride});
        } catch (...) {
            Object::DestroyImmediate(whole.Get());
            throw;
        }
        Object::DestroyImmediate(whole.Get());
        return;
    }
    const auto outside = [](int64_t at, int64_t size, int64_t limit) {
        return at < 0 || size < 0 || at + size > limit;
    };
    // The first band's screen size is checked against the rectangle before any row is handed on;
    // the bands after it must follow it down the same screen.
    int32_t screenWidth = 0, screenHeight = 0, next = 0;
    bool first = true;
    source(std::max(bandRows, 1), [&](const Band& band) {
        if (first && (outside(x, width, band.width) || outside(y, height, band.height))) {
            throw System::ArgumentException("ReadPixels: the rectangle leaves the screen or the texture");
        }
        if (first) screenWidth = band.width, screenHeight = band.height;
        first = false;
        if (band.width != screenWidth || band.height != screenHeight || band.top != next || band.rows < 0 ||
            band.rows > screenHeight - next ||
            band.rgba.size() != static_cast<size_t>(band.width) * static_cast<size_t>(band.rows) * 4) {
            throw System::ArgumentException("ReadPixels: a band of the screen does not match its place or size");
        }
        next += band.rows;
        const int32_t from = std::max(band.top, y), to = std::min(next, y + height);
        if (from >= to || width == 0) return;
        const size_t at = (static_cast<size_t>(from - band.top) * static_cast<size_t>(band.width) + x) * 4;
        rows(Rows{width, from - y, to - from, band.rgba.data() + at, static_cast<size_t>(band.width) * 4});
    });
    if (first || next != screenHeight)
        throw System::ArgumentException("ReadPixels: the screen's bands do not cover it");
}

}  // namespace VornicEngine
