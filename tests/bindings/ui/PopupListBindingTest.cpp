// Popup lists from the scripts: the choice readable only inside the change notification, texts
// with no text among the items, the item and data lists replaced separately, removal by text and
// by data, the font that is either kind, fields stored as given, and the statics without a list.
#include <gtest/gtest.h>

#include <string>

#include "ControlBindingFixture.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/text/UIFont.h"

namespace BindingTest {
namespace {

// Each case is one Lua expression whose text must equal the expected string. Many join several
// results without a separator, so an expected text has to be read piece by piece, in the order of
// the expression.
class PopupListBinding : public ControlBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        ControlBindingFixture::SetUp();
        // current is static and shared by all tests of the process, so it is cleared before the
        // lists are made and again in TearDown, where a case may have left it set.
        UIPopupList::current = nullptr;
        popup = Node("popup", panel->gameObject())->AddComponent<UIPopupList>();
        // This list is handed to the scripts while alive, gets one frame, and is then destroyed,
        // with a second frame to finish the deferred destroy. The global dead thus names an object
        // that is gone.
        auto* dead = Node("dead")->AddComponent<UIPopupList>();
        SetGlobal("p", popup);
        SetGlobal("dead", dead);
        SetGlobal("fnt", Node("font")->AddComponent<UIFont>());
        SetGlobal("atl", Node("atlas")->AddComponent<UIAtlas>());
        // The choice can be read only while the notification runs, so the delegate copies value,
        // selection and data into globals that a case can check afterwards.
        Delegate("edp",
                 "changes = changes + 1 local c = UIPopupList.get_current() inside = c:get_value() "
                 "picked = c:get_selection() dataIn = c:get_data()");
        Frames(1);
        VornicEngine::Object::Destroy(dead);
        Frames(1);
        // Setting changes to 0 here keeps the set-up out of the count. There are three items but
        // only two data entries, so 'Three' is the item without data.
        Run("changes = 0 p:set_onChange({edp}) p:set_items({'One', 'Two', 'Three'}) p:set_itemData({go, tr})");
    }
    void TearDown() override {
        UIPopupList::current = nullptr;
        ControlBindingFixture::TearDown();
    }
    UIPopupList* popup = nullptr;
};

