// Map-editor data: region ids and renumbering, the map-data paths (kept inside their folder), spawn
// lists and markers, and Bezier splines (mirroring, smoothing, loops, curves added and removed).
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "content/mapeditor/BezierSpline.h"
#include "content/mapeditor/CommonUtil.h"
#include "content/mapeditor/GenerateGroup.h"
#include "content/mapeditor/RegionGroup.h"
#include "engine/core/Application.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "system/Exception.h"

namespace mapeditor_test {
namespace {

using namespace MapEditor;
using VornicEngine::GameObject;
using VornicEngine::Vector3;

// Exercises the map-editor components on small scenes built in each test. A region group collects
// the region data below it, hands out ids per function type and renumbers them; a generate group
// keeps lists of spawn positions and shows markers for the selected one. The spline tests set
// control points and check what the spline derives from them: mirrored handles, smoothed handles,
// loop closure and the points used for drawing. Expected positions are exact wherever the
// arithmetic is.
class MapEditorData : public RestTest::SceneFixture {};

TEST_F(MapEditorData, RegionIdsFollowTheirListsAndRenumber) {
    Ref<GameObject> root = Node("Regions");
    auto* group = root->AddComponent<RegionGroup>();
    Frames(1);
    EXPECT_EQ(group->regionNum, 0);
    EXPECT_EQ(group->regionDataDict.get().size(), 7u);
    // With no region of that type the first id is 1.
    EXPECT_EQ(group->GetNextRegionID(REGION_FUNCTION_TYPE::Precinct), 1);

    struct Case {
        const char* label;
        std::vector<int32_t> ids;
        int32_t next;
        std::vector<int32_t> renumbered;
    };
    // The next id is the largest one plus 1, not the count plus 1 and not the first free number:
    // ids 2 and 7 give 8. Renumbering then closes the gaps to 1 and 2 in the order the regions
    // were made.
    const std::vector<Case> cases = {
        {"Gaps", {2, 7}, 8, {1, 2}},
        {"InOrder", {1, 2, 3}, 4, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<GameObject> folder = Node(c.label, root.Get());
        std::vector<RegionData*> made;
        for (int32_t id : c.ids) {
            Ref<GameObject> go = Node("R", folder.Get());
            go->AddComponent<Rect>();
            auto* data = go->AddComponent<MusicRegionData>();
            data->m_RegionID = id;
            made.push_back(data);
        }
        // Collects the regions just placed under the root, so it must come before the next id is
        // asked for.
        group->UpdateRegionDataList();
        EXPECT_EQ(group->GetNextRegionID(REGION_FUNCTION_TYPE::Music), c.next);
        group->RegenerateRegionID();
        for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->m_RegionID, c.renumbered[i]) << i;
        if (c.ids != c.renumbered) {
            // The object was created as "R"; renumbering rebuilds the name from the function type,
            // the new id and the region's name.
            EXPECT_EQ(made[0]->gameObject()->name(), "Music1: New Region");
        }
        // Removed at once, so these regions take no part in the next case's ids.
        VornicEngine::Object::DestroyImmediate(folder);
    }
}

TEST_F(MapEditorData, ShapesAndDataAreCreatedWithTheNextIdOfTheirType) {
    Ref<GameObject> root = Node("Regions");
    auto* group = root->AddComponent<RegionGroup>();
    Shape* rect = group->CreateRegionShape(REGION_SHAPE_TYPE::Rect);
    Shape* circle = group->CreateRegionShape(REGION_SHAPE_TYPE::Circle);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->gameObject()->name(), "New Region");
    EXPECT_EQ(rect->gameObject()->hideFlags(), VornicEngine::HideFlags::DontSave);
    // 9 is not a shape type, and the answer is null instead of a default shape.
    EXPECT_EQ(group->CreateRegionShape(static_cast<REGION_SHAPE_TYPE>(9)), nullptr);
    // The two calls show that each added region is counted at once: the second gets id 2 without a
    // call to UpdateRegionDataList in between.
    RegionData* first = group->AddRegionData2Shape(rect, REGION_FUNCTION_TYPE::Precinct);
    RegionData* second = group->AddRegionData2Shape(circle, REGION_FUNCTION_TYPE::Precinct);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_RegionID, 1);
    EXPECT_EQ(second->m_RegionID, 2);
    EXPECT_EQ(second->m_Shape.Get(), circle);
    // This function type yields no data component, and the count of 2 below shows that the refused
    // call adds nothing.
    EXPECT_EQ(group->AddRegionData2Shape(rect, REGION_FUNCTION_TYPE::Environment), nullptr);
    EXPECT_EQ(group->regionNum, 2);
    EXPECT_EQ(group->GetShapesWithType(REGION_SHAPE_TYPE::Circle).size(), 1u);
    second->UpdateGameObjectName();
    EXPECT_EQ(circle->gameObject()->name(), "Precinct2: New Region");
}

