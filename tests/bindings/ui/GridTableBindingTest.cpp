// Grids and tables from the scripts: the grid's double registration (no global), layout settings
// stored as given, the child list in layout order with its indices and failures, children added
// and removed, the three comparers, and the table's number-suffix order under a name prefix.
#include <gtest/gtest.h>

#include <string>

#include "UIBindingFixture.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/layout/UITable.h"

namespace BindingTest {
namespace {

// Each case starts from a new grid and a new table under the fixture's panel, with their children
// handed to the scripts as globals. The TEST_P cases evaluate one expression against that scene.
// The TEST_F tests further down reuse the scene without a parameter, so they must not call
// GetParam, which gtest allows in parameterized tests only.
class GridTableBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        // Has to come first, because the lines after it already use the base fixture's panel.
        UIBindingFixture::SetUp();
        grid = Node("grid", panel->gameObject())->AddComponent<UIGrid>();
        table = Node("table", panel->gameObject())->AddComponent<UITable>();
        // Sibling order c, a, b; local x 30, 10, 20; local y 0, 5, -5.
        const struct {
            const char* name;
            float x, y;
        } kids[] = {{"c", 30, 0}, {"a", 10, 5}, {"b", 20, -5}};
        // The positions keep the orders apart: the siblings read c,a,b, a sort by name or by x
        // reads a,b,c, and the vertical sort reads a,c,b because it goes from the highest y down
        // (5, 0, -5). An unsorted list therefore cannot pass for a sorted one.
        for (const auto& k : kids) {
            VornicEngine::Transform* t = Node(k.name, grid->gameObject())->transform();
            t->SetlocalPosition({k.x, k.y, 0});
            // The scripts get the transform, not the game object: IndexOfAnObjectRefused shows
            // that GetIndex turns a game object away.
            SetGlobal(k.name, t);
        }
        // slot_10 is created before slot_9, so an order by number has to move it. slot_x has the
        // prefix but no number after it, and other_1 lacks the prefix.
        for (const char* name : {"slot_10", "slot_9", "slot_x", "other_1"}) {
            SetGlobal(name, Node(name, table->gameObject())->transform());
        }
        SetGlobal("grid", grid);
        SetGlobal("tbl", table);
        // Joins the names in a child list into one string, so that a whole order is compared at
        // once. It is a script global because separate Eval expressions call it.
        Run("function names(list) local n = {} for i = 1, #list do n[i] = list[i]:get_name() end "
            "return table.concat(n, ',') end");
    }
    UIGrid* grid = nullptr;
    UITable* table = nullptr;
};

