#pragma once
// UIBasicSprite: the widget that turns one rectangular image region into quads: simple, sliced
// (nine-patch), tiled, filled (horizontal, vertical or radial wipe) or advanced (nine-patch with
// a per-part choice of invisible, stretched or tiled), with mirroring, the border scaled by the
// pixel size and a two-colour vertical gradient. Subclasses work out the region's texture
// coordinates and call Fill from their OnFill.

#include <array>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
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
        switch (flip) {
            case Flip::Horizontally:
                return {s.z, s.y, s.x, s.w};
            case Flip::Vertically:
                return {s.x, s.w, s.z, s.y};
            case Flip::Both:
                return {s.z, s.w, s.x, s.y};
            default:
                return s;
        }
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
    // The drawn rectangle (left, bottom, right, top) of the rectangle x0 .. x1, y0 .. y1 with a
    // border of total width bw and height bh: each side goes from where it stands towards the
    // opposite side less the border by the draw region's fraction, clamped to 0 .. 1 (a NaN
    // fraction stays NaN). The four sides are worked out at once, each lane as the scalar
    // a + (b - a) * t would be, so the results are the same bit for bit.
    static VornicEngine::Vector4 DrawRegionSides(float x0, float y0, float x1, float y1, float bw, float bh,
                                                 const VornicEngine::Vector4& region) {
        using Lanes = float __attribute__((vector_size(16)));
        const Lanes a{x0, y0, x0 + bw, y0 + bh};
        const Lanes b{x1 - bw, y1 - bh, x1, y1};
        const Lanes zero{0.0f, 0.0f, 0.0f, 0.0f}, one{1.0f, 1.0f, 1.0f, 1.0f};
        const Lanes t0{region.x, region.y, region.z, region.w};
        // std::clamp(t, 0, 1) per lane: t < 0 gives 0, else 1 < t gives 1, else t.
        const Lanes t1 = t0 < zero ? zero : t0;
        const Lanes t = one < t1 ? one : t1;
        const Lanes r = a + (b - a) * t;
        return {r[0], r[1], r[2], r[3]};
    }

    // Appends one quad: the corners of rectangle v (x, y, z, w = left, bottom, right, top) with the
    // texture coordinates of u, in the order bottom-left, top-left, top-right, bottom-right.
    static void AppendQuad(BetterList<VornicEngine::Vector3>& verts, BetterList<VornicEngine::Vector2>& uvs,
                           const VornicEngine::Vector4& v, const VornicEngine::Vector4& u) {
        VornicEngine::Vector3* pv = verts.Extend(4);
        pv[0] = {v.x, v.y, 0};
        pv[1] = {v.x, v.w, 0};
        pv[2] = {v.z, v.w, 0};
        pv[3] = {v.z, v.y, 0};
        VornicEngine::Vector2* pu = uvs.Extend(4);
        pu[0] = {u.x, u.y};
        pu[1] = {u.x, u.w};
        pu[2] = {u.z, u.w};
        pu[3] = {u.z, u.y};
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
