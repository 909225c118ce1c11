// Template lists: the fixed grid list's positions, counts, hidden items and bad settings, its item
// events; the variable-size list's drag to an item and an item destroyed between layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "support/SceneFixture.h"
#include "ui/UIFixedList.h"
#include "ui/toolkit/layout/UIList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

namespace {

using namespace VornicEngine;

// The fixed-list tests build under m_root, which MakeFixed overwrites, so a test that makes
// several lists destroys the current root before asking for the next.
class TemplateListTest : public RestTest::SceneFixture {
protected:
    // A fixed list over a template at (5, -5), configured before it wakes.
    UIFixedList* MakeFixed(int32_t rows, int32_t cols, bool withTemplate = true) {
        m_root = Node("fixed");
        // Inactive while it is assembled: the list takes its counts and its template child when it
        // wakes, so the child, rowCount and colCount must all be in place before SetActive(true).
        m_root->SetActive(false);
        if (withTemplate) Node("cell", m_root.Get())->transform()->SetlocalPosition({5, -5, 0});
        auto* list = m_root->AddComponent<UIFixedList>();
        list->rowCount = rows;
        list->colCount = cols;
        m_root->SetActive(true);
        return list;
    }
    // Goes by each child's own active flag, so hidden items are left out although they remain
    // children of the root; childCount gives the total with them included.
    int ActiveItems() const {
        int n = 0;
        for (int32_t i = 0; i < m_root->transform()->childCount(); ++i) {
            n += m_root->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        }
        return n;
    }
    Ref<GameObject> m_root;
};

// The column is the index modulo cols and the row the index divided by cols. With 3 columns item 4
// is column 1 of row 1: x = 5 + 30 = 35, y = -5 - 20 = -25. Item 6 opens row 2 at y = -5 - 40 =
// -45, where item 2 also lands when cols is 0.
TEST_F(TemplateListTest, FixedListPlacesItemsOnItsGrid) {
    struct Case {
        int32_t cols;
        int32_t index;
        Vector3 at;
    };
    // Cells of 30 x 20 from the template's place; colCount 0 or less puts one item a row.
    for (const Case& c : {Case{3, 4, {35, -25, 0}}, Case{3, 2, {65, -5, 0}}, Case{3, 6, {5, -45, 0}},
                          Case{0, 2, {5, -45, 0}}, Case{-4, 1, {5, -25, 0}}}) {
        SCOPED_TRACE("cols " + std::to_string(c.cols) + " item " + std::to_string(c.index));
        UIFixedList* list = MakeFixed(1, c.cols);
        // Eight items cover the largest index asked for, 6, and take the list past the single row
        // it woke with.
        list->setItemCount(8);
        GameObject* item = list->getItem(c.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name(), "cell");
        EXPECT_EQ(item->transform()->localPosition(), c.at);
        EXPECT_EQ(item->GetComponent<UIFixedList::UIFixedListItem>()->mItemIndex, c.index);
        Object::DestroyImmediate(m_root.Get());
    }
}

TEST_F(TemplateListTest, FixedListCountsShowAndHideWithoutDestroying) {
    UIFixedList* list = MakeFixed(4, 3);
    EXPECT_EQ(list->getCount(), 12) << "rowCount x colCount when it wakes";
    EXPECT_EQ(ActiveItems(), 12);
    struct Step {
        int32_t count;
        int32_t shown;
        int32_t made;
    };
    // The steps share one list, so the number made does not fall: 5 hides seven of the 12 items,
    // 20 makes eight more, the repeated 20 adds none, 0 hides all 20 and -3 counts as 0.
    for (const Step& s : {Step{5, 5, 12}, Step{20, 20, 20}, Step{20, 20, 20}, Step{0, 0, 20}, Step{-3, 0, 20}}) {
        SCOPED_TRACE(s.count);
        list->setItemCount(s.count);
        EXPECT_EQ(list->getCount(), s.shown);
        EXPECT_EQ(ActiveItems(), s.shown);
        EXPECT_EQ(m_root->transform()->childCount(), s.made);
    }
    // Twenty items exist with indices 0 to 19, so 20 is the first index past them.
    EXPECT_EQ(list->getItem(20), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
}

TEST_F(TemplateListTest, FixedListWithoutChildrenIgnoresEveryCount) {
    UIFixedList* list = MakeFixed(2, 2, false);
    // Added after the list woke without a template, so it is not taken up as one: a count of 5
    // makes nothing.
    Node("late", m_root.Get());
    list->setItemCount(5);
    EXPECT_EQ(list->getCount(), 0);
    EXPECT_EQ(m_root->transform()->childCount(), 1);
    // getItem goes by the children present and not by the count, which is 0 here.
    EXPECT_EQ(list->getItem(0)->name(), "late");
}

TEST_F(TemplateListTest, FixedListItemEventsReachItsCallbacks) {
    UIFixedList* list = MakeFixed(1, 2);
    std::vector<std::string> got;
    list->onClick.get().push_back([&](GameObject* go) { got.push_back("click " + go->name()); });
    list->onPress.get().push_back([&](GameObject*, bool state) { got.push_back(state ? "press" : "release"); });
    // A handler that destroys the list ends the run: the second handler is not called.
    list->onDoubleClick.get().push_back([&](GameObject*) { Object::DestroyImmediate(list); });
    list->onDoubleClick.get().push_back([&](GameObject*) { got.push_back("late"); });
    GameObject* item = list->getItem(1);
    auto* listener = item->AddComponent<UIFixedList::UIFixedListEventListener>();
    // The list reference and the listener's own handler are set before the frame that lets the
    // listener start forwarding. Its own handler has to survive that and run ahead of the list's.
    listener->mUIFixedList = Ref<UIFixedList>(list);
    listener->onClick = [&](GameObject*) { got.push_back("own click"); };
    Frames(1);
    listener->onClick.get()(item);
    listener->onPress.get()(item, false);
    listener->onDoubleClick.get()(item);
    // The first double click destroyed the list component but not the item that carries the
    // listener, so this one fires with its list gone and must add nothing.
    listener->onDoubleClick.get()(item);
    EXPECT_EQ(got, (std::vector<std::string>{"own click", "click cell", "release"}));
}

TEST_F(TemplateListTest, ListDragsToAnItemAndSkipsADestroyedOne) {
    auto view = Node("view");
    auto* panel = view->AddComponent<UIPanel>();
    panel->Setclipping(UIDrawCall::Clipping::SoftClip);
    panel->SetbaseClipRegion({0, 0, 100, 100});
    auto* scroll = view->AddComponent<UIScrollView>();
    scroll->movement = UIScrollView::Movement::Vertical;
    auto root = Node("list", view.Get());
    auto* model = Node("row", root.Get())->AddComponent<UIWidget>();
    model->SetDimensions(100, 60);
    auto* list = root->AddComponent<UIList>();
    list->template_ = Ref<GameObject>(model->gameObject());
    list->itemCount = 4;
    list->columns = 1;
    Frames(1);
    ASSERT_EQ(list->children().size(), 4u);

    // Out of range: nothing; the last item: the view springs towards it.
    list->DragToMakeVisible(4, 8);
    list->DragToMakeVisible(-1, 8);
    Frames(1);
    EXPECT_EQ(view->transform()->localPosition(), Vector3());
    // Four rows of 60 make 240 units against a view of 100, so about 140 lie out of sight. The
    // rows run downwards, so the view has to rise to show the last one, and the spring needs
    // several frames for it.
    list->DragToMakeVisible(3, 1000);
    Frames(20);
    EXPECT_GT(view->transform()->localPosition().y, 100.0f);

    // An item a script destroyed is replaced by the next layout, which the list still holds up to.
    Ref<GameObject> gone = list->children()[1];
    Object::DestroyImmediate(gone.Get());
    // Entry 1 is dead here and stays in the list until a layout runs, so the drag has to cope with
    // it.
    list->DragToMakeVisible(1, 8);
    list->SetrepositionNow(true);
    Frames(1);
    ASSERT_EQ(list->children().size(), 4u);
    for (const Ref<GameObject>& item : list->children()) {
        EXPECT_TRUE(IsAlive(item));
        EXPECT_NE(item, gone);
    }
}

}  // namespace
