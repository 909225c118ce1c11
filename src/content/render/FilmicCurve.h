#pragma once
// FilmicCurve: the tone curve the Glarewick bloom applies in FilmicCurve intensity management. Seven
// settings shape it (black and white points, the point where toe and shoulder meet, their
// strengths, the range and the exposure); UpdateCoefficients turns them into the two coefficient
// vectors the downsampling reads. A plain object: the scripts may hold it, but it has no binding.

#include "engine/math/Vector4.h"
#include "system/Object.h"

class FilmicCurve : public System::Object {
    SYSTEM_TYPE(FilmicCurve, System::Object, "FilmicCurve")
public:
    // Toe: (strength, cross-over, black point, 0); shoulder: (strength, cross-over, white point, range).
    // Settings that are not finite count as their defaults.
    void UpdateCoefficients();

    float m_BlackPoint = 0.0f;
    float m_WhitePoint = 1.0f;
    float m_CrossOverPoint = 0.3f;
    float m_ToeStrength = 0.0f;
    float m_ShoulderStrength = 0.0f;
    float m_Range = 1.0f;
    float m_Exposure = 0.0f;
    VornicEngine::Vector4 m_ToeCoef;
    VornicEngine::Vector4 m_ShoulderCoef;
};
