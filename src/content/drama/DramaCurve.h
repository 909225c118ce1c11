#pragma once
// DramaCurve: a keyframed curve of one value over time, as the cutscene templates store their shake
// and tint curves: keys of (time, value, in tangent, out tangent), kept sorted by time, evaluated as
// cubic Hermite segments and held at the first and last values outside the keys. An empty curve
// reads 0 everywhere.
#include <cstddef>
#include <vector>

struct DramaCurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class DramaCurve {
public:
    DramaCurve() = default;
    explicit DramaCurve(std::vector<DramaCurveKey> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static DramaCurve Linear(float t0, float v0, float t1, float v1);

    void AddKey(const DramaCurveKey& key);
    const std::vector<DramaCurveKey>& keys() const { return m_keys; }
    size_t length() const { return m_keys.size(); }
    float Evaluate(float time) const;

private:
    std::vector<DramaCurveKey> m_keys;
};
