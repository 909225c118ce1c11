// Texture2D's pixel access by colour, blocks, mip levels read back, resizing and atlas packing.
#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "system/Exception.h"

namespace VornicEngine {

namespace {

// Every block is checked in 64 bits, so no sum of script numbers can wrap.
bool Leaves(int64_t at, int64_t size, int64_t limit) { return at < 0 || size < 0 || at + size > limit; }

// `pixel` counts whole pixels, not bytes, and nothing is checked here: callers must have brought
// the index inside `rgba` first.
Color ColorAt(const std::vector<uint8_t>& rgba, size_t pixel) {
    const size_t at = pixel * 4;
    return Color(Color32(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]));
}

// One mip level of a full-size image: each pixel the mean of the 2^level square above it.
struct Level {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> rgba;
};

// Averages straight from the full-size pixels, so rounding does not build up from level to level.
// The caller keeps `level` below mipmapCount(), which bounds the shifts. Nothing is cached: each
// call builds the whole level again.
Level MakeLevel(int32_t width, int32_t height, const std::vector<uint8_t>& rgba, int32_t level) {
    // A side that halves to nothing stays at 1: an 8x2 image at level 2 gives 8 >> 2 = 2 wide and
    // 2 >> 2 = 0, raised to 1, high.
    Level out{std::max(1, width >> level), std::max(1, height >> level), {}};
    // An empty image has no level of 1x1 either; the sides raised to 1 above are thrown away.
    if (width == 0 || height == 0) return {0, 0, {}};
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    const int32_t side = 1 << level;
    for (int32_t y = 0; y < out.height; ++y) {
        for (int32_t x = 0; x < out.width; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            uint32_t count = 0;
            // The min stops the square at the image edge when a side was raised to 1. For 8x2 at
            // level 2 the square is 4x4, but only the 2 existing rows are read, and `count` ends
            // at 8, not 16.
            for (int32_t sy = y * side; sy < std::min(height, (y + 1) * side); ++sy) {
                for (int32_t sx = x * side; sx < std::min(width, (x + 1) * side); ++sx) {
                    const size_t at = (static_cast<size_t>(sy) * static_cast<size_t>(width) + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += rgba[at + c];
                    ++count;
                }
            }
            const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(out.width) + x) * 4;
            // Each channel, alpha included, is averaged on its own, and integer division rounds
            // down: values 1 and 2 average to 1.
            for (int c = 0; c < 4; ++c) out.rgba[to + c] = static_cast<uint8_t>(count ? sum[c] / count : 0);
        }
    }
    return out;
}

}  // namespace

// The gate for pixel access: methods here call it before they touch m_rgba, so a texture made
// non-readable fails before anything changes.
void Texture2D::CheckReadable() const {
    if (!m_readable) throw System::InvalidOperationException("texture " + name() + " is not readable");
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    Apply();
    // Set after the upload, so pixels still waiting go out first. Only the flag changes here;
    // CheckReadable then turns later accesses away.
    if (makeNoLongerReadable) m_readable = false;
}

void Texture2D::Compress(bool) { m_uploaded = true; }

bool Texture2D::LoadImage(std::span<const uint8_t> file, bool markNonReadable) {
    const bool loaded = LoadImage(file);
    // A failed load leaves the flag alone, so the old image stays as readable as it was.
    if (loaded && markNonReadable) m_readable = false;
    return loaded;
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
    CheckReadable();
    // GetPixelRGBA does the bounds check and packs red in the top byte. Each cast keeps the low 8
    // bits: 0x11223344 gives red 0x11, green 0x22, blue 0x33 and alpha 0x44.
    const uint32_t rgba = GetPixelRGBA(x, y);
    return Color(Color32(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                         static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)));
}

