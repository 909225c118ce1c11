#include "ui/toolkit/widgets/UIGeometry.h"

#include <algorithm>

using VornicEngine::Vector3;
using VornicEngine::Vector4;

void UIGeometry::ApplyTransform(const VornicEngine::Matrix4x4& widgetToPanel, bool generateNormals) {
    mRtpVerts.Clear();
    if (verts.size == 0) return;
    // One pass over flat arrays: room for every vertex first, then the products written in place.
    const int32_t n = verts.size;
    Vector3* out = mRtpVerts.Extend(n);
    const Vector3* in = verts.buffer.data();
    // The matrix is read into locals once: the stores below could alias it otherwise, and the
    // compiler would reload all twelve entries for every vertex.
    const float m00 = widgetToPanel.m00, m01 = widgetToPanel.m01, m02 = widgetToPanel.m02, m03 = widgetToPanel.m03;
    const float m10 = widgetToPanel.m10, m11 = widgetToPanel.m11, m12 = widgetToPanel.m12, m13 = widgetToPanel.m13;
    const float m20 = widgetToPanel.m20, m21 = widgetToPanel.m21, m22 = widgetToPanel.m22, m23 = widgetToPanel.m23;
    const auto transform = [&](int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            const float x = in[i].x, y = in[i].y, z = in[i].z;
            out[i] = Vector3{m00 * x + m01 * y + m02 * z + m03, m10 * x + m11 * y + m12 * z + m13,
                             m20 * x + m21 * y + m22 * z + m23};
        }
    };
    // One quad (most widgets) as straight-line code.
    if (n == 4) {
        transform(4);
    } else {
        transform(n);
    }
    if (generateNormals) {
        mRtpNormal = widgetToPanel.MultiplyVector(Vector3::back()).normalized();
        const Vector3 tangent = widgetToPanel.MultiplyVector(Vector3::right()).normalized();
        mRtpTan = Vector4{tangent.x, tangent.y, tangent.z, -1.0f};
    }
}

void UIGeometry::WriteToBuffers(BetterList<Vector3>& v, BetterList<VornicEngine::Vector2>& u,
                                BetterList<VornicEngine::Color>& c, BetterList<Vector3>* n,
                                BetterList<Vector4>* t) const {
    const int32_t count = mRtpVerts.size;
    if (count == 0) return;
    // Whole arrays are appended at once: the draw call's lists grow once per widget, not per vertex.
    // One quad (most widgets) is copied by fixed-size moves, without a call into the library copy.
    // A fill that left fewer texture coordinates or colours than vertices gives only what it has:
    // the draw call then finds the counts apart and logs its quad-count error.
    const int32_t nu = std::min(count, uvs.size);
    const int32_t nc = std::min(count, cols.size);
    Vector3* vo = v.Extend(count);
    if (count == 4 && nu == 4 && nc == 4) {
        VornicEngine::Vector2* uo = u.Extend(4);
        VornicEngine::Color* co = c.Extend(4);
        std::copy_n(mRtpVerts.buffer.data(), 4, vo);
        std::copy_n(uvs.buffer.data(), 4, uo);
        std::copy_n(cols.buffer.data(), 4, co);
    } else {
        std::copy_n(mRtpVerts.buffer.data(), count, vo);
        if (nu > 0) std::copy_n(uvs.buffer.data(), nu, u.Extend(nu));
        if (nc > 0) std::copy_n(cols.buffer.data(), nc, c.Extend(nc));
    }
    if (n != nullptr) {
        std::fill_n(n->Extend(count), count, mRtpNormal);
        if (t != nullptr) std::fill_n(t->Extend(count), count, mRtpTan);
    }
}
