/*
 * Turns a sprite into quads, appending positions, texture coordinates and colours to three lists
 * that stay in step. FillImage converts a pixel rectangle and its border to texture coordinates,
 * and Fill stores them in mOuterUV and mInnerUV before choosing the layout by type(). The layout
 * methods and Grid read those two members, so they depend on Fill having run first. Sliced and
 * advanced layouts share Grid's split into nine cells, the tiled one repeats the inner rectangle,
 * and the filled one trims or cuts quads by the fill amount. When the quads are in place,
 * FillImage hands the lists to onPostFill.
 */
#include "ui/toolkit/widgets/UIBasicSprite.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"

using VornicEngine::Color;
using VornicEngine::Rect;
using VornicEngine::Vector2;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

namespace {

// Clamping t keeps the result between a and b. It also works with a above b, which happens when a
// flip reverses the texture coordinates.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// Wraps a quad's corner number into 0 to 3, so two corners on from 3 is 1.
int32_t Repeat(int32_t i) { return FeskMath::RepeatIndex(i, 4); }
bool FlipsX(UIBasicSprite::Flip f) { return f == UIBasicSprite::Flip::Horizontally || f == UIBasicSprite::Flip::Both; }
bool FlipsY(UIBasicSprite::Flip f) { return f == UIBasicSprite::Flip::Vertically || f == UIBasicSprite::Flip::Both; }

}  // namespace

void UIBasicSprite::Settype(Type value) {
    if (mType == value) return;
    mType = value;
    MarkAsChanged();
}

void UIBasicSprite::Setflip(Flip value) {
    if (mFlip == value) return;
    mFlip = value;
    MarkAsChanged();
}

void UIBasicSprite::SetfillDirection(FillDirection value) {
    if (mFillDirection == value) return;
    mFillDirection = value;
    mChanged = true;
    NoteChange();
}

void UIBasicSprite::SetfillAmount(float value) {
    // Clamped before the comparison, so setting 1.5 on a full sprite counts as no change.
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (mFillAmount == v) return;
    mFillAmount = v;
    mChanged = true;
    NoteChange();
}

void UIBasicSprite::Setinvert(bool value) {
    if (mInvert == value) return;
    mInvert = value;
    mChanged = true;
    NoteChange();
}

bool UIBasicSprite::hasBorder() const {
    const Vector4 b = border();
    return b.x != 0 || b.y != 0 || b.z != 0 || b.w != 0;
}

// The components are left, bottom, right and top, in the units of the drawn area rather than in
// texture pixels.
Vector4 UIBasicSprite::ScaledBorder() const {
    const float ps = const_cast<UIBasicSprite*>(this)->pixelSize();
    return border() * ps;
}

int32_t UIBasicSprite::BasicMin(bool horizontal) const {
    const int32_t base = horizontal ? UIWidget::minWidth() : UIWidget::minHeight();
    // Only these two types keep their borders at a fixed size, so they need room for both opposite
    // borders; with less, the inner grid lines of Grid would cross.
    if (mType != Type::Sliced && mType != Type::Advanced) return base;
    const Vector4 b = ScaledBorder();
    int32_t n = FeskMath::RoundToInt(horizontal ? b.x + b.z : b.y + b.w);
    // An odd sum goes up to the next even number: borders of 6 and 7 ask for 14.
    if ((n & 1) == 1) ++n;
    return std::max(base, n);
}

int32_t UIBasicSprite::minWidth() const { return BasicMin(true); }
int32_t UIBasicSprite::minHeight() const { return BasicMin(false); }

Color UIBasicSprite::drawingColor() {
    Color c = color();
    // The widget's final alpha replaces the colour's own. For a premultiplied shader the channels
    // are scaled by it too: red 1 and green 0.5 at alpha 0.5 become 0.5 and 0.25.
    c.a = finalAlpha;
    if (premultipliedAlpha()) c = Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    return c;
}

void UIBasicSprite::Fill(Verts& verts, Uvs& uvs, Cols& cols, const Rect& outer, const Rect& inner) {
    // Stored before the switch because the layouts take no rectangles as arguments.
    mOuterUV = outer;
    mInnerUV = inner;
    switch (type()) {
        case Type::Simple:
            SimpleFill(verts, uvs, cols);
            break;
        case Type::Sliced:
            SlicedFill(verts, uvs, cols);
            break;
        case Type::Tiled:
            TiledFill(verts, uvs, cols);
            break;
        case Type::Filled:
            FilledFill(verts, uvs, cols);
            break;
        case Type::Advanced:
            AdvancedFill(verts, uvs, cols);
            break;
    }
}

