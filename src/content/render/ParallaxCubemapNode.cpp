/*
 * Turns a world position into an influence weight by one of two measures. A box is measured in the
 * local space of the influence frame, so it turns with it, while a sphere uses the world distance
 * to the frame's position.
 */
#include "content/render/ParallaxCubemapNode.h"

#include <algorithm>
#include <cmath>

using namespace VornicEngine;

Transform* ParallaxCubemapNode::influenceFrame() const {
    return IsAlive(tInfluenceProxy) ? tInfluenceProxy.Get() : transform();
}

Vector3 ParallaxCubemapNode::capturePosition() const {
    return IsAlive(tCubemap) ? tCubemap->position() : transform()->position();
}

float ParallaxCubemapNode::GetMax(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

float ParallaxCubemapNode::GetInfluenceWeights(const Vector3& POI) {
    curWeight = 0.0f;
    curBlendFactor = 0.0f;
    const Transform* frame = influenceFrame();
    float weight = 0.0f;
    if (influenceType == InfluenceType::Cube) {
        const Vector3 p = frame->InverseTransformPoint(POI);
        const Vector3& inner = fCubeInnerLength;
        const Vector3& outer = fCubeOuterLength;
        // Equal inner and outer lengths on an axis would divide by zero, so the weight stays 0
        // then.
        if (inner.x != outer.x && inner.y != outer.y && inner.z != outer.z) {
            const auto axis = [](float local, float in, float out) {
                return (std::fabs(local) - in * 0.5f) / (out * 0.5f - in * 0.5f);
            };
            // The worst axis decides. With inner 4 and outer 8, a local 3 gives (3 - 2) / (4 - 2)
            // = 0.5; inside the inner box the result is negative.
            weight = GetMax({axis(p.x, inner.x, outer.x), axis(p.y, inner.y, outer.y), axis(p.z, inner.z, outer.z)});
        }
    } else {
        const float range = fSphereOuterRadius - fSphereInnerRadius;
        const float d = Vector3::Distance(POI, frame->position());
        if (range <= 0.0f) {
            weight = 0.0f;
        } else if (d > fSphereOuterRadius) {
            weight = 2.0f;
        } else if (d <= fSphereInnerRadius) {
            weight = 0.0f;
        } else {
            // Inner 2, outer 6 and distance 3 give 0.25.
            weight = (d - fSphereInnerRadius) / range;
        }
    }
    curWeight = weight;
    return weight;
}
