#pragma once
// UIGeometry: a widget's quads: the vertices its OnFill produced in widget space with their texture
// coordinates and colours, and the matrix into its panel's space they are written through when the
// draw call takes them (no transformed copy is kept: the batching pass transforms as it writes).

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "ui/toolkit/core/BetterList.h"

class UIGeometry {
public:
    // The bounds of the vertices written so far: the smallest and the largest of each coordinate,
    // from +inf and -inf, which the first vertex replaces. Each corner is held as four floats (the
    // fourth rides along unused) so that a write takes and leaves it as one block.
    struct Bounds {
        float lo[4] = {INFINITY, INFINITY, INFINITY, 0.0f};
        float hi[4] = {-INFINITY, -INFINITY, -INFINITY, 0.0f};
        VornicEngine::Vector3 min() const { return {lo[0], lo[1], lo[2]}; }
        VornicEngine::Vector3 max() const { return {hi[0], hi[1], hi[2]}; }
    };

    BetterList<VornicEngine::Vector3> verts;
    BetterList<VornicEngine::Vector2> uvs;
    BetterList<VornicEngine::Color> cols;
    // Widget space to panel space, as of the last ApplyTransform.
    VornicEngine::Matrix4x4 mRtp = VornicEngine::Matrix4x4::identity();
    // How many vertices the last ApplyTransform covered (none after Clear).
    int32_t mTransformed = 0;
    // The shared normal and tangent, last: only panels that make normals read them.
    VornicEngine::Vector3 mRtpNormal;
    VornicEngine::Vector4 mRtpTan;

    bool hasVertices() const { return verts.size > 0; }
    bool hasTransformed() const { return mTransformed > 0 && mTransformed == verts.size; }

    // Room for one quad in each list when they have none yet: most widgets draw one, and three
    // lists of one quad each lie close together where the growth's 32 items would spread them.
    void ReserveQuad() {
        if (verts.capacity() != 0) return;
        verts.Reserve(4);
        uvs.Reserve(4);
        cols.Reserve(4);
    }

    // Empties the lists (their storage is kept): nothing is written until the next transform.
    void Clear() {
        verts.Clear();
        uvs.Clear();
        cols.Clear();
        mTransformed = 0;
    }

    // Takes the matrix the vertices as they are now go through into panel space (and, with
    // generateNormals, the shared normal and tangent it turns the widget's back and right into).
    void ApplyTransform(const VornicEngine::Matrix4x4& widgetToPanel, bool generateNormals);
    // ApplyTransform with the matrix it holds, when only the vertices changed (in line: most
    // refills within a frame take this).
    void ReapplyTransform(bool generateNormals) {
        if (generateNormals) {
            ApplyTransform(mRtp, true);
        } else {
            mTransformed = verts.size;
        }
    }
    // How many vertices the last transform covered, and how many texture coordinates and colours
    // go with them (as far as the fill gave them, never past the vertices).
    struct Counts {
        int32_t verts = 0;
        int32_t uvs = 0;
        int32_t cols = 0;
    };
    Counts WrittenCounts() const {
        Counts c;
        c.verts = mTransformed < verts.size ? mTransformed : verts.size;
        if (c.verts <= 0) return Counts{};
        c.uvs = uvs.size < c.verts ? uvs.size : c.verts;
        c.cols = cols.size < c.verts ? cols.size : c.verts;
        return c;
    }
    // Whether the last transform covered one quad with all four texture coordinates and colours
    // (what most widgets leave).
    bool isWholeQuad() const { return mTransformed == 4 && verts.size == 4 && uvs.size >= 4 && cols.size >= 4; }
    // WriteToBuffers of such a quad into lists that take no normals, with the bounds: the same
    // numbers in the same order, in straight-line code. (Out of line: inlined into the batching
    // walk it costs that loop more than the call saves. It calls nothing while the lists have
    // room, so it saves no registers: lists that must grow take a path of their own.)
    void WriteQuadToBuffers(BetterList<VornicEngine::Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                            BetterList<VornicEngine::Color>& c, Bounds& bounds) const;
    // Writes what WrittenCounts gives, the vertices transformed into panel space, to where each
    // pointer points (and, where n and t are given, the shared normal and tangent per vertex);
    // each has room for its count.
    void WriteTransformed(const Counts& counts, VornicEngine::Vector3* v, VornicEngine::Vector2* u,
                          VornicEngine::Color* c, VornicEngine::Vector3* n, VornicEngine::Vector4* t) const;
    // Appends the vertices the last transform covered, transformed into panel space (and, when n is
    // given, the shared normal and tangent per vertex). Texture coordinates and colours are
    // appended as far as the fill gave them, never past them. With `bounds`, the bounds of the
    // vertices appended are folded into them: after any number of calls from new bounds they are
    // the bounds a mesh of all the vertices appended works out, bit for bit.
    void WriteToBuffers(BetterList<VornicEngine::Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                        BetterList<VornicEngine::Color>& c, BetterList<VornicEngine::Vector3>* n,
                        BetterList<VornicEngine::Vector4>* t, Bounds* bounds = nullptr) const;
};
