/*
 * Edits and samples a chain of cubic curves held as one flat list of local-space points, where
 * neighbouring curves share an anchor. Edits go through SetControlPoint or the curve-adding and
 * removing methods, which then restore the mirrored or smoothed control points and, in a loop, the
 * match between first and last point. Sampling evaluates a curve locally, transforms it to world
 * space and subdivides it into drawing points, which also give the curve length. Grounding uses
 * downward raycasts against the mask from CommonUtil.
 */
#include "content/mapeditor/BezierSpline.h"

#include <algorithm>
#include <cmath>

#include "content/mapeditor/Bezier.h"
#include "content/mapeditor/CommonUtil.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"
#include "system/Format.h"

namespace MapEditor {

using VornicEngine::Mathf;
using VornicEngine::Vector3;

SYSTEM_TYPE_CREATABLE(BezierSpline);
SYSTEM_TYPE_CREATABLE(BezierGroup);

Vector3 Bezier::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    t = Mathf::Clamp01(t);
    const float s = 1.0f - t;
    // The four weights sum to 1, so the result is a blend of the points: t = 0.5 gives 0.125,
    // 0.375, 0.375 and 0.125.
    return p0 * (s * s * s) + p1 * (3.0f * s * s * t) + p2 * (3.0f * s * t * t) + p3 * (t * t * t);
}

Vector3 Bezier::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                   float t) {
    t = Mathf::Clamp01(t);
    const float s = 1.0f - t;
    return (p1 - p0) * (3.0f * s * s) + (p2 - p1) * (6.0f * s * t) + (p3 - p2) * (3.0f * t * t);
}

Vector3& BezierSpline::At(int32_t i) {
    // Checked while the index is still signed, since a negative one would turn into a huge size_t.
    // The const overload relies on the same check.
    if (i < 0 || i >= ControlPointCount()) {
        throw System::IndexOutOfRangeException("spline point " + std::to_string(i) + " of " +
                                               std::to_string(ControlPointCount()));
    }
    return points[static_cast<size_t>(i)];
}

const Vector3& BezierSpline::At(int32_t i) const { return const_cast<BezierSpline*>(this)->At(i); }

void BezierSpline::SetIsAutoSmooth(bool value) {
    isAutoSmooth = value;
    if (value) EnforceAllAnchorSmooth();
}

void BezierSpline::SetLoop(bool value) {
    loop = value;
    // Setting point 0 to itself runs the loop branch of SetControlPoint, which copies it to the
    // last point and then smooths or mirrors the control points around the seam.
    if (value) SetControlPoint(0, At(0));
}

void BezierSpline::SetIsGrounded(bool value) {
    isGrounded = value;
    if (value) EnforceAllPointsGrounded();
}

Vector3 BezierSpline::GetControlPoint(int32_t i) const { return At(i); }

std::vector<Vector3> BezierSpline::GetControlPoints() const {
    std::vector<Vector3> world;
    for (const Vector3& p : points) world.push_back(transform()->TransformPoint(p));
    return world;
}

// The ray starts m_GroundOffset above the point (in world space); the hit distance comes back
// against the point's own height.
Vector3 BezierSpline::EnforceGrounded(const Vector3& point) const {
    const Vector3 world = transform()->TransformPoint(point);
    VornicEngine::RaycastHit hit;
    if (VornicEngine::Physics::Raycast(world + Vector3::up() * m_GroundOffset, Vector3::down(), hit, Mathf::Infinity,
                                       CommonUtil::GroundMask())) {
        // With an untransformed object, offset 5, a point at y = 2 and ground at 0, the ray starts
        // at 7 and travels 7, giving 2 - 7 + 5 = 0. Without a hit the point stays as it is.
        return {point.x, point.y - hit.distance + m_GroundOffset, point.z};
    }
    return point;
}