void UIBasicSprite::Fill(Verts& verts, Uvs& uvs, Cols& cols, float v0x, float v1x, float v0y, float v1y, float u0x,
                         float u1x, float u0y, float u1y, const Color& col) {
    // Corners go bottom left, top left, top right, bottom right. Texture coordinates must follow
    // the same order, and RadialCut relies on this numbering as well.
    Vector3* v = verts.Extend(4);
    v[0] = {v0x, v0y, 0};
    v[1] = {v0x, v1y, 0};
    v[2] = {v1x, v1y, 0};
    v[3] = {v1x, v0y, 0};
    Vector2* u = uvs.Extend(4);
    u[0] = {u0x, u0y};
    u[1] = {u0x, u1y};
    u[2] = {u1x, u1y};
    u[3] = {u1x, u0y};
    std::fill_n(cols.Extend(4), 4, col);
}

void UIBasicSprite::AddVertexColours(Cols& cols, const Color& color, int32_t /*x*/, int32_t y) const {
    if (y == 0 || y == 1) {
        cols.Add(color * mGradient->bottom);
    } else if (y == 2 || y == 3) {
        cols.Add(color * mGradient->top);
    }
}

void UIBasicSprite::SimpleFill(Verts& verts, Uvs& uvs, Cols& cols) {
    const Vector4 v = drawingDimensions();
    const Vector4 u = drawingUVs();
    const Color c = drawingColor();
    AppendQuad(verts, uvs, ToLanes(v), ToLanes(u));
    if (mApplyGradient) {
        // With a single quad, rows 1 and 2 stand for bottom and top, which gives bottom, top, top,
        // bottom around the corners.
        AddVertexColours(cols, c, 1, 1);
        AddVertexColours(cols, c, 1, 2);
        AddVertexColours(cols, c, 2, 2);
        AddVertexColours(cols, c, 2, 1);
    } else {
        std::fill_n(cols.Extend(4), 4, c);
    }
}

// Computes four grid lines per axis, positions in p and texture coordinates in t. A width from 0
// to 100 with borders of 10 left and 20 right gives x lines at 0, 10, 80 and 100.
void UIBasicSprite::Grid(std::array<Vector2, 4>& p, std::array<Vector2, 4>& t) const {
    const Vector4 v = const_cast<UIBasicSprite*>(this)->drawingDimensions();
    const Vector4 b = ScaledBorder();
    p[0] = {v.x, v.y};
    p[3] = {v.z, v.w};
    if (!FlipsX(mFlip)) {
        p[1].x = p[0].x + b.x;
        p[2].x = p[3].x - b.z;
        t[0].x = mOuterUV.xMin();
        t[1].x = mInnerUV.xMin();
        t[2].x = mInnerUV.xMax();
        t[3].x = mOuterUV.xMax();
    } else {
        // Mirrored, the two borders change sides along with the texture: the same example gives
        // lines at 0, 20, 90 and 100, so each border keeps its own width and is not stretched.
        p[1].x = p[0].x + b.z;
        p[2].x = p[3].x - b.x;
        t[0].x = mOuterUV.xMax();
        t[1].x = mInnerUV.xMax();
        t[2].x = mInnerUV.xMin();
        t[3].x = mOuterUV.xMin();
    }
    if (!FlipsY(mFlip)) {
        p[1].y = p[0].y + b.y;
        p[2].y = p[3].y - b.w;
        t[0].y = mOuterUV.yMin();
        t[1].y = mInnerUV.yMin();
        t[2].y = mInnerUV.yMax();
        t[3].y = mOuterUV.yMax();
    } else {
        p[1].y = p[0].y + b.w;
        p[2].y = p[3].y - b.y;
        t[0].y = mOuterUV.yMax();
        t[1].y = mInnerUV.yMax();
        t[2].y = mInnerUV.yMin();
        t[3].y = mOuterUV.yMin();
    }
}