void Texture2D::SetPixel(int32_t x, int32_t y, const Color& color) {
    CheckReadable();
    // Vector indexing below is unchecked, and an x past the right edge would otherwise land
    // silently in the next row.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw System::IndexOutOfRangeException("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                               ") outside texture " + name());
    }
    const Color32 c(color);
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    m_rgba[at] = c.r;
    m_rgba[at + 1] = c.g;
    m_rgba[at + 2] = c.b;
    // Alpha is stored as 0xFF for a format without one, so readers of m_rgba need not look at the
    // format to see an opaque pixel.
    m_rgba[at + 3] = HasAlphaChannel(m_format) ? c.a : 0xFF;
    m_uploaded = false;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    CheckReadable();
    if (!std::isfinite(u) || !std::isfinite(v)) {
        throw System::ArgumentException("texture " + name() + ": the coordinates of a filtered read must be finite");
    }
    // With a side of 0 the wrap below would divide by zero and the clamp would get an upper bound
    // below its lower one.
    if (m_width == 0 || m_height == 0) throw System::InvalidOperationException("texture " + name() + " is empty");
    const bool repeat = wrapMode() == TextureWrapMode::Repeat;
    // A texel index on one axis, wrapped or clamped into the image.
    const auto texel = [repeat](int64_t i, int32_t size) {
        // The remainder of a negative index is negative in C++, hence the added size: for size 4,
        // index -1 gives -1, then 3, the last texel.
        if (repeat) return static_cast<int32_t>(((i % size) + size) % size);
        return static_cast<int32_t>(std::clamp<int64_t>(i, 0, size - 1));
    };
    // Turns a normalised coordinate into texel units, with texel centres at whole numbers; that is
    // what the half subtracted does. For size 4, 0.5 becomes 1.5, halfway between texels 1 and 2.
    // Every wrap mode other than Repeat clamps.
    const auto axis = [repeat](float t, int32_t size) {
        if (repeat)
            t -= std::floor(t);
        else
            t = std::clamp(t, 0.0f, 1.0f);
        return static_cast<double>(t) * size - 0.5;
    };
    const double fx = axis(u, m_width);
    const double fy = axis(v, m_height);
    // At t = 0 the position is -0.5, so the floor is -1 and the weight 0.5. Repeat then blends the
    // last texel with the first; clamping reads texel 0 twice and gives its plain colour.
    const double x0 = std::floor(fx);
    const double y0 = std::floor(fy);
    const float tx = static_cast<float>(fx - x0);
    const float ty = static_cast<float>(fy - y0);
    const auto at = [&](int64_t x, int64_t y) {
        return ColorAt(m_rgba, static_cast<size_t>(texel(y, m_height)) * static_cast<size_t>(m_width) +
                                   static_cast<size_t>(texel(x, m_width)));
    };
    const auto ix = static_cast<int64_t>(x0);
    const auto iy = static_cast<int64_t>(y0);
    // Blends along x in the two rows first, then between the rows along y. The weights come from a
    // floor, so they need no clamping.
    const Color top = Color::LerpUnclamped(at(ix, iy), at(ix + 1, iy), tx);
    const Color bottom = Color::LerpUnclamped(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    return Color::LerpUnclamped(top, bottom, ty);
}

std::vector<Color> Texture2D::GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                                        int32_t mipLevel) const {
    CheckReadable();
    // Checked before MakeLevel, which shifts by this number.
    if (mipLevel < 0 || mipLevel >= mipmapCount()) {
        throw System::ArgumentException("texture " + name() + ": no mip level " + std::to_string(mipLevel));
    }
    // Level 0 carries only its size and leaves its pixel list empty, so the full image is not
    // copied; the reference below then picks m_rgba instead.
    const Level level = mipLevel == 0 ? Level{m_width, m_height, {}} : MakeLevel(m_width, m_height, m_rgba, mipLevel);
    const std::vector<uint8_t>& rgba = mipLevel == 0 ? m_rgba : level.rgba;
    // The block is measured in the pixels of the chosen level: an 8x4 texture read at level 1
    // offers only 4x2. An empty block inside it passes and gives an empty list.
    if (Leaves(x, blockWidth, level.width) || Leaves(y, blockHeight, level.height)) {
        throw System::ArgumentException("texture " + name() + ": the block leaves the image");
    }
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    for (int32_t row = 0; row < blockHeight; ++row) {
        for (int32_t col = 0; col < blockWidth; ++col) {
            out.push_back(ColorAt(rgba, static_cast<size_t>(y + row) * static_cast<size_t>(level.width) + x + col));
        }
    }
    return out;
}

