// The rectangle transform through a real VM: its layout, the transform functions it inherits, the
// generated corner forms that return nothing, and the hand-written ones that return four vectors
// through one shared buffer.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;
using VornicEngine::RectTransform;

class RectScripts : public BindingFixture {
protected:
    void SetUp() override {
        VornicEngine::Player::Instance().Reset();
        BindingFixture::SetUp();
        parent = MakeRef<GameObject>("canvas", VornicEngine::WithRectTransform{});
        child = MakeRef<GameObject>("button", VornicEngine::WithRectTransform{});
        plain = MakeRef<GameObject>("plain");
        child->transform()->SetParent(parent->transform(), false);
        Rect(parent)->SetsizeDelta({200, 100});
        SetGlobal("canvas", parent->transform());
        SetGlobal("button", child->transform());
        SetGlobal("plainT", plain->transform());
        SetGlobal("plainGo", plain.Get());
    }
    void TearDown() override {
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    static RectTransform* Rect(const Ref<GameObject>& go) { return dynamic_cast<RectTransform*>(go->transform()); }
    Ref<GameObject> parent;
    Ref<GameObject> child;
    Ref<GameObject> plain;
};

// Four corners as one text "x,y,z x,y,z ...".
constexpr const char* kCorners =
    "(function(...) local t = {} for i, c in ipairs({...}) do "
    "t[i] = c.x .. ',' .. c.y .. ',' .. c.z end return select('#', ...) .. ': ' .. "
    "table.concat(t, ' ') end)";

TEST_F(RectScripts, LayoutThroughTheScripts) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"(function() local r = canvas:get_rect() return r.x .. ' ' .. r.y .. ' ' .. r.width .. ' ' .. r.height "
         "end)()",
         "-100 -50 200 100"},
        {"(function() button:set_anchorMin({x = 0, y = 0}) button:set_anchorMax({x = 1, y = 1}) "
         "button:set_sizeDelta({x = 0, y = 0}) return button:get_rect().width .. 'x' .. button:get_rect().height "
         "end)()",
         "200x100"},
        {"(function() button:SetInsetAndSizeFromParentEdge(0, 10, 30) local o = button:get_offsetMin() "
         "return o.x .. ' ' .. button:get_rect().width end)()",
         "10 30"},
        {"(function() button:SetSizeWithCurrentAnchors(1, 40) return button:get_rect().height end)()", "40"},
        {"(function() button:set_offsetMax({x = -5, y = -5}) local o = button:get_offsetMax() return o.x .. o.y "
         "end)()",
         "-5-5"},
        // A two-component setter ignores z; the three-component one sets the local depth.
        {"(function() button:set_anchoredPosition({x = 1, y = 2, z = 9}) return button:get_localPosition().z .. "
         "button:get_anchoredPosition().y end)()",
         "02"},
        {"(function() button:set_anchoredPosition3D({x = 1, y = 2, z = 9}) return button:get_anchoredPosition3D().z "
         "end)()",
         "9"},
        {"(function() button:set_pivot({x = 0, y = 1}) return button:get_pivot().y .. button:get_anchoredPosition().x "
         "end)()",
         "11"},
        // Every transform function answers too.
        {"tostring(button:get_parent() == canvas) .. button:get_childCount() .. canvas:get_childCount()", "true01"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
    EXPECT_FALSE(ErrorOf("button:SetInsetAndSizeFromParentEdge(7, 1, 1)").empty());
    EXPECT_FALSE(ErrorOf("button:SetSizeWithCurrentAnchors(-1, 1)").empty());
    EXPECT_EQ(ErrorOf("RectTransform.get_rect(plainT)").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(ErrorOf("RectTransform.get_pivot(nil)").rfind("nullobj call", 0), 0u);
}

TEST_F(RectScripts, CornersAsFourResultsThroughOneBuffer) {
    EXPECT_EQ(Eval(std::string(kCorners) + "(canvas:GetLocalCornersForLua())"),
              "4: -100,-50,0 -100,50,0 100,50,0 100,-50,0");
    Run("button:set_sizeDelta({x = 20, y = 10}) a1, a2, a3, a4 = button:GetLocalCornersForLua() "
        "b1 = canvas:GetWorldCornersForLua()");
    EXPECT_EQ(Eval(std::string(kCorners) + "(a1, a2, a3, a4)"), "4: -10,-5,0 -10,5,0 10,5,0 10,-5,0")
        << "a later call through the same buffer leaves the earlier vectors as they were";
    EXPECT_EQ(Eval("tostring(rawequal(a1, b1)) .. b1.x"), "false-100");
    // The generated forms fill a list of their own and return nothing; the sequence stays.
    EXPECT_EQ(Eval("(function() local t = {{x = 7, y = 7, z = 7}} local n = select('#', canvas:GetWorldCorners(t)) "
                   "return n .. #t .. t[1].x end)()"),
              "017");
    EXPECT_EQ(Eval("select('#', canvas:GetLocalCorners({{}, {}, {}, {}}))"), "0");
    EXPECT_NE(ErrorOf("RectTransform.GetLocalCornersForLua()").find("VornicEngine.RectTransform expected, got nil"),
              std::string::npos);
    EXPECT_NE(ErrorOf("RectTransform.GetLocalCornersForLua({})").find("Lua traceback:"), std::string::npos);
    EXPECT_NE(ErrorOf("RectTransform.GetWorldCornersForLua(plainGo)").find("Specified cast is not valid"),
              std::string::npos);
    // No destroyed test at the first step: a destroyed one still answers.
    VornicEngine::Object::DestroyImmediate(child.Get());
    EXPECT_EQ(Eval("select('#', button:GetLocalCornersForLua())"), "4");
}

// Adding a RectTransform to an object with a plain Transform puts one in its place, as the engine
// does: the object's placement, parent (at the same sibling position) and children move to it; the
// old transform is destroyed, and what a script kept of it answers as a destroyed component.
TEST_F(RectScripts, AddedByNameItTakesThePlainTransformsPlace) {
    auto root = MakeRef<GameObject>("root");
    auto before = MakeRef<GameObject>("before");
    auto holder = MakeRef<GameObject>("holder");
    auto after = MakeRef<GameObject>("after");
    auto kid1 = MakeRef<GameObject>("kid1");
    auto kid2 = MakeRef<GameObject>("kid2");
    for (auto* go : {before.Get(), holder.Get(), after.Get()}) go->transform()->SetParent(root->transform(), false);
    kid1->transform()->SetParent(holder->transform(), false);
    kid2->transform()->SetParent(holder->transform(), false);
    holder->transform()->SetlocalPosition({1, 2, 3});
    holder->transform()->SetlocalScale({2, 2, 2});
    kid1->transform()->SetlocalPosition({1, 0, 0});
    SetGlobal("holder", holder.Get());
    SetGlobal("rootT", root->transform());
    SetGlobal("kid1", kid1.Get());
    // The child's world matrix is filled before the change: moving the new transform must reach it.
    holder->transform()->WatchChanges();
    Run("old = holder:get_transform() oldKidX = kid1:get_transform():get_position().x "
        "rt = holder:AddComponent('RectTransform')");
    EXPECT_EQ(Eval("oldKidX"), "3");
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"tostring(rt ~= nil and rt ~= old)", "true"},
        {"tostring(holder:GetComponent('Transform') == rt and holder:get_transform() == rt and "
         "holder:GetComponent('RectTransform') == rt and rt:get_gameObject() == holder)",
         "true"},
        {"#holder:GetComponents('Component')", "1"},
        {"tostring(rt:get_parent() == rootT and rootT:GetChild(1) == rt) .. rootT:get_childCount()", "true3"},
        {"rt:get_childCount() .. tostring(rt:GetChild(0):get_parent() == rt) .. rt:GetChild(1):get_name()",
         "2truekid2"},
        {"(function() local p, s = rt:get_localPosition(), rt:get_localScale() return p.x .. p.y .. p.z .. s.x end)()",
         "1232"},
        {"(function() rt:set_localPosition({x = 10, y = 0, z = 0}) return kid1:get_transform():get_position().x "
         "end)()",
         "12"},
        {"tostring(rt:get_rect() ~= nil)", "true"},
        // Nothing more to add: the object has its RectTransform, and the plain kind is no addition.
        {"tostring(holder:AddComponent('RectTransform')) .. tostring(holder:AddComponent('Transform'))", "nilnil"},
        {"tostring(holder:GetComponent('Transform') == rt)", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
    EXPECT_EQ(ErrorOf("old:get_childCount()").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(ErrorOf("old:set_localPosition({x = 1, y = 1, z = 1})").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(ErrorOf("old:get_gameObject()").rfind("nullobj call", 0), 0u);
    EXPECT_NE(dynamic_cast<RectTransform*>(kid1->transform()->parent()), nullptr);
    EXPECT_TRUE(holder->transform()->watchesChanges());
    // The object goes with its new transform; the old one, still held by the script, goes last.
    VornicEngine::Object::DestroyImmediate(root.Get());
    VornicEngine::Player::Instance().Reset();
    EXPECT_EQ(ErrorOf("rt:get_childCount()").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(ErrorOf("old:get_childCount()").rfind("nullobj call", 0), 0u);
    Run("old = nil rt = nil collectgarbage()");
}

// A copy of a layout element is one too, with the same layout, its children likewise.
TEST_F(RectScripts, ACopyKeepsItsKindAndLayout) {
    Rect(child)->SetsizeDelta({12, 34});
    Rect(child)->Setpivot({0, 1});
    Ref<GameObject> copy = VornicEngine::Object::Instantiate(parent.Get());
    ASSERT_NE(Rect(copy), nullptr);
    EXPECT_EQ(Rect(copy)->sizeDelta().x, 200);
    auto* childCopy = dynamic_cast<RectTransform*>(copy->transform()->GetChild(0));
    ASSERT_NE(childCopy, nullptr);
    EXPECT_EQ(childCopy->sizeDelta().y, 34);
    EXPECT_EQ(childCopy->pivot().y, 1);
    EXPECT_EQ(dynamic_cast<RectTransform*>(VornicEngine::Object::Instantiate(plain.Get())->transform()), nullptr);
}

}  // namespace
}  // namespace BindingTest
