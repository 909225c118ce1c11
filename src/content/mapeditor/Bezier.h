#pragma once
// MapEditor::Bezier: one cubic Bezier segment with control points p0 to p3; t is clamped to 0..1.
#include "engine/math/Vector3.h"

namespace MapEditor {

struct Bezier {
    static VornicEngine::Vector3 GetPoint(const VornicEngine::Vector3& p0, const VornicEngine::Vector3& p1,
                                          const VornicEngine::Vector3& p2, const VornicEngine::Vector3& p3, float t);
    static VornicEngine::Vector3 GetFirstDerivative(const VornicEngine::Vector3& p0, const VornicEngine::Vector3& p1,
                                                    const VornicEngine::Vector3& p2, const VornicEngine::Vector3& p3,
                                                    float t);
};

}  // namespace MapEditor
