// ECUtility: the wire encodings at their special values, angles and clamps, rotation matrices,
// horizontal vectors, UTF-16 bytes, and the line and arc tests against a fixture walk map.
#include "app/services/ECUtility.h"

#include <cmath>

#include "support/WalkMapFixture.h"

namespace RestTest {
namespace {

using VornicEngine::Vector3;

// Computes in double and narrows once at the end, so that tiny angles such as -0.003 degrees keep
// their precision.
float Rad(double deg) { return static_cast<float>(deg * M_PI / 180.0); }

// The code is the angle from +x towards +z in steps of 360/65536 degrees, cut toward zero and then
// wrapped to 16 bits. -0.003 degrees is -0.55 steps and becomes 0; -0.006 degrees is -1.09 steps,
// cut to -1, which wraps to 65535. If a tiny x did not count as zero, 0.000009 against z 5 would
// be cut to 16383, one short of 0x4000.
TEST(ECUtilityEncoding, CompressDirH2AtItsSpecialValues) {
    struct Case {
        const char* name;
        float x, z;
        uint16_t expected;
    };
    const Case cases[] = {
        {"+z axis", 0.0f, 1.0f, 0x4000},
        {"-z axis", 0.0f, -1.0f, 0xC000},
        {"zero vector", 0.0f, 0.0f, 0xC000},
        {"tiny x counts as zero", 0.000009f, 5.0f, 0x4000},
        {"+x axis", 1.0f, 0.0f, 0},
        {"-x axis", -1.0f, 0.0f, 0x8000},
        {"45 degrees", 1.0f, 1.0f, 8192},
        {"-0.003 degrees truncates to 0", std::cos(Rad(-0.003)), std::sin(Rad(-0.003)), 0},
        {"-0.006 degrees wraps to 65535", std::cos(Rad(-0.006)), std::sin(Rad(-0.006)), 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ECUtility::CompressDirH2(c.x, c.z), c.expected);
    }
}

// With 256 steps to the full turn, -1 degree is -0.71 steps and becomes 0, while -2 degrees is
// -1.42 steps, cut to -1, and wraps to 255.
TEST(ECUtilityEncoding, CompressDirHAtItsSpecialValues) {
    struct Case {
        float x, z;
        uint8_t expected;
    };
    const Case cases[] = {{0, 0, 192},
                          {0, 1, 64},
                          {0, -1, 192},
                          {1, 0, 0},
                          {-1, 0, 128},
                          {1, 1, 32},
                          {1, -1, 224},
                          {std::cos(Rad(-1.0)), std::sin(Rad(-1.0)), 0},
                          {std::cos(Rad(-2.0)), std::sin(Rad(-2.0)), 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.z);
        EXPECT_EQ(ECUtility::CompressDirH(c.x, c.z), c.expected);
    }
}

TEST(ECUtilityEncoding, DecompressedDirectionsPointWhereTheCodeSays) {
    struct Case {
        uint16_t dir;
        float x, z;
    };
    const Case cases[] = {
        {0, 1, 0}, {0x4000, 0, 1}, {0x8000, -1, 0}, {0xC000, 0, -1}, {8192, 0.70710677f, 0.70710677f}};
    for (const Case& c : cases) {
        const Vector3 v = ECUtility::DecompressDirH2(c.dir);
        EXPECT_NEAR(v.x, c.x, 1e-5f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_NEAR(v.z, c.z, 1e-5f);
        // Every code in the table has a zero low byte, so the shift loses nothing and both
        // decoders must agree: 8192 becomes 32, still 45 degrees.
        const Vector3 w = ECUtility::DecompressDirH(static_cast<uint8_t>(c.dir >> 8));
        EXPECT_NEAR(w.x, c.x, 1e-5f);
        EXPECT_NEAR(w.z, c.z, 1e-5f);
    }
    // dir1 tilts away from the y axis, dir0 turns around it.
    const Vector3 up = ECUtility::DecompressDir(0x4000, 0);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    const Vector3 side = ECUtility::DecompressDir(0x4000, 0x4000);
    EXPECT_NEAR(side.x, 0.0f, 1e-6f);
    EXPECT_NEAR(side.y, 0.0f, 1e-6f);
    EXPECT_NEAR(side.z, 1.0f, 1e-6f);
}

// The input is scaled by 256, 0.5 is added, the fraction is cut toward zero and the low 16 bits
// are kept. -1.0 gives -255.5 and so -255, although FIX8TOFLOAT maps -256 to -1.0; a round trip is
// therefore not exact for it. 128.0 reaches 32768 and wraps to -32768, and 256.0 reaches 65536 and
// wraps to 0.
TEST(ECUtilityEncoding, FixedPointAddsTheHalfBeforeTruncatingTowardZero) {
    struct Case {
        float in;
        int16_t expected;
    };
    const Case cases[] = {{1.5f, 384},      {-1.0f, -255}, {0.0f, 0},        {-0.001f, 0}, {0.001f, 0}, {0.002f, 1},
                          {127.99f, 32765}, {-2.0f, -511}, {128.0f, -32768}, {256.0f, 0},  {NAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ECUtility::FLOATTOFIX8(c.in), c.expected);
    }
    EXPECT_FLOAT_EQ(ECUtility::FIX8TOFLOAT(384), 1.5f);
    EXPECT_FLOAT_EQ(ECUtility::FIX8TOFLOAT(-256), -1.0f);
}

// The lower bound is tested first, and its result is not checked against the upper one. With the
// range 10 to 0, 5 is below 10 and becomes 10, while 15 passes that test, exceeds 0 and becomes 0.
TEST(ECUtilityMath, ClampAndAngles) {
    struct Case {
        float in, lo, hi, out;
    };
    const Case cases[] = {{5, 0, 10, 5},
                          {-1, 0, 10, 0},
                          {11, 0, 10, 10},
                          {0, 0, 10, 0},
                          {10, 0, 10, 10},
                          // An empty range: fMin when below it, else fMax.
                          {5, 10, 0, 10},
                          {-5, 10, 0, 10},
                          {15, 10, 0, 0}};
    for (const Case& c : cases) {
        float v = c.in;
        ECUtility::a_Clamp(v, c.lo, c.hi);
        EXPECT_EQ(v, c.out) << c.in << " in [" << c.lo << ", " << c.hi << "]";
    }
    EXPECT_FLOAT_EQ(ECUtility::RAD2DEG(1.0f), 57.29578f);
    EXPECT_FLOAT_EQ(ECUtility::DEG2RAD(180.0f), 3.1415926f);
}

// The axis runs through the origin and the angle is in radians. The expected points fix the sense
// of turning: a positive angle about y takes x to z, and about z takes y to x, which is opposite
// to the right-hand rule.
TEST(ECUtilityMath, RotationMatrices) {
    struct Case {
        const char* name;
        Vector3 axis;
        float deg;
        Vector3 in, out;
    };
    const Case cases[] = {
        {"x onto z about y", {0, 1, 0}, 90, {1, 0, 0}, {0, 0, 1}},
        {"z onto -x about y", {0, 1, 0}, 90, {0, 0, 1}, {-1, 0, 0}},
        {"y onto x about z", {0, 0, 1}, 90, {0, 1, 0}, {1, 0, 0}},
        {"point on the axis stays", {1, 0, 0}, 37, {2, 0, 0}, {2, 0, 0}},
        {"half turn", {0, 1, 0}, 180, {1, 5, 0}, {-1, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 out;
        ECUtility::a_RotatePosAroundAxis(out, c.in, c.axis, ECUtility::DEG2RAD(c.deg));
        EXPECT_NEAR(out.x, c.out.x, 1e-5f);
        EXPECT_NEAR(out.y, c.out.y, 1e-5f);
        EXPECT_NEAR(out.z, c.out.z, 1e-5f);
    }
    VornicEngine::Matrix4x4 m;
    // Three different nonzero angles, one of them negative, so that swapped arguments, a
    // transposed matrix or a lost sign shows up in the entries checked below.
    const float yaw = 0.3f, pitch = -0.7f, roll = 1.1f;
    ECUtility::a_MatrixRotationYawPitchRoll(m, yaw, pitch, roll);
    EXPECT_NEAR(m(0, 1), std::cos(pitch) * std::sin(roll), 1e-6f);
    EXPECT_NEAR(m(2, 1), -std::sin(pitch), 1e-6f);
    EXPECT_NEAR(m(2, 0), std::sin(yaw) * std::cos(pitch), 1e-6f);
    EXPECT_NEAR(m(1, 2), std::sin(yaw) * std::sin(roll) + std::cos(yaw) * std::sin(pitch) * std::cos(roll), 1e-6f);
    EXPECT_EQ(m(3, 3), 1.0f);
    EXPECT_EQ(m(0, 3), 0.0f);
    EXPECT_EQ(m(3, 0), 0.0f);
    // Yaw alone is the rotation about y.
    VornicEngine::Matrix4x4 a, b;
    ECUtility::a_MatrixRotationYawPitchRoll(a, 0.5f, 0, 0);
    ECUtility::a_RotateAxis(b, {0, 1, 0}, 0.5f);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(a(r, col), b(r, col), 1e-6f) << r << "," << col;
}

// The y difference is dropped before the length is taken: the offset (3, -8, 4) becomes (3, 0, 4),
// whose length 5 gives the direction (0.6, 0, 0.8).
TEST(ECUtilityMath, HorizontalVectorsAndValidity) {
    const Vector3 from(1, 5, 1), to(4, -3, 5);
    const Vector3 d = ECUtility::DistH(from, to);
    EXPECT_EQ(d.x, 3.0f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_EQ(d.z, 4.0f);
    const Vector3 u = ECUtility::DirH(from, to);
    EXPECT_NEAR(u.x, 0.6f, 1e-6f);
    EXPECT_NEAR(u.z, 0.8f, 1e-6f);
    // Straight above: no horizontal direction.
    EXPECT_TRUE(ECUtility::DirH(from, {1, 9, 1}) == Vector3::zero());
    // The third argument is the result when the points have no horizontal distance; when a
    // direction exists, as in the next check, it is ignored.
    EXPECT_TRUE(ECUtility::DirH(from, {1, 9, 1}, {0, 0, 1}) == Vector3(0, 0, 1));
    EXPECT_TRUE(ECUtility::DirH(from, to, {0, 0, 1}) == u);

    struct Case {
        float x, y, z;
        bool invalid;
    };
    // NaN or either infinity in one component is enough to make the vector invalid. INVALID_POS is
    // not reported, so callers have to compare with it themselves.
    const Case cases[] = {{0, 0, 0, false},
                          {NAN, 0, 0, true},
                          {0, INFINITY, 0, true},
                          {0, 0, -INFINITY, true},
                          {ECUtility::INVALID_POS, 0, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(ECUtility::IsVectorInvalid(c.x, c.y, c.z), c.invalid);
}

TEST(ECUtilityMath, Utf16LittleEndianBytes) {
    const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // A, e-acute, a CJK sign, an emoji
    // Each UTF-16 unit is stored low byte first, with no byte order mark in front: U+4E2D gives 2D
    // 4E. The last character, U+1F600, does not fit one unit and takes the surrogate pair D83D
    // DE00.
    const std::vector<uint8_t> expected = {0x41, 0x00, 0xE9, 0x00, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(ECUtility::Utf8ToUnicode(text), expected);
    EXPECT_EQ(ECUtility::UnicodeToUtf8(expected), text);
    EXPECT_TRUE(ECUtility::Utf8ToUnicode("").empty());
    // An odd trailing byte is no whole unit.
    EXPECT_EQ(ECUtility::UnicodeToUtf8({0x41, 0x00, 0x42}), "A");
}

// x: 0123456789
const std::vector<std::string> kArena = {
    "..........",  // z 0
    "..........",  // z 1
    "..........",  // z 2
    "..........",  // z 3
    ".....#....",  // z 4
    "..........",  // z 5
    "..........",  // z 6
    "..........",  // z 7
    "..........",  // z 8
    "..........",  // z 9
};

// Gives each test the map kArena. The index of a string is z and the index of a character in it is
// x, in cells of one unit, so the single '#' blocks x from 5 to 6 and z from 4 to 5.
class ECUtilityWalk : public WalkMapTest {
protected:
    void SetUp() override { LoadMap(kArena); }
};

TEST_F(ECUtilityWalk, LineTestWritesTheStopPointAndKeepsY) {
    // Neither line passes through x or z -1, so the checks prove that the stop point was written,
    // and the 42 shows that y was left alone.
    Vector3 stop(-1, 42, -1);
    EXPECT_FALSE(ECUtility::CheckLinePointAvailable(true, {1.5f, 0, 4.5f}, {8.5f, 0, 4.5f}, stop));
    EXPECT_NEAR(stop.x, 5.0f, 0.01f);
    EXPECT_NEAR(stop.z, 4.5f, 0.01f);
    EXPECT_EQ(stop.y, 42.0f);
    // On success the stop point takes x and z from the end of the line, but not the end's y of 3.
    EXPECT_TRUE(ECUtility::CheckLinePointAvailable(false, {1.5f, 0, 1.5f}, {8.5f, 3, 1.5f}, stop));
    EXPECT_NEAR(stop.x, 8.5f, 1e-6f);
    EXPECT_EQ(stop.y, 42.0f);
}

TEST_F(ECUtilityWalk, ArcTest) {
    struct Case {
        const char* name;
        Vector3 start, end, axis;
        bool ok;
    };
    // The third arc turns about 12 degrees at radius 2.2, some 0.46 units, and passes although its
    // end lies in the blocked cell: arcs this short are accepted without regard to the map. In the
    // second, ends at z 1.6 instead of 1.5 make the way through z 4.5 slightly shorter than a half
    // turn. The last one bulges to x 10.66 at z 5.5, beyond the ten cells.
    const Case cases[] = {
        // Around (5.5, 4.5) at radius 3: the blocked cell is the centre, never on the arc.
        {"quarter arc around the wall", {8.5f, 0, 4.5f}, {5.5f, 0, 7.5f}, {5.5f, 0, 4.5f}, true},
        // Around (5.5, 1.5) at radius 3: the half turn from east to west passes (5.5, 4.5).
        {"half arc through the wall", {8.5f, 0, 1.6f}, {2.5f, 0, 1.6f}, {5.5f, 0, 1.5f}, false},
        {"less than two units of arc", {5.2f, 0, 3.9f}, {5.4f, 0, 4.4f}, {3.0f, 0, 4.0f}, true},
        {"arc leaving the map", {8.5f, 0, 8.5f}, {8.5f, 0, 2.5f}, {7.5f, 0, 5.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ECUtility::CheckArcPointAvailable(true, c.start, c.end, c.axis), c.ok);
    }
}

// The first arc is about 0.64 units long and the second has no length, so both pass with the map
// unloaded. The quarter turn at radius 3 is about 4.71 units, needs the map and fails without it.
TEST_F(WalkMapTest, ShortArcsNeedNoMap) {
    s_unloadWalkMap();
    EXPECT_TRUE(ECUtility::CheckArcPointAvailable(false, {1, 0, 0}, {0.8f, 0, 0.6f}, {0, 0, 0}));
    EXPECT_TRUE(ECUtility::CheckArcPointAvailable(false, {5, 0, 0}, {5, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(ECUtility::CheckArcPointAvailable(false, {3, 0, 0}, {0, 0, 3}, {0, 0, 0}));
}

}  // namespace
}  // namespace RestTest
