// Copies of the map-editor kinds: each copies with its settings into a new object, and the lists a
// group rebuilds from the scene start empty. Every map-editor kind the type registry knows has a case.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "content/mapeditor/BezierSpline.h"
#include "content/mapeditor/GenerateGroup.h"
#include "content/mapeditor/RegionGroup.h"
#include "support/PropertyText.h"
#include "support/SceneFixture.h"
#include "system/Type.h"

namespace mapeditor_test {
namespace {

using namespace MapEditor;
using VornicEngine::Component;

// Clones one configured component of each registered map-editor kind and compares original and
// copy as text. The test walks the type registry, finds the case for each type by its full name,
// creates an instance, lets the case change some settings, clones it and renders both objects. The
// cast is unchecked, so a case's key must name the type, or a subclass of the type, that its
// lambdas cast to. A new registered kind without a case stops the test.
template <typename T>
T& As(Component& c) {
    return static_cast<T&>(c);
}

struct CopyCase {
    // Runs on the original before it is cloned. It should move settings away from their defaults,
    // because a field left at its default compares equal even when the clone does not copy it.
    std::function<void(Component&)> configure;
    // Runs on both original and copy after cloning. Only what it writes into the text is compared,
    // so a setting left out here goes unchecked.
    std::function<std::string(Component&)> props;
};

class MapEditorCopy : public RestTest::SceneFixture {};

TEST_F(MapEditorCopy, EveryKindCopiesItsSettings) {
    // Shared by the region kinds. The cases further down capture this lambda and the next by
    // reference, so both must be declared before the table and outlive it.
    auto regionProps = [](Component& c) {
        auto& d = As<RegionData>(c);
        return PropertyText()("type", static_cast<int>(d.m_DataType))("id", d.m_RegionID)("name", d.m_RegionName).str();
    };
    auto regionConfigure = [](Component& c) {
        As<RegionData>(c).m_RegionID = 4;
        As<RegionData>(c).m_RegionName = "Gate";
    };
    // The keys must match what FullName returns, including the "MapEditor." prefix that the loop
    // below filters by.
    const std::map<std::string, CopyCase> cases = {
        {"MapEditor.Shape",
         {[](Component& c) { As<Shape>(c).shapeIndex = 2; },
          [](Component& c) {
              return PropertyText()("index", As<Shape>(c).shapeIndex)("type", static_cast<int>(As<Shape>(c).shapeType))
                  .str();
          }}},
        {"MapEditor.Rect",
         {[](Component& c) { As<Rect>(c).length = 9; },
          [](Component& c) {
              return PropertyText()("l", As<Rect>(c).length)("w", As<Rect>(c).width)("h", As<Rect>(c).height).str();
          }}},
        {"MapEditor.Circle",
         {[](Component& c) { As<Circle>(c).radius = 3; },
          [](Component& c) { return PropertyText()("r", As<Circle>(c).radius)("h", As<Circle>(c).height).str(); }}},
        {"MapEditor.Polygon",
         {[](Component& c) {
              As<Polygon>(c).vertices.push_back({1, 0, 1});
          },
          [](Component& c) {
              // Only the number of vertices is compared, not their coordinates.
              return PropertyText()("n", As<Polygon>(c).vertices.size())("p", As<Polygon>(c).precision).str();
          }}},
        {"MapEditor.RegionData", {regionConfigure, regionProps}},
        {"MapEditor.PrecinctRegionData",
         {[&](Component& c) {
              regionConfigure(c);
              As<PrecinctRegionData>(c).m_RebornDatas.push_back({{1, 2, 3}, 4, 5, true});
          },
          [&](Component& c) {
              return regionProps(c) + PropertyText()("display", As<PrecinctRegionData>(c).m_DisplayName)(
                                          "reborn", As<PrecinctRegionData>(c).m_RebornDatas.size())
                                          .str();
          }}},
        {"MapEditor.SanctuaryRegionData", {regionConfigure, regionProps}},
        {"MapEditor.MusicRegionData",
         {[&](Component& c) {
              regionConfigure(c);
              As<MusicRegionData>(c).m_BGMPathID = 12;
          },
          [&](Component& c) {
              return regionProps(c) + PropertyText()("bgm", As<MusicRegionData>(c).m_BGMPathID).str();
          }}},
        {"MapEditor.AIRegionData", {regionConfigure, regionProps}},
        {"MapEditor.BuffRegionData",
         {[&](Component& c) {
              regionConfigure(c);
              As<BuffRegionData>(c).m_SkillEnter = 77;
              // Cast to int in the text below, as the other enums in this table are.
              As<BuffRegionData>(c).m_PhaseCond = BuffRegionData::PhaseCondition::False;
          },
          [&](Component& c) {
              return regionProps(c) + PropertyText()("skill", As<BuffRegionData>(c).m_SkillEnter)(
                                          "cond", static_cast<int>(As<BuffRegionData>(c).m_PhaseCond))
                                          .str();
          }}},
        {"MapEditor.CGRegionData",
         {[&](Component& c) {
              regionConfigure(c);
              As<CGRegionData>(c).m_isLoop = true;
          },
          [&](Component& c) { return regionProps(c) + PropertyText()("loop", As<CGRegionData>(c).m_isLoop).str(); }}},
        {"MapEditor.RegionGroup",
         {[](Component& c) { As<RegionGroup>(c).m_RegionHideFlags = VornicEngine::HideFlags::HideAndDontSave; },
          [](Component& c) {
              return PropertyText()("flags", static_cast<int>(As<RegionGroup>(c).m_RegionHideFlags)).str();
          }}},
        {"MapEditor.GenerateGroup",
         {[](Component& c) {
              As<GenerateGroup>(c).m_Controllers.push_back({});
              As<GenerateGroup>(c).AddRandPosList();
          },
          [](Component& c) {
              auto& g = As<GenerateGroup>(c);
              return PropertyText()("controllers", g.m_Controllers.size())("lists", g.m_randPosLists.size()).str();
          }}},
        {"MapEditor.GeneratePropertyViewer",
         {[](Component& c) {
              As<GeneratePropertyViewer>(c).m_Type = GeneratePropertyViewer::GENERATE_TYPE::MINE;
              // A value inside the nested property struct, so the case covers that struct as well
              // as the plain type field.
              As<GeneratePropertyViewer>(c).m_MineProperty.m_MaxNumber = 6;
          },
          [](Component& c) {
              auto& v = As<GeneratePropertyViewer>(c);
              return PropertyText()("type", static_cast<int>(v.m_Type))("max", v.m_MineProperty.m_MaxNumber).str();
          }}},
        {"MapEditor.BezierSpline",
         {[](Component& c) {
              As<BezierSpline>(c).points.push_back({4, 0, 0});
              As<BezierSpline>(c).smoothValue = 5;
              As<BezierSpline>(c).loop = true;
          },
          [](Component& c) {
              auto& s = As<BezierSpline>(c);
              // The grounded flag is compared at its default, since configure leaves it alone.
              return PropertyText()("points", s.points.size())("smooth", s.smoothValue)("loop", s.loop)("grounded",
                                                                                                        s.isGrounded)
                  .str();
          }}},
        {"MapEditor.BezierGroup", {[](Component&) {}, [](Component&) { return std::string(); }}},
    };
    // Counts the types that passed through the whole loop body, for the comparison with the table
    // at the end.
    size_t copied = 0;
    for (const System::Type* type : System::Type::AllTypes()) {
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix. The subclass check also makes the static_cast to Component below valid.
        if (!type->IsSubclassOrSame(Component::StaticType()) || type->FullName().rfind("MapEditor.", 0) != 0) continue;
        SCOPED_TRACE(type->FullName());
        auto it = cases.find(type->FullName());
        // An assertion and not an expectation, because the iterator is dereferenced further down.
        ASSERT_NE(it, cases.end()) << "no copy case";
        ASSERT_TRUE(type->CanCreate());
        Ref<Component> original(static_cast<Component*>(type->CreateInstance()));
        it->second.configure(*original);
        Ref<Component> copy = original->CloneComponent();
        ASSERT_TRUE(copy);
        // Compares the addresses of the type objects, so a clone that came out as a base class
        // fails even if its text is the same.
        EXPECT_EQ(&copy->GetType(), type);
        EXPECT_EQ(it->second.props(*copy), it->second.props(*original));
        ++copied;
    }
    // The opposite direction of the look-up: a case whose type is no longer registered leaves
    // copied below the 16 entries of the table.
    EXPECT_EQ(copied, cases.size());
}

}  // namespace
}  // namespace mapeditor_test
