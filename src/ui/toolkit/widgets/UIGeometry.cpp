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
    for (int32_t i = 0; i < n; ++i) out[i] = widgetToPanel.MultiplyPoint3x4(in[i]);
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
    std::copy_n(mRtpVerts.buffer.data(), count, v.Extend(count));
    std::copy_n(uvs.buffer.data(), count, u.Extend(count));
    std::copy_n(cols.buffer.data(), count, c.Extend(count));
    if (n != nullptr) {
        std::fill_n(n->Extend(count), count, mRtpNormal);
        if (t != nullptr) std::fill_n(t->Extend(count), count, mRtpTan);
    }
}