// The map-data folder is named after the level; a name that would lead out of the data folder is
// refused instead of creating a folder elsewhere.
TEST_F(MapEditorData, MapDataPathsStayInsideTheirFolder) {
    const std::filesystem::path base = MakeTempDir("gc_mapeditor_");
    // The terrain folder is expected beside this data folder, not inside it, so the whole test
    // stays within the temporary directory.
    VornicEngine::Application::SetdataPath((base / "Data").string());
    const std::filesystem::path file = CommonUtil::GetMapDataFileName("Forest.unity", true);
    EXPECT_EQ(file, base / "TerrainData" / "Forest" / "Level_Forest_mapData.dat");
    EXPECT_TRUE(std::filesystem::is_directory(base / "TerrainData" / "Forest"));
    // The flag picks the ending, dat for true and xml for false. The level name is the same with
    // and without its scene extension.
    EXPECT_EQ(CommonUtil::GetMapDataFileName("Forest", false).filename(), "Level_Forest_mapData.xml");
    // Three ways out: a leading parent step, an absolute path, and parent steps hidden behind a
    // folder, where a/../../Escape comes down to ../Escape.
    for (const char* bad : {"../Escape", "/etc/Escape", "a/../../Escape"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(CommonUtil::GetSavePath(bad), System::UnauthorizedAccessException);
    }
    // Joined to the terrain folder, the first and third names would land here, so this shows that
    // they were refused before anything was created.
    EXPECT_FALSE(std::filesystem::exists(base / "Escape"));
    std::filesystem::remove_all(base);
}

TEST_F(MapEditorData, RandomPositionListsAndTheirMarkers) {
    Ref<GameObject> root = Node("Spawns");
    auto* group = root->AddComponent<GenerateGroup>();
    // The adds give indices, which still name their element after later adds have moved the lists.
    const int32_t first = group->AddRandPosList();
    EXPECT_EQ(group->AddRandPosList(), 1);
    group->m_randPosLists[static_cast<size_t>(first)].id = 1;
    group->m_randPosLists[1].id = 4;
    const int32_t third = group->AddRandPosList();
    // One more than the largest id, 4, although only two lists exist.
    EXPECT_EQ(group->m_randPosLists[static_cast<size_t>(third)].id, 5);
    for (int32_t list = 0; list < 3; ++list) {
        const int32_t at = group->AddRandPos({1, 0, static_cast<float>(list)}, list);
        // Forty more positions make the vector grow, so the index is used to find the first one
        // again instead of a reference.
        for (int32_t more = 0; more < 40; ++more) group->AddRandPos({2, 0, static_cast<float>(list)}, list);
        EXPECT_EQ(at, 0);
        EXPECT_EQ(group->m_randPosLists[static_cast<size_t>(list)].posList[static_cast<size_t>(at)].position.x, 1.0f);
        // Leaves the position at x 1 and the first of those at x 2.
        group->m_randPosLists[static_cast<size_t>(list)].posList.resize(2);
    }
    group->SetRandPosListSelected(0);
    group->SetRandPosListSelected(1);
    group->SetRandPosListSelected(2);
    // Selecting the same list again must neither switch it off nor add a second set of markers.
    group->SetRandPosListSelected(2);
    EXPECT_TRUE(group->IsRandPosListSelected(2));
    for (int32_t list = 0; list < 2; ++list) {
        for (const RandPos& pos : group->m_randPosLists[static_cast<size_t>(list)].posList) {
            // Selecting another list takes the markers of the previous one away.
            EXPECT_EQ(pos.GetDrawerObj(), nullptr);
        }
    }
    const RandPos& shown = group->m_randPosLists[2].posList[1];
    ASSERT_NE(shown.GetDrawerObj(), nullptr);
    EXPECT_EQ(shown.GetDrawerObj()->transform()->position(), (Vector3{2, 0, 2}));
    EXPECT_EQ(RandPosDrawer::drawerRoot->childCount(), 2) << "one marker per position, selected twice";
    // There is no list 7, so the selection stays at 2.
    group->SetRandPosListSelected(7);
    EXPECT_EQ(group->GetSelectedRandPosListIndex(), 2);
    // Index 3 is one past the last list and gives -1. The removal below aims at position 5 of a
    // list holding two; each call logs its own warning.
    EXPECT_EQ(group->AddRandPos({}, 3), -1);
    group->RemoveRandPos(5, 2);
    const auto warnings = Logged(VornicEngine::LogType::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Random position group index is out of range."),
              warnings.end());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Random position index is out of range."), warnings.end());
    // A static member that outlives this test's scene, so it is cleared to keep later tests from
    // reaching this scene's marker root.
    RandPosDrawer::drawerRoot = nullptr;
}

class BezierSplines : public RestTest::SceneFixture {
protected:
    // Grounding is switched off so that points stay where a test puts them. The node is kept in
    // m_nodes, which lets the tests work with the plain pointer.
    BezierSpline* Spline(const std::string& name = "Spline") {
        m_nodes.push_back(Node(name));
        auto* spline = m_nodes.back()->AddComponent<BezierSpline>();
        spline->isGrounded = false;
        return spline;
    }
    std::vector<Ref<GameObject>> m_nodes;
};

TEST_F(BezierSplines, CurvesAreAddedMirroredAndRemoved) {
    BezierSpline* spline = Spline();
    EXPECT_EQ(spline->CurveCount(), 1);
    spline->RemoveCurve();
    EXPECT_EQ(spline->ControlPointCount(), 4) << "the last curve stays";
    spline->AddCurve();
    // Each further curve shares its first anchor with the end of the previous one and so adds
    // three points: 4, 7, 10.
    ASSERT_EQ(spline->ControlPointCount(), 7);
    EXPECT_EQ(spline->GetControlPoint(6), (Vector3{6, 0, 0}));
    EXPECT_EQ(spline->GetControlPoint(4) - spline->GetControlPoint(3),
              spline->GetControlPoint(3) - spline->GetControlPoint(2));
    spline->SetControlPoint(2, {2, 1, 0});
    // Anchor 3 lies at (3, 0, 0), so the opposite handle is twice the anchor minus the moved
    // point: (6 - 2, 0 - 1, 0).
    EXPECT_EQ(spline->GetControlPoint(4), (Vector3{4, -1, 0})) << "mirrored through anchor 3";
    spline->RemoveCurve();
    EXPECT_EQ(spline->ControlPointCount(), 4);
    // Four points are left, which makes 3 the last valid index.
    EXPECT_THROW(spline->GetControlPoint(4), System::IndexOutOfRangeException);
}

// Anchors 10 apart on a line: each smoothed control point lies (10 + 10)·2/20 = 2 from its anchor.
TEST_F(BezierSplines, SmoothingPlacesControlPointsBySmoothValue) {
    BezierSpline* spline = Spline();
    // The anchors are the points 0, 3 and 6, at x 0, 10 and 20. The handles start away from their
    // smoothed places, so the test sees them move.
    spline->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {20, 0, 0}};
    spline->SetIsAutoSmooth(true);
    EXPECT_NEAR(Vector3::Distance(spline->GetControlPoint(2), spline->GetControlPoint(3)), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(spline->GetControlPoint(4), spline->GetControlPoint(3)), 2.0f, 1e-4f);
    // The handles lie on either side of the anchor at x 10: 10 - 2 and 10 + 2.
    EXPECT_EQ(spline->GetControlPoint(2), (Vector3{8, 0, 0}));
    EXPECT_EQ(spline->GetControlPoint(4), (Vector3{12, 0, 0}));
}

