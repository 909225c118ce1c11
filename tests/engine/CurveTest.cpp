#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace {

using namespace VornicEngine;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // The straight line made of two keys with matching slopes.
    AnimationCurve line({{0, 0, 0, 1}, {1, 1, 1, 0}});
    // Flat slopes: the smooth step 3s^2 - 2s^3 from 2 to 4.
    AnimationCurve smooth({{1, 2, 0, 0}, {3, 4, 0, 0}});
    AnimationCurve step({{0, 5, 0, std::numeric_limits<float>::infinity()}, {1, 9, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        float t;
        float want;
    };
    const Case cases[] = {
        {&line, -1, 0},  {&line, 0.25f, 0.25f}, {&line, 0.5f, 0.5f},
        {&line, 2, 1},   {&smooth, 2, 3},       {&smooth, 1.5f, 2 + 2 * (3 * 0.0625f - 2 * 0.015625f)},
        {&smooth, 0, 2}, {&smooth, 5, 4},       {&step, 0.9f, 5},
        {&step, 1, 9},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.want, 1e-5f) << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // Keys are kept in time order.
    AnimationCurve added;
    added.AddKey(1, 10);
    added.AddKey(0, 0);
    EXPECT_EQ(added.keys().front().time, 0.0f);
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 10)->Evaluate(1), 5.0f, 1e-5f);
}

TEST(Vector3Slerp, TurnsTheDirectionAndRunsTheLength) {
    const Vector3 a(1, 0, 0);
    const Vector3 b(0, 3, 0);
    const Vector3 mid = Vector3::Slerp(a, b, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, a), 45.0f, 1e-3f);
    // The ends exactly, with the factor clamped.
    const Vector3 p(10, 20, 30), q(40, 50, 60);
    EXPECT_EQ(Vector3::Slerp(p, q, 0).x, 10.0f);
    EXPECT_EQ(Vector3::Slerp(p, q, 1).z, 60.0f);
    EXPECT_EQ(Vector3::Slerp(p, q, 7).y, 50.0f);
    // A zero end has no direction: the length runs linearly.
    EXPECT_EQ(Vector3::Slerp(Vector3::zero(), Vector3(0, 0, 8), 0.25f), Vector3(0, 0, 2));
    // Opposite directions turn through a perpendicular.
    const Vector3 half = Vector3::Slerp(Vector3(1, 0, 0), Vector3(-1, 0, 0), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);
}

}  // namespace