void UIBasicSprite::SlicedFill(Verts& verts, Uvs& uvs, Cols& cols) {
    const Vector4 b = ScaledBorder();
    // Without borders the eight outer cells would have no area, so one plain quad does the work.
    if (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0) {
        SimpleFill(verts, uvs, cols);
        return;
    }
    const Color c = drawingColor();
    std::array<Vector2, 4> p{}, t{};
    Grid(p, t);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Leaving out the centre gives 8 quads and 32 vertices instead of 9 and 36.
            if (centerType == AdvancedType::Invisible && x == 1 && y == 1) continue;
            const auto x2 = static_cast<size_t>(x + 1), y2 = static_cast<size_t>(y + 1);
            const auto xi = static_cast<size_t>(x), yi = static_cast<size_t>(y);
            verts.Add({p[xi].x, p[yi].y, 0});
            verts.Add({p[xi].x, p[y2].y, 0});
            verts.Add({p[x2].x, p[y2].y, 0});
            verts.Add({p[x2].x, p[yi].y, 0});
            uvs.Add({t[xi].x, t[yi].y});
            uvs.Add({t[xi].x, t[y2].y});
            uvs.Add({t[x2].x, t[y2].y});
            uvs.Add({t[x2].x, t[yi].y});
            if (mApplyGradient) {
                // The grid points are passed in the order in which the vertices were added above;
                // each colour belongs to the vertex at the same place in the list.
                AddVertexColours(cols, c, x, y);
                AddVertexColours(cols, c, x, y + 1);
                AddVertexColours(cols, c, x + 1, y + 1);
                AddVertexColours(cols, c, x + 1, y);
            } else {
                for (int i = 0; i < 4; ++i) cols.Add(c);
            }
        }
    }
}

void UIBasicSprite::TiledFill(Verts& verts, Uvs& uvs, Cols& cols) {
    VornicEngine::Texture* tex = mainTexture();
    if (tex == nullptr) return;
    // The inner rectangle is a fraction of the texture: 0.25 of a width of 256 is 64 pixels, which
    // a pixel size of 0.5 turns into tiles 32 wide.
    Vector2 size{mInnerUV.width * static_cast<float>(tex->width()),
                 mInnerUV.height * static_cast<float>(tex->height())};
    size = size * pixelSize();
    // The lower limit keeps the loops advancing and bounds their number of quads: an area of 100
    // by 100 takes 2500 at most.
    if (size.x < 2.0f || size.y < 2.0f) return;
    const Color c = drawingColor();
    const Vector4 v = drawingDimensions();
    Vector4 u;
    // A flip only exchanges the ends of the texture range, so each tile is mirrored in place.
    // Tiling still starts at the bottom left, and cut tiles fall on the right and top edges.
    if (FlipsX(mFlip)) {
        u.x = mInnerUV.xMax();
        u.z = mInnerUV.xMin();
    } else {
        u.x = mInnerUV.xMin();
        u.z = mInnerUV.xMax();
    }
    if (FlipsY(mFlip)) {
        u.y = mInnerUV.yMax();
        u.w = mInnerUV.yMin();
    } else {
        u.y = mInnerUV.yMin();
        u.w = mInnerUV.yMax();
    }
    for (float y0 = v.y; y0 < v.w; y0 += size.y) {
        float y1 = y0 + size.y;
        float v1 = u.w;
        if (y1 > v.w) {
            // The last row is cut, not squeezed: with tiles 32 high and 12 left, only 0.375 of the
            // texture range is used.
            v1 = Lerp01(u.y, u.w, (v.w - y0) / size.y);
            y1 = v.w;
        }
        for (float x0 = v.x; x0 < v.z; x0 += size.x) {
            float x1 = x0 + size.x;
            float u1 = u.z;
            if (x1 > v.z) {
                u1 = Lerp01(u.x, u.z, (v.z - x0) / size.x);
                x1 = v.z;
            }
            Fill(verts, uvs, cols, x0, x1, y0, y1, u.x, u1, u.y, v1, c);
        }
    }
}

