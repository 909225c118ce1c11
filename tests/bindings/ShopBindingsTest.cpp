// The shop bindings from a real VM over the shop tables: the factory, both loads and their failures,
// look-ups by id and template id, catalogue trees as copies, the list setters, and the conversions
// of the item fields (unsigned saturation, text, truth, numbers from text).
#include <gtest/gtest.h>

#include <string>

#include "TableBindingFixture.h"

namespace BindingTest {
namespace {

// Items 1 and 2 share template 5001, so a look-up by template has to choose and the first one
// wins. Item 2 leaves out the description and the other fields to show what a missing element
// reads as. Hot lists its items directly while Gear holds only a nested catalogue, which gives the
// tree two levels. The empty payment id is read as 0.
const char* const kNormal = R"(<mall>
  <item_list>
    <item id="1"><name value="Potion"/><desc value="Heals"/><templ_id value="5001"/><count value="2"/>
      <restrict_prof value="0x0F"/><restrict_gender value="0xFFFFFFFF"/>
      <payments><pay type="2" id="" price="100"/></payments></item>
    <item id="2"><templ_id value="5001"/></item>
  </item_list>
  <mall_tree>
    <tab name="Hot"><item id="1" showmodel="true"/><item id="2"/></tab>
    <tab name="Gear"><catalog name="Weapons"><item id="2"/></catalog></tab>
  </mall_tree>
</mall>)";
// Item and template ids differ from the normal table, so an answer from the gold look-ups cannot
// have come from the other shop.
const char* const kGold = R"(<mall><item_list><item id="10"><templ_id value="6000"/></item></item_list>
<mall_tree><tab name="Gold"><item id="10"/></tab></mall_tree></mall>)";

// Writes both shop tables and loads them through a script, leaving the shop, its first item and
// its two top catalogues as globals for the cases.
class ShopBindings : public TableBindingFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        TableBindingFixture::SetUp();
        // Both files must be in place before mall:Init() below, which loads them.
        Write("Configs/malldata.xml", kNormal);
        Write("Configs/malldata_Gold.xml", kGold);
        // The helper names counts with table.maxn because # is not reliable on a list with holes;
        // a missing entry is printed as nil instead of stopping the loop.
        Run(R"(
            mall = ECMall.Create()
            inited = mall:Init()
            item = mall:GetItem(1)
            hot = mall:GetCatalogList()[1]
            gear = mall:GetCatalogList()[2]
            function names(t) local o = {} for i = 1, table.maxn(t) do o[i] = t[i] and t[i]:get_Name() or 'nil' end
                return table.concat(o, ',') end
        )");
    }
};

TEST_P(ShopBindings, Answer) {
    const ScriptCase& c = GetParam();
    // An empty set-up is skipped. Otherwise it runs as its own chunk, so its locals are gone when
    // the expression is evaluated.
    if (*c.setup != '\0') Run(c.setup);
    ExpectCase(Eval(c.expression), c);
}

