// Math value types against known values: the Euler order (z, then x, then y), rotation of vectors in
// the left-handed, y-up frame, matrices and their inverses.

#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "system/Boxed.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

using namespace VornicEngine;

// Each component gets its own non-fatal check, so one failure still reports the other two. The
// tolerance is absolute, and a failure points at these lines, so callers that loop add a trace
// naming the case.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RotateCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Rotating by Euler(x, y, z) turns about z first, then x, then y; positive turns are clockwise
// seen from the axis's positive end, so yaw 90 takes forward to right and pitch 90 takes it down.
const RotateCase kRotations[] = {
    {{0, 90, 0}, Vector3::forward(), Vector3::right()},
    {{90, 0, 0}, Vector3::forward(), Vector3::down()},
    {{0, 0, 90}, Vector3::right(), Vector3::up()},
    {{90, 90, 0}, Vector3::right(), Vector3::back()},
    {{0, 90, 90}, Vector3::right(), Vector3::up()},
    {{90, 0, 90}, Vector3::right(), Vector3::forward()},
    {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
};

// The row {90, 0, 90} tells the order apart: z takes right to up, then x takes up to forward. With
// x first, right would stay put and z would leave it at up.
TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    for (const auto& c : kRotations) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
        // A product applies its rightmost factor first, so the z turn stands last here. This
        // checks that Euler gives the same rotation as three single-axis turns.
        const Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::up()) *
                                    Quaternion::AngleAxis(c.euler.x, Vector3::right()) *
                                    Quaternion::AngleAxis(c.euler.z, Vector3::forward());
        EXPECT_TRUE(composed == Quaternion::Euler(c.euler));
    }
}

// Angles come back from 0 up to 360, so -20 reads as 340 and -90 as 270. At pitch 90 yaw and roll
// turn about the same line, so many pairs describe one rotation; the expected answer puts the
// whole turn in yaw and leaves roll at 0.
TEST(QuaternionTest, EulerAnglesRoundTripIntoTheEnginesRange) {
    const struct {
        Vector3 in, out;
    } cases[] = {
        {{30, 45, 60}, {30, 45, 60}}, {{10, 200, 350}, {10, 200, 350}}, {{-20, 0, 0}, {340, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},   {{90, 30, 0}, {90, 30, 0}},       {{270, 0, 0}, {270, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The tolerance is in degrees and wider than the default, because recovering an angle from
        // float components loses precision, most of all near a pitch of 90.
        ExpectNear(e, c.out, 0.05f);
        EXPECT_TRUE(Quaternion::Euler(e) == Quaternion::Euler(c.in));
    }
}

TEST(QuaternionTest, LookFromToInverseAndSlerp) {
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    // Both a yaw and a pitch of 180 take forward to back, but the pitch would also turn up into
    // down. Checking up shows that the hint was respected.
    ExpectNear(Quaternion::LookRotation({0, 0, -1}) * Vector3::up(), Vector3::up());
    // Looking straight up: the up hint is parallel, the forward axis must still land on the target.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    // A zero vector gives no direction to look in; the expected answer is no rotation, not NaN
    // components.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());

    // The second and fourth pairs are opposite, where the cross product is zero and names no axis
    // to turn about. The third pair has unequal lengths, which is why both sides are normalized
    // before comparing: a rotation cannot change length.
    const Vector3 pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {-3, 1, 0.5f}}, {{1, 0, 0}, {-1, 0, 0}}};
    for (const auto& p : pairs)
        ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());

    const Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f) ==
                Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(MatrixTest, TrsMapsPointsAndVectorsAndInverts) {
    // Scale applies first, then rotation, then translation. The point (1, 0, 0) becomes (2, 0, 0),
    // yaw 90 turns it to (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1). A vector skips the
    // translation and stays at (0, 0, -2).
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1});
    ExpectNear(m.MultiplyPoint({1, 0, 0}), {1, 2, 1});
    ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 0, -2});
    ExpectNear(m.lossyScale(), {2, 2, 2});
    EXPECT_TRUE(m.rotation() == Quaternion::Euler(0, 90, 0));
    // The scale alone sets the determinant, 2 * 2 * 2 = 8; rotation contributes a factor of 1 and
    // translation nothing.
    EXPECT_NEAR(m.determinant(), 8.0f, 1e-4f);

    const Matrix4x4 product = m * m.inverse();
    const Matrix4x4 identity = Matrix4x4::identity();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), identity(r, c), 1e-5f) << r << "," << c;
    }
    ExpectNear(m.inverse().MultiplyPoint3x4({1, 2, 1}), {1, 0, 0});
    // Flattening y makes the determinant 0. The result is the zero matrix, compared exactly, so
    // callers get neither an exception nor infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero()) << "a singular matrix has no inverse";
}

