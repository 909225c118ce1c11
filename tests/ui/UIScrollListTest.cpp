// The recycling scroll list: its pool, cells and slots, the refreshes a count, a jump and a scroll
// make (one entry for one cell, every entry for a pool's length or more), its index operations,
// and the script side: the update function with its 1-based index, its registry reference, item
// events to the panel's handler, and callbacks that destroy the list or change its count.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ScriptListFixture.h"
#include "engine/core/Transform.h"
#include "ui/GUIScrollList.h"
#include "ui/UIScrollList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/widgets/UIPanel.h"

namespace {

using namespace VornicEngine;

// Records the item events the scroll list's script side hands to the panel.
class FakeHandler : public MonoBehaviour, public PanelItemEvents {
    SYSTEM_TYPE(FakeHandler, MonoBehaviour, "UIScrollListTest.FakeHandler")
    COMPONENT_COPY(FakeHandler)
public:
    std::vector<std::string> got;
    void OnClickHandle(GameObject* go) override { got.push_back("click " + go->name()); }
    void OnPressHandle(GameObject* go, bool state) override {
        got.push_back(std::string(state ? "press " : "release ") + go->name());
    }
    void OnDoubleClickHandle(GameObject* go) override { got.push_back("double " + go->name()); }
};

struct Update {
    int32_t index;
    std::string cell;  // the pool entry's name
    bool operator==(const Update&) const = default;
};

class UIScrollListTest : public ScriptListFixture {
protected:
    // A vertical (or horizontal) view `length` long and 300 across, a list under it with one
    // template child "row", and a recorder of the list's updates.
    UIScrollList* MakeList(float length, int32_t segment = 1, bool vertical = true, int32_t cellSize = 100) {
        m_view = Node("view");
        m_panel = m_view->AddComponent<UIPanel>();
        m_panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        m_panel->SetbaseClipRegion(vertical ? Vector4(0, 0, 300, length) : Vector4(0, 0, length, 300));
        m_panel->SetclipSoftness({0, 0});
        m_scroll = m_view->AddComponent<UIScrollView>();
        m_scroll->movement = vertical ? UIScrollView::Movement::Vertical : UIScrollView::Movement::Horizontal;
        m_listGo = Node("list", m_view.Get());
        Node("row", m_listGo.Get());
        auto* list = m_listGo->AddComponent<UIScrollList>();
        list->segment = segment;
        list->CellSize = cellSize;
        list->onUpdateItem.get().push_back([this](Transform* item, int32_t index) {
            updates.push_back({index, item->parent()->gameObject()->name()});
        });
        return list;
    }

    // Moves the view along the list by `cells` cells, as a drag does.
    void Scroll(float units) {
        const bool vertical = m_scroll->movement == UIScrollView::Movement::Vertical;
        m_scroll->MoveRelative(vertical ? Vector3(0, units, 0) : Vector3(-units, 0, 0));
    }

    std::vector<int32_t> Indices() const {
        std::vector<int32_t> out;
        for (const Update& u : updates) out.push_back(u.index);
        return out;
    }

    // Every pool entry sits at its cell's place and its slots carry their item indices.
    void ExpectPoolAt(UIScrollList* list, int32_t first) {
        for (int32_t i = 0; i < list->poolSize(); ++i) {
            SCOPED_TRACE("pool entry " + std::to_string(i));
            Transform* t = list->cell(i)->transform();
            EXPECT_EQ(t->localPosition(), Vector3(0, -100.0f * static_cast<float>(first + i), 0));
            for (int32_t j = 0; j < t->childCount(); ++j) {
                auto* item = t->GetChild(j)->gameObject()->GetComponent<UIScrollList::UIScrollListItem>();
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->mItemIndex, j + (first + i) * list->segment);
            }
        }
    }

    Ref<GameObject> m_view;
    Ref<GameObject> m_listGo;
    UIPanel* m_panel = nullptr;
    UIScrollView* m_scroll = nullptr;
    std::vector<Update> updates;
};

