// The panel message handler, the UI root and the recycling scroll list from the scripts: the
// hand-written SetMsgTable and Touch (their own look-ups and messages, raised as script errors,
// no registry reference taken on any failure), the root's getters building one root, and the scroll
// list's 1-based indices, its two getItem forms and the one live reference of its update function.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UIBindingFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Player.h"
#include "ui/GUIMsgHandler.h"
#include "ui/GUIRoot.h"
#include "ui/GUIScrollList.h"
#include "ui/GUITouch.h"
#include "ui/UIScrollList.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/root/UIRoot.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;
using VornicEngine::Object;

// Registry references: the slots of the registry's integer keys that hold a value (freed slots
// hold the free list's numbers).
class RegistryFixture : public UIBindingFixture {
protected:
    // The registry also holds entries under keys of other types, which are no references, so both
    // counting walks below compare key types with this constant.
    static constexpr LuaInterface::LuaTypes Number = LuaInterface::LuaTypes::LUA_TNUMBER;
    // Walks the whole registry and counts the number keys whose value is not itself a number. A
    // freed slot keeps a number as its link to the next free one, so it drops out of the count,
    // but so would a reference to a number value. The absolute figure means little; tests take it
    // before and after a call and compare the two.
    int LiveRefs() {
        int n = 0;
        LuaDLL::lua_pushnil(L);
        while (LuaDLL::lua_next(L, LuaInterface::LUA_REGISTRYINDEX)) {
            if (LuaDLL::lua_type(L, -2) == Number && LuaDLL::lua_type(L, -1) != Number) ++n;
            // Only the value is popped, because lua_next needs the key on top to find the
            // following entry. When it returns 0 it has popped the last key itself, so the stack
            // ends at the height it started from.
            LuaDLL::lua_pop(L, 1);
        }
        return n;
    }
    // How many registry slots hold the value of the script expression.
    int RefsTo(const std::string& expression) {
        // The expression passes through a global so that the script evaluates it and the C side
        // then fetches that same value.
        Run("__probe = " + expression);
        int n = 0;
        LuaDLL::lua_getglobal(L, "__probe");
        LuaDLL::lua_pushnil(L);
        while (LuaDLL::lua_next(L, LuaInterface::LUA_REGISTRYINDEX)) {
            // Counted from the top, the stack holds the value, the key and the probe, so -3 is the
            // probe. The comparison is raw: two tables with equal contents do not match, and no
            // metamethod runs.
            if (LuaDLL::lua_type(L, -2) == Number && LuaDLL::lua_rawequal(L, -1, -3)) ++n;
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_pop(L, 1);
        // Clears the global so that this check does not itself keep the value alive.
        Run("__probe = nil");
        return n;
    }
    // Whether registry slot `ref` holds the value of the script expression.
    bool SlotHolds(int32_t ref, const std::string& expression) {
        // An empty slot reads as nil, so the expression has to name a value that exists; a
        // misspelt global would equal an unused slot and answer true.
        return Eval("debug.getregistry()[" + std::to_string(ref) + "] == " + expression) == "true";
    }
};

class PanelHandlerBinding : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        // The flag is static and outlives a single test, so it is set before any handler is
        // created.
        GUIMsgHandler::useGlobalNotify = false;
        handlerGo = Node("handler");
        handler = handlerGo->AddComponent<GUIMsgHandler>();
        button = Node("button", handlerGo.Get());
        button->AddComponent<VornicEngine::BoxCollider>();
        SetGlobal("h", handler);
        SetGlobal("button", button.Get());
        SetGlobal("hgo", handlerGo.Get());
        // t1 and t2 are both empty and differ only by identity. first cuts an error at its first
        // line break, so a message such as 'Touch #2 must be GameObject' can be compared whole,
        // whatever traceback follows it.
        Run("t1, t2 = {}, {} function first(e) return (tostring(e):match('^[^\\n]*')) end");
    }

    Ref<GameObject> handlerGo;
    Ref<GameObject> button;
    // Points at the component on handlerGo, so a test that builds a new handler object has to
    // replace both together, as the demo HUD test does.
    GUIMsgHandler* handler = nullptr;
};