// The unsigned fields saturate: -1 becomes 0, 4294967296 becomes 4294967295, 3.9 is cut to 3 and
// NaN gives 0. Payment joins type 2, id 0 and price 100 into "20100". In CatalogListWrongClass
// gear starts with one child, so the count of 0 shows that a failed setter has already dropped the
// old list. Changing an item's id to 50 does not move it: the shop still finds it under 1.
// Catalogue lists are new tables around the same objects.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopBindings,
    ::testing::Values(
        ScriptCase{"Inited", "", "tostring(inited)", "true"},
        ScriptCase{
            "FreshShopEmpty", "fresh = ECMall.Create(1, 2)",
            "res(ECMall_.GetItem_, fresh, 1) .. res(ECMall_.FindItemByTid_, fresh, 1) .. #fresh:GetCatalogList()",
            "nilnil0"},
        ScriptCase{"TwoShopsApart", "a, b = ECMall.Create(), ECMall.Create()", "tostring(a ~= b)", "true"},
        ScriptCase{"MissingAndTextIds", "", "res(ECMall_.GetItem_, mall, 99) .. res(ECMall_.GetItem_, mall, 'abc')",
                   "nilnil"},
        ScriptCase{"FirstByTemplate", "", "tostring(mall:FindItemByTid(5001) == item)", "true"},
        ScriptCase{"Gold", "", "mall:GetItem_Gold(10):get_TemplID() .. mall:FindItemByTid_Gold(6000):get_ID()",
                   "600010"},
        ScriptCase{"CatalogCopies", "t1 = mall:GetCatalogList() t2 = mall:GetCatalogList() t1[1] = nil",
                   "tostring(t1 ~= t2 and t2[1] == hot) .. #mall:GetCatalogList()", "true2"},
        ScriptCase{"Tree", "", "names(mall:GetCatalogList()) .. ' ' .. names(gear:get_catalogList())",
                   "Hot,Gear Weapons"},
        ScriptCase{"EntryTemplate", "",
                   "hot:get_ItemList()[1]:get_ItemTID() .. tostring(hot:get_ItemList()[1]:get_ShowModel())",
                   "5001true"},
        ScriptCase{"ItemListEmpty", "hot:set_ItemList({})", "#hot:get_ItemList()", "0"},
        ScriptCase{"ItemListNil", "hot:set_ItemList(nil)", "#hot:get_ItemList()", "0"},
        ScriptCase{"ItemListHole", "local l = hot:get_ItemList() hot:set_ItemList({l[1], nil, l[2]})",
                   "tostring(hot:get_ItemList()[2]) .. table.maxn(hot:get_ItemList())", "nil3"},
        ScriptCase{"CatalogListWrongClass", "r = res(ECMallCatalog_.set_catalogList_, gear, {item})",
                   "r:sub(1, 3) .. #gear:get_catalogList()", "ERR0"},
        ScriptCase{"ProfNegative", "item:set_RestrictProf(-1)", "item:get_RestrictProf()", "0"},
        ScriptCase{"ProfOver", "item:set_RestrictProf(4294967296)", "string.format('%d', item:get_RestrictProf())",
                   "4294967295"},
        ScriptCase{"ProfFraction", "item:set_RestrictProf(3.9)", "item:get_RestrictProf()", "3"},
        ScriptCase{"ProfNaN", "item:set_RestrictProf(0/0)", "item:get_RestrictProf()", "0"},
        ScriptCase{"GenderLoadedFull", "", "string.format('%d', item:get_RestrictGender())", "4294967295"},
        ScriptCase{"GenderRoundTrip", "item:set_RestrictGender(4294967295)",
                   "string.format('%d', item:get_RestrictGender())", "4294967295"},
        ScriptCase{"CountFromText", "item:set_Count('7')", "item:get_Count()", "7"},
        ScriptCase{"CountFromBool", "item:set_Count(true)", "item:get_Count()", "0"},
        ScriptCase{"HotZero", "item:set_IsHot(0)", "tostring(item:get_IsHot())", "true"},
        ScriptCase{"HotNil", "item:set_IsHot(true) item:set_IsHot(nil)", "tostring(item:get_IsHot())", "false"},
        ScriptCase{"NameNumber", "item:set_Name(12)", "item:get_Name()", "12"},
        ScriptCase{"NameNil", "item:set_Name(nil)", "res(ECMallItem_.get_Name_, item)", "~ERR"},
        ScriptCase{"DescMissing", "", "res(ECMallItem_.get_Desc_, mall:GetItem(2))", "~ERR"},
        ScriptCase{"Payment", "", "item:get_PaymentType() .. item:get_PaymentID() .. item:get_CurrentPrice()", "20100"},
        ScriptCase{"IdChangeKeepsTheKey", "item:set_ID(50)", "tostring(mall:GetItem(1) == item)", "true"},
        ScriptCase{"NilSelf", "", "res(ECMall_.GetItem_, nil, 1)", "~RAISED nullobj call"},
        ScriptCase{"NoFocusKind", "", "tostring(rawget(ECMall_, 'get_focusKind_'))", "nil"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopBindings, MissingTableIsAScriptErrorAndLeavesNothing) {
    // Only the normal table is removed. The gold one stays, so the last check can load it into the
    // same shop that has just failed.
    Remove("Configs/malldata.xml");
    Run("empty = ECMall.Create()");
    EXPECT_NE(Eval("res(ECMall_.LoadMallData_, empty, false)").find("failed to read file"), std::string::npos);
    EXPECT_EQ(Eval("res(ECMall_.GetItem_, empty, 1)"), "nil");
    EXPECT_EQ(Eval("res(ECMall_.LoadMallData_, empty, 0)"), "true") << "0 is a true value: the gold shop";
}

}  // namespace
}  // namespace BindingTest