TEST_F(UIScrollListTest, ThePoolHoldsOneCellMoreThanFitInTheView) {
    struct Case {
        float length;
        int32_t viewCells;
    };
    for (const Case c : {Case{400, 4}, Case{450, 5}, Case{99, 1}, Case{5, 0}}) {
        SCOPED_TRACE(c.length);
        UIScrollList* list = MakeList(c.length);
        list->setItemCount(50);
        EXPECT_EQ(list->viewCellCount(), c.viewCells);
        EXPECT_EQ(list->poolSize(), c.viewCells + 1);
        for (int32_t i = 0; i < list->poolSize(); ++i) {
            EXPECT_EQ(list->cell(i)->name(), std::to_string(i));
            auto* w = list->cell(i)->GetComponent<UIWidget>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->width(), 300);
            EXPECT_EQ(w->height(), 100);
        }
        // The template left the list: the pool and nothing else hangs under it.
        EXPECT_EQ(m_listGo->transform()->childCount(), list->poolSize());
        Object::DestroyImmediate(m_view.Get());
        updates.clear();
    }
}

TEST_F(UIScrollListTest, SlotsPastTheLastItemAreHiddenUnlessTrimmed) {
    for (const bool trim : {false, true}) {
        SCOPED_TRACE(trim ? "trim" : "no trim");
        UIScrollList* list = MakeList(400, 3);
        list->trim = trim;
        EXPECT_EQ(list->getItem(0), nullptr) << "no cells before the first count";
        list->setItemCount(7);
        EXPECT_EQ(list->cellCount(), 3);
        EXPECT_FLOAT_EQ(list->segmentSize, 100.0f);
        const std::vector<int32_t> shown = {0, 1, 2, 3, 4, 5, 6};
        const std::vector<int32_t> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(Indices(), trim ? all : shown);
        Transform* last = list->cell(2)->transform();
        ASSERT_EQ(last->childCount(), 3);
        EXPECT_EQ(last->GetChild(1)->localPosition(), Vector3(100, 0, 0));
        EXPECT_TRUE(last->GetChild(0)->gameObject()->activeSelf());
        EXPECT_EQ(last->GetChild(1)->gameObject()->activeSelf(), trim);
        EXPECT_EQ(last->GetChild(2)->gameObject()->activeSelf(), trim);
        EXPECT_EQ(list->getItem(7), last->GetChild(1));
        EXPECT_FALSE(list->cell(3)->activeSelf()) << "cells past the count are hidden";
        Object::DestroyImmediate(m_view.Get());
        updates.clear();
    }
}

TEST_F(UIScrollListTest, CountsRefreshJumpAndShrink) {
    UIScrollList* list = MakeList(400);
    list->setItemCount(10);
    EXPECT_EQ(list->firstCellIndexMax(), 5);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4}));

    updates.clear();
    list->setItemCount(10);
    EXPECT_TRUE(updates.empty()) << "the same count twice refreshes nothing";
    list->forceUpdate();
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4}));

    // Deep in a long list, then shrunk so that the first cell lies past the new maximum.
    list->setItemCount(30);
    list->setFirstCellIndex(20, false);
    EXPECT_EQ(list->firstCellIndex(), 20);
    ExpectPoolAt(list, 20);
    updates.clear();
    list->setItemCount(8);
    EXPECT_EQ(list->firstCellIndexMax(), 3);
    EXPECT_EQ(list->firstCellIndex(), 3);
    ExpectPoolAt(list, 3);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    EXPECT_NEAR(m_view->transform()->localPosition().y, list->fixedPosition().y + 300, 1e-3f);
    EXPECT_NEAR(m_panel->clipOffset().y, -150 - 300, 1e-3f);

    // Out-of-range jumps do nothing unless forced; an empty list hides every cell.
    updates.clear();
    list->setFirstCellIndex(4, false);
    list->setFirstCellIndex(-1, false);
    EXPECT_TRUE(updates.empty());
    // A forced jump before the first cell shows no slot for an index below 0.
    list->setFirstCellIndex(-2, true);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_FALSE(list->cell(0)->transform()->GetChild(0)->gameObject()->activeSelf());
    list->scrollToBegin();
    list->setItemCount(0);
    for (int32_t i = 0; i < list->poolSize(); ++i) EXPECT_FALSE(list->cell(i)->activeSelf());
    EXPECT_EQ(list->firstCellIndex(), 0);
}