TEST_F(PanelHandlerBinding, SetMsgTableTakesTheMessageTableFirstThenTheInstanceTable) {
    const int before = LiveRefs();
    Run("h:SetMsgTable(t1, t2)");
    EXPECT_EQ(LiveRefs(), before + 2);
    EXPECT_TRUE(SlotHolds(handler->luaTableRef(), "t1"));
    EXPECT_TRUE(SlotHolds(handler->luaInstanceRef(), "t2"));
    // Fresh registry slots get rising numbers, so the lower number belongs to the table referenced
    // first. This reading holds as long as no freed slot is handed out again.
    EXPECT_LT(handler->luaTableRef(), handler->luaInstanceRef()) << "the message table is referenced first";
    // The same two tables go in swapped, so a slot that was not released would show twice: in the
    // total, and as a second slot holding t1.
    Run("h:SetMsgTable(t2, t1)");
    EXPECT_EQ(LiveRefs(), before + 2) << "the earlier pair is released";
    EXPECT_EQ(RefsTo("t1"), 1);
}

// One failing call. The name becomes part of the test's name, so it may hold only letters and
// digits; call is a Lua statement; firstLine must equal the error up to its first line break.
struct PanelCall {
    const char* name;
    const char* call;
    const char* firstLine;
};

class PanelHandlerFailure : public PanelHandlerBinding, public ::testing::WithParamInterface<PanelCall> {};

// A valid pair is set first so that a failing call has something to lose. A leaked reference would
// raise the count, and an early release of the old pair would lower it.
TEST_P(PanelHandlerFailure, IsAScriptErrorAndTakesNoReference) {
    Run("h:SetMsgTable(t1, t2)");
    const int32_t table = handler->luaTableRef();
    const int before = LiveRefs();
    // The call is wrapped in a function so that its method look-up also runs under pcall. ok and e
    // are globals because the checks below read them in separate chunks.
    Run("ok, e = pcall(function() " + std::string(GetParam().call) + " end)");
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_EQ(Eval("first(e)"), GetParam().firstLine);
    EXPECT_NE(Eval("e"), Eval("first(e)")) << "the message carries a traceback";
    EXPECT_EQ(LiveRefs(), before);
    EXPECT_EQ(handler->luaTableRef(), table) << "the handler keeps its tables";
}