// The lowest surface below the point, plus 0.1 for every surface above it: each further ray starts
// 0.1 below the surface the last one hit.
float BezierSpline::GetBottomGroundHeight(const Vector3& point) const {
    constexpr float kStart = 100.0f;
    Vector3 origin = transform()->TransformPoint(point) + Vector3::up() * kStart;
    float height = point.y;
    bool any = false;
    VornicEngine::RaycastHit hit;
    // For a point at y = 0 with surfaces at 10 and 0, the rays travel 90 and 9.9, so height
    // reaches -99.9 and adding kStart gives 0.1. The 0.1 step keeps the next ray from hitting the
    // same surface again.
    while (VornicEngine::Physics::Raycast(origin, Vector3::down(), hit, Mathf::Infinity, CommonUtil::GroundMask())) {
        any = true;
        height -= hit.distance;
        origin = hit.point + Vector3::down() * 0.1f;
    }
    return any ? height + kStart : point.y;
}

void BezierSpline::SetControlPoint(int32_t i, Vector3 point) {
    const int32_t n = ControlPointCount();
    // Called for its bounds check alone, so that a bad index throws before any point has changed.
    At(i);
    if (i % 3 == 0) {
        // Lifting comes before grounding: a point under the lowest surface would otherwise start
        // its grounding ray too low to find it. Without ground below, the height stays as given.
        point.y = std::max(point.y, GetBottomGroundHeight(point));
        if (isGrounded) point = EnforceGrounded(point);
        // Taken against the old anchor, before it is overwritten, so that the neighbouring control
        // points move along and keep their offsets from it.
        const Vector3 delta = point - At(i);
        // In a loop the first and last points are one anchor, whose control points are 1 and n -
        // 2; both copies of the anchor must get the same value.
        if (loop && i == 0) {
            At(1) += delta;
            At(n - 2) += delta;
            At(n - 1) = point;
        } else if (loop && i == n - 1) {
            At(0) = point;
            At(1) += delta;
            At(i - 1) += delta;
        } else {
            if (i > 0) At(i - 1) += delta;
            if (i + 1 < n) At(i + 1) += delta;
        }
    }
    At(i) = point;
    if (isAutoSmooth) {
        EnforceAllAnchorSmooth();
    } else {
        EnforceAnchorMirrored(i);
    }
}

void BezierSpline::EnforceAnchorMirrored(int32_t i) {
    const int32_t n = ControlPointCount();
    // Finds the anchor that point i belongs to: i = 2, 3 and 4 all give m = 1 and middle = 3.
    const int32_t m = (i + 1) / 3;
    const int32_t middle = 3 * m;
    if (m > CurveCount()) return;
    // The end anchors of an open spline have a control point on one side only, so there is nothing
    // to mirror.
    if (!loop && (m == 0 || m == CurveCount())) return;
    int32_t fixed = 0;
    int32_t enforced = 0;
    // The side holding point i stays and the opposite one is recomputed, so an edited control
    // point keeps its place; for an anchor the preceding side stays. Indices wrap in a loop: with
    // 7 points, i = 0 keeps point 5 and sets point 1.
    if (i <= middle) {
        fixed = middle - 1 < 0 ? n - 2 : middle - 1;
        enforced = middle + 1 >= n ? 1 : middle + 1;
    } else {
        fixed = middle + 1 >= n ? 1 : middle + 1;
        enforced = middle - 1 < 0 ? n - 2 : middle - 1;
    }
    At(enforced) = At(middle) + (At(middle) - At(fixed));
}

void BezierSpline::EnforceAnchorSmooth(int32_t m) {
    const int32_t c = CurveCount();
    const int32_t n = ControlPointCount();
    const int32_t a = 3 * m;
    if (m < 0 || m > c) return;
    Vector3 b;
    if (m >= 1) {
        b = At(a - 3) - At(a);
    } else if (loop) {
        // The last point repeats point 0, so the previous anchor across the seam is n - 4, not n -
        // 1.
        b = At(n - 4) - At(0);
    } else {
        // An open end has no neighbour on this side, so the direction to its one neighbour is
        // reversed, which makes b and f opposite.
        b = At(0) - At(3);
    }
    Vector3 f;
    if (m < c) {
        f = At(a + 3) - At(a);
    } else if (loop) {
        f = At(3) - At(a);
    } else {
        f = At(a) - At(a - 3);
    }
    const float lb = b.magnitude();
    const float lf = f.magnitude();
    b = b.normalized();
    f = f.normalized();
    // Opposite directions sum to zero and have no bisector, so up takes its place; this happens on
    // straight runs and at open ends.
    const Vector3 bisector = b == f * -1.0f ? Vector3::up() : (b + f).normalized();
    // The double cross product leaves the part of b at right angles to the bisector, so the
    // tangent points towards the previous anchor.
    const Vector3 tangent = Vector3::Cross(bisector, Vector3::Cross(b, bisector).normalized()).normalized();
    // Both control points get the same distance: neighbours 3 units away on each side and
    // smoothValue 2 give 6 * 2 / 20 = 0.6.
    const float distance = (lb + lf) * smoothValue / 20.0f;
    if (m > 0) At(a - 1) = At(a) + tangent * distance;
    if (m < c) At(a + 1) = At(a) - tangent * distance;
}

