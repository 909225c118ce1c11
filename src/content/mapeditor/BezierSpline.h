#pragma once
// MapEditor::BezierSpline: a route of cubic Bezier curves in its object's local space. Points 0, 3,
// 6, ... are anchors; the two points between two anchors are their control points (curve i uses
// points 3i to 3i+3). The spline can keep its anchors on the ground ("Terrain" and "Building"),
// smooth its control points, mirror them at each anchor, or close into a loop (last point = first).
// Every frame a grounded spline grounds its anchors and an auto-smoothed one smooths them.
// MapEditor::BezierGroup collects the splines below it.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace MapEditor {

class BezierSpline : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(BezierSpline, VornicEngine::MonoBehaviour, "MapEditor.BezierSpline")
    COMPONENT_COPY(BezierSpline)
public:
    static constexpr float MINIMUM_SQR_DISTANCE = 0.01f;
    static constexpr float DIVISION_THRESHOLD = -0.999f;
    static constexpr float MAX_SMOOTH_VALUE = 10.0f;

    int32_t objectID = 0;
    std::string description;
    std::vector<VornicEngine::Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    bool isAutoSmooth = false;
    float smoothValue = 2.0f;
    bool loop = false;
    bool isGrounded = true;
    float m_GroundOffset = 5.0f;

    bool IsAutoSmooth() const { return isAutoSmooth; }
    // True smooths every anchor at once.
    void SetIsAutoSmooth(bool value);
    float SmoothValue() const { return smoothValue; }
    void SetSmoothValue(float value) { smoothValue = value; }
    bool Loop() const { return loop; }
    // True closes the loop (point 0 set again to its own value).
    void SetLoop(bool value);
    bool IsGrounded() const { return isGrounded; }
    // True grounds every anchor at once.
    void SetIsGrounded(bool value);
    int32_t ControlPointCount() const { return static_cast<int32_t>(points.size()); }
    int32_t CurveCount() const { return (ControlPointCount() - 1) / 3; }

    // Throw IndexOutOfRangeException outside the points.
    VornicEngine::Vector3 GetControlPoint(int32_t i) const;
    std::vector<VornicEngine::Vector3> GetControlPoints() const;
    void SetControlPoint(int32_t i, VornicEngine::Vector3 point);
    VornicEngine::Vector3 EnforceGrounded(const VornicEngine::Vector3& point) const;
    float GetBottomGroundHeight(const VornicEngine::Vector3& point) const;
    void EnforceAnchorMirrored(int32_t i);
    void EnforceAnchorSmooth(int32_t m);
    void EnforceAllAnchorSmooth();
    void EnforceAllPointsGrounded();

    VornicEngine::Vector3 CalculateBezierPoint(int32_t i, float t) const;
    VornicEngine::Vector3 CalculateBezierDirection(int32_t i, float t) const;
    float CalculateCurveLength(int32_t i) const;
    std::vector<VornicEngine::Vector3> FindDrawingPoints(int32_t i) const;
    std::vector<VornicEngine::Vector3> GetDrawingPoints() const;

    void AddCurve();
    void AddCurve(const VornicEngine::Vector3& worldPosition);
    void RemoveCurve();
    void Reset();
    void UpdateGameObjectName();

protected:
    void Update() override;

private:
    VornicEngine::Vector3& At(int32_t i);
    const VornicEngine::Vector3& At(int32_t i) const;
    // A world point put on the ground and raised by 0.1 (for the drawing points).
    VornicEngine::Vector3 GroundWorldPoint(const VornicEngine::Vector3& world) const;
    // Inserts the drawing points strictly between t0 and t1 at `insertion`; returns their number.
    int32_t FindDrawingPoints(int32_t curve, float t0, float t1, std::vector<VornicEngine::Vector3>& list,
                              int32_t insertion) const;
    // The subdivision of one span, appended in order. A span whose points are not all finite is
    // not divided, and no span divides deeper than MaxDivisionDepth (2^16 points at most per curve,
    // far beyond what any authored curve needs).
    void AppendSpan(int32_t curve, float t0, float t1, int32_t depth, std::vector<VornicEngine::Vector3>& out) const;
    static constexpr int32_t MaxDivisionDepth = 16;
    // After adding or removing a curve: mirror at the joint, and in a loop close it again.
    void FixJoint(int32_t joint);
};

class BezierGroup : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(BezierGroup, VornicEngine::MonoBehaviour, "MapEditor.BezierGroup")
    COMPONENT_COPY(BezierGroup)
public:
    static inline bool m_bIsClientMap = false;
    static inline int32_t m_mapIndex = 0;
    static inline int32_t m_submapIndex = 0;
    static inline int32_t m_artMapIndex = 0;

    std::vector<BezierSpline*> bezierSplines() const;
};

}  // namespace MapEditor
