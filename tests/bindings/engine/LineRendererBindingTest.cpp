// The line renderer from the scripts: points one by one (index from 0) and from tables (keys from 1),
// the fill-a-list reader, colours and widths, and curve and gradient objects handed on as they are.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Player.h"

namespace BindingTest {
namespace {

using VornicEngine::LineRenderer;

// Holds two line renderers on separate game objects: lr takes the calls under test, and lr2
// receives the curve and gradient read from lr, so that the C++ side can compare the two pointers.
class LineScripts : public BindingFixture {
protected:
    void SetUp() override {
        // The player is shared between tests, so it is reset before the base set-up and again
        // after the base tear-down, in mirrored order.
        VornicEngine::Player::Instance().Reset();
        BindingFixture::SetUp();
        go = MakeRef<VornicEngine::GameObject>("line");
        other = MakeRef<VornicEngine::GameObject>("other");
        line = go->AddComponent<LineRenderer>();
        otherLine = other->AddComponent<LineRenderer>();
        // The temporary reference ends with this statement, so the curve lives on through the
        // renderer's own hold on it. A curve and a gradient must be present, because a later row
        // reads the metatable of one and hands both to lr2.
        line->SetwidthCurve(MakeRef<VornicEngine::AnimationCurve>().Get());
        line->SetcolorGradient(MakeRef<VornicEngine::Gradient>().Get());
        SetGlobal("lr", line);
        SetGlobal("lr2", otherLine);
        // Used as a self of the wrong class in the nullobj check.
        SetGlobal("go", go.Get());
    }
    // The game objects outlive this method: their references are released when the fixture is
    // destroyed.
    void TearDown() override {
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    Ref<VornicEngine::GameObject> go;
    Ref<VornicEngine::GameObject> other;
    // Borrowed pointers; the components belong to the game objects above.
    LineRenderer* line = nullptr;
    LineRenderer* otherLine = nullptr;
};

TEST_F(LineScripts, PointsFromAndIntoTables) {
    // The rows share one line and run in order. The first leaves three points with x of 1, 2 and
    // 3, and the second expects 3 and 2 after its refused call, hence false32. The last leaves
    // five points for the checks below.
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"(function() lr:SetPositions({{x = 1, y = 0, z = 0}, {x = 2, y = 0, z = 0}, {x = 3, y = 0, z = 0}}) "
         "return lr:get_positionCount() .. lr:GetPosition(0).x .. lr:GetPosition(2).x end)()",
         "313"},
        // A nil element inside the length is no vector: the indexing error, and the line keeps its points.
        {"(function() local t = {{x = 1, y = 1, z = 1}, nil, {x = 3, y = 3, z = 3}} "
         "local ok = pcall(lr.SetPositions, lr, t) return tostring(ok) .. lr:get_positionCount() .. "
         "lr:GetPosition(1).x end)()",
         "false32"},
        {"(function() lr:SetPosition(0, {x = 9, y = 8, z = 7}) return lr:GetPosition(0).z end)()", "7"},
        {"type(lr:GetPosition(0)) .. tostring(rawequal(lr:GetPosition(0), lr:GetPosition(0)))", "tablefalse"},
        // The reader answers the count and leaves the caller's table as it was; its elements are
        // vectors, read before the engine is asked.
        {"(function() local t = {{}, {}} local n = lr:GetPositions(t) return n .. tostring(t[1].z) .. "
         "tostring(t[3]) end)()",
         "2nilnil"},
        {"(pcall(lr.GetPositions, lr, {0, 0}))", "false"},
        {"lr:GetPositions(nil) .. lr:GetPositions({})", "00"},
        {"(function() lr:SetPositions(nil) return lr:get_positionCount() end)()", "0"},
        {"(function() lr:SetVertexCount(4) lr:set_positionCount(5) return lr:get_positionCount() end)()", "5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
    // With five points the valid indexes are 0 to 4, so 5 is the first one past the end. The
    // others try a negative index, a negative count and the largest 32-bit count.
    for (const char* bad :
         {"lr:GetPosition(5)", "lr:SetPosition(-1, {})", "lr:set_positionCount(-1)", "lr:SetVertexCount(2147483647)"}) {
        const std::string error = ErrorOf(bad);
        EXPECT_FALSE(error.empty()) << bad;
        // The self is a real line renderer here, so the error must concern the argument and not
        // the object.
        EXPECT_EQ(error.find("nullobj call"), std::string::npos) << bad;
    }
    // The refused counts must not have resized the line.
    EXPECT_EQ(line->positionCount(), 5);
    // rfind with position 0 matches just at the start, so this tests a prefix.
    EXPECT_EQ(ErrorOf("LineRenderer.GetPositions(go, {})").rfind("nullobj call", 0), 0u);
}

TEST_F(LineScripts, ColoursWidthsCurvesAndGradients) {
    // Lua counts 0 as true, so set_useWorldSpace(0) reads back true and a missing argument reads
    // false.
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"(function() lr:SetWidth(0.5, 2) return lr:get_startWidth() .. lr:get_endWidth() end)()", "0.52"},
        {"(function() lr:SetColors(nil, nil) return lr:get_startColor():ToString() .. lr:get_endColor():get_a() "
         "end)()",
         "RGBA(0.000, 0.000, 0.000, 0.000)0"},
        {"rawequal(lr:get_endColor(), lr:get_endColor())", "false"},
        {"(function() lr2:set_widthCurve(lr:get_widthCurve()) lr2:set_colorGradient(lr:get_colorGradient()) "
         "return getmetatable(lr:get_widthCurve()).name end)()",
         "Object"},
        {"(function() lr:set_useWorldSpace(0) local a = lr:get_useWorldSpace() lr:set_useWorldSpace() "
         "return tostring(a) .. tostring(lr:get_useWorldSpace()) end)()",
         "truefalse"},
        {"(function() lr:set_textureMode(3) lr:set_numCapVertices(4) lr:set_numCornerVertices(2) "
         "return lr:get_textureMode() .. lr:get_numCapVertices() .. lr:get_numCornerVertices() end)()",
         "342"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
    EXPECT_EQ(otherLine->widthCurve(), line->widthCurve()) << "the very object behind the userdata";
    EXPECT_EQ(otherLine->colorGradient(), line->colorGradient());
    // White goes in first because an earlier row left zeros. The refused call offers a zero start
    // colour, so a start written before the end was checked would read 0 instead of 1.
    Run("lr:SetColors(Color.Color(1, 1, 1, 1), Color.Color(1, 1, 1, 1))");
    EXPECT_FALSE(ErrorOf("lr:SetColors(Color.Color(0, 0, 0, 0), 5)").empty());
    EXPECT_EQ(line->startColor().r, 1) << "a bad end colour changes neither";
    // Curve and gradient are both engine objects, so this checks the class and not merely the kind
    // of value.
    EXPECT_FALSE(ErrorOf("lr:set_widthCurve(lr:get_colorGradient())").empty());
    EXPECT_FALSE(ErrorOf("lr:set_colorGradient(Color.Color())").empty());
    // Has to precede the clearing below: it shows the refused curve did not empty the slot.
    EXPECT_NE(line->widthCurve(), nullptr);
    // One setter gets an explicit nil, the other no argument; both forms clear.
    Run("lr:set_widthCurve(nil) lr:set_colorGradient()");
    EXPECT_EQ(line->widthCurve(), nullptr);
    EXPECT_EQ(line->colorGradient(), nullptr);
}

}  // namespace
}  // namespace BindingTest
