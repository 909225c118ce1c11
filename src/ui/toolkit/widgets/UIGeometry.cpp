#include "ui/toolkit/widgets/UIGeometry.h"

#include <algorithm>

using VornicEngine::Vector3;
using VornicEngine::Vector4;

void UIGeometry::ApplyTransform(const VornicEngine::Matrix4x4& widgetToPanel, bool generateNormals) {
    mTransformed = verts.size;
    if (mTransformed == 0) return;
    // (Called with its own matrix when only the vertices changed: nothing to copy then.)
    if (&widgetToPanel != &mRtp) mRtp = widgetToPanel;
    if (generateNormals) {
        mRtpNormal = widgetToPanel.MultiplyVector(Vector3::back()).normalized();
        const Vector3 tangent = widgetToPanel.MultiplyVector(Vector3::right()).normalized();
        mRtpTan = Vector4{tangent.x, tangent.y, tangent.z, -1.0f};
    }
}

namespace {

// Four floats handled at once: each lane is worked out as the scalar expression would be, so the
// results are the same bit for bit.
using Lanes = float __attribute__((vector_size(16)));

}  // namespace

void UIGeometry::WriteTransformed(const Counts& counts, Vector3* v, VornicEngine::Vector2* u, VornicEngine::Color* c,
                                  Vector3* n, Vector4* t) const {
    const int32_t count = counts.verts;
    const Vector3* const in = verts.buffer.data();
    // The matrix by columns, read once (the stores below could alias it otherwise): a point is
    // ((column 0 * x + column 1 * y) + column 2 * z) + column 3, the order of the scalar
    // m00 * x + m01 * y + m02 * z + m03 of each row; the fourth lane is unused.
    const Lanes c0{mRtp.m00, mRtp.m10, mRtp.m20, 0.0f};
    const Lanes c1{mRtp.m01, mRtp.m11, mRtp.m21, 0.0f};
    const Lanes c2{mRtp.m02, mRtp.m12, mRtp.m22, 0.0f};
    const Lanes c3{mRtp.m03, mRtp.m13, mRtp.m23, 0.0f};
    const auto point = [&](const Vector3& p, Vector3& out) {
        const Lanes r = c0 * p.x + c1 * p.y + c2 * p.z + c3;
        out = Vector3{r[0], r[1], r[2]};
    };
    const VornicEngine::Vector2* const iu = uvs.buffer.data();
    const VornicEngine::Color* const ic = cols.buffer.data();
    if (count == 4 && counts.uvs == 4 && counts.cols == 4) {
        // One quad (most widgets) as straight-line code, the items stored one by one (a copy of
        // four would be a call).
        point(in[0], v[0]);
        point(in[1], v[1]);
        point(in[2], v[2]);
        point(in[3], v[3]);
        u[0] = iu[0];
        u[1] = iu[1];
        u[2] = iu[2];
        u[3] = iu[3];
        c[0] = ic[0];
        c[1] = ic[1];
        c[2] = ic[2];
        c[3] = ic[3];
    } else {
        for (int32_t i = 0; i < count; ++i) point(in[i], v[i]);
        std::copy_n(iu, counts.uvs, u);
        std::copy_n(ic, counts.cols, c);
    }
    if (n != nullptr) std::fill_n(n, count, mRtpNormal);
    if (t != nullptr) std::fill_n(t, count, mRtpTan);
}

void UIGeometry::WriteToBuffers(BetterList<Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                                BetterList<VornicEngine::Color>& c, BetterList<Vector3>* n,
                                BetterList<Vector4>* t) const {
    const Counts counts = WrittenCounts();
    if (counts.verts == 0) return;
    // Each list grows once per widget, not per vertex. A fill that left fewer texture coordinates
    // or colours than vertices gives only what it has: the draw call then finds the counts apart
    // and logs its quad-count error.
    Vector3* const nv = n != nullptr ? n->Extend(counts.verts) : nullptr;
    Vector4* const tv = n != nullptr && t != nullptr ? t->Extend(counts.verts) : nullptr;
    WriteTransformed(counts, v.Extend(counts.verts), u.Extend(counts.uvs), c.Extend(counts.cols), nv, tv);
}