// The log text is added on failure, since a script error there may explain a wrong answer.
TEST_P(PopupListBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// In the first case the parts are one change, 'Two' read twice, the second data entry tr, and then
// the error for reading the value after the notification. Set without its second argument counts
// as not notifying. As no choice outlasts its notification, picking 'One' twice reports twice.
// 'Three' has no data entry, so its data is nil while the change still counts.
INSTANTIATE_TEST_SUITE_P(
    Selection, PopupListBinding,
    ::testing::Values(
        UICase{"ValueInsideTheNotificationOnly",
               "(function() p:set_value('Two') return changes .. inside .. picked .. tostring(dataIn == tr) .. "
               "err(p.get_value, p):match('cannot be null') end)()",
               "1TwoTwotruecannot be null"},
        UICase{"SetWithoutNotifyLeavesNoSelection",
               "(function() p:Set('Two', false) return changes .. err(p.get_selection, p):match('cannot be null') .. "
               "tostring(p:get_data()) end)()",
               "0cannot be nullnil"},
        UICase{"SetsMissingNotifyReadsFalse", "(function() p:Set('One') return changes end)()", "0"},
        UICase{"NilValueIsSilent", "(function() p:set_value(nil) p:set_selection(nil) return changes end)()", "0"},
        UICase{"SameTextTwiceReportsTwice",
               "(function() p:set_selection('One') p:set_selection('One') return changes end)()", "2"},
        UICase{"ANumberIsItsText", "(function() p:set_value(3) return inside end)()", "3"},
        UICase{"DataBeyondTheDataListIsNil",
               "(function() p:set_value('Three') return tostring(dataIn) .. changes end)()", "nil1"},
        UICase{"SelectIndexIsStoredUnchecked",
               "(function() p:set_selectIndex(-7) frames(1) p:Show() return p:get_selectIndex() end)()", "-7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Data belongs to an item by position. Removing 'One' moves tr to d[1]; removing 'Three', beyond
// the two data entries, shortens only the items. With data go, nil, nil for a, b, c, removal by
// nil takes b, the first without data. AddItem_2 appends 42 as the third entry and nil as the
// fourth, so keys shows 1,2,3. A change list with a bad second entry raises the cast error but
// keeps the first, hence the 1.
INSTANTIATE_TEST_SUITE_P(
    Items, PopupListBinding,
    ::testing::Values(
        UICase{"AStringANumberAndTrue",
               "(function() p:set_items({'s', 2, true}) return err(p.get_items, p):match('cannot be null') end)()",
               "cannot be null"},
        UICase{"ANumberItemIsItsText",
               "(function() p:Clear() p:AddItem(5) p:AddItem('x') return table.concat(p:get_items(), ',') end)()",
               "5,x"},
        UICase{"NilAndEmptyTablesEmpty",
               "(function() p:set_items(nil) p:set_itemData({}) return #p:get_items() .. #p:get_itemData() end)()",
               "00"},
        UICase{"ABadChangeEntryKeepsTheOnesBefore",
               "(function() local e = err(p.set_onChange, p, {edp, go}) return e:match('cast is not valid') .. "
               "#p:get_onChange() end)()",
               "cast is not valid1"},
        UICase{"DataTakesAnyValue",
               "(function() p:AddItem_2('Four', 42) p:AddItem_2('Five', nil) local d = p:get_itemData() "
               "return type(d[3]) .. keys(d) end)()",
               "userdata1,2,3"},
        UICase{
            "TextAloneLeavesADataHole",
            "(function() p:Clear() p:AddItem('a') local d = p:get_itemData() return tostring(d[1]) .. #p:get_items() "
            "end)()",
            "nil1"},
        UICase{"RemoveItemAndItsData",
               "(function() p:RemoveItem('One') local d = p:get_itemData() "
               "return table.concat(p:get_items(), ',') .. tostring(d[1] == tr) end)()",
               "Two,Threetrue"},
        UICase{"RemoveItemBeyondTheDataList",
               "(function() local e = err(p.RemoveItem, p, 'Three') return e .. table.concat(p:get_items(), ',') .. "
               "#p:get_itemData() end)()",
               "no errorOne,Two2"},
        UICase{"RemoveItemByNilDataTakesTheFirstWithout",
               "(function() p:Clear() p:AddItem_2('a', go) p:AddItem('b') p:AddItem('c') p:RemoveItemByData(nil) "
               "return table.concat(p:get_items(), ',') end)()",
               "a,c"},
        UICase{"RemoveItemByData",
               "(function() p:RemoveItemByData(go) return table.concat(p:get_items(), ',') .. #p:get_itemData() end)()",
               "Two,Three1"},
        UICase{"ARowOfNoTextHoldsItsData",
               "(function() p:Clear() p:AddItem_2(nil, go) p:set_value(nil) return tostring(p:get_data() == go) end)()",
               "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// The defaults read as font size 16, alignment 1, animated true and padding 4, followed by the
// highlight colour. In the cast case gsub returns its number of replacements second, so 2 means
// that both setters failed. An unset z becomes 0, which gives '20' for y and z together. Padding
// is kept in single precision, and 17 digits make that visible: 0.1 comes back as
// 0.10000000149011612. Neither nil nor an atlas replaces the font already set, while the number 5
// is an error.
INSTANTIATE_TEST_SUITE_P(
    Fields, PopupListBinding,
    ::testing::Values(
        UICase{"Defaults",
               "p:get_fontSize() .. p:get_alignment() .. tostring(p:get_isAnimated()) .. p:get_padding().x .. "
               "p:get_highlightColor():ToString()",
               "161true4RGBA(0.882, 0.784, 0.588, 1.000)"},
        UICase{"EnumerationsUnchecked",
               "(function() p:set_position(9) p:set_openOn(-1) p:set_fontStyle(7) frames(1) "
               "return p:get_position() .. p:get_openOn() .. p:get_fontStyle() end)()",
               "9-17"},
        UICase{"SpriteNamesMayBeNone",
               "(function() p:set_backgroundSprite('bg') local a = p:get_backgroundSprite() p:set_highlightSprite(nil) "
               "return a .. err(p.get_highlightSprite, p):match('cannot be null') end)()",
               "bgcannot be null"},
        UICase{"ColourNilIsAllZero",
               "(function() p:set_textColor(nil) return p:get_textColor():ToString() .. "
               "err(p.set_backgroundColor, p, 3):match('cast is not valid') end)()",
               "RGBA(0.000, 0.000, 0.000, 0.000)cast is not valid"},
        UICase{"ObjectFieldsCast",
               "(function() p:set_source(go) local e = err(p.set_source, p, tr) .. err(p.set_atlas, p, fnt) "
               "return select(2, e:gsub('cast is not valid', '')) .. tostring(p:get_source() == go) end)()",
               "2true"},
        UICase{"EitherFontKind",
               "(function() p:set_ambigiousFont(fnt) local a = p:get_ambigiousFont() == fnt p:set_ambigiousFont(nil) "
               "p:set_ambigiousFont(atl) local e = err(p.set_ambigiousFont, p, 5) "
               "return tostring(a) .. tostring(p:get_bitmapFont() == fnt) .. tostring(e ~= 'no error') end)()",
               "truetruetrue"},
        UICase{"StartingPositionAndPadding",
               "(function() p:set_startingPosition({x = 1, y = 2}) p:set_padding({x = 0.1}) "
               "return p:get_startingPosition().y .. p:get_startingPosition().z .. ',' .. "
               "string.format('%.17g', p:get_padding().x) end)()",
               "20,0.10000000149011612"}),
    [](const auto& info) { return std::string(info.param.name); });

// Close, CloseSelf and the collider query must work with nothing open and no collider present. A
// destroyed list raises an error for its own methods, but the static get_isOpen still answers.
// Calling Start twice must leave the change list with its one entry.
INSTANTIATE_TEST_SUITE_P(
    Statics, PopupListBinding,
    ::testing::Values(UICase{"NoListIsOpen",
                             "(function() UIPopupList.Close() return tostring(UIPopupList.get_isOpen()) .. "
                             "tostring(UIPopupList.get_current()) end)()",
                             "falsenil"},
                      UICase{"CurrentCastAndNil",
                             "(function() UIPopupList.set_current(p) local a = UIPopupList.get_current() == p "
                             "local e = err(UIPopupList.set_current, go) UIPopupList.set_current(nil) "
                             "return tostring(a) .. e:match('cast is not valid') end)()",
                             "truecast is not valid"},
                      UICase{"ADestroyedReceiver",
                             "err(dead.get_items, dead):match('nullobj call') .. tostring(UIPopupList.get_isOpen())",
                             "nullobj callfalse"},
                      UICase{"WithoutAFontShowCloses",
                             "(function() p:Show() return tostring(UIPopupList.get_isOpen()) end)()", "false"},
                      UICase{"StartTwice", "(function() p:Start() p:Start() return #p:get_onChange() end)()", "1"},
                      UICase{"CloseSelfWithoutADropDown", "(function() p:CloseSelf() return 'closed' end)()", "closed"},
                      UICase{"ColliderWithoutOne", "tostring(p:get_isColliderEnabled())", "false"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BindingTest