void BezierSpline::EnforceAllAnchorSmooth() {
    // There is one more anchor than curves, hence <=. Each step reads anchors and writes only
    // control points, so the order of the anchors does not matter.
    for (int32_t m = 0; m <= CurveCount(); ++m) EnforceAnchorSmooth(m);
}

void BezierSpline::EnforceAllPointsGrounded() {
    // Moves anchors only; unlike SetControlPoint it does not carry the control points along.
    for (int32_t a = 0; a < ControlPointCount(); a += 3) At(a) = EnforceGrounded(At(a));
}

Vector3 BezierSpline::CalculateBezierPoint(int32_t i, float t) const {
    const int32_t p = 3 * i;
    return transform()->TransformPoint(Bezier::GetPoint(At(p), At(p + 1), At(p + 2), At(p + 3), t));
}

// As the level editor has it: the derivative through the point transform (the object's position is
// added to the direction). Nothing in the application calls it.
Vector3 BezierSpline::CalculateBezierDirection(int32_t i, float t) const {
    const int32_t p = 3 * i;
    return transform()->TransformPoint(Bezier::GetFirstDerivative(At(p), At(p + 1), At(p + 2), At(p + 3), t));
}

Vector3 BezierSpline::GroundWorldPoint(const Vector3& world) const {
    VornicEngine::RaycastHit hit;
    Vector3 grounded = world;
    if (VornicEngine::Physics::Raycast(world + Vector3::up() * m_GroundOffset, Vector3::down(), hit, Mathf::Infinity,
                                       CommonUtil::GroundMask())) {
        grounded.y = world.y - hit.distance + m_GroundOffset;
    }
    // The 0.1 lift is added even when no ground was hit.
    return grounded + Vector3::up() * 0.1f;
}

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