TEST_F(BezierSplines, ALoopKeepsItsLastPointOnItsFirst) {
    BezierSpline* spline = Spline();
    spline->AddCurve();
    spline->AddCurve();
    spline->SetLoop(true);
    // Three curves have ten points, so this is 9.
    const int32_t last = spline->ControlPointCount() - 1;
    struct Move {
        int32_t index;
        Vector3 to;
    };
    // Covers both ends of the seam, an anchor away from it and the handle next to the first point.
    // Whichever is moved, the first and last points must stay equal.
    for (const Move& move : {Move{0, {0, 2, 1}}, Move{last, {-1, 3, 0}}, Move{3, {3, 1, 4}}, Move{1, {1, 1, 1}}}) {
        spline->SetControlPoint(move.index, move.to);
        EXPECT_EQ(spline->GetControlPoint(last), spline->GetControlPoint(0)) << move.index;
    }
    // Smoothing recomputes handles on every side of the seam, so closure is checked again with it
    // on.
    spline->SetIsAutoSmooth(true);
    spline->SetControlPoint(0, {0, 0, -2});
    EXPECT_EQ(spline->GetControlPoint(last), spline->GetControlPoint(0));
}

TEST_F(BezierSplines, DrawingPointsFollowTheCurveAndResetNumbersInTheGroup) {
    BezierSpline* spline = Spline();
    // A U shape: the chord from first to last point is 10 long and the legs of the control polygon
    // are 5 + 10 + 5 = 20.
    spline->points = {{0, 0, 0}, {0, 0, 5}, {10, 0, 5}, {10, 0, 0}};
    const std::vector<Vector3> drawn = spline->GetDrawingPoints();
    ASSERT_GT(drawn.size(), 3u);
    EXPECT_EQ(drawn.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(drawn.back(), (Vector3{10, 0, 0}));
    // The curve runs steadily towards larger x, so a point out of order shows up here. The small
    // margin allows for rounding.
    for (size_t k = 1; k < drawn.size(); ++k) EXPECT_LT(drawn[k - 1].x, drawn[k].x + 1e-4f) << k;
    // Between the chord (10) and the control polygon (20).
    EXPECT_GT(spline->CalculateCurveLength(0), 13.5f);
    EXPECT_LT(spline->CalculateCurveLength(0), 20.0f);

    Ref<GameObject> group = Node("BezierGroup");
    group->AddComponent<BezierGroup>();
    for (int32_t id : {3, 5}) {
        Ref<GameObject> go = Node("S", group.Get());
        go->AddComponent<BezierSpline>()->objectID = id;
    }
    BezierSpline* fresh = Spline("Fresh");
    fresh->Reset();
    // One more than the largest id in the group, 5, although this spline is not a child of the
    // group. That is also why the group below still lists two.
    EXPECT_EQ(fresh->objectID, 6);
    EXPECT_EQ(fresh->gameObject()->name(), "6: New Bezier");
    EXPECT_EQ(group->GetComponent<BezierGroup>()->bezierSplines().size(), 2u);
}

TEST_F(BezierSplines, PointsThatAreNoNumberOrHugeGiveBoundedDrawingPoints) {
    // A point from a file or a script may be anything: the subdivision neither recurses without end
    // nor multiplies without bound, and the frame's grounding and smoothing pass runs.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 1e30 is finite, but its square exceeds the float range, so squared distances become infinite
    // as well.
    for (const float bad : {nan, inf, -inf, 1e30f, -1e30f}) {
        for (const bool grounded : {false, true}) {
            SCOPED_TRACE(std::to_string(bad) + (grounded ? " grounded" : ""));
            BezierSpline* spline = Spline();
            spline->points = {{0, 0, 0}, {0, 0, 5}, {bad, 0, 5}, {10, 0, bad}};
            spline->isGrounded = grounded;
            spline->isAutoSmooth = true;
            const std::vector<Vector3> drawn = spline->GetDrawingPoints();
            EXPECT_GE(drawn.size(), 2u);
            // The lower bound stands for the two ends of the curve, the upper one caps the
            // subdivision.
            EXPECT_LE(drawn.size(), 70000u);
            (void)spline->CalculateCurveLength(0);
            // The splines of earlier rounds are still held in m_nodes, so each frame also runs
            // over them.
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace mapeditor_test