void UIBasicSprite::FilledFill(Verts& verts, Uvs& uvs, Cols& cols) {
    // Below this amount the sprite adds no vertices at all.
    if (mFillAmount < 0.001f) return;
    Vector4 v = drawingDimensions();
    Vector4 u = drawingUVs();
    const Color c = drawingColor();
    if (mFillDirection == FillDirection::Horizontal) {
        if (!mInvert) {
            // Position and texture are trimmed by the same fraction, so the visible part is not
            // squeezed. An amount of 0.25 on x from 0 to 80 leaves 0 to 20, or 60 to 80 when
            // inverted.
            v.z = v.x + (v.z - v.x) * mFillAmount;
            u.z = u.x + (u.z - u.x) * mFillAmount;
        } else {
            v.x = v.z - (v.z - v.x) * mFillAmount;
            u.x = u.z - (u.z - u.x) * mFillAmount;
        }
    } else if (mFillDirection == FillDirection::Vertical) {
        if (!mInvert) {
            v.w = v.y + (v.w - v.y) * mFillAmount;
            u.w = u.y + (u.w - u.y) * mFillAmount;
        } else {
            v.y = v.w - (v.w - v.y) * mFillAmount;
            u.y = u.w - (u.w - u.y) * mFillAmount;
        }
    }
    std::array<Vector2, 4> xy{Vector2{v.x, v.y}, Vector2{v.x, v.w}, Vector2{v.z, v.w}, Vector2{v.z, v.y}};
    std::array<Vector2, 4> uv{Vector2{u.x, u.y}, Vector2{u.x, u.w}, Vector2{u.z, u.w}, Vector2{u.z, u.y}};
    // Captures by reference on purpose: the radial branches reassign xy and uv, and RadialCut
    // changes them, before each call.
    const auto emit = [&]() {
        for (size_t i = 0; i < 4; ++i) {
            verts.Add({xy[i].x, xy[i].y, 0});
            uvs.Add(uv[i]);
            cols.Add(c);
        }
    };
    // At the full amount no cut is needed, so each direction falls through to the final emit with
    // the whole quad. The two straight directions end there at lower amounts too, already trimmed
    // above.
    if (mFillAmount < 1.0f) {
        if (mFillDirection == FillDirection::Radial90) {
            if (RadialCut(xy, uv, mFillAmount, mInvert, 0)) emit();
            return;
        }
        if (mFillDirection == FillDirection::Radial180) {
            for (int side = 0; side < 2; ++side) {
                const float fx0 = side == 0 ? 0.0f : 0.5f, fx1 = side == 0 ? 0.5f : 1.0f;
                const float px0 = Lerp01(v.x, v.z, fx0), px1 = Lerp01(v.x, v.z, fx1);
                const float tx0 = Lerp01(u.x, u.z, fx0), tx1 = Lerp01(u.x, u.z, fx1);
                xy = {Vector2{px0, v.y}, Vector2{px0, v.w}, Vector2{px1, v.w}, Vector2{px1, v.y}};
                uv = {Vector2{tx0, u.y}, Vector2{tx0, u.w}, Vector2{tx1, u.w}, Vector2{tx1, u.y}};
                // Each half covers 0.5 of the amount, one after the other: 0.75 gives the left
                // half 1 and the right half 0.5. Inverted, the right half fills first.
                const float val =
                    std::clamp(mFillAmount * 2.0f - static_cast<float>(mInvert ? 1 - side : side), 0.0f, 1.0f);
                // The pivots are corner 3 of the left half and corner 0 of the right half, which
                // are both the bottom middle of the sprite. The invert flag is negated so that the
                // sweep runs from the left over the top to the right.
                if (RadialCut(xy, uv, val, !mInvert, Repeat(side + 3))) emit();
            }
            return;
        }
        if (mFillDirection == FillDirection::Radial360) {
            for (int corner = 0; corner < 4; ++corner) {
                // The quarters are numbered like the corners of a quad: 0 bottom left, 1 top left,
                // 2 top right, 3 bottom right.
                const float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
                const float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f;
                const float fy1 = (corner == 0 || corner == 3) ? 0.5f : 1.0f;
                const float px0 = Lerp01(v.x, v.z, fx0), px1 = Lerp01(v.x, v.z, fx1);
                const float py0 = Lerp01(v.y, v.w, fy0), py1 = Lerp01(v.y, v.w, fy1);
                const float tx0 = Lerp01(u.x, u.z, fx0), tx1 = Lerp01(u.x, u.z, fx1);
                const float ty0 = Lerp01(u.y, u.w, fy0), ty1 = Lerp01(u.y, u.w, fy1);
                xy = {Vector2{px0, py0}, Vector2{px0, py1}, Vector2{px1, py1}, Vector2{px1, py0}};
                uv = {Vector2{tx0, ty0}, Vector2{tx0, ty1}, Vector2{tx1, ty1}, Vector2{tx1, ty0}};
                // The corner opposite a quarter's own number is the centre of the sprite, so all
                // four cuts turn around that point.
                const int32_t k = Repeat(corner + 2);
                // The order is top left, bottom left, bottom right, top right, and the reverse
                // when inverted. An amount of 0.6 makes 2.4 quarters: the first two get 1, the
                // third 0.4 and the last 0.
                const float val = std::clamp(mFillAmount * 4.0f - static_cast<float>(mInvert ? k : 3 - k), 0.0f, 1.0f);
                if (RadialCut(xy, uv, val, mInvert, k)) emit();
            }
            return;
        }
    }
    emit();
}