// With the colon form h is argument 1, so the first table is #2: SetMsgTable(nil, nil) names #2,
// which shows the order of the checks. The dot form lets a case pass something else as the
// handler. A scene object there is a failed cast in both functions, while a plain number gives
// Touch its own message and SetMsgTable none, so the traceback heading is then the first line.
INSTANTIATE_TEST_SUITE_P(
    Calls, PanelHandlerFailure,
    ::testing::Values(PanelCall{"ArgumentThreeMissing", "h:SetMsgTable(t1, nil)", "SetMsgTable #3 must be a table"},
                      PanelCall{"ArgumentTwoCheckedFirst", "h:SetMsgTable(nil, nil)", "SetMsgTable #2 must be a table"},
                      PanelCall{"ArgumentTwoAString", "h:SetMsgTable('t', t2)", "SetMsgTable #2 must be a table"},
                      PanelCall{"NumberAsHandler", "GUIMsgHandler.SetMsgTable(42, t1, t2)", "Lua traceback:"},
                      PanelCall{"TableAsHandler", "GUIMsgHandler.SetMsgTable({}, t1, t2)", "Lua traceback:"},
                      PanelCall{"NilAsHandler", "GUIMsgHandler.SetMsgTable(nil, t1, t2)", "Lua traceback:"},
                      PanelCall{"OtherClassAsHandler", "GUIMsgHandler.SetMsgTable(button, t1, t2)",
                                "System.InvalidCastException: Specified cast is not valid."},
                      PanelCall{"TouchNumberAsHandler", "GUIMsgHandler.Touch(42, button)",
                                "Touch #1 must be GUIMsgHandler obj"},
                      PanelCall{"TouchNil", "h:Touch(nil)", "Touch #2 must be GameObject"},
                      PanelCall{"TouchANumber", "h:Touch(7)", "Touch #2 must be GameObject"},
                      PanelCall{"TouchATransform", "h:Touch(button:get_transform())",
                                "System.InvalidCastException: Specified cast is not valid."},
                      PanelCall{"TouchWithAnObjectAsHandler", "GUIMsgHandler.Touch(button, button)",
                                "System.InvalidCastException: Specified cast is not valid."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelHandlerBinding, ADestroyedHandlerIsRefusedBeforeAnyReference) {
    Object::DestroyImmediate(handler);
    // Counted after the destroy, so that a release made by the destroy itself cannot hide a
    // reference taken by the calls.
    const int before = LiveRefs();
    // pcall returns false and then the error; select(2, ...) drops the false so that first
    // receives the error alone.
    EXPECT_EQ(Eval("first(select(2, pcall(GUIMsgHandler.SetMsgTable, h, t1, t2)))"), "Lua traceback:");
    EXPECT_EQ(Eval("first(select(2, pcall(GUIMsgHandler.Touch, h, button)))"), "Lua traceback:");
    EXPECT_EQ(LiveRefs(), before);
    EXPECT_EQ(handler->luaTableRef(), GUIMsgHandler::NoRef);
    // UnTouch reports the destroyed handler in another way than the two functions above: its error
    // carries the text 'nullobj call'.
    EXPECT_NE(Eval("err(GUIMsgHandler.UnTouch, h, button)").find("nullobj call"), std::string::npos);
}

// Touch is given the root, yet the marker appears on the button below it. UnTouch leaves that
// GUITouch component in place and only clears its handler, so the marker pointer read earlier
// stays the one to check.
TEST_F(PanelHandlerBinding, TouchWiresTheWidgetsBelowAndUnTouchUnwiresThem) {
    Run("h:Touch(hgo)");
    auto* marker = button->GetComponent<GUITouch>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->msgHandler(), handler);
    Run("h:UnTouch(button)");
    EXPECT_EQ(marker->msgHandler(), nullptr);
    EXPECT_EQ(Eval("err(h.UnTouch, h, button:get_transform()):match('cast is not valid')"), "cast is not valid");
    // select('#', ...) counts the returned values, so 0 means that the call neither failed nor
    // returned even a nil.
    EXPECT_EQ(Eval("select('#', h:UnTouch(nil))"), "0") << "a nil root leaves every widget as it is";
}

// The demo HUD's pattern: a button's click list takes a wired bar's change entries (the panel
// relay's), then the bar goes. A click before reports the bar through the relay; a click after
// skips the gone relay's entry and only the button's own click reaches the table (ASan checks that
// nothing of the bar is read).
TEST_F(PanelHandlerBinding, AClickEntryTakenFromAWiredBarThatIsGoneIsSkipped) {
    // DestroyImmediate takes effect inside the call, but Destroy waits for the end of the frame,
    // so the second removal also has to run frames before the next click.
    const std::vector<std::pair<const char*, const char*>> removals = {
        {"destroyed at once", "package.loaded['VornicEngine.Object'].DestroyImmediate(bar:get_gameObject())"},
        {"destroyed at the frame's end",
         "package.loaded['VornicEngine.Object'].Destroy(bar:get_gameObject()) frames(2)"},
    };
    // Gives the scripts frames(n), which advances the player n times by 0.02 seconds while the
    // calling chunk is still running. A missing argument reads as 0 and steps nothing.
    LuaDLL::lua_pushcclosure(
        L,
        [](lua_State* state) -> int {
            for (int32_t i = 0; i < LuaDLL::lua_tointeger(state, 1); ++i) VornicEngine::Player::Instance().Step(0.02f);
            return 0;
        },
        0);
    LuaDLL::lua_setglobal(L, "frames");
    auto* clickable = button->AddComponent<UIButton>();
    SetGlobal("b", clickable);
    // Both callbacks look heard up as a global at each call, so a later 'heard = {}' starts a new
    // log without setting the tables again.
    Run("heard = {} h:SetMsgTable({onScroll = function(self, name, v) heard[#heard + 1] = name .. ' ' .. v end, "
        "onClick = function(self, name) heard[#heard + 1] = 'click ' .. name end}, {})");
    for (const auto& [name, removal] : removals) {
        SCOPED_TRACE(name);
        auto* bar = Node("bar", handlerGo.Get())->AddComponent<UIProgressBar>();
        SetGlobal("bar", bar);
        // The order matters: Touch first puts the relay's entry on the bar's change list, and only
        // then can the button's click list take it over. The log is emptied last, so that just the
        // click counts. The click runs the borrowed entry, which reports the bar's value as 'bar
        // 1', and then the button's own 'click button'. In the second round the button is touched
        // again, and the single click entry shows that it is not wired twice.
        Run("h:Touch(hgo) b:set_onClick(bar:get_onChange()) heard = {} button:SendMessage('OnClick')");
        EXPECT_EQ(Eval("table.concat(heard, ', ')"), "bar 1, click button");
        Run(removal);
        Run("heard = {} button:SendMessage('OnClick')");
        EXPECT_EQ(Eval("table.concat(heard, ', ')"), "click button");
        Run("b:set_onClick({})");
    }
}

// The demo HUD's own script (DemoHud.Controls: the button's click list takes the bar's change
// entries, then the bar reports values) on a wired button and bar; then one control, or the whole
// panel, goes, and the rest are used again: what remains reaches the table once, and ASan sees
// nothing of a destroyed control read.
TEST_F(PanelHandlerBinding, TheDemoHudScriptSurvivesADestroyOfEachControl) {
    struct Case {
        const char* name;
        const char* destroy;  // the destroy, in the script
        const char* after;    // what the scripts do next
        const char* heard;
    };
    // Each row leaves something different to use. Without the bar a click still reports 'click
    // button' once; without the button, setting the bar to 0.25 reports 'bar 0.25' once; with both
    // controls or the whole panel gone, two more frames must pass with nothing heard.
    const Case cases[] = {
        {"the bar", "kill(bar:get_gameObject())", "button:SendMessage('OnClick')", "click button"},
        {"the button", "kill(button)", "bar:set_value(0.25)", "bar 0.25"},
        {"the bar, then the button", "kill(bar:get_gameObject()) kill(button)", "frames(2)", ""},
        {"the panel", "kill(hgo)", "frames(2)", ""},
    };
    // Registered again because the test above sets frames only in its own body.
    LuaDLL::lua_pushcclosure(
        L,
        [](lua_State* state) -> int {
            for (int32_t i = 0; i < LuaDLL::lua_tointeger(state, 1); ++i) VornicEngine::Player::Instance().Step(0.02f);
            return 0;
        },
        0);
    LuaDLL::lua_setglobal(L, "frames");
    // The demo folder goes in front of the search path so that require finds its DemoHud before
    // another module of that name. kill is the deferred Destroy, so an object lives on until the
    // frame ends.
    Run("package.path = '" GC_SOURCE_DIR
        "/demo/scripts/?.lua;' .. package.path demoHud = require 'DemoHud' "
        "kill = package.loaded['VornicEngine.Object'].Destroy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs a whole new panel, since the one before has lost a control or
        // everything. The script globals are bound again below, or they would still name the last
        // round's objects.
        handlerGo = Node("handler");
        handler = handlerGo->AddComponent<GUIMsgHandler>();
        button = Node("button", handlerGo.Get());
        button->AddComponent<VornicEngine::BoxCollider>();
        auto* clickable = button->AddComponent<UIButton>();
        auto* bar = Node("bar", handlerGo.Get())->AddComponent<UIProgressBar>();
        SetGlobal("h", handler);
        SetGlobal("hgo", handlerGo.Get());
        SetGlobal("button", button.Get());
        SetGlobal("b", clickable);
        SetGlobal("bar", bar);
        Run("heard = {} h:SetMsgTable({onScroll = function(self, name, v) heard[#heard + 1] = name .. ' ' .. v end, "
            "onClick = function(self, name) heard[#heard + 1] = 'click ' .. name end}, {}) h:Touch(hgo) frames(1)");
        // The log is emptied after the wiring and its frame, so only what Controls itself causes
        // is compared: a single report with the value 0.75.
        Run("heard = {} demoHud.Controls(b, bar)");
        EXPECT_EQ(Eval("table.concat(heard, ', ')"), "bar 0.75");
        // The log is emptied before the destroy, so a report sent while the control goes down
        // would fail the round too. frames(1) lets the deferred destroy finish before the rest is
        // used.
        Run(std::string("heard = {} ") + c.destroy + " frames(1) " + c.after);
        EXPECT_EQ(Eval("table.concat(heard, ', ')"), c.heard);
        // The panel case has already destroyed this object, so it is removed only if it is still
        // alive.
        if (VornicEngine::IsAlive(handlerGo)) Object::DestroyImmediate(handlerGo.Get());
        Frames(1);
    }
}

TEST_F(PanelHandlerBinding, TheRootGettersBuildOneRoot) {
    Run("r = GUIRoot.GetUIRootObj()");
    EXPECT_EQ(Eval("r:get_name()"), "UI Root(2D)");
    // rawequal bypasses any __eq, so it proves that both calls return one and the same script
    // value, not merely two that compare equal.
    EXPECT_EQ(Eval("rawequal(r, GUIRoot.GetUIRootObj())"), "true");
    EXPECT_EQ(Eval("GUIRoot.GetCameraObj():get_name()"), "Camera");
    EXPECT_EQ(Eval("rawequal(GUIRoot.GetCamera(), GUIRoot.GetCamera())"), "true");
    EXPECT_EQ(Eval("getmetatable(GUIRoot.GetUIRoot()).name .. ',' .. tostring(GUIRoot.GetUICamera() ~= nil)"),
              "UIRoot,true");
    // This removes only the UIRoot component; the object that r names is not destroyed by it. The
    // next getter must still not return that object, but a new one under the same name.
    Object::DestroyImmediate(GUIRoot::GetUIRoot());
    EXPECT_EQ(Eval("rawequal(r, GUIRoot.GetUIRootObj())"), "false") << "a root without its scaling is built anew";
    EXPECT_EQ(Eval("GUIRoot.GetUIRootObj():get_name()"), "UI Root(2D)");
}

// A vertical list in a 400-unit view with 100-unit cells, its template "row" with a child "label".
class ScrollListBinding : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        auto view = Node("view");
        auto* viewPanel = view->AddComponent<UIPanel>();
        viewPanel->Setclipping(UIDrawCall::Clipping::SoftClip);
        // The last two numbers are the width and height of the clip area. A height of 400 shows
        // four cells of 100 units, which decides the items that getItem can find.
        viewPanel->SetbaseClipRegion(VornicEngine::Vector4(0, 0, 300, 400));
        viewPanel->SetclipSoftness({0, 0});
        view->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
        listGo = Node("list", view.Get());
        Node("label", Node("row", listGo.Get()).Get());
        list = listGo->AddComponent<UIScrollList>();
        connector = listGo->AddComponent<GUIScrollList>();
        // The count has to be set before getItem(0) is used below, because an item that is not
        // shown has no object.
        list->setItemCount(50);
        SetGlobal("list", list);
        // The C++ index 0 is item 1 for the scripts, so first is what list:getItem(1) should
        // return.
        SetGlobal("first", list->getItem(0)->gameObject());
        SetGlobal("label", list->getItem(0)->Find("label")->gameObject());
        // f1 logs the index it is given, while f2 does nothing and serves as a second, distinct
        // function. count tells a call that returns nothing (0) from one that returns nil (1).
        Run("seen = {} function f1(go, i) seen[#seen + 1] = i end function f2() end "
            "function count(...) return select('#', ...) end");
    }
    Ref<GameObject> listGo;
    UIScrollList* list = nullptr;
    GUIScrollList* connector = nullptr;
};

