#pragma once
// UIGeometry: a widget's quads: the vertices its OnFill produced in widget space with their texture
// coordinates and colours, and a copy of the vertices transformed into its panel's space, which is
// what the draw call receives.

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
#include "ui/toolkit/core/BetterList.h"

class UIGeometry {
public:
    BetterList<VornicEngine::Vector3> verts;
    BetterList<VornicEngine::Vector2> uvs;
    BetterList<VornicEngine::Color> cols;
    BetterList<VornicEngine::Vector3> mRtpVerts;
    VornicEngine::Vector3 mRtpNormal;
    VornicEngine::Vector4 mRtpTan;

    bool hasVertices() const { return verts.size > 0; }
    bool hasTransformed() const { return mRtpVerts.size > 0 && mRtpVerts.size == verts.size; }

    // Room for one quad in each list when they have none yet: most widgets draw one, and four
    // lists of one quad each lie close together where the growth's 32 items would spread them.
    void ReserveQuad() {
        if (verts.capacity() != 0) return;
        verts.Reserve(4);
        uvs.Reserve(4);
        cols.Reserve(4);
        mRtpVerts.Reserve(4);
    }

    // Empties all four lists (their storage is kept).
    void Clear() {
        verts.Clear();
        uvs.Clear();
        cols.Clear();
        mRtpVerts.Clear();
    }

    void ApplyTransform(const VornicEngine::Matrix4x4& widgetToPanel, bool generateNormals);
    // Appends the transformed quads (and, when n is given, the shared normal and tangent per vertex).
    // Texture coordinates and colours are appended as far as the fill gave them, never past them.
    void WriteToBuffers(BetterList<VornicEngine::Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                        BetterList<VornicEngine::Color>& c, BetterList<VornicEngine::Vector3>* n,
                        BetterList<VornicEngine::Vector4>* t) const;
};