bool UIBasicSprite::RadialCut(std::array<Vector2, 4>& xy, std::array<Vector2, 4>& uv, float fill, bool invert,
                              int32_t corner) {
    // False tells the caller to emit nothing for this piece.
    if (fill < 0.001f) return false;
    // Neighbouring corners have their horizontal and vertical edges in opposite turning order.
    // Flipping the flag on odd corners keeps the direction of the sweep the same around each
    // pivot: counterclockwise when the caller passes false.
    if ((corner & 1) == 1) invert = !invert;
    // A full cut without inversion leaves the quad alone. An inverted full cut comes out whole by
    // itself, because its angle becomes 0.
    if (!invert && fill > 0.999f) return true;
    float angle = std::clamp(fill, 0.0f, 1.0f);
    if (invert) angle = 1.0f - angle;
    angle *= 1.5707964f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Both arrays are cut with the same sine and cosine, so the texture stays in place under the
    // moving edge.
    RadialCut(xy, cs, sn, invert, corner);
    RadialCut(uv, cs, sn, invert, corner);
    return true;
}

// Moves corners so that the quad ends at a ray from corner k. Dividing by the larger of the two
// values carries the ray to the quad's border: at 30 degrees, 0.866 and 0.5 become 1 and 0.577.
// Past 45 degrees the ray leaves through the other edge, hence the two cases.
void UIBasicSprite::RadialCut(std::array<Vector2, 4>& xy, float ca, float sa, bool invert, int32_t corner) {
    const auto k = static_cast<size_t>(corner);
    const auto i1 = static_cast<size_t>(Repeat(corner + 1));
    const auto i2 = static_cast<size_t>(Repeat(corner + 2));
    const auto i3 = static_cast<size_t>(Repeat(corner + 3));
    // For an odd corner the next corner lies on the horizontal edge, for an even one on the
    // vertical edge, so the two branches swap the parts of i1 and i3.
    if ((corner & 1) == 1) {
        if (sa > ca) {
            ca /= sa;
            sa = 1.0f;
            if (invert) {
                // Corner i2 supplies the far edge and must be read before the next line overwrites
                // it.
                xy[i1].x = Lerp01(xy[k].x, xy[i2].x, ca);
                xy[i2].x = xy[i1].x;
            }
        } else if (ca > sa) {
            sa /= ca;
            ca = 1.0f;
            if (!invert) {
                xy[i2].y = Lerp01(xy[k].y, xy[i2].y, sa);
                xy[i3].y = xy[i2].y;
            }
        } else {
            ca = sa = 1.0f;
        }
        if (!invert) {
            xy[i3].x = Lerp01(xy[k].x, xy[i2].x, ca);
        } else {
            xy[i1].y = Lerp01(xy[k].y, xy[i2].y, sa);
        }
    } else {
        if (ca > sa) {
            sa /= ca;
            ca = 1.0f;
            if (!invert) {
                // Example: corner 0 with a fill of 0.25 on 100 by 100 has an angle of 22.5 degrees
                // and sa 0.414. Corners 1 and 2 both end at (100, 41.4), so the quad becomes a
                // triangle above the bottom edge.
                xy[i1].y = Lerp01(xy[k].y, xy[i2].y, sa);
                xy[i2].y = xy[i1].y;
            }
        } else if (sa > ca) {
            ca /= sa;
            sa = 1.0f;
            if (invert) {
                xy[i2].x = Lerp01(xy[k].x, xy[i2].x, ca);
                xy[i3].x = xy[i2].x;
            }
        } else {
            ca = sa = 1.0f;
        }
        if (invert) {
            xy[i3].y = Lerp01(xy[k].y, xy[i2].y, sa);
        } else {
            xy[i1].x = Lerp01(xy[k].x, xy[i2].x, ca);
        }
    }
}

