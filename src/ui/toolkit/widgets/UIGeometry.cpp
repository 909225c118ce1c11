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

void UIGeometry::WriteToBuffers(BetterList<Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                                BetterList<VornicEngine::Color>& c, BetterList<Vector3>* n,
                                BetterList<Vector4>* t) const {
    const int32_t count = std::min(mTransformed, verts.size);
    if (count == 0) return;
    // Whole arrays are appended at once: the draw call's lists grow once per widget, not per vertex.
    // A fill that left fewer texture coordinates or colours than vertices gives only what it has:
    // the draw call then finds the counts apart and logs its quad-count error.
    const int32_t nu = std::min(count, uvs.size);
    const int32_t nc = std::min(count, cols.size);
    Vector3* const out = v.Extend(count);
    const Vector3* const in = verts.buffer.data();
    // The matrix is read into locals once: the stores below could alias it otherwise, and the
    // compiler would reload all twelve entries for every vertex.
    const float m00 = mRtp.m00, m01 = mRtp.m01, m02 = mRtp.m02, m03 = mRtp.m03;
    const float m10 = mRtp.m10, m11 = mRtp.m11, m12 = mRtp.m12, m13 = mRtp.m13;
    const float m20 = mRtp.m20, m21 = mRtp.m21, m22 = mRtp.m22, m23 = mRtp.m23;
    const auto transform = [&](int32_t from, int32_t to) {
        for (int32_t i = from; i < to; ++i) {
            const float x = in[i].x, y = in[i].y, z = in[i].z;
            out[i] = Vector3{m00 * x + m01 * y + m02 * z + m03, m10 * x + m11 * y + m12 * z + m13,
                             m20 * x + m21 * y + m22 * z + m23};
        }
    };
    if (count == 4 && nu == 4 && nc == 4) {
        // One quad (most widgets) as straight-line code, copied by fixed-size moves.
        transform(0, 4);
        std::copy_n(uvs.buffer.data(), 4, u.Extend(4));
        std::copy_n(cols.buffer.data(), 4, c.Extend(4));
    } else {
        transform(0, count);
        if (nu > 0) std::copy_n(uvs.buffer.data(), nu, u.Extend(nu));
        if (nc > 0) std::copy_n(cols.buffer.data(), nc, c.Extend(nc));
    }
    if (n != nullptr) {
        std::fill_n(n->Extend(count), count, mRtpNormal);
        if (t != nullptr) std::fill_n(t->Extend(count), count, mRtpTan);
    }
}
