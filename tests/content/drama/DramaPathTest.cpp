// Drama paths: the point places, the speed entries and fields of view, the Catmull-Rom curve with
// its closure rule, and moves along paths in real frames (duration, look-ahead, offsets).
#include "DramaFixture.h"

#include <cmath>
#include <limits>

#include "content/drama/CGLuaEventMove.h"
#include "content/drama/WEventMove.h"
#include "content/drama/WPath.h"
#include "content/drama/WPathPoint.h"
#include "engine/animation/TweenPackage.h"

namespace drama_test {
namespace {

using RQK::WPath;
using VornicEngine::TweenPackage;
using VornicEngine::Vector3;

class DramaPath : public DramaFixture {
protected:
    // A path whose children stand at the positions, each point with `times[k]` (1 by default).
    static WPath* MakePath(const std::string& name, const std::vector<Vector3>& positions,
                           const std::vector<float>& times = {}, float initSpeed = -1.0f) {
        Ref<GameObject> go = Node(name);
        for (size_t k = 0; k < positions.size(); ++k) {
            Ref<GameObject> point = Node("P" + std::to_string(k), go.Get());
            point->transform()->Setposition(positions[k]);
            auto* p = point->AddComponent<RQK::WPathPoint>();
            if (k < times.size()) p->mTime = times[k];
        }
        auto* path = go->AddComponent<WPath>();
        path->mInitSpeed = initSpeed;
        path->InitPathPoints();
        return path;
    }
};

TEST_F(DramaPath, PlacesSpeedsAndFieldsOfView) {
    struct Case {
        const char* label;
        std::vector<Vector3> points;
        std::vector<float> times;
        float initSpeed;
        std::vector<float> places;
        float firstSpeed;
    };
    const std::vector<Case> cases = {
        {"FourPoints", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {}, -1.0f, {0.0f, 0.325f, 0.65f, 1.0f}, 0.325f},
        {"TwoPointsWithInitialSpeed", {{0, 0, 0}, {5, 0, 0}}, {1, 2}, 0.5f, {0.0f, 1.0f}, 0.51f},
        {"TwoPointsFirstStretchSpeed", {{0, 0, 0}, {5, 0, 0}}, {1, 2}, -1.0f, {0.0f, 1.0f}, 0.5f},
        {"OnePointComputesNothing", {{0, 0, 0}}, {}, -1.0f, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WPath* path = MakePath(c.label, c.points, c.times, c.initSpeed);
        ASSERT_EQ(path->mPointPercent.size(), c.places.size());
        for (size_t k = 0; k < c.places.size(); ++k) EXPECT_FLOAT_EQ(path->mPointPercent[k], c.places[k]) << k;
        if (c.places.empty()) {
            EXPECT_TRUE(path->mSpeeds.empty());
            EXPECT_TRUE(path->mPointFov.empty());
            continue;
        }
        EXPECT_FLOAT_EQ(path->mSpeeds[0].y, c.firstSpeed);
        EXPECT_EQ(path->mSpeeds.size(), 1 + 2 * (c.points.size() - 1));
        EXPECT_FLOAT_EQ(path->mSpeedsAtPoint[0].y, c.firstSpeed);
        for (const Vector3& fov : path->mPointFov) EXPECT_FLOAT_EQ(fov.x, 60.0f) << "a point's -1 is the default";
    }
}

TEST_F(DramaPath, ReadingThePointsAgainGivesTheSameCurves) {
    WPath* path = MakePath("Again", {{0, 0, 0}, {1, 0, 2}, {3, 1, 2}});
    const auto places = path->mPointPercent;
    const auto speeds = path->GetSpeeds();
    path->InitPathPoints();
    EXPECT_EQ(path->mPointPercent, places);
    ASSERT_EQ(path->GetSpeeds().size(), speeds.size());
    for (size_t k = 0; k < speeds.size(); ++k) EXPECT_EQ(path->GetSpeeds()[k], speeds[k]);
}

// The curve meets each point at k/(n-1); a path whose first and last points coincide takes its
// outer control points from the other end, so the curve closes smoothly.
TEST_F(DramaPath, CatmullRomMeetsThePointsAndClosesALoop) {
    const std::vector<Vector3> open = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    for (size_t k = 0; k < open.size(); ++k) {
        EXPECT_EQ(TweenPackage::PointOnPath(open, static_cast<float>(k) / 3.0f), open[k]) << k;
    }
    const std::vector<Vector3> closed = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}};
    auto catmullRom = [](Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u) {
        return ((a * -1.0f + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
                (c - a) * u + b * 2.0f) *
               0.5f;
    };
    // First section of the closed path: control points P3, P0, P1, P2.
    EXPECT_EQ(TweenPackage::PointOnPath(closed, 0.125f), catmullRom(closed[3], closed[0], closed[1], closed[2], 0.5f));
    // Last section: P2, P3, P4, P1.
    EXPECT_EQ(TweenPackage::PointOnPath(closed, 0.875f), catmullRom(closed[2], closed[3], closed[4], closed[1], 0.5f));
    // The same slope leaving the start as arriving at the end.
    const Vector3 leaving = TweenPackage::PointOnPath(closed, 0.001f) - closed[0];
    const Vector3 arriving = closed[4] - TweenPackage::PointOnPath(closed, 0.999f);
    EXPECT_NEAR(leaving.x, arriving.x, 1e-4f);
    EXPECT_NEAR(leaving.z, arriving.z, 1e-4f);
    // An open path's first section uses 2·P0 − P1 instead.
    EXPECT_EQ(TweenPackage::PointOnPath(open, 1.0f / 6.0f),
              catmullRom(open[0] * 2.0f - open[1], open[0], open[1], open[2], 0.5f));
    // A t far outside 0..1 extrapolates the end section it lies beyond; one that is not a number
    // gives no point, and neither overflows the section index.
    const Vector3 before = open[0] * 2.0f - open[1];
    const Vector3 after = open[3] * 2.0f - open[2];
    EXPECT_EQ(TweenPackage::PointOnPath(open, 1000.0f), catmullRom(open[1], open[2], open[3], after, 3000.0f - 2.0f));
    EXPECT_EQ(TweenPackage::PointOnPath(open, -1000.0f), catmullRom(before, open[0], open[1], open[2], -3000.0f));
    for (const float t : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(std::isfinite(TweenPackage::PointOnPath(open, t).x)) << t;
    }
}

// A forward move on two points whose second has a time of 2 s takes about 2 s; the curve-facing
// driver looks 0.05 ahead on the path, past its end too; an offset lifts the driver, not its view.
TEST_F(DramaPath, MovesTakeTheirTimeAndLookAhead) {
    struct Case {
        const char* label;
        bool cutscene;
        Vector3 offset;
    };
    for (const Case& c : {Case{"DramaMove", false, {}}, Case{"CutsceneMoveWithOffset", true, {0, 1, 0}}}) {
        SCOPED_TRACE(c.label);
        ProbeEvent::frame = 0;
        WPath* path = MakePath(std::string(c.label) + "Path", {{0, 0, 0}, {10, 0, 0}}, {1, 2});
        Ref<GameObject> driver = Node(std::string(c.label) + "Driver");
        Ref<GameObject> root = Node(c.label);
        root->AddComponent<CGLuaDrama>();
        RQK::PathMove* move = nullptr;
        RQK::WEvent* event = nullptr;
        if (c.cutscene) {
            auto* m = Event<CGLuaEventMove>("Move", root.Get());
            m->mPosOffset = c.offset;
            move = m;
            event = m;
        } else {
            auto* m = Event<RQK::WEventMove>("Move", root.Get());
            move = m;
            event = m;
        }
        move->mPath = Ref<VornicEngine::Transform>(path->transform());
        move->mDriver = Ref<VornicEngine::Transform>(driver->transform());
        move->mDriverType = RQK::PathMove::DRIVERTYPE::GAMEOBJECT;
        int frames = 0;
        while (!event->IsFinish() && frames < 300) {
            Step();
            ++frames;
            if (frames == 50) {
                EXPECT_NEAR(driver->transform()->position().x, 4.9f, 0.3f);
                EXPECT_NEAR(driver->transform()->position().y, c.offset.y, 1e-4f);
                // Facing a point on the path itself: lower than the driver by the offset.
                const Vector3 forward = driver->transform()->forward();
                EXPECT_NEAR(forward.y < 0.0f ? -1.0f : 0.0f, c.offset.y > 0.0f ? -1.0f : 0.0f, 1e-6f);
            }
        }
        EXPECT_NEAR(frames * kDt, 2.0f, 0.1f);
        EXPECT_NEAR(driver->transform()->position().x, 10.0f, 1e-3f);
        // At the end it still looks ahead, at the extrapolated curve's point 0.05 further (0.5 units
        // along x), on the path itself, below an offset driver.
        const Vector3 ahead = TweenPackage::PointOnPath(path->mChildrenPos, 1.05f);
        EXPECT_NEAR(ahead.x, 10.5f, 1e-3f);
        const Vector3 expected = (ahead - driver->transform()->position()).normalized();
        EXPECT_NEAR(driver->transform()->forward().x, expected.x, 1e-3f);
        EXPECT_NEAR(driver->transform()->forward().y, expected.y, 1e-3f);
    }
}

TEST_F(DramaPath, AMoveWithoutAPathSaysSoAndNeverFinishes) {
    Ref<GameObject> root = Node("NoPath");
    root->AddComponent<CGLuaDrama>();
    auto* move = Event<RQK::WEventMove>("Lost", root.Get());
    move->mDriver = Ref<VornicEngine::Transform>(Node("Driver")->transform());
    Step(5);
    EXPECT_FALSE(move->IsFinish());
    const auto errors = Logged(VornicEngine::LogType::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "path is null:Lost"), errors.end());
}

}  // namespace
}  // namespace drama_test