// Both block writers call this before storing anything, so a refused write leaves the pixels and
// the upload state as they were.
void Texture2D::CheckBlockWrite(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, size_t colors,
                                int32_t mipLevel) const {
    CheckReadable();
    if (mipLevel != 0) {
        throw System::NotSupportedException("texture " + name() + ": only the full-size level can be written");
    }
    if (Leaves(x, blockWidth, m_width) || Leaves(y, blockHeight, m_height)) {
        throw System::ArgumentException("texture " + name() + ": the block leaves the image");
    }
    // Comes after the Leaves checks on purpose: they rule out negative sizes, which would turn
    // into huge numbers when cast to size_t.
    if (colors != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        throw System::ArgumentException("texture " + name() + ": " + std::to_string(colors) +
                                        " colours given for a block of " + std::to_string(blockWidth) + "x" +
                                        std::to_string(blockHeight));
    }
}

void Texture2D::SetPixels32(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                            std::span<const Color32> colors, int32_t mipLevel) {
    CheckBlockWrite(x, y, blockWidth, blockHeight, colors.size(), mipLevel);
    StorePixels32(x, y, blockWidth, blockHeight, colors.data());
}

// Does no checks of its own: the block must lie inside the image and `colors` must hold blockWidth
// * blockHeight entries, as CheckBlockWrite ensures.
void Texture2D::StorePixels32(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, const Color32* colors) {
    const bool keepAlpha = HasAlphaChannel(m_format);
    for (int32_t row = 0; row < blockHeight; ++row) {
        const Color32* from = colors + static_cast<size_t>(row) * static_cast<size_t>(blockWidth);
        // Source rows are blockWidth apart but destination rows are m_width apart, so the start is
        // worked out anew for each row.
        uint8_t* to = m_rgba.data() + ((static_cast<size_t>(y + row) * static_cast<size_t>(m_width)) + x) * 4;
        for (int32_t col = 0; col < blockWidth; ++col, to += 4) {
            to[0] = from[col].r;
            to[1] = from[col].g;
            to[2] = from[col].b;
            to[3] = keepAlpha ? from[col].a : 0xFF;
        }
    }
    m_uploaded = false;
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, std::span<const Color> colors,
                          int32_t mipLevel) {
    CheckBlockWrite(x, y, blockWidth, blockHeight, colors.size(), mipLevel);
    const bool keepAlpha = HasAlphaChannel(m_format);
    for (int32_t row = 0; row < blockHeight; ++row) {
        for (int32_t col = 0; col < blockWidth; ++col) {
            // Colours are converted one at a time while storing, which avoids a temporary Color32
            // copy of the block.
            const Color32 c(colors[static_cast<size_t>(row) * static_cast<size_t>(blockWidth) + col]);
            const size_t at = ((static_cast<size_t>(y + row) * static_cast<size_t>(m_width)) + x + col) * 4;
            m_rgba[at] = c.r;
            m_rgba[at + 1] = c.g;
            m_rgba[at + 2] = c.b;
            m_rgba[at + 3] = keepAlpha ? c.a : 0xFF;
        }
    }
    m_uploaded = false;
}

bool Texture2D::Resize(int32_t width, int32_t height) {
    Reset(width, height);
    m_uploaded = false;
    return true;
}

bool Texture2D::Resize(int32_t width, int32_t height, TextureFormat format, bool hasMipMap) {
    const TextureFormat oldFormat = m_format;
    const bool oldMipChain = m_mipChain;
    // The new settings go in before the resize because Reset is given only the sizes. If it
    // throws, both are put back and the same exception goes on to the caller.
    m_format = format;
    m_mipChain = hasMipMap;
    try {
        return Resize(width, height);
    } catch (...) {
        m_format = oldFormat;
        m_mipChain = oldMipChain;
        throw;
    }
}

void Texture2D::ReadPixels(const Rect& source, int32_t destX, int32_t destY, bool) {
    // Converting a float that does not fit int32_t is undefined behaviour; 1e9 stays below the
    // limit of 2147483647.
    constexpr float kLimit = 1e9f;
    for (float v : {source.x, source.y, source.width, source.height}) {
        if (!std::isfinite(v) || std::fabs(v) > kLimit) {
            throw System::ArgumentException("ReadPixels: the source rectangle is not a finite pixel area");
        }
    }
    // Each value is truncated towards zero on its own, so x = 0.5 with width 10.5 reads 10 pixels
    // from column 0.
    ReadPixels(static_cast<int32_t>(source.x), static_cast<int32_t>(source.y), static_cast<int32_t>(source.width),
               static_cast<int32_t>(source.height), destX, destY);
}