TEST_F(ScrollListBinding, IndicesCountFromOne) {
    EXPECT_EQ(Eval("list:getFirstIndex()"), "1");
    Run("list:setFirstIndex(0)");
    EXPECT_EQ(Eval("list:getFirstIndex()"), "1") << "an index below 1 is ignored";
    // Script index 4 is stored as 3 and comes back as 4, so the shift by one is made in both
    // directions.
    Run("list:setFirstIndex(4)");
    EXPECT_EQ(list->getFirstIndex(), 3);
    EXPECT_EQ(Eval("list:getFirstIndex()"), "4");
    // This is the smallest 32-bit integer, where taking one off for the zero-based index would
    // leave the range. The call has to come back without an error, and scrollToBegin then returns
    // the list to item 1.
    Run("list:setFirstIndexOrToEnd(-2147483648) list:scrollToBegin()");
    EXPECT_EQ(Eval("list:getFirstIndex()"), "1");
    Run("list:setCount('x')");
    EXPECT_EQ(list->itemCountNow(), 0) << "a count that is no number is 0";
    Run("list:setCount(5) list:clear()");
    EXPECT_EQ(list->itemCountNow(), 0);
    Run("list:set_CellSize(80)");
    EXPECT_EQ(Eval("list:get_CellSize()"), "80");
}