int32_t BezierSpline::FindDrawingPoints(int32_t curve, float t0, float t1, std::vector<Vector3>& list,
                                        int32_t insertion) const {
    // Collected in order first, then inserted in one step (inserting each point in place would
    // move the tail once per point).
    std::vector<Vector3> span;
    AppendSpan(curve, t0, t1, 0, span);
    // The insertion index is clamped to the list, so a negative one inserts at the front and a
    // large one appends.
    const size_t at = std::min(static_cast<size_t>(std::max(insertion, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), span.begin(), span.end());
    return static_cast<int32_t>(span.size());
}

void BezierSpline::AppendSpan(int32_t curve, float t0, float t1, int32_t depth, std::vector<Vector3>& out) const {
    if (depth >= MaxDivisionDepth) return;
    const Vector3 a = CalculateBezierPoint(curve, t0);
    const Vector3 b = CalculateBezierPoint(curve, t1);
    if (!Finite(a) || !Finite(b)) return;
    const float d = (a - b).sqrMagnitude();
    // Stops at spans shorter than 0.1 units (squared 0.01); the negated test also stops on NaN.
    if (!(d >= MINIMUM_SQR_DISTANCE)) return;
    const float tc = (t0 + t1) / 2.0f;
    Vector3 m = CalculateBezierPoint(curve, tc);
    if (isGrounded) m = GroundWorldPoint(m);
    if (!Finite(m)) return;
    // The midpoint of the whole curve skips the flatness test, because an S-shaped curve can cross
    // the straight line between its ends right there and look flat.
    const bool first = std::fabs(tc - 0.5f) < 0.0001f;
    // Seen from m, the ends of a straight span lie in opposite directions, with a dot product near
    // -1; such a span needs no further point.
    if (!first && Vector3::Dot((a - m).normalized(), (b - m).normalized()) <= DIVISION_THRESHOLD) return;
    // Left half, midpoint, right half: this order keeps the output sorted by t.
    AppendSpan(curve, t0, tc, depth + 1, out);
    out.push_back(m);
    AppendSpan(curve, tc, t1, depth + 1, out);
}

std::vector<Vector3> BezierSpline::FindDrawingPoints(int32_t i) const {
    Vector3 start = CalculateBezierPoint(i, 0.0f);
    Vector3 end = CalculateBezierPoint(i, 1.0f);
    if (isGrounded) {
        start = GroundWorldPoint(start);
        end = GroundWorldPoint(end);
    }
    std::vector<Vector3> list{start, end};
    // Position 1 puts the inner points between the start and end already in the list.
    FindDrawingPoints(i, 0.0f, 1.0f, list, 1);
    return list;
}

std::vector<Vector3> BezierSpline::GetDrawingPoints() const {
    std::vector<Vector3> all;
    for (int32_t i = 0; i < CurveCount(); ++i) {
        const std::vector<Vector3> curve = FindDrawingPoints(i);
        // Later curves drop their first point, which is the end of the curve before.
        all.insert(all.end(), curve.begin() + (i == 0 ? 0 : 1), curve.end());
    }
    return all;
}

float BezierSpline::CalculateCurveLength(int32_t i) const {
    // Sums the straight pieces between drawing points, so the length is in world units and follows
    // the ground on a grounded spline.
    const std::vector<Vector3> drawn = FindDrawingPoints(i);
    float length = 0.0f;
    for (size_t k = 1; k < drawn.size(); ++k) length += Vector3::Distance(drawn[k - 1], drawn[k]);
    return length;
}

void BezierSpline::FixJoint(int32_t joint) {
    // At an anchor the preceding control point stays, so after AddCurve the first new control
    // point is replaced by the mirror of the old one. At the end of an open spline this does
    // nothing.
    EnforceAnchorMirrored(joint);
    if (loop) {
        points.back() = points.front();
        EnforceAnchorMirrored(0);
    }
}

void BezierSpline::AddCurve() {
    const int32_t joint = ControlPointCount() - 1;
    // Copied by value, because push_back may move the storage.
    const Vector3 last = points.back();
    points.push_back(last + Vector3{1, 0, 0});
    points.push_back(last + Vector3{2, 0, 0});
    points.push_back(last + Vector3{3, 0, 0});
    FixJoint(joint);
}

void BezierSpline::AddCurve(const Vector3& worldPosition) {
    const int32_t joint = ControlPointCount() - 1;
    const Vector3 last = points.back();
    const Vector3 local = transform()->InverseTransformPoint(worldPosition);
    // One unit along the line from the old end to the new one; the two new control points sit that
    // far from their anchors.
    const Vector3 d = (local - last).normalized();
    points.push_back(last + d);
    points.push_back(local - d);
    points.push_back(local);
    FixJoint(joint);
}

void BezierSpline::RemoveCurve() {
    // Keeps at least one curve: 7 points shrink to 4, and 4 stay.
    if (ControlPointCount() < 5) return;
    points.resize(points.size() - 3);
    FixJoint(ControlPointCount() - 1);
}

void BezierSpline::Reset() {
    points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    if (description.empty()) description = "New Bezier";
    int32_t highest = 0;
    if (VornicEngine::GameObject* group = VornicEngine::GameObject::Find("BezierGroup")) {
        // Inactive splines count too, so their IDs are not given out again. Without a group the ID
        // becomes 1.
        for (BezierSpline* spline : group->GetComponentsInChildren<BezierSpline>(true)) {
            highest = std::max(highest, spline->objectID);
        }
    }
    objectID = highest + 1;
    UpdateGameObjectName();
}

void BezierSpline::UpdateGameObjectName() {
    gameObject()->Setname(System::Format::String("{0}: {1}", objectID, description));
}

void BezierSpline::Update() {
    // Grounding comes first because smoothing derives the control points from the anchor
    // positions.
    if (isGrounded) EnforceAllPointsGrounded();
    if (isAutoSmooth) EnforceAllAnchorSmooth();
}

std::vector<BezierSpline*> BezierGroup::bezierSplines() const {
    return CommonUtil::GetAllChildComponent<BezierSpline>(transform());
}

}  // namespace MapEditor