void UIBasicSprite::AdvancedFill(Verts& verts, Uvs& uvs, Cols& cols) {
    VornicEngine::Texture* tex = mainTexture();
    if (tex == nullptr) return;
    const Vector4 b = ScaledBorder();
    if (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0) {
        SimpleFill(verts, uvs, cols);
        return;
    }
    const Color c = drawingColor();
    Vector2 tile{mInnerUV.width * static_cast<float>(tex->width()),
                 mInnerUV.height * static_cast<float>(tex->height())};
    tile = tile * pixelSize();
    // Tiles are raised to at least 1 unit, so the tiling loops advance; TiledFill draws nothing
    // for tiles that small.
    tile.x = std::max(tile.x, 1.0f);
    tile.y = std::max(tile.y, 1.0f);
    std::array<Vector2, 4> p{}, t{};
    Grid(p, t);
    // Tiles [x0, x1] x [y0, y1] with texture [u0, u1] x [v0, v1], cutting the last piece.
    const auto tileArea = [&](float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1,
                              bool tileX, bool tileY) {
        // An axis that is not tiled takes its whole length as the step, so its loop runs once and
        // the texture is stretched along it.
        const float stepY = tileY ? tile.y : (y1 - y0);
        const float stepX = tileX ? tile.x : (x1 - x0);
        // Tile sizes are at least 1, so only an untiled axis with no length or a reversed one gets
        // here; the area is then emitted as one quad.
        if (stepX <= 0.0f || stepY <= 0.0f) {
            Fill(verts, uvs, cols, x0, x1, y0, y1, u0, u1, v0, v1, c);
            return;
        }
        for (float ya = y0; ya < y1; ya += stepY) {
            float yb = ya + stepY, vb = v1;
            if (yb > y1) {
                vb = Lerp01(v0, v1, (y1 - ya) / stepY);
                yb = y1;
            }
            for (float xa = x0; xa < x1; xa += stepX) {
                float xb = xa + stepX, ub = u1;
                if (xb > x1) {
                    ub = Lerp01(u0, u1, (x1 - xa) / stepX);
                    xb = x1;
                }
                Fill(verts, uvs, cols, xa, xb, ya, yb, u0, ub, v0, vb, c);
            }
        }
    };
    for (int x = 0; x < 3; ++x) {
        const auto xi = static_cast<size_t>(x), x2 = xi + 1;
        for (int y = 0; y < 3; ++y) {
            const auto yi = static_cast<size_t>(y), y2 = yi + 1;
            if (x == 1 && y == 1) {
                // An invisible centre matches neither branch and leaves a hole.
                if (centerType == AdvancedType::Sliced) {
                    Fill(verts, uvs, cols, p[1].x, p[2].x, p[1].y, p[2].y, t[1].x, t[2].x, t[1].y, t[2].y, c);
                } else if (centerType == AdvancedType::Tiled) {
                    tileArea(p[1].x, p[2].x, p[1].y, p[2].y, t[1].x, t[2].x, t[1].y, t[2].y, true, true);
                }
            } else if (x == 1) {
                const AdvancedType at = y == 0 ? bottomType : topType;
                if (at == AdvancedType::Sliced) {
                    Fill(verts, uvs, cols, p[1].x, p[2].x, p[yi].y, p[y2].y, t[1].x, t[2].x, t[yi].y, t[y2].y, c);
                } else if (at == AdvancedType::Tiled) {
                    // Top and bottom edges repeat along x only and the side edges along y only;
                    // across the border the texture covers the thickness once.
                    tileArea(p[1].x, p[2].x, p[yi].y, p[y2].y, t[1].x, t[2].x, t[yi].y, t[y2].y, true, false);
                }
            } else if (y == 1) {
                const AdvancedType at = x == 0 ? leftType : rightType;
                if (at == AdvancedType::Sliced) {
                    Fill(verts, uvs, cols, p[xi].x, p[x2].x, p[1].y, p[2].y, t[xi].x, t[x2].x, t[1].y, t[2].y, c);
                } else if (at == AdvancedType::Tiled) {
                    tileArea(p[xi].x, p[x2].x, p[1].y, p[2].y, t[xi].x, t[x2].x, t[1].y, t[2].y, false, true);
                }
            } else {
                const AdvancedType vertical = y == 0 ? bottomType : topType;
                const AdvancedType horizontal = x == 0 ? leftType : rightType;
                // A corner disappears only when both edges that meet in it are invisible.
                // Otherwise it is one quad, even between tiled edges.
                if (vertical == AdvancedType::Invisible && horizontal == AdvancedType::Invisible) continue;
                Fill(verts, uvs, cols, p[xi].x, p[x2].x, p[yi].y, p[y2].y, t[xi].x, t[x2].x, t[yi].y, t[y2].y, c);
            }
        }
    }
}

