#include "ui/toolkit/widgets/UIGeometry.h"

using VornicEngine::Vector3;
using VornicEngine::Vector4;

void UIGeometry::ApplyTransform(const VornicEngine::Matrix4x4& widgetToPanel, bool generateNormals) {
    mRtpVerts.Clear();
    if (verts.size == 0) return;
    for (int32_t i = 0; i < verts.size; ++i) {
        mRtpVerts.Add(widgetToPanel.MultiplyPoint3x4(verts.buffer[static_cast<size_t>(i)]));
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
    if (mRtpVerts.size == 0) return;
    for (int32_t i = 0; i < mRtpVerts.size; ++i) {
        const auto k = static_cast<size_t>(i);
        v.Add(mRtpVerts.buffer[k]);
        u.Add(uvs.buffer[k]);
        c.Add(cols.buffer[k]);
        if (n != nullptr) {
            n->Add(mRtpNormal);
            if (t != nullptr) t->Add(mRtpTan);
        }
    }
}