// Two arguments, a list and an index, select the list form, which returns the item's object.
// Otherwise the first argument is taken as an object inside an item, and the item comes back with
// its 1-based index, so 'true1' means the right object and index 1. With 'extra' added, the list
// itself is looked up as such an object and nothing is found. Most misses return no value at all;
// a value that is no object, such as print, is an error.
TEST_F(ScrollListBinding, GetItemHasAListFormAndAnObjectForm) {
    const UICase cases[] = {
        {"list form", "rawequal(list:getItem(1), first)", "true"},
        {"object form on the item",
         "(function() local go, i = UIScrollList.getItem(first) "
         "return tostring(rawequal(go, first)) .. i end)()",
         "true1"},
        {"object form inside the item",
         "(function() local go, i = UIScrollList.getItem(label) "
         "return tostring(rawequal(go, first)) .. i end)()",
         "true1"},
        {"index 0", "count(list:getItem(0))", "0"},
        {"nil list", "count(UIScrollList.getItem(nil, 1))", "0"},
        {"an item not shown", "count(list:getItem(40))", "0"},
        {"three arguments take the object form", "count(list:getItem(1, 'extra'))", "0"},
        {"an object outside every item", "count(UIScrollList.getItem(go))", "0"},
        {"a transform is no scene object", "count(UIScrollList.getItem(tr))", "0"},
        {"not an object", "err(UIScrollList.getItem, print):match('GetObj') ~= nil", "true"},
    };
    for (const UICase& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.name;
    Run("list:setFirstIndex(20)");
    EXPECT_EQ(Eval("count(list:getItem(1))"), "0") << "the first item's cell has scrolled away";
    // A round trip through both forms: from item 20 on, the four visible cells reach item 23, so
    // item 21 has an object, and the object form gives its index back.
    EXPECT_EQ(Eval("select(2, UIScrollList.getItem(list:getItem(21)))"), "21");
}

TEST_F(ScrollListBinding, OneLiveReferenceForTheUpdateFunction) {
    const int before = LiveRefs();
    // The second function replaces the first, so the count rises by one, not two, and no slot
    // holds f1 any more.
    Run("list:setUpdateFunc(f1) list:setUpdateFunc(f2)");
    EXPECT_EQ(LiveRefs(), before + 1);
    EXPECT_EQ(RefsTo("f1"), 0);
    EXPECT_TRUE(SlotHolds(connector->updateFuncRef(), "f2"));
    Run("list:setUpdateFunc(5) list:setUpdateFunc(nil)");
    EXPECT_TRUE(SlotHolds(connector->updateFuncRef(), "f2")) << "a value that is no function keeps the old one";
    Run("list:setUpdateFunc(f1) list:forceUpdate()");
    EXPECT_EQ(Eval("seen[1]"), "1") << "the function hears item indices from 1";
    EXPECT_EQ(LiveRefs(), before + 1);
    // The reference belongs to the connector and not to the list, so destroying the connector
    // alone brings the count back to where it began.
    Object::DestroyImmediate(connector);
    EXPECT_EQ(LiveRefs(), before) << "the connector releases it when destroyed";
    Run("list:setUpdateFunc(f2)");
    EXPECT_EQ(LiveRefs(), before) << "a list without its connector takes nothing";
}

// go is a scene object without a list, so each function fails in its own look-up. The trailing 1
// serves those that take an argument and is ignored by the others.
TEST_F(ScrollListBinding, TheListFunctionsRefuseAMissingList) {
    for (const char* f : {"setCount", "setUpdateFunc", "getFirstIndex", "setFirstIndex", "setFirstIndexOrToEnd",
                          "clear", "forceUpdate", "forceMoved", "scrollToBegin", "scrollToEnd"}) {
        EXPECT_NE(Eval("err(UIScrollList." + std::string(f) + ", go, 1)").find("nullobj call"), std::string::npos) << f;
    }
    Object::DestroyImmediate(list);
    EXPECT_NE(Eval("err(UIScrollList.getFirstIndex, list)").find("nullobj call"), std::string::npos);
    // getItem is the exception: for a destroyed list it returns nothing, where getFirstIndex
    // raises an error.
    EXPECT_EQ(Eval("count(list:getItem(1))"), "0");
}

// The metatable's name shows that the component crosses as its own class, and get_enabled shows
// that look-up still reaches the functions of its base.
TEST_F(ScrollListBinding, TheConnectorCrossesWithItsOwnMetatable) {
    SetGlobal("gsl", connector);
    EXPECT_EQ(Eval("getmetatable(gsl).name"), "GUIScrollList");
    EXPECT_EQ(Eval("gsl:get_enabled()"), "true") << "the base's functions answer";
}

}  // namespace
}  // namespace BindingTest
