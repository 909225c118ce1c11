// The shop tables: items and their value forms, the tab tree, template ids of entries, the order of
// Init, reloads, and the failures.
#include "content/tables/ECMall.h"

#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "system/Exception.h"

namespace {

using VornicEngine::LogType;

// The irregular rows are each pinned by a test: id 1 is defined twice, item 2 repeats templ_id, a
// second item_list follows the tree, id 77 is in a tab but in no list, and Gear mixes items with
// catalogs. A change to one row moves expectations in several tests.
const char* const kNormal = R"(<?xml version="1.0" encoding="utf-8"?>
<mall>
  <item_list>
    <item id="1">
      <name value="Potion"/><desc value="Heals"/><templ_id value="5001"/><count value=""/>
      <is_new value="TRUE"/><is_hot value="false"/><need_input_num value="true"/>
      <restrict_prof value="0x0F"/><restrict_gender value="0x2"/><original_price value="120"/>
      <payments><pay type="2" id="" price="100"/><pay type="9" id="9" price="9"/></payments>
      <hide_in_evaluation value="False"/><unknown value="x"/>
    </item>
    <item id="2"><templ_id value="5002"/><count value="3"/><templ_id value="5003"/></item>
    <item id="1"><templ_id value="9999"/></item>
  </item_list>
  <mall_tree>
    <tab name="Hot"><item id="1" showmodel="true"/><item id="77"/></tab>
    <tab name="Gear">
      <item id="2"/>
      <catalog name="Weapons"><anything id="2"/><item id="1" showmodel="false"/></catalog>
      <item id="1"/>
      <catalog name="Armour"/>
    </tab>
    <tab name="Empty"/>
  </mall_tree>
  <item_list><item id="3"><templ_id value="5003"/></item></item_list>
</mall>)";

// Id 10 and template 6000 appear in this shop alone, so a look-up that crossed into the other shop
// would show at once.
const char* const kGold = R"(<mall><item_list><item id="10"><templ_id value="6000"/></item></item_list>
<mall_tree><tab name="Gold"><item id="10"/></tab></mall_tree></mall>)";

class ECMallTest : public TableFixture {
protected:
    // Init needs both files, so both are written even when a test changes one of them.
    void WriteBoth(const std::string& normal = kNormal, const std::string& gold = kGold) {
        Write("Configs/malldata.xml", normal);
        Write("Configs/malldata_Gold.xml", gold);
    }
    ECMall m;
};

TEST_F(ECMallTest, ItemsAndTheirValueForms) {
    WriteBoth();
    ASSERT_TRUE(m.Init());
    const Ref<ECMallItem> potion = m.GetItem(1);
    ASSERT_TRUE(potion);
    EXPECT_EQ(potion->Name, std::optional<std::string>("Potion"));
    EXPECT_EQ(potion->Desc, std::optional<std::string>("Heals"));
    EXPECT_EQ(potion->TemplID, 5001);  // the first definition of id 1 wins
    EXPECT_EQ(potion->Count, 0);       // an empty count
    EXPECT_TRUE(potion->IsNew);
    EXPECT_FALSE(potion->IsHot);
    EXPECT_EQ(potion->BuyType, 1);
    EXPECT_EQ(potion->RestrictProf, 15u);  // "0x0F"
    EXPECT_EQ(potion->RestrictGender, 2u);
    EXPECT_EQ(potion->OriginalPrice, 120);
    EXPECT_EQ(potion->PaymentType, 2);  // the first payment
    EXPECT_EQ(potion->PaymentID, 0);    // an empty id
    EXPECT_EQ(potion->CurrentPrice, 100);
    EXPECT_FALSE(potion->HideInEvaluation);
    EXPECT_EQ(m.GetItem(2)->TemplID, 5003);  // a repeated tag overwrites
    EXPECT_EQ(m.GetItem(2)->Count, 3);
    EXPECT_TRUE(m.GetItem(3));  // a second item list
    // The second item 1 is logged and dropped without failing the load: Init has still returned
    // true, and template 9999 is on neither item.
    EXPECT_EQ(LogCount(LogType::Warning, "Failed to add duplicate mall item, ID: 1"), 1);

    // Items 2 and 3 both end with template 5003. Item 2 is in the earlier list, so it is the one
    // found, and the pointers are compared to show it is the same object and not an equal one.
    EXPECT_EQ(m.FindItemByTid(5003).Get(), m.GetItem(2).Get());  // the first added with that template
    EXPECT_FALSE(m.FindItemByTid(6000));
    EXPECT_EQ(m.FindItemByTid_Gold(6000).Get(), m.GetItem_Gold(10).Get());
    // Each shop keeps its own ids, so an item of one is null when asked of the other.
    EXPECT_FALSE(m.GetItem(10));
    EXPECT_FALSE(m.GetItem_Gold(1));
}