Vector4 UIBasicSprite::ImageDrawingDimensions(const ImageFrame* frame, const Vector4& border) const {
    const Vector2 offset = pivotOffset();
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    // The pivot is the origin: a width of 100 with a pivot of 0.5 runs from -50 to 50.
    float x0 = -offset.x * w, y0 = -offset.y * h, x1 = x0 + w, y1 = y0 + h;
    if (frame != nullptr && mType != Type::Tiled) {
        int32_t pl = frame->left, pb = frame->bottom, pr = frame->right, pt = frame->top;
        float px = 1.0f, py = 1.0f;
        // These types stretch the whole frame, so padding scales with it: a widget 200 wide with a
        // frame of 50 turns a left padding of 5 into 20. Other types use the padding unscaled. The
        // size check also keeps the division from meeting zero.
        if (frame->width >= 1 && frame->height >= 1 && (mType == Type::Simple || mType == Type::Filled)) {
            if ((frame->width & 1) != 0) ++pr;
            if ((frame->height & 1) != 0) ++pt;
            px = w / static_cast<float>(frame->width);
            py = h / static_cast<float>(frame->height);
        }
        // Mirroring the image moves its empty margins to the opposite sides.
        if (mFlip == Flip::Horizontally || mFlip == Flip::Both) {
            x0 += px * static_cast<float>(pr);
            x1 -= px * static_cast<float>(pl);
        } else {
            x0 += px * static_cast<float>(pl);
            x1 -= px * static_cast<float>(pr);
        }
        if (mFlip == Flip::Vertically || mFlip == Flip::Both) {
            y0 += py * static_cast<float>(pt);
            y1 -= py * static_cast<float>(pb);
        } else {
            y0 += py * static_cast<float>(pb);
            y1 -= py * static_cast<float>(pt);
        }
    }
    return FromLanes(DrawRegionSides(Lanes{x0, y0, x1, y1}, ToLanes(border), mDrawRegion));
}

void UIBasicSprite::FitDrawRegionToRatio(float ratio) {
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    if (ratio < w / h) {
        // The ratio is width over height, and the surplus is split evenly between the sides: 200
        // by 100 at ratio 1 gives s 0.25 and a region from 0.25 to 0.75. An equal ratio takes the
        // other branch with s 0, the full region.
        const float s = (w - h * ratio) / w * 0.5f;
        SetdrawRegion({s, 0, 1 - s, 1});
    } else {
        const float s = (h - w / ratio) / h * 0.5f;
        SetdrawRegion({0, s, 1, 1 - s});
    }
}

void UIBasicSprite::FillImage(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color>& cols,
                              const VornicEngine::Texture& tex, const Rect& outer, const Vector4& border) {
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const auto norm = [&](float x0, float y0, float x1, float y1) {
        return Rect::MinMaxRect(x0 / tw, y0 / th, x1 / tw, y1 / th);
    };
    const Rect outerUV = norm(outer.xMin(), outer.yMin(), outer.xMax(), outer.yMax());
    // The border is inset in pixels before dividing: with a texture 256 wide, an outer left of 64
    // and a border of 8, the outer edge is at 0.25 and the inner at 0.28125.
    const Rect innerUV =
        norm(outer.xMin() + border.x, outer.yMin() + border.y, outer.xMax() - border.z, outer.yMax() - border.w);
    // Taken before filling, because the lists may already hold other vertices; the callback finds
    // this sprite's own from here on.
    const int32_t offset = verts.size;
    Fill(verts, uvs, cols, outerUV, innerUV);
    if (onPostFill) onPostFill.get()(this, offset, verts, uvs, cols);
}