TEST_F(UIScrollListTest, ScrollingRefreshesOnlyTheEntriesThatChangedEnds) {
    struct Case {
        const char* name;
        int32_t startCell;
        float units;  // along the list
        std::vector<int32_t> refreshed;
    };
    // Pool of 5 (indices of the refreshed items, in order), 100 items.
    const Case cases[] = {
        {"one cell forward", 0, 100, {5}},
        {"one cell and a half forward", 0, 150, {5}},
        {"two cells forward", 10, 200, {15, 16}},
        {"one cell back", 10, -100, {9}},
        {"four cells back", 10, -400, {6, 7, 8, 9}},
        {"a fling of exactly the pool", 10, 500, {15, 16, 17, 18, 19}},
        {"a larger jump forward", 10, 1700, {27, 28, 29, 30, 31}},
        {"a larger jump back", 20, -1300, {7, 8, 9, 10, 11}},
        {"less than a cell", 10, 60, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScrollList* list = MakeList(400);
        list->setItemCount(100);
        list->setFirstCellIndex(c.startCell, false);
        updates.clear();
        Scroll(c.units);
        EXPECT_EQ(Indices(), c.refreshed);
        const int32_t first = c.startCell + static_cast<int32_t>(c.units) / 100;
        EXPECT_EQ(list->firstCellIndex(), first);
        ExpectPoolAt(list, first);
        // The refreshed items are the ones their slots now stand for.
        for (const Update& u : updates) {
            ASSERT_NE(list->getItem(u.index), nullptr);
            EXPECT_EQ(list->getItem(u.index)->parent()->gameObject()->name(), u.cell);
        }
        Object::DestroyImmediate(m_view.Get());
    }
}

TEST_F(UIScrollListTest, AHorizontalListRunsLeftToRight) {
    UIScrollList* list = MakeList(400, 2, false);
    list->setItemCount(20);
    EXPECT_FALSE(list->vertical());
    EXPECT_EQ(list->fixedPosition(), Vector3(-150, 0, 0));
    EXPECT_EQ(list->cell(1)->transform()->localPosition(), Vector3(100, 0, 0));
    EXPECT_EQ(list->cell(0)->transform()->GetChild(1)->localPosition(), Vector3(0, -150, 0));
    updates.clear();
    Scroll(100);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(list->firstCellIndex(), 1);
}

TEST_F(UIScrollListTest, IndexOperations) {
    UIScrollList* list = MakeList(400);
    list->setItemCount(10);
    const float fixedY = list->fixedPosition().y;

    list->setFirstIndex(3);
    EXPECT_EQ(list->getFirstIndex(), 3);
    list->setFirstIndex(9);
    EXPECT_EQ(list->getFirstIndex(), 5) << "capped at the largest first cell";
    EXPECT_NEAR(m_view->transform()->localPosition().y, fixedY + 500, 1e-3f);

    // The cell right after the maximum jumps to the maximum; a later one scrolls to the end.
    list->scrollToBegin();
    list->setFirstIndexOrToEnd(6);
    EXPECT_EQ(list->firstCellIndex(), 5);
    EXPECT_NEAR(m_view->transform()->localPosition().y, fixedY + 500, 1e-3f);
    list->scrollToBegin();
    EXPECT_EQ(list->firstCellIndex(), 0);
    updates.clear();
    list->setFirstIndexOrToEnd(7);
    EXPECT_EQ(list->firstCellIndex(), 5);
    EXPECT_NEAR(m_view->transform()->localPosition().y, fixedY + 600, 1e-3f) << "the last cell ends the view";
    EXPECT_EQ(Indices(), (std::vector<int32_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(list->getItem(4), nullptr) << "cell 4 is out of the pool";
    EXPECT_EQ(list->getItem(-1), nullptr);

    // Content shorter than the view does not scroll to its end.
    list->setItemCount(3);
    list->scrollToBegin();
    const Vector3 before = m_view->transform()->localPosition();
    updates.clear();
    list->scrollToEnd();
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(m_view->transform()->localPosition(), before);
}

TEST_F(UIScrollListTest, TheExtentWidgetCoversTheCells) {
    UIScrollList* list = MakeList(400);
    auto bar = Node("bar");
    m_scroll->verticalScrollBar = Ref<UIWidgetContainer>(bar->AddComponent<UIWidgetContainer>());
    list->setItemCount(10);
    UIWidget* extent = list->extentWidget();
    ASSERT_NE(extent, nullptr);
    EXPECT_EQ(extent->gameObject()->name(), "scrollbar");
    EXPECT_EQ(extent->width(), 300);
    EXPECT_EQ(extent->height(), 1000);
    EXPECT_EQ(extent->transform()->localPosition(), Vector3(0, -450, 0));
}

TEST_F(UIScrollListTest, BadSettingsAndPositionsLeaveItInert) {
    // No scroll view; a zero cell size; a negative segment: no cells, no crash, a clear error.
    auto lone = Node("lone");
    Node("row", lone.Get());
    auto* alone = lone->AddComponent<UIScrollList>();
    alone->setItemCount(5);
    EXPECT_EQ(alone->poolSize(), 0);
    EXPECT_EQ(alone->getItem(0), nullptr);
    alone->scrollToEnd();
    alone->forceMoved();

    for (const std::pair<int32_t, int32_t>& bad : {std::pair{0, 1}, std::pair{100, -2}}) {
        UIScrollList* list = MakeList(400, bad.second, true, bad.first);
        list->setItemCount(5);
        EXPECT_EQ(list->poolSize(), 0);
        Object::DestroyImmediate(m_view.Get());
    }
    // A view far too long for its cells, or of no usable length.
    for (const float length : {1e9f, std::numeric_limits<float>::infinity()}) {
        UIScrollList* list = MakeList(length, 1, true, 1);
        list->setItemCount(5);
        EXPECT_EQ(list->poolSize(), 0);
        Object::DestroyImmediate(m_view.Get());
    }
    EXPECT_EQ(Logged(LogType::Error).size(), 4u);

    // A position that is no number, or far beyond the list, is ignored.
    UIScrollList* list = MakeList(400);
    list->setItemCount(10);
    updates.clear();
    for (const float y : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
        m_view->transform()->SetlocalPosition({0, y, 0});
        list->forceMoved();
    }
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(list->firstCellIndex(), 0);

    // Settings a script zeroes after set-up divide by nothing (the sanitizer would stop here).
    list->CellSize = 0;
    list->segment = 0;
    m_view->transform()->SetlocalPosition({0, 400, 0});
    list->forceMoved();
    list->scrollToEnd();
    ASSERT_NE(list->getItem(0), nullptr);
}

class GUIScrollListTest : public UIScrollListTest {
protected:
    // The list with its script side, under a panel object that has a message handler.
    std::pair<UIScrollList*, GUIScrollList*> MakeScripted() {
        UIScrollList* list = MakeList(400);
        handler = m_view->AddComponent<FakeHandler>();
        auto* gui = m_listGo->AddComponent<GUIScrollList>();
        return {list, gui};
    }
    FakeHandler* handler = nullptr;
};

TEST_F(GUIScrollListTest, TheScriptFunctionGetsTheItemAndItsIndexFromOne) {
    const int before = LiveRefs();
    auto [list, gui] = MakeScripted();
    gui->setUpdateFunc(Function("item, idx", "log[#log + 1] = type(item) .. ' ' .. idx"));
    EXPECT_EQ(LiveRefs(), before + 1);
    list->setItemCount(3);
    EXPECT_EQ(Log(), (std::vector<std::string>{"userdata 1", "userdata 2", "userdata 3"}));

    // An error is logged and the list carries on; the stack is left as it was.
    ClearLog();
    const int top = LuaDLL::lua_gettop(L);
    gui->setUpdateFunc(Function("item, idx", "log[#log + 1] = idx; if idx == 2 then error('bad row') end"));
    EXPECT_EQ(LiveRefs(), before + 1) << "the replaced function was released";
    list->forceUpdate();
    EXPECT_EQ(Log(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    bool logged = false;
    for (const std::string& e : Logged(LogType::Error)) logged |= e.find("bad row") != std::string::npos;
    EXPECT_TRUE(logged);

    // The reference of nil is no function: nothing is called, nothing logged.
    const size_t errors = Logged(LogType::Error).size();
    gui->setUpdateFunc(LuaInterface::LUA_REFNIL);
    ClearLog();
    list->forceUpdate();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Logged(LogType::Error).size(), errors);
    gui->setUpdateFunc(Function("item, idx", "log[#log + 1] = idx"));
    Object::Destroy(gui);
    Frames(1);
    EXPECT_EQ(LiveRefs(), before) << "destroying the holder released its function";
    ClearLog();
    list->forceUpdate();
    EXPECT_TRUE(Log().empty());
}

TEST_F(GUIScrollListTest, ItemEventsReachThePanelsHandler) {
    auto [list, gui] = MakeScripted();
    EXPECT_EQ(gui->msgHandler(), static_cast<PanelItemEvents*>(handler));
    list->setItemCount(2);
    // The template's event listener forwards to the list once it has started.
    GameObject* row = list->getItem(1)->gameObject();
    auto* listener = row->AddComponent<UIScrollList::UIScrollListEventListener>();
    listener->mScrollList = Ref<UIScrollList>(list);
    Frames(1);
    listener->onClick.get()(row);
    listener->onPress.get()(row, true);
    listener->onDoubleClick.get()(row);
    EXPECT_EQ(handler->got, (std::vector<std::string>{"click row", "press row", "double row"}));
}

TEST_F(GUIScrollListTest, ScriptsThatDestroyTheListOrChangeItsCountMidRefresh) {
    struct Case {
        const char* name;
        const char* body;
        std::vector<std::string> log;
        int32_t count;  // the item count afterwards
    };
    // The script reaches the list through these globals, set from the test.
    const Case cases[] = {
        {"destroys the list", "log[#log + 1] = idx; if idx == 2 then destroy() end", {"1", "2"}, 0},
        {"shrinks the count", "log[#log + 1] = idx; if idx == 2 then recount(1) end", {"1", "2", "1"}, 1},
        {"grows the count",
         "log[#log + 1] = idx; if idx == 1 and #log == 1 then recount(5) end",
         {"1", "1", "2", "3", "4", "5"},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = LiveRefs();
        auto [list, gui] = MakeScripted();
        static UIScrollList* s_list;
        static Ref<GameObject> s_view;
        s_list = list;
        s_view = m_view;
        LuaDLL::lua_pushcfunction(L, [](lua_State*) -> int {
            Object::DestroyImmediate(s_view.Get());
            return 0;
        });
        LuaDLL::lua_setglobal(L, "destroy");
        LuaDLL::lua_pushcfunction(L, [](lua_State* l) -> int {
            s_list->setItemCount(static_cast<int32_t>(LuaDLL::lua_tonumber(l, 1)));
            return 0;
        });
        LuaDLL::lua_setglobal(L, "recount");
        ClearLog();
        gui->setUpdateFunc(Function("item, idx", c.body));
        list->setItemCount(3);
        EXPECT_EQ(Log(), c.log);
        if (IsAlive(m_view)) {
            EXPECT_EQ(list->itemCountNow(), c.count);
            Object::DestroyImmediate(m_view.Get());
        }
        s_view = {};
        EXPECT_EQ(LiveRefs(), before);
    }
}

}  // namespace

namespace {

TEST_F(UIScrollListTest, AHandlerThatDestroysItsSlotLeavesTheNextHandlerADeadSlot) {
    UIScrollList* list = MakeList(400);
    list->onUpdateItem.get().clear();
    int dead = 0;
    list->onUpdateItem.get().push_back([](Transform* item, int32_t index) {
        if (index == 1) Object::DestroyImmediate(item->gameObject());
    });
    list->onUpdateItem.get().push_back([&](Transform* item, int32_t) { dead += IsAlive(item) ? 0 : 1; });
    list->setItemCount(3);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(list->getItem(1), nullptr) << "the cell lost its only slot";
    list->forceUpdate();
    EXPECT_EQ(dead, 1);
}

}  // namespace