TEST_F(ECMallTest, TabTree) {
    WriteBoth();
    ASSERT_TRUE(m.Init());
    const auto& tabs = m.GetCatalogList();
    ASSERT_EQ(tabs.size(), 3u);

    const Ref<ECMallCatalog> hot = tabs[0];
    EXPECT_TRUE(hot->bItemValid);
    ASSERT_EQ(hot->ItemList.size(), 2u);
    EXPECT_TRUE(hot->ItemList[0]->ShowModel);
    EXPECT_EQ(hot->ItemList[0]->ItemTID, 5001);
    // An entry with an unknown id stays in the list with template 0, so the size is 2 and not 1.
    // Code that walks a tab has to expect a zero ItemTID.
    EXPECT_EQ(hot->ItemList[1]->ItemTID, 0);  // id 77 is not in the shop

    const Ref<ECMallCatalog> gear = tabs[1];
    // False does not mean that ItemList is empty: Gear holds one item and two catalogs. The flag
    // is true here for Hot and Weapons, which hold entries and no catalogs.
    EXPECT_FALSE(gear->bItemValid);
    ASSERT_EQ(gear->ItemList.size(), 1u);  // the item after the first catalog is ignored
    EXPECT_EQ(gear->ItemList[0]->ID, 2);
    ASSERT_EQ(gear->catalogList.size(), 2u);
    const Ref<ECMallCatalog> weapons = gear->catalogList[0];
    EXPECT_EQ(weapons->Name, std::optional<std::string>("Weapons"));
    EXPECT_TRUE(weapons->bItemValid);
    ASSERT_EQ(weapons->ItemList.size(), 2u);  // entries whatever their tags
    // The entry takes the template the item ended with, 5003, and not the 5002 that its repeated
    // tag replaced.
    EXPECT_EQ(weapons->ItemList[0]->ItemTID, 5003);
    EXPECT_EQ(weapons->ItemList[1]->ItemTID, 5001);

    EXPECT_FALSE(tabs[2]->bItemValid);  // no children
    ASSERT_EQ(m.GetCatalogList_Gold().size(), 1u);
    EXPECT_EQ(m.GetCatalogList_Gold()[0]->ItemList[0]->ItemTID, 6000);
}

TEST_F(ECMallTest, ReloadReplacesInsteadOfAdding) {
    WriteBoth();
    ASSERT_TRUE(m.Init());
    // The argument false picks the normal shop, so that one is loaded three times in this test and
    // the gold one twice. If loads appended, the sizes below would be 9 and 2 instead of 3 and 1.
    ASSERT_TRUE(m.LoadMallData(false));
    ASSERT_TRUE(m.Init());
    EXPECT_EQ(m.GetCatalogList().size(), 3u);
    EXPECT_EQ(m.GetCatalogList_Gold().size(), 1u);
    EXPECT_EQ(m.ItemMap.size(), 3u);
}

TEST_F(ECMallTest, GoldShopFirstAndItsFailureStopsInit) {
    WriteBoth(kNormal, R"(<mall><item_list><item id="10"><templ_id value="ten"/></item></item_list></mall>)");
    // A malformed value leaves Init as an exception and not as a false result, so callers have to
    // handle both.
    EXPECT_THROW(m.Init(), System::FormatException);
    EXPECT_TRUE(m.ItemMap.empty());  // the normal shop was never read
    EXPECT_TRUE(m.GetCatalogList().empty());

    std::filesystem::remove(Root() / "layer" / "Configs" / "malldata_Gold.xml");
    EXPECT_THROW(m.Init(), System::IO::IOException);
    EXPECT_TRUE(m.ItemMap.empty());
}

TEST_F(ECMallTest, BrokenValuesThrow) {
    struct Case {
        const char* what;
        const char* item;
        const char* message;
    };
    // An empty attribute and a missing one differ: count value="" reads as 0 in the item test,
    // while count without a value throws. Booleans ignore case, as "TRUE" and "False" load there,
    // but "1" is refused.
    const Case cases[] = {
        {"count without value", R"(<count/>)", "\"value\" is missing"},
        {"payments without id", R"(<payments><p type="1" price="2"/></payments>)", "\"id\" is missing"},
        {"number that does not parse", R"(<original_price value="12a"/>)", "is not a whole number"},
        {"boolean that is not true or false", R"(<is_hot value="1"/>)", "is not true or false"},
        {"mask without hexadecimal digits", R"(<restrict_prof value="0xZZ"/>)", "is not a hexadecimal mask"},
        {"mask without digits", R"(<restrict_gender value="0x"/>)", "is not a hexadecimal mask"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh shop for each case keeps what a failed load left behind out of the next one.
        ECMall mall;
        WriteBoth(std::string("<mall><item_list><item id=\"1\">") + c.item + "</item></item_list></mall>");
        try {
            // The normal shop is loaded directly, so the error can come only from the item under
            // test and not from the gold shop, which Init reads first.
            mall.LoadMallData(false);
            // ADD_FAILURE does not end the test, so the remaining cases still run. An exception of
            // another type is not caught below and fails the whole test.
            ADD_FAILURE() << "no error";
        } catch (const System::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ECMallTest, FocusKindIsKeptForTheScripts) {
    // The value is kept without any table being loaded.
    m.SetfocusKind(4);
    EXPECT_EQ(m.focusKind(), 4);
}

}  // namespace