TEST_P(GridTableBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Joined answers read from left to right. HiddenInactiveLeftOut gives c,b-12: the names c,b, index
// -1 for the hidden a, then a count of 2. Comparers gives -1-10: a is left of b (10 < 20), a is
// above b (5 > -5), and b equals itself. AddChildMovesUnderTheGrid gives index 3 because indices
// start at 0 and three children are there already, whereas the Lua list starts at 1.
// RepositionPlacesCells puts a, at index 1, at 1 * 50 = 50.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridTableBinding,
    ::testing::Values(
        UICase{"NoGlobalButAPackageEntry",
               "tostring(rawget(_G, 'UIGrid')) .. ' ' .. tostring(getmetatable(grid) == package.loaded['UIGrid'])",
               "nil true"},
        UICase{"Defaults",
               "grid:get_arrangement() .. grid:get_sorting() .. grid:get_pivot() .. grid:get_maxPerLine() .. ',' .. "
               "grid:get_cellWidth() .. ',' .. grid:get_cellHeight() .. tostring(grid:get_animateSmoothly()) .. "
               "tostring(grid:get_hideInactive()) .. tostring(grid:get_keepWithinPanel())",
               "0000,200,200falsefalsefalse"},
        UICase{"CellWidthNarrowed", "(function() grid:set_cellWidth(0.1) return grid:get_cellWidth() end)()",
               "0.10000000149012"},
        UICase{"SiblingOrder", "names(grid:GetChildList()) .. ' ' .. grid:GetChildListCount()", "c,a,b 3"},
        UICase{"ListIsNewEachCall", "grid:GetChildList() ~= grid:GetChildList()", "true"},
        UICase{"FirstEntryIsChildZero", "grid:GetChildList()[1] == grid:GetChild(0)", "true"},
        UICase{"Alphabetic", "(function() grid:set_sorting(1) return names(grid:GetChildList()) end)()", "a,b,c"},
        UICase{"Horizontal", "(function() grid:set_sorting(2) return names(grid:GetChildList()) end)()", "a,b,c"},
        UICase{"Vertical", "(function() grid:set_sorting(3) return names(grid:GetChildList()) end)()", "a,c,b"},
        UICase{"CellSnapKeepsSiblingOrder",
               "(function() grid:set_sorting(3) grid:set_arrangement(2) return names(grid:GetChildList()) end)()",
               "c,a,b"},
        UICase{"UncheckedSortingKeepsSiblingOrder",
               "(function() grid:set_sorting(9) return grid:get_sorting() .. names(grid:GetChildList()) end)()",
               "9c,a,b"},
        UICase{"NegativeIndexRefused", "err(grid.GetChild, grid, -1):match('index below 0')", "index below 0"},
        UICase{"IndexAtTheCountIsNil", "tostring(grid:GetChild(3))", "nil"},
        UICase{"IndexOfNil", "grid:GetIndex(nil) .. grid:GetIndex(tr)", "-1-1"},
        UICase{"IndexOfAnObjectRefused", "err(grid.GetIndex, grid, go):match('cast is not valid')",
               "cast is not valid"},
        UICase{"HiddenInactiveLeftOut",
               "(function() a:get_gameObject():SetActive(false) grid:set_hideInactive(true) "
               "return names(grid:GetChildList()) .. grid:GetIndex(a) .. grid:GetChildListCount() end)()",
               "c,b-12"},
        UICase{"RemoveDoesNotDetach",
               "(function() local r = grid:RemoveChild(a) return tostring(r) .. tostring(a:get_parent() == "
               "grid:get_transform()) .. tostring(grid:RemoveChild(nil)) end)()",
               "truetruefalse"},
        UICase{"AddChildMovesUnderTheGrid",
               "(function() grid:AddChild_2(tr, false) return grid:GetIndex(tr) .. tostring(tr:get_parent() == "
               "grid:get_transform()) end)()",
               "3true"},
        UICase{"AddChildNilDoesNothing",
               "(function() grid:AddChild(nil) grid:AddChild_2(nil, true) return grid:GetChildListCount() end)()", "3"},
        UICase{"Comparers",
               "UIGrid_ ~= nil and package.loaded['UIGrid'].SortHorizontal(a, b) .. "
               "package.loaded['UIGrid'].SortVertical(a, b) .. package.loaded['UIGrid'].SortByName(b, b)",
               "-1-10"},
        UICase{"ComparerWithNil",
               "err(package.loaded['UIGrid'].SortVertical, a, nil):match('compared transform is null')",
               "compared transform is null"},
        UICase{"DragOutOfRange",
               "(function() grid:DragToMakeVisible(3, 8) grid:DragToMakeVisible(-1, 8) grid:DragToMakeVisible(0, 0/0) "
               "return select('#', grid:DragToMakeVisible(0, 1)) end)()",
               "0"},
        UICase{"RepositionPlacesCells",
               "(function() grid:set_cellWidth(50) grid:Reposition() return a:get_localPosition().x end)()", "50"},
        UICase{"GridSelfTest", "err(package.loaded['UIGrid'].Reposition, tbl):sub(1, 12)", "nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// SortedList puts other_1 first, then 9 before 10 by value, then slot_x, whose suffix is no
// number. WithoutPrefixByName compares text, where slot_9 follows slot_10 because the character 9
// sorts after 1. The setter accepts a nil prefix; the failure comes later, in the getter and in
// the comparison, each naming a different parameter. Fields gives 310.5true: columns 3, direction
// 1, padding x 0.5, hideInactive true. ComparerWithNil stands in both lists, which works because
// the Grid and Table prefixes differ; within one list the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, GridTableBinding,
    ::testing::Values(
        UICase{"NumberSuffixOrder",
               "(function() tbl:set_sortNamePrefix('slot_') return tbl:SortByNumberSuffix(slot_9, slot_10) .. "
               "tbl:SortByNumberSuffix(slot_10, slot_9) end)()",
               "-11"},
        UICase{"WithoutPrefixByName", "tbl:SortByNumberSuffix(slot_9, slot_10) > 0", "true"},
        UICase{"NilPrefixIsTheErrorPair",
               "(function() tbl:set_sortNamePrefix(nil) return err(tbl.get_sortNamePrefix, tbl) .. ',' .. "
               "err(tbl.SortByNumberSuffix, tbl, slot_9, slot_10) end)()",
               "test:1: UITable.get_sortNamePrefix: Value cannot be null.\nParameter name: str,test:1: "
               "UITable.SortByNumberSuffix: Value cannot be null.\nParameter name: value"},
        UICase{"NilPrefixFailsTheSortedList",
               "(function() tbl:set_sortNamePrefix(nil) tbl:set_sorting(4) return err(tbl.GetChildList, tbl) end)()",
               "test:1: UITable.GetChildList: Value cannot be null.\nParameter name: value"},
        UICase{"EmptyPrefixWorksAgain",
               "(function() tbl:set_sortNamePrefix(nil) tbl:set_sortNamePrefix('') return '[' .. "
               "tbl:get_sortNamePrefix() .. ']' .. tostring(tbl:SortByNumberSuffix(slot_9, slot_10) > 0) end)()",
               "[]true"},
        UICase{"NumberPrefixIsItsText", "(function() tbl:set_sortNamePrefix(5) return tbl:get_sortNamePrefix() end)()",
               "5"},
        UICase{"SuffixNotANumber",
               "(function() tbl:set_sortNamePrefix('slot_') return tbl:SortByNumberSuffix(slot_x, slot_9) > 0 end)()",
               "true"},
        UICase{"SortedList",
               "(function() tbl:set_sortNamePrefix('slot_') tbl:set_sorting(4) return names(tbl:GetChildList()) "
               "end)()",
               "other_1,slot_9,slot_10,slot_x"},
        UICase{"ComparerWithNil", "err(tbl.SortByNumberSuffix, tbl, nil, slot_9):match('compared transform is null')",
               "compared transform is null"},
        UICase{"Fields",
               "(function() tbl:set_columns(3) tbl:set_direction(1) tbl:set_padding(s:get_pivotOffset()) "
               "return tbl:get_columns() .. tbl:get_direction() .. tbl:get_padding().x .. "
               "tostring(tbl:get_hideInactive()) end)()",
               "310.5true"},
        UICase{"RepositionNow", "(function() tbl:set_repositionNow(true) tbl:Reposition() return 'ok' end)()", "ok"}),
    [](const auto& info) { return std::string(info.param.name); });

// The short name has to lead to two recorded full names. This goes with the missing UIGrid global
// and the package.loaded entry checked in the first grid case.
TEST_F(GridTableBinding, ShortNameRecordedTwice) {
    const auto* names = LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList("UIGrid");
    // Ends the test on a null list, because the next line dereferences it.
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->size(), 2u);
}

TEST_F(GridTableBinding, RepositionNowInTheNextFrame) {
    // A frame passes first, so that a layout done at start-up still uses the old cell width.
    // Otherwise it could place a at 40 before the flag is set.
    Frames(1);
    Run("grid:set_cellWidth(40) grid:set_repositionNow(false)");
    Frames(1);
    // The new width alone must not show: with the flag false, the frame has not laid the cells out
    // for 40.
    EXPECT_NE(Eval("a:get_localPosition().x"), "40");
    Run("grid:set_repositionNow(true)");
    Frames(2);
    // a is the second sibling, so its x is index 1 times the width 40.
    EXPECT_EQ(Eval("a:get_localPosition().x"), "40");
}

}  // namespace
}  // namespace BindingTest
