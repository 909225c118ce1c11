#pragma once
// UIBasicSprite: the widget that turns one rectangular image region into quads: simple, sliced
// (nine-patch), tiled, filled (horizontal, vertical or radial wipe) or advanced (nine-patch with
// a per-part choice of invisible, stretched or tiled), with mirroring, the border scaled by the
// pixel size and a two-colour vertical gradient. Subclasses work out the region's texture
// coordinates and call Fill from their OnFill.

#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "ui/toolkit/core/RareFields.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UIBasicSprite : public UIWidget {
    SYSTEM_TYPE(UIBasicSprite, UIWidget, "UIBasicSprite")
    COMPONENT_COPY(UIBasicSprite)
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, Advanced = 4 };
    enum class FillDirection : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class AdvancedType : int32_t { Invisible = 0, Sliced = 1, Tiled = 2 };
    enum class Flip : int32_t { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

    AdvancedType centerType = AdvancedType::Sliced;
    AdvancedType leftType = AdvancedType::Sliced;
    AdvancedType rightType = AdvancedType::Sliced;
    AdvancedType bottomType = AdvancedType::Sliced;
    AdvancedType topType = AdvancedType::Sliced;

    virtual Type type() const { return mType; }
    virtual void Settype(Type value);
    Flip flip() const { return mFlip; }
    void Setflip(Flip value);
    FillDirection fillDirection() const { return mFillDirection; }
    void SetfillDirection(FillDirection value);
    float fillAmount() const { return mFillAmount; }
    // Clamped to 0 .. 1.
    void SetfillAmount(float value);
    bool invert() const { return mInvert; }
    void Setinvert(bool value);
    bool hasBorder() const;
    virtual bool premultipliedAlpha() { return false; }
    virtual float pixelSize() { return 1.0f; }
    int32_t minWidth() const override;
    int32_t minHeight() const override;
    // The outer texture rectangle as left, bottom, right, top, mirrored by the flip.
    VornicEngine::Vector4 drawingUVs() const {
        return FlippedSides({mOuterUV.xMin(), mOuterUV.yMin(), mOuterUV.xMax(), mOuterUV.yMax()}, mFlip);
    }
    // A rectangle's sides (left, bottom, right, top) mirrored by `flip`.
    static VornicEngine::Vector4 FlippedSides(const VornicEngine::Vector4& s, Flip flip) {
        return FromLanes(FlippedLanes(ToLanes(s), flip));
    }
    VornicEngine::Color drawingColor();
    const VornicEngine::Rect& innerUV() const { return mInnerUV; }
    const VornicEngine::Rect& outerUV() const { return mOuterUV; }

    void Fill(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
              BetterList<VornicEngine::Color>& cols, const VornicEngine::Rect& outer, const VornicEngine::Rect& inner);

    static void Fill(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                     BetterList<VornicEngine::Color>& cols, float v0x, float v1x, float v0y, float v1y, float u0x,
                     float u1x, float u0y, float u1y, const VornicEngine::Color& col);
    static bool RadialCut(std::array<VornicEngine::Vector2, 4>& xy, std::array<VornicEngine::Vector2, 4>& uv,
                          float fill, bool invert, int32_t corner);
    static void RadialCut(std::array<VornicEngine::Vector2, 4>& xy, float cos, float sin, bool invert, int32_t corner);

protected:
    // The padding of an image source, in image pixels (the trim of an engine sprite).
    struct ImageFrame {
        int32_t width = 0, height = 0;
        int32_t left = 0, bottom = 0, right = 0, top = 0;
    };
    // The drawn rectangle of an image widget: the widget's rectangle less the frame's padding
    // (scaled to the widget for simple and filled sprites, an odd side padded by one pixel, mirrored
    // by the flip; none for tiled sprites or without a frame), then less the border, by the draw
    // region.
    VornicEngine::Vector4 ImageDrawingDimensions(const ImageFrame* frame, const VornicEngine::Vector4& border) const;
    // Fills the quads of the texture's region `outer` (texture pixels) with the border taken off for
    // the inner rectangle, then calls onPostFill with the vertices added.
    void FillImage(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                   BetterList<VornicEngine::Color>& cols, const VornicEngine::Texture& tex,
                   const VornicEngine::Rect& outer, const VornicEngine::Vector4& border);
    // Sets a draw region that centres an image of that width-to-height ratio in the widget.
    void FitDrawRegionToRatio(float ratio);
    // Four floats handled at once: each lane is worked out as the scalar expression would be, so
    // the results are the same bit for bit.
    using Lanes = float __attribute__((vector_size(16)));
    static Lanes ToLanes(const VornicEngine::Vector4& v) { return Lanes{v.x, v.y, v.z, v.w}; }
    static VornicEngine::Vector4 FromLanes(Lanes l) { return {l[0], l[1], l[2], l[3]}; }
    // FlippedSides of sides held as lanes.
    static Lanes FlippedLanes(Lanes s, Flip flip) {
        // (Most sprites are not mirrored: asked first.)
        if (flip == Flip::Nothing) return s;
        switch (flip) {
            case Flip::Horizontally:
                return __builtin_shufflevector(s, s, 2, 1, 0, 3);
            case Flip::Vertically:
                return __builtin_shufflevector(s, s, 0, 3, 2, 1);
            case Flip::Both:
                return __builtin_shufflevector(s, s, 2, 3, 0, 1);
            default:
                return s;
        }
    }

    // The drawn rectangle (left, bottom, right, top) of the rectangle `sides` (x0, y0, x1, y1) with
    // the border (left, bottom, right, top) of total width bw = left + right and height bh =
    // bottom + top: each side goes from where it stands towards the opposite side less the border
    // by the draw region's fraction, clamped to 0 .. 1 (a NaN fraction stays NaN). Each lane is
    // the scalar a + (b - a) * t with a = x0, y0, x0 + bw, y0 + bh and b = x1 - bw, y1 - bh, x1, y1.
    static Lanes DrawRegionSides(Lanes sides, Lanes border, const VornicEngine::Vector4& region) {
        const Lanes zero{0.0f, 0.0f, 0.0f, 0.0f}, one{1.0f, 1.0f, 1.0f, 1.0f};
        const Lanes minusZero{-0.0f, -0.0f, -0.0f, -0.0f};
        // bw, bh, bw, bh (right + left is left + right, bit for bit).
        const Lanes total = border + __builtin_shufflevector(border, border, 2, 3, 0, 1);
        // Adding -0 or taking +0 away leaves a float as it is: the lanes that move by no border.
        const Lanes a =
            __builtin_shufflevector(sides, sides, 0, 1, 0, 1) + __builtin_shufflevector(minusZero, total, 0, 1, 4, 5);
        const Lanes b =
            __builtin_shufflevector(sides, sides, 2, 3, 2, 3) - __builtin_shufflevector(total, zero, 0, 1, 4, 5);
        const Lanes t0 = ToLanes(region);
        // std::clamp(t, 0, 1) per lane: t < 0 gives 0, else 1 < t gives 1, else t.
        const Lanes t1 = t0 < zero ? zero : t0;
        const Lanes t = one < t1 ? one : t1;
        return a + (b - a) * t;
    }

    // Appends one quad: the corners of rectangle s (left, bottom, right, top) with the texture
    // coordinates of t, in the order bottom-left, top-left, top-right, bottom-right.
    static void AppendQuad(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs, Lanes s,
                           Lanes t) {
        auto* const pv = verts.Extend(4);
        StoreQuad(pv, uvs.Extend(4), s, t);
    }
    // AppendQuad's stores, at pv and pu (each with room for four).
    static void StoreQuad(VornicEngine::Vector3* pv, VornicEngine::Vector2* pu, Lanes s, Lanes t) {
        static_assert(sizeof(VornicEngine::Vector3) == 3 * sizeof(float), "a vertex is three floats");
        static_assert(sizeof(VornicEngine::Vector2) == 2 * sizeof(float), "a texture coordinate is two floats");
        const Lanes zero{0.0f, 0.0f, 0.0f, 0.0f};
        // The twelve floats (x0 y0 0, x0 y1 0, x1 y1 0, x1 y0 0) as three blocks of four, each
        // taking two lanes of one value and two of another, from s and its sides interleaved with
        // zeros (0 x0 0 y0 and x1 0 y1 0); the eight texture coordinates as two blocks.
        const Lanes low = __builtin_shufflevector(zero, s, 0, 4, 1, 5);
        const Lanes high = __builtin_shufflevector(s, zero, 2, 4, 3, 5);
        const Lanes v0 = __builtin_shufflevector(s, low, 0, 1, 4, 5);
        const Lanes v1 = __builtin_shufflevector(high, s, 2, 1, 6, 7);
        const Lanes v2 = __builtin_shufflevector(high, low, 1, 0, 7, 4);
        const Lanes u0 = __builtin_shufflevector(t, t, 0, 1, 0, 3);
        const Lanes u1 = __builtin_shufflevector(t, t, 2, 3, 2, 1);
        auto* const bv = reinterpret_cast<char*>(pv);
        __builtin_memcpy(bv, &v0, sizeof(Lanes));
        __builtin_memcpy(bv + sizeof(Lanes), &v1, sizeof(Lanes));
        __builtin_memcpy(bv + 2 * sizeof(Lanes), &v2, sizeof(Lanes));
        auto* const bu = reinterpret_cast<char*>(pu);
        __builtin_memcpy(bu, &u0, sizeof(Lanes));
        __builtin_memcpy(bu + sizeof(Lanes), &u1, sizeof(Lanes));
    }
    // Four copies of the colour c at pc.
    static void StoreColours(VornicEngine::Color* pc, Lanes c) {
        static_assert(sizeof(VornicEngine::Color) == sizeof(Lanes), "a colour is four floats");
        auto* const bc = reinterpret_cast<char*>(pc);
        for (int i = 0; i < 4; ++i) __builtin_memcpy(bc + i * sizeof(Lanes), &c, sizeof(Lanes));
    }

    // minWidth/minHeight of the basic sprite, without a subclass's padding.
    int32_t BasicMin(bool horizontal) const;
    void AddVertexColours(BetterList<VornicEngine::Color>& cols, const VornicEngine::Color& color, int32_t x,
                          int32_t y) const;

    // What only filled and gradient sprites read first, beside the advanced types above (after the
    // widget's own fields that the panel's passes leave alone), then what every fill reads.
    FillDirection mFillDirection = FillDirection::Radial360;
    float mFillAmount = 1.0f;
    bool mInvert = false;
    // The two colours of the vertical gradient (kept apart: few sprites set them).
    struct Gradient {
        VornicEngine::Color top{1, 1, 1, 1};
        VornicEngine::Color bottom{0.7f, 0.7f, 0.7f, 1};
    };
    RareFields<Gradient> mGradient;
    Type mType = Type::Simple;
    Flip mFlip = Flip::Nothing;
    bool mApplyGradient = false;
    VornicEngine::Rect mInnerUV;
    VornicEngine::Rect mOuterUV;

private:
    using Cols = BetterList<VornicEngine::Color>;
    using Uvs = BetterList<VornicEngine::Vector2>;
    using Verts = BetterList<VornicEngine::Vector3>;
    void SimpleFill(Verts& v, Uvs& u, Cols& c);
    void SlicedFill(Verts& v, Uvs& u, Cols& c);
    void TiledFill(Verts& v, Uvs& u, Cols& c);
    void FilledFill(Verts& v, Uvs& u, Cols& c);
    void AdvancedFill(Verts& v, Uvs& u, Cols& c);
    // The nine-patch grid: positions p0..p3 and texture coordinates t0..t3 per axis.
    void Grid(std::array<VornicEngine::Vector2, 4>& p, std::array<VornicEngine::Vector2, 4>& t) const;
    VornicEngine::Vector4 ScaledBorder() const;
};