std::vector<Rect> Texture2D::PackTextures(std::span<Texture2D* const> textures, int32_t padding,
                                          int32_t maximumAtlasSize, bool makeNoLongerReadable) {
    CheckReadable();
    if (padding < 0) throw System::ArgumentException("PackTextures: the padding is negative");
    if (maximumAtlasSize < 1) throw System::ArgumentException("PackTextures: the atlas size is below 1");
    const int64_t limit = std::min(maximumAtlasSize, kMaxCreatedSide);
    // Places first, in rows left to right; the pixels are copied once every place is known.
    struct Place {
        int64_t x = 0, y = 0, width = 0, height = 0;
    };
    std::vector<Place> places(textures.size());
    // (x, y) is where the next texture goes and rowHeight the tallest in the current row. Example
    // with limit 100, padding 2 and sizes 60x10, 30x20, 20x5: the first two land at x 0 and 62;
    // the third would end at 114, so it starts a row at y = 20 + 2 = 22. The atlas becomes 92x27.
    int64_t x = 0, y = 0, rowHeight = 0, atlasWidth = 0, atlasHeight = 0;
    for (size_t i = 0; i < textures.size(); ++i) {
        const Texture2D* t = textures[i];
        if (t == nullptr) continue;
        t->CheckReadable();
        // A new row is tried only when the current one has moved on from x = 0; a texture too wide
        // even for an empty row falls through to the throw below.
        if (x > 0 && x + t->m_width > limit) {
            x = 0;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        if (x + t->m_width > limit || y + t->m_height > limit) {
            throw System::ArgumentException("PackTextures: texture " + t->name() + " does not fit in " +
                                            std::to_string(limit) + "x" + std::to_string(limit));
        }
        places[i] = {x, y, t->m_width, t->m_height};
        // Taken before padding is added, so no gap is left along the right or bottom edge of the
        // atlas.
        atlasWidth = std::max(atlasWidth, x + t->m_width);
        atlasHeight = std::max(atlasHeight, y + t->m_height);
        x += static_cast<int64_t>(t->m_width) + padding;
        rowHeight = std::max<int64_t>(rowHeight, t->m_height);
    }
    // The sources' pixels are taken before this texture is resized: it may be one of them.
    std::vector<std::vector<uint8_t>> sources(textures.size());
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] != nullptr) sources[i] = textures[i]->m_rgba;
    }
    // Nothing of this texture has changed up to here, so a texture that does not fit or is not
    // readable leaves it intact.
    Reset(static_cast<int32_t>(atlasWidth), static_cast<int32_t>(atlasHeight));
    std::vector<Rect> rects(textures.size());
    const bool keepAlpha = HasAlphaChannel(m_format);
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] == nullptr) continue;
        const int64_t w = places[i].width;
        const int64_t h = places[i].height;
        // Skipping empty textures also keeps the divisions below away from an atlas side of 0;
        // their rectangle stays as default-constructed.
        if (w == 0 || h == 0) continue;
        for (int64_t row = 0; row < h; ++row) {
            const uint8_t* from = &sources[i][static_cast<size_t>(row * w * 4)];
            // atlasWidth serves as the row stride, which relies on Reset having given the image
            // exactly that width.
            uint8_t* to = &m_rgba[static_cast<size_t>(((places[i].y + row) * atlasWidth + places[i].x) * 4)];
            std::copy(from, from + w * 4, to);
            if (!keepAlpha) {
                for (int64_t k = 0; k < w; ++k) to[k * 4 + 3] = 0xFF;
            }
        }
        rects[i] = Rect(static_cast<float>(places[i].x) / static_cast<float>(atlasWidth),
                        static_cast<float>(places[i].y) / static_cast<float>(atlasHeight),
                        static_cast<float>(w) / static_cast<float>(atlasWidth),
                        static_cast<float>(h) / static_cast<float>(atlasHeight));
    }
    m_uploaded = true;
    // Done last, once the pixels are in place; only this atlas is affected, and the source
    // textures keep their own flags.
    if (makeNoLongerReadable) m_readable = false;
    return rects;
}

}  // namespace VornicEngine