TEST(MatrixTest, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::identity();
    // Clearing this element drops the constant part of w. Left at 1, w would be z + 1, so 3 for
    // the point below; now it is 2 and {2, 4, 2} divides down to {1, 2, 1}. The 3x4 form ignores
    // the bottom row and returns the point unchanged.
    m.m33 = 0;
    m.m32 = 1;  // w = z
    ExpectNear(m.MultiplyPoint({2, 4, 2}), {1, 2, 1});
    ExpectNear(m.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2});
}

TEST(MatrixTest, IndexingOutsideTheMatrixThrows) {
    Matrix4x4 m = Matrix4x4::identity();
    // Row 4 is the first one past the end. Row and column need checking separately, since a bad
    // pair can still land inside sixteen flat elements.
    EXPECT_THROW(m(4, 0), System::IndexOutOfRangeException);
    EXPECT_THROW(m.GetColumn(-1), System::IndexOutOfRangeException);
    EXPECT_THROW((void)Vector3()[3], System::IndexOutOfRangeException);
}

TEST(MathfTest, AnglesAndRanges) {
    // The calls run while the table is built. DeltaAngle takes the short way round: 350 - 10 = 340
    // becomes -20. PingPong(4, 3) walks back from 3 to 2, Lerp clamps its factor 2 to 1, LerpAngle
    // gives 350 + 20 / 2 = 360 without wrapping to 0, and Round sends halves to the even
    // neighbour.
    const struct {
        float value, expected;
    } deltas[] = {{Mathf::DeltaAngle(10, 350), -20},
                  {Mathf::DeltaAngle(350, 10), 20},
                  {Mathf::DeltaAngle(0, 180), 180},
                  {Mathf::Repeat(-1, 3), 2},
                  {Mathf::PingPong(4, 3), 2},
                  {Mathf::InverseLerp(2, 4, 3), 0.5f},
                  {Mathf::Lerp(0, 10, 2), 10},
                  {Mathf::LerpAngle(350, 10, 0.5f), 360},
                  {Mathf::MoveTowards(0, 10, 3), 3},
                  {Mathf::Round(2.5f), 2},
                  {Mathf::Round(3.5f), 4}};
    for (const auto& d : deltas) EXPECT_NEAR(d.value, d.expected, 1e-4f);
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    // The sum rounds to the next float above 1, so the two arguments really differ and an exact
    // comparison would fail.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
}

TEST(ValueTypesTest, ColourRectBoundsAndRay) {
    // 0.5 * 255 = 127.5 rounds up to 128, and the alpha of 2 is clamped before scaling.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 2.0f)), Color32(255, 128, 0, 255));
    EXPECT_TRUE(Rect(0, 0, 2, 2).Contains({0, 0}));
    // The minimum edges belong to the rect and the maximum edges do not, so x = 2 is outside.
    EXPECT_FALSE(Rect(0, 0, 2, 2).Contains({2, 1}));
    EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps(Rect(1, 1, 2, 2)));

    // The arguments are centre and size, so the box spans -1 to 1 on each axis. The ray from z =
    // -5 meets the face at z = -1 after 4 units.
    Bounds b({0, 0, 0}, {2, 2, 2});
    float distance = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, -5}, {0, 0, 1}), distance));
    EXPECT_NEAR(distance, 4.0f, 1e-5f);
    EXPECT_FALSE(b.IntersectRay(Ray({0, 3, -5}, {0, 0, 1})));
    EXPECT_FALSE(b.IntersectRay(Ray({0, 0, 5}, {0, 0, 1}))) << "the box is behind the ray";
    // Growing to a point moves only the sides it lies beyond: max x goes from 1 to 3 and the rest
    // stay.
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.max(), {3, 1, 1});
    ExpectNear(b.min(), {-1, -1, -1});
}

TEST(ValueTypesTest, BoxedValuesCarryTheEngineName) {
    auto boxed = System::Box(Vector3(1, 2, 3));
    EXPECT_EQ(boxed->GetType().FullName(), "VornicEngine.Vector3");
    // Two separate boxes are equal by value, not by address. The temporary box lives until the end
    // of this statement, so its raw pointer stays valid for the call.
    EXPECT_TRUE(boxed->Equals(System::Box(Vector3(1, 2, 3)).Get()));
    EXPECT_EQ(System::Box(Quaternion::identity())->GetType().Name(), "Quaternion");
}

}  // namespace
}  // namespace EngineTests
