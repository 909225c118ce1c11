#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ToolkitFixture.h"
#include "bridge/BoxedKinds.h"
#include "engine/math/Ray.h"
#include "system/Boxed.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/layout/UICenterOnChild.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/layout/UIList.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/layout/UIScrollViewBar.h"
#include "ui/toolkit/input/UIScrollViewInput.h"
#include "ui/toolkit/layout/UITable.h"
#include "ui/toolkit/layout/UIWrapContent.h"
#include "ui/toolkit/core/FeskMath.h"

namespace ToolkitTests {
namespace {

// A pointer whose screen position is its world position in the plane z = 0.
class FakeInput : public UIScrollViewInput {
public:
    Vector2 pos;
    Vector2 pressPos;
    int32_t touchID = 0;
    bool controller = false;
    int clickNotices = 0;
    const GameObject* pressedObject = nullptr;

    bool controllerScheme() const override { return controller; }
    int32_t currentTouchID() const override { return touchID; }
    Vector2 touchPos() const override { return pos; }
    Vector2 touchTotalDelta() const override { return pos - pressPos; }
    Ray RayThrough(const Vector2& screen) const override { return Ray({screen.x, screen.y, -10}, Vector3::forward()); }
    Vector3 lastWorldPosition() const override { return {pressPos.x, pressPos.y, 0}; }
    void SetClickNotificationBasedOnDelta() override { ++clickNotices; }
    bool IsPressed(const GameObject* go) const override { return go == pressedObject; }
};

// A bar that records what the scroll view writes.
class FakeBar : public UIWidgetContainer, public UIScrollViewBar {
public:
    float value = 0.0f;
    float alpha = 1.0f;
    float size = -1.0f;
    std::vector<std::function<void()>> changes;
    std::vector<Vector2> pans;

    float barValue() const override { return value; }
    void SetBarValue(float v, bool notify) override {
        value = v;
        if (notify) {
            for (auto& c : changes) c();
        }
    }
    float barAlpha() const override { return alpha; }
    void SetBarAlpha(float a) override { alpha = a; }
    void SetBarSize(float s) override { size = s; }
    void OnBarPan(const Vector2& delta) override { pans.push_back(delta); }
    void AddBarOnChange(std::function<void()> callback) override { changes.push_back(std::move(callback)); }
};

// Records the scroll view's two drag messages.
class DragMessages : public UIWidgetContainer {
public:
    std::vector<std::string> got;
    DragMessages() {
        for (const char* name : {"ScrollViewOnDragStarted", "ScrollViewOnDragFinished"}) {
            RegisterMessage(name, [this, name](System::Object* arg) {
                const auto* b = dynamic_cast<const System::Boxed<bool>*>(arg);
                got.push_back(std::string(name) + (b != nullptr && b->Value ? "(true)" : "(false)"));
            });
        }
    }
};

class ControlsTest : public ToolkitFixture {
protected:
    ControlsTest() { UIScrollViewInput::Install(&input); }
    ~ControlsTest() override {
        UIScrollViewInput::Install(nullptr);
        UICamera::onNotifyHandler = nullptr;
        UIInput::selection = nullptr;
        UIPopupList::current = nullptr;
        UIPopupList::mChild = nullptr;
        UIPopupList::mFadeOutComplete = 0;
    }

    Ref<GameObject> Child(GameObject* parent, const std::string& name) {
        auto go = Node(name, parent);
        keep.push_back(go);
        return go;
    }
    // A sized widget under `parent` (centre pivot).
    QuadWidget* Item(GameObject* parent, const std::string& name, int32_t w, int32_t h) {
        auto go = Child(parent, name);
        auto* q = go->AddComponent<QuadWidget>();
        q->Setwidth(w);
        q->Setheight(h);
        return q;
    }
    // A vertical scroll view over a 100 x 100 clip with 100 x 300 of content whose top is at the
    // clip's top.
    UIScrollView* VerticalView() {
        UIPanel* panel = MakePanel("view");
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        panel->SetbaseClipRegion({0, 0, 100, 100});
        panel->SetclipSoftness({0, 0});
        auto* sv = panel->gameObject()->AddComponent<UIScrollView>();
        sv->movement = UIScrollView::Movement::Vertical;
        sv->iOSDragEmulation = false;
        QuadWidget* content = Item(panel->gameObject(), "content", 100, 300);
        content->transform()->SetlocalPosition({0, -100, 0});
        return sv;
    }

    // The fixture lets go of an object, so that destroying it frees it.
    void Forget(GameObject* go) {
        std::erase_if(keep, [go](const Ref<GameObject>& k) { return k.Get() == go; });
    }

    FakeInput input;
};

TEST_F(ControlsTest, GridPlacesChildrenInCells) {
    auto root = Child(nullptr, "grid");
    auto* grid = root->AddComponent<UIGrid>();
    grid->maxPerLine = 3;
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    for (int i = 0; i < 7; ++i) Child(root.Get(), "c" + std::to_string(i));
    Frames(1);
    EXPECT_FALSE(grid->enabled());
    const Vector3 want[] = {{0, 0, 0},     {100, 0, 0},   {200, 0, 0}, {0, -50, 0},
                            {100, -50, 0}, {200, -50, 0}, {0, -100, 0}};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(root->transform()->GetChild(i)->localPosition(), want[i]) << i;
    EXPECT_EQ(grid->GetChild(7), nullptr);
    EXPECT_EQ(grid->GetIndex(root->transform()->GetChild(4)), 4);

    // Vertical fills columns; sorting by name reorders; repositionNow lays out at the next frame.
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    root->transform()->GetChild(0)->gameObject()->Setname("z");
    grid->SetrepositionNow(true);
    EXPECT_TRUE(grid->enabled());
    Frames(1);
    EXPECT_FALSE(grid->enabled());
    EXPECT_EQ(root->transform()->GetChild(1)->localPosition(), Vector3(0, 0, 0));    // c1 first
    EXPECT_EQ(root->transform()->GetChild(0)->localPosition(), Vector3(200, 0, 0));  // z last
    EXPECT_EQ(root->transform()->GetChild(4)->localPosition(), Vector3(100, 0, 0));  // c4 fourth
}

TEST_F(ControlsTest, GridPivotShiftsTheBlock) {
    auto root = Child(nullptr, "grid");
    auto* grid = root->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->pivot = UIWidgetPivot::Center;
    for (int i = 0; i < 3; ++i) Child(root.Get(), "c" + std::to_string(i));
    Frames(1);
    EXPECT_EQ(root->transform()->GetChild(0)->localPosition(), Vector3(-100, 0, 0));
    EXPECT_EQ(root->transform()->GetChild(2)->localPosition(), Vector3(100, 0, 0));
    // A removed child keeps its parent; the others close up.
    EXPECT_TRUE(grid->RemoveChild(root->transform()->GetChild(0)));
    EXPECT_EQ(root->transform()->GetChild(1)->localPosition(), Vector3(-50, 0, 0));
    EXPECT_FALSE(grid->RemoveChild(nullptr));
    EXPECT_EQ(root->transform()->childCount(), 3);
    // Reached by name, "Reposition" lays the whole list out again.
    const auto* handler = grid->messages().Find("Reposition");
    ASSERT_NE(handler, nullptr);
    (*handler)(nullptr);
    EXPECT_EQ(root->transform()->GetChild(0)->localPosition(), Vector3(-100, 0, 0));
}

TEST_F(ControlsTest, TableLaysOutCellsByTheirSize) {
    auto root = Child(nullptr, "table");
    auto* table = root->AddComponent<UITable>();
    table->columns = 2;
    Item(root.Get(), "a", 100, 20);
    Item(root.Get(), "b", 50, 40);
    Item(root.Get(), "c", 60, 10);
    Frames(1);
    EXPECT_FALSE(table->enabled());
    // Column widths 100 and 50, row heights 40 and 10; each child's top-left at its cell's.
    auto at = [&](int i) { return root->transform()->GetChild(i)->localPosition(); };
    EXPECT_EQ(at(0), Vector3(50, -10, 0));
    EXPECT_EQ(at(1), Vector3(125, -20, 0));
    EXPECT_EQ(at(2), Vector3(30, -45, 0));
    // A layout request switches it on for one late frame.
    table->padding = {5, 0};
    table->SetrepositionNow(true);
    Frames(1);
    EXPECT_FALSE(table->enabled());
    EXPECT_EQ(at(0), Vector3(55, -10, 0));
}

TEST_F(ControlsTest, TableNumberSuffixOrder) {
    auto root = Child(nullptr, "table");
    auto* table = root->AddComponent<UITable>();
    table->SetsortNamePrefix("row");
    table->sorting = UITable::Sorting::NumberSuffix;
    for (const char* name : {"row10", "row9", "row2"}) Item(root.Get(), name, 10, 10);
    std::vector<std::string> names;
    for (Transform* t : table->GetChildList()) names.push_back(t->name());
    EXPECT_EQ(names, (std::vector<std::string>{"row2", "row9", "row10"}));
    // A remainder that does not parse goes by name.
    Transform* odd = Item(root.Get(), "row10a", 10, 10)->transform();
    Transform* row10 = root->transform()->GetChild(0);
    EXPECT_GT(table->SortByNumberSuffix(odd, row10), 0);
    EXPECT_LT(table->SortByNumberSuffix(odd, root->transform()->GetChild(1)), 0);  // "row10a" < "row9"
    // A mixed list (no consistent order) still sorts without leaving the list.
    EXPECT_EQ(table->GetChildList().size(), 4u);
}

TEST_F(ControlsTest, ListClonesItsTemplateAndLaysTheClonesOut) {
    auto root = Child(nullptr, "list");
    // A widget kind of the toolkit's own, so that the clones have it too.
    auto* model = Child(root.Get(), "row")->AddComponent<UIWidget>();
    model->SetDimensions(10, 10);
    Child(model->gameObject(), "label");
    Child(root.Get(), "leftover");
    auto* list = root->AddComponent<UIList>();
    list->template_ = Ref<GameObject>(model->gameObject());
    list->columns = 2;
    list->itemCount = 5;
    Frames(1);
    EXPECT_FALSE(list->enabled());
    ASSERT_EQ(list->children().size(), 5u);
    // What the list found is hidden for good; the clones are named by number.
    EXPECT_FALSE(model->gameObject()->activeSelf());
    EXPECT_EQ(root->transform()->GetChild(1)->name(), "_hidden");
    EXPECT_EQ(list->children()[0]->name(), "item_1");
    EXPECT_EQ(list->children()[4]->name(), "item_5");
    // Rows of 2, 2 and 1, cells of 10 x 10, each item's top-left at its cell's.
    const Vector3 want[] = {{5, -5, 0}, {15, -5, 0}, {5, -15, 0}, {15, -15, 0}, {5, -25, 0}};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list->children()[i]->transform()->localPosition(), want[i]) << i;

    // Fewer items: the surplus clones are taken out and destroyed from the end.
    Ref<GameObject> third(list->children()[2]);
    list->itemCount = 2;
    list->SetrepositionNow(true);
    Frames(1);
    EXPECT_EQ(list->children().size(), 2u);
    EXPECT_EQ(root->transform()->childCount(), 4);
    EXPECT_FALSE(IsAlive(third));

    // Renaming: the clone after the template, every descendant suffixed.
    list->renameControl = true;
    list->itemCount = 3;
    list->Reposition();
    GameObject* renamed = list->children()[2].Get();
    EXPECT_EQ(renamed->name(), "row_3");
    EXPECT_EQ(renamed->transform()->GetChild(0)->name(), "label_3");
}

TEST_F(ControlsTest, ScrollViewListFollowsEnabling) {
    UIScrollView* sv = VerticalView();
    ASSERT_EQ(UIScrollView::list.size, 1);
    EXPECT_EQ(UIScrollView::list[0], sv);
    EXPECT_EQ(sv->panel(), sv->GetComponent<UIPanel>());
    sv->Setenabled(false);
    EXPECT_EQ(UIScrollView::list.size, 0);
    sv->Setenabled(true);
    EXPECT_EQ(UIScrollView::list.size, 1);
}

TEST_F(ControlsTest, ScrollViewDragsItsContentAndReportsTheDrag) {
    UIScrollView* sv = VerticalView();
    auto* messages = sv->gameObject()->AddComponent<DragMessages>();
    std::vector<std::string> events;
    sv->onDragFinished.get().push_back([&](bool r) { events.push_back(r ? "finished(restricted)" : "finished"); });
    Frames(1);
    Transform* t = sv->transform();

    // A press and release without movement is no drag.
    input.pressPos = input.pos = {0, 0};
    sv->Press(true);
    EXPECT_FALSE(sv->isDragging());
    sv->Press(false);
    EXPECT_TRUE(messages->got.empty());
    EXPECT_TRUE(events.empty());

    // Dragging up by 30 moves the content up by 30 and only vertically; the clip offset follows.
    sv->Press(true);
    input.pos = {12, 30};
    sv->Drag();
    EXPECT_TRUE(sv->isDragging());
    EXPECT_GT(input.clickNotices, 0);
    EXPECT_EQ(messages->got, (std::vector<std::string>{"ScrollViewOnDragStarted(false)"}));
    // The first drag event only takes up the start offset (smooth start).
    input.pos = {12, 60};
    sv->Drag();
    EXPECT_NEAR(t->localPosition().y, 30.0f, 1e-4f);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_NEAR(sv->panel()->clipOffset().y, -30.0f, 1e-4f);
    sv->Press(false);
    EXPECT_FALSE(sv->isDragging());
    EXPECT_EQ(messages->got.back(), "ScrollViewOnDragFinished(false)");
    EXPECT_EQ(events, (std::vector<std::string>{"finished"}));

    // Dragged past the content's top edge, the release springs it back; with no drag effect it
    // goes back at once.
    const auto pullDown = [&] {
        input.pressPos = input.pos = {0, 0};
        sv->Press(true);
        input.pos = {0, -1};
        sv->Drag();
        input.pos = {0, -80};
        sv->Drag();
        sv->Press(false);
    };
    pullDown();
    EXPECT_EQ(events.back(), "finished(restricted)");
    auto* spring = sv->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    EXPECT_EQ(spring->target, Vector3(0, 0, 0));
    EXPECT_LT(t->localPosition().y, -1.0f);
    Frames(60);
    EXPECT_FALSE(spring->enabled());
    // Back at the top (what momentum is left moves it by less than the restriction threshold).
    EXPECT_NEAR(t->localPosition().y, 0.0f, 0.05f);
    EXPECT_NEAR(sv->panel()->clipOffset().y, -t->localPosition().y, 0.01f);  // the clip window stayed
    sv->dragEffect = UIScrollView::DragEffect::None;
    pullDown();
    EXPECT_EQ(events.back(), "finished(restricted)");
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-3f);

    // Under the controller scheme presses are ignored.
    input.controller = true;
    sv->Press(true);
    EXPECT_FALSE(sv->isDragging());
}

TEST_F(ControlsTest, SpringPanelReportsStartStepsAndArrival) {
    UIPanel* panel = MakePanel("springy");
    std::vector<int> types;
    std::vector<std::string> finishes;
    auto* sp = SpringPanel::Begin(panel->gameObject(), {0, 0.05f, 0}, 10);
    sp->onFinishedEx = [&](int32_t type, const Vector3&) { types.push_back(type); };
    // Within 0.1 of the goal: it snaps on its first step.
    Frames(1);
    EXPECT_EQ(types, (std::vector<int>{2}));
    EXPECT_FALSE(sp->enabled());
    EXPECT_EQ(panel->transform()->localPosition(), Vector3(0, 0.05f, 0));

    // A longer way: the start, intermediate steps, then the arrival and onFinished.
    types.clear();
    SpringPanel::Begin(panel->gameObject(), {0, 100, 0}, 10);
    sp->onFinished = [&] { finishes.push_back(SpringPanel::current == sp ? "current" : "other"); };
    Frames(1);
    const Vector3 first = panel->transform()->localPosition();
    EXPECT_GT(first.y, 0.05f);
    EXPECT_NEAR(panel->clipOffset().y, -first.y, 1e-3f);  // the clip window stays in place
    Frames(100);
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), 0);
    EXPECT_EQ(types[1], 1);
    EXPECT_EQ(types.back(), 2);
    EXPECT_EQ(finishes, (std::vector<std::string>{"current"}));
    EXPECT_EQ(SpringPanel::current, nullptr);
}

TEST_F(ControlsTest, ScrollViewWheelAndPan) {
    UIScrollView* sv = VerticalView();
    sv->restrictWithinPanel = false;
    Frames(1);
    sv->Scroll(-4);
    Frames(10);
    // Wheel down moves the content up (the momentum is subtracted).
    EXPECT_GT(sv->transform()->localPosition().y, 0.0f);
    // Pans go to the bars when there are any.
    auto* bar = Item(sv->gameObject(), "bar", 2, 2)->gameObject()->AddComponent<FakeBar>();
    sv->verticalScrollBar = Ref<UIWidgetContainer>(bar);
    sv->OnPan({0, 3});
    ASSERT_EQ(bar->pans.size(), 1u);
    EXPECT_EQ(bar->pans[0], Vector2(0, 3));
}

TEST_F(ControlsTest, ScrollBarsFollowAndSetThePosition) {
    UIScrollView* sv = VerticalView();
    sv->GetComponent<UIPanel>()->Setclipping(UIDrawCall::Clipping::ConstrainButDontClip);
    auto barGo = Child(nullptr, "bar");
    auto* bar = barGo->AddComponent<FakeBar>();
    sv->verticalScrollBar = Ref<UIWidgetContainer>(bar);
    Frames(1);
    // The content's top at the clip's top: the inverted vertical value is 0; a third is shown.
    sv->UpdateScrollbars();
    EXPECT_NEAR(bar->value, 0.0f, 1e-4f);
    EXPECT_NEAR(bar->size, 1.0f / 3.0f, 1e-4f);
    // Moving the bar (with notification) moves the content to its bottom.
    bar->SetBarValue(1.0f, true);
    EXPECT_NEAR(sv->transform()->localPosition().y, 200.0f, 1e-3f);
    // UpdatePosition takes the position from the bar and refreshes it.
    bar->value = 0.5f;
    sv->UpdatePosition();
    EXPECT_NEAR(sv->transform()->localPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(bar->value, 0.5f, 1e-4f);
}

TEST_F(ControlsTest, WrapContentRecyclesWithinItsIndexRange) {
    UIScrollView* sv = VerticalView();
    GameObject* view = sv->gameObject();
    // Replace the content with a wrap content of four 50-unit items.
    view->transform()->GetChild(0)->gameObject()->SetActive(false);
    auto wrapGo = Child(view, "wrap");
    for (int i = 0; i < 4; ++i) Item(wrapGo.Get(), "i" + std::to_string(i), 50, 50);
    auto* wrap = wrapGo->AddComponent<UIWrapContent>();
    wrap->itemSize = 50;
    std::vector<std::pair<int, int>> filled;
    wrap->onInitializeItem = [&](GameObject*, int32_t w, int32_t real) { filled.emplace_back(w, real); };
    Frames(1);
    // Start: placed downwards (real indices 0, -1, ...); the last one (at -150, beyond half the set)
    // moves to the top (+50), as the range is unbounded.
    ASSERT_GE(filled.size(), 4u);
    EXPECT_EQ(filled[0], std::make_pair(0, 0));
    EXPECT_EQ(filled[3], std::make_pair(3, -3));
    EXPECT_EQ(wrapGo->transform()->GetChild(3)->localPosition(), Vector3(0, 50, 0));
    EXPECT_FALSE(sv->restrictWithinPanel);

    // Bounded to 0 .. -3 (min -3, max 0): the item stays below and the view restricts again.
    wrap->minIndex = -3;
    wrap->maxIndex = 0;
    wrapGo->transform()->GetChild(3)->SetlocalPosition({0, -150, 0});
    wrap->WrapContent();
    EXPECT_EQ(wrapGo->transform()->GetChild(3)->localPosition(), Vector3(0, -150, 0));
    EXPECT_TRUE(sv->restrictWithinPanel);
    // Culling: the item at -100 lies a whole item below the clip and is deactivated, unless pressed.
    GameObject* low = wrapGo->transform()->GetChild(2)->gameObject();
    EXPECT_FALSE(low->activeSelf());
    EXPECT_TRUE(wrapGo->transform()->GetChild(1)->gameObject()->activeSelf());
    input.pressedObject = low;
    low->SetActive(true);
    wrap->WrapContent();
    EXPECT_TRUE(low->activeSelf());
}

TEST_F(ControlsTest, InputSelectionAndSubmit) {
    auto a = Child(nullptr, "a");
    auto b = Child(nullptr, "b");
    auto* ia = a->AddComponent<UIInput>();
    auto* ib = b->AddComponent<UIInput>();
    ia->SetisSelected(true);
    EXPECT_TRUE(ia->isSelected());
    EXPECT_EQ(UIInput::selection, ia);
    ib->SetisSelected(true);
    EXPECT_FALSE(ia->isSelected());
    EXPECT_TRUE(ib->isSelected());
    ia->SetisSelected(false);  // not holding it: nothing changes
    EXPECT_TRUE(ib->isSelected());
    ib->RemoveFocus();
    EXPECT_EQ(UIInput::selection, nullptr);

    std::vector<std::string> seen;
    UICamera::onNotifyHandler = [&](GameObject* go, const std::string& name, System::Object* obj, System::Object*) {
        seen.push_back(go->name() + ":" + name + (obj == ia ? ":self" : ""));
    };
    int submits = 0;
    EventDelegate::Add(&ia->onSubmit.get(), EventDelegate::Callback([&] {
        ++submits;
        EXPECT_EQ(UIInput::current, ia);
    }));
    ia->Submit();
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(UIInput::current, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:UIInputSubmit:self"}));
    // An inactive field does not submit.
    a->SetActive(false);
    ia->Submit();
    EXPECT_EQ(submits, 1);
}

TEST_F(ControlsTest, PopupListOpenState) {
    auto go = Child(nullptr, "popup");
    auto* popup = go->AddComponent<UIPopupList>();
    EXPECT_FALSE(UIPopupList::isOpen());
    auto dropDown = MakeRef<GameObject>("Drop-down List");
    UIPopupList::current = popup;
    UIPopupList::mChild = dropDown;
    popup->source = go;
    EXPECT_TRUE(UIPopupList::isOpen());
    UIPopupList::Close();
    EXPECT_EQ(UIPopupList::current, nullptr);
    EXPECT_EQ(UIPopupList::mChild, nullptr);
    // Still fading out for a moment; closed once that has passed. (current is gone, so no.)
    EXPECT_FALSE(UIPopupList::isOpen());
    Frames(10);  // an animated list fades out for 0.15 s before its drop-down goes
    EXPECT_FALSE(IsAlive(dropDown));
}

TEST_F(ControlsTest, SpringPanelReportsThroughTheGlobalHook) {
    UIPanel* panel = MakePanel("hooked");
    std::vector<std::string> reports;
    UICamera::onNotifyHandler = [&](GameObject* go, const std::string& name, System::Object* obj, System::Object* p) {
        const auto* type = dynamic_cast<const System::Boxed<int32_t>*>(obj);
        const auto* pos = dynamic_cast<const System::Boxed<Vector3>*>(p);
        EXPECT_EQ(go, panel->gameObject());
        EXPECT_EQ(SpringPanel::current, panel->GetComponent<SpringPanel>());
        reports.push_back(name + ":" + (type ? std::to_string(type->Value) : "?") + ":" +
                          (pos ? std::to_string(static_cast<int>(std::lround(pos->Value.y * 100))) : "?"));
    };
    SpringPanel::Begin(panel->gameObject(), {0, 0.05f, 0}, 10);
    Frames(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"SpringPanelFinishedEx:0:5", "SpringPanelFinishedEx:2:5"}));
    reports.clear();
    SpringPanel::Begin(panel->gameObject(), {0, 100, 0}, 10);
    Frames(3);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[1].rfind("SpringPanelFinishedEx:1:", 0), 0u) << "type 1 every intermediate frame";
    EXPECT_EQ(reports[3].rfind("SpringPanelFinishedEx:1:", 0), 0u);
}

// Five 100-wide pages under a horizontal view over a 100 x 100 clip, paging at 40.
TEST_F(ControlsTest, CentringPagesWithAndWithoutWrapContent) {
    for (bool wraps : {false, true}) {
        SCOPED_TRACE(wraps ? "wrap content" : "no wrap content");
        UIPanel* panel = MakePanel(wraps ? "wrapped" : "plain");
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        panel->SetbaseClipRegion({0, 0, 100, 100});
        auto* sv = panel->gameObject()->AddComponent<UIScrollView>();
        sv->movement = UIScrollView::Movement::Horizontal;
        auto content = Child(panel->gameObject(), "content");
        for (int i = 0; i < 5; ++i) {
            QuadWidget* page = Item(content.Get(), "page" + std::to_string(i), 100, 100);
            page->transform()->SetlocalPosition({100.0f * static_cast<float>(i), 0, 0});
        }
        if (wraps) content->AddComponent<UIWrapContent>()->Setenabled(false);
        auto* centre = content->AddComponent<UICenterOnChild>();
        centre->nextPageThreshold = 40;
        std::vector<std::string> centred;
        centre->onCenter = [&](GameObject* go) { centred.push_back(go != nullptr ? go->name() : "null"); };
        Frames(1);
        EXPECT_EQ(sv->centerOnChild.Get(), centre);
        ASSERT_NE(centre->centeredObject(), nullptr);
        EXPECT_EQ(centre->centeredObject()->name(), "page0");
        // A drag of +50 from the first page turns to the previous one: around to the last with
        // wrap content, else it stays on the first.
        auto touch = MakeRef<UICamera::MouseOrTouch>();
        touch->totalDelta = {50, 0};
        UICamera::currentTouch = touch;
        centre->Recenter();
        UICamera::currentTouch = nullptr;
        EXPECT_EQ(centre->centeredObject()->name(), wraps ? "page4" : "page0");
        centre->CenterOn(nullptr);
        EXPECT_EQ(centre->centeredObject(), nullptr);
        EXPECT_EQ(centred.back(), "null") << "onCenter hears the null too";
    }
}

TEST_F(ControlsTest, ACentringComponentWithoutAScrollViewWarnsAndStops) {
    auto go = Child(nullptr, "lonely");
    Child(go.Get(), "child");
    auto* centre = go->AddComponent<UICenterOnChild>();
    Frames(1);
    EXPECT_FALSE(centre->enabled());
    EXPECT_EQ(Logged(LogType::Warning),
              std::vector<std::string>{"UICenterOnChild requires UIScrollView on a parent object in order to work"});
}

TEST_F(ControlsTest, DragDistancesAndMakingATargetVisible) {
    UIScrollView* sv = VerticalView();
    Frames(1);
    // 300 of content over 100 of clip: a distance of 100 is half the range.
    const Vector3 half = sv->CalcPosByDragDistance(0, 100);
    EXPECT_EQ(half, sv->CalcPosByDragAmount(0, 0.5f));
    EXPECT_EQ(sv->transform()->localPosition(), Vector3(0, 0, 0)) << "calculating moves nothing";
    sv->SetDragDistance(0, 200, false);
    EXPECT_EQ(sv->transform()->localPosition(), sv->CalcPosByDragAmount(0, 1));
    sv->SetDragDistance(0, 0, false);
    // An item at the content's bottom: the spring moves the content up until it shows.
    QuadWidget* item = Item(sv->transform()->Find("content")->gameObject(), "last", 100, 50);
    item->transform()->SetlocalPosition({0, -125, 0});
    sv->InvalidateBounds();
    sv->DragToMakeVisible(item->transform(), 8);
    Frames(200);
    const Bounds b = FeskMath::CalculateRelativeWidgetBounds(sv->panel()->transform(), item->transform());
    const Vector4 clip = sv->panel()->finalClipRegion();
    EXPECT_GE(b.min().y, clip.y - clip.w / 2 - 0.5f);
    EXPECT_LE(b.max().y, clip.y + clip.w / 2 + 0.5f);
}

TEST_F(ControlsTest, GridMakeVisibleNeedsAChildAtTheIndex) {
    UIScrollView* sv = VerticalView();
    auto gridGo = Child(sv->gameObject(), "grid");
    auto* grid = gridGo->AddComponent<UIGrid>();
    for (int i = 0; i < 5; ++i) Child(gridGo.Get(), "c" + std::to_string(i));
    Frames(1);
    EXPECT_EQ(grid->GetChildListCount(), 5);
    EXPECT_EQ(grid->GetChild(5), nullptr);
    grid->DragToMakeVisible(5, 8);
    grid->DragToMakeVisible(-1, 8);
    EXPECT_EQ(sv->GetComponent<SpringPanel>(), nullptr) << "nothing springs for an index outside the list";
    grid->DragToMakeVisible(4, 8);
    EXPECT_NE(sv->GetComponent<SpringPanel>(), nullptr);
}

TEST_F(ControlsTest, PopupValueIsTransientAndReportedEachTime) {
    auto go = Child(nullptr, "popup");
    auto* list = go->AddComponent<UIPopupList>();
    for (const char* item : {"Low", "High"}) list->AddItem(item, System::Box(std::string(item) + "!"));
    std::vector<std::string> seen;
    UICamera::onNotifyHandler = [&](GameObject*, const std::string& name, System::Object* obj, System::Object*) {
        if (name == "UIPopupListChange")
            seen.push_back("hook:" + static_cast<UIPopupList*>(obj)->value().value_or("<none>"));
    };
    EventDelegate::Add(&list->onChange.get(), EventDelegate::Callback([&] {
        EXPECT_EQ(UIPopupList::current, list);
        const auto* d = dynamic_cast<const System::Boxed<std::string>*>(list->data());
        seen.push_back("list:" + list->value().value_or("<none>") + (d ? "/" + d->Value : ""));
        list->Setvalue("Low");  // ignored while the callbacks run
    }));
    list->Setvalue("High");
    list->Setvalue("High");
    EXPECT_EQ(seen, (std::vector<std::string>{"hook:High", "list:High/High!", "hook:High", "list:High/High!"}))
        << "the same value set twice reports twice";
    EXPECT_EQ(list->value(), std::nullopt) << "outside the callbacks there is no value";
    EXPECT_EQ(list->data(), nullptr);
    EXPECT_EQ(UIPopupList::current, nullptr);
    seen.clear();
    list->Set("Low", false);
    EXPECT_TRUE(seen.empty());

    // Lists of different lengths: removing by text takes data out only when it exists.
    list->Clear();
    list->items = {"a", "b", "c"};
    list->itemData = {System::Box(std::string("A"))};
    list->RemoveItem("c");
    EXPECT_EQ(list->items, (std::vector<std::optional<std::string>>{"a", "b"}));
    EXPECT_EQ(list->itemData.size(), 1u);
    System::Object* first = list->itemData[0].Get();
    list->RemoveItemByData(first);
    EXPECT_EQ(list->items, std::vector<std::optional<std::string>>{"b"});
    EXPECT_TRUE(list->itemData.empty());
    list->RemoveItem("missing");
    list->SetselectIndex(7);
    EXPECT_EQ(list->selectIndex(), 7);
}

// Values a script writes outside an enumeration take no case and index nothing.
TEST_F(ControlsTest, ScriptWrittenEnumerationsIndexNothing) {
    auto buttonGo = Child(nullptr, "button");
    buttonGo->AddComponent<QuadWidget>();
    auto* button = buttonGo->AddComponent<UIButton>();
    auto gridGo = Child(nullptr, "grid");
    auto* grid = gridGo->AddComponent<UIGrid>();
    grid->pivot = static_cast<UIWidgetPivot>(-1);
    for (int i = 0; i < 3; ++i) Child(gridGo.Get(), "c" + std::to_string(i));
    UIScrollView* sv = VerticalView();
    sv->dragEffect = static_cast<UIScrollView::DragEffect>(7);
    sv->movement = static_cast<UIScrollView::Movement>(9);
    auto popupGo = Child(nullptr, "popup");
    auto* popup = popupGo->AddComponent<UIPopupList>();
    popup->position = static_cast<UIPopupList::Position>(5);
    popup->openOn = static_cast<UIPopupList::OpenOn>(-4);
    Frames(1);
    button->SetState(static_cast<UIButtonColor::State>(7), true);
    grid->Reposition();
    sv->SetcurrentMomentum({5, 5, 0});
    sv->Scroll(1.0f);
    sv->ResetPosition();
    Frames(3);
    EXPECT_EQ(static_cast<int>(button->state()), 7);
}

TEST_F(ControlsTest, ScrollViewFitsFadesTipsAndThresholds) {
    // Content exactly as tall as the clip: nothing to move; with disableDragIfFits no drag.
    {
        UIPanel* panel = MakePanel("fit");
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        panel->SetbaseClipRegion({0, 0, 100, 100});
        panel->SetclipSoftness({0, 0});
        auto* sv = panel->gameObject()->AddComponent<UIScrollView>();
        sv->movement = UIScrollView::Movement::Vertical;
        sv->disableDragIfFits = true;
        Item(panel->gameObject(), "content", 100, 100);
        Frames(1);
        EXPECT_FALSE(sv->shouldMoveVertically());
        EXPECT_FALSE(sv->shouldMove());
        input.pressPos = input.pos = {0, 0};
        sv->Press(true);
        input.pos = {0, 40};
        sv->Drag();
        sv->Drag();
        EXPECT_FALSE(sv->isDragging());
        EXPECT_EQ(sv->transform()->localPosition(), Vector3(0, 0, 0));
        sv->Press(false);
    }
    UIScrollView* sv = VerticalView();
    auto barGo = Child(nullptr, "bar");
    auto* bar = barGo->AddComponent<FakeBar>();
    sv->verticalScrollBar = Ref<UIWidgetContainer>(bar);
    sv->showScrollBars = UIScrollView::ShowCondition::WhenDragging;
    auto top = Child(nullptr, "top");
    sv->verticalTipTop = top;
    Frames(1);
    // Hidden while not dragging: 3 alpha a second out, then 6 a second in while a drag pointer is down.
    bar->alpha = 1.0f;
    Frames(10, 0.02f);
    EXPECT_NEAR(bar->alpha, 1.0f - 10 * 0.02f * 3, 0.02f);
    input.pressPos = input.pos = {0, 0};
    sv->Press(true);
    input.pos = {0, 5};
    sv->Drag();
    const float before = bar->alpha;
    Frames(5, 0.02f);
    EXPECT_NEAR(bar->alpha, std::min(1.0f, before + 5 * 0.02f * 6), 0.02f);
    sv->Press(false);
    // One tip alone never toggles.
    top->SetActive(true);
    sv->UpdateScrollbars();
    EXPECT_TRUE(top->activeSelf());

    // CalcPosByDragAmount(0, 0) shows the content's top edge, without moving anything.
    sv->SetDragAmount(0, 1, false);
    const Vector3 now = sv->transform()->localPosition();
    EXPECT_EQ(sv->CalcPosByDragAmount(0, 0), Vector3(0, 0, 0));
    EXPECT_EQ(sv->transform()->localPosition(), now);

    // An overshoot of squared length exactly 0.1 is not restricted; a little more is.
    struct Case {
        float overshoot;
        bool restricted;
    };
    for (const Case& c : {Case{std::sqrt(0.1f), false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.overshoot);
        sv->SetDragAmount(0, 0, false);
        sv->MoveRelative({0, -c.overshoot, 0});
        EXPECT_EQ(sv->RestrictWithinBounds(true), c.restricted);
    }
}

// The bars fade in at 6 alpha a second while they are to show and out at 3 while they are to hide;
// under Always the view leaves their alpha alone.
TEST_F(ControlsTest, ScrollBarsFadeInAtSixAndOutAtThreeASecond) {
    struct Case {
        const char* name;
        UIScrollView::ShowCondition show;
        bool dragging;
        float from;
        float after;  // after 5 frames of 0.02 s
    };
    using Show = UIScrollView::ShowCondition;
    const Case cases[] = {
        {"only while dragging, not dragging", Show::WhenDragging, false, 1.0f, 0.7f},
        {"only while dragging, dragging", Show::WhenDragging, true, 0.0f, 0.6f},
        {"only if needed, content taller than the view", Show::OnlyIfNeeded, false, 0.0f, 0.6f},
        {"only if needed, already shown", Show::OnlyIfNeeded, false, 0.9f, 1.0f},
        {"always", Show::Always, false, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScrollView* sv = VerticalView();
        auto* bar = Child(nullptr, "bar")->AddComponent<FakeBar>();
        sv->verticalScrollBar = Ref<UIWidgetContainer>(bar);
        sv->showScrollBars = c.show;
        Frames(1);
        if (c.dragging) {
            input.pressPos = input.pos = {0, 0};
            sv->Press(true);
            input.pos = {0, 5};
            sv->Drag();
        }
        bar->alpha = c.from;
        Frames(5, 0.02f);
        EXPECT_NEAR(bar->alpha, c.after, 1e-4f);
        if (c.dragging) sv->Press(false);
        sv->gameObject()->SetActive(false);
    }
}

// The edge tips follow the bar's value only when both tips of the bar are set: the top one shows
// once the content left its top, the bottom one until it reaches its bottom.
TEST_F(ControlsTest, ScrollViewTipsFollowTheBarOnlyWhenBothAreSet) {
    struct Case {
        const char* name;
        bool bottomTip;
        float dragAmount;  // 0 shows the content's top
        bool topShown;
        bool bottomShown;
    };
    const Case cases[] = {
        {"both, at the top", true, 0.0f, false, true},
        {"both, half way", true, 0.5f, true, true},
        {"both, at the bottom", true, 1.0f, true, false},
        {"top only, at the bottom", false, 1.0f, true, true},  // untouched: as they were set
        {"top only, at the top", false, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScrollView* sv = VerticalView();
        sv->GetComponent<UIPanel>()->Setclipping(UIDrawCall::Clipping::ConstrainButDontClip);
        auto* bar = Child(nullptr, "bar")->AddComponent<FakeBar>();
        sv->verticalScrollBar = Ref<UIWidgetContainer>(bar);
        sv->showScrollBars = UIScrollView::ShowCondition::Always;
        auto top = Child(nullptr, "top");
        auto bottom = Child(nullptr, "bottom");
        sv->verticalTipTop = top;
        if (c.bottomTip) sv->verticalTipBottom = bottom;
        Frames(1);
        sv->SetDragAmount(0, c.dragAmount, false);
        top->SetActive(true);
        bottom->SetActive(true);
        sv->UpdateScrollbars();
        EXPECT_NEAR(bar->value, c.dragAmount, 1e-4f) << "the inverted vertical value";
        EXPECT_EQ(top->activeSelf(), c.topShown);
        EXPECT_EQ(bottom->activeSelf(), c.bottomShown);
        sv->gameObject()->SetActive(false);
    }
}

// A bar hears its view once however often the view is enabled, and a bar that outlives its view
// moves nothing.
TEST_F(ControlsTest, ABarHooksItsViewOnceAndOutlivesIt) {
    UIScrollView* sv = VerticalView();
    sv->GetComponent<UIPanel>()->Setclipping(UIDrawCall::Clipping::ConstrainButDontClip);
    auto* bar = Child(nullptr, "bar")->AddComponent<FakeBar>();
    sv->verticalScrollBar = Ref<UIWidgetContainer>(bar);
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        sv->Setenabled(false);
        sv->Setenabled(true);
    }
    EXPECT_EQ(bar->changes.size(), 1u);
    bar->SetBarValue(1.0f, true);
    EXPECT_NEAR(sv->transform()->localPosition().y, 200.0f, 1e-3f);
    Transform* content = sv->transform()->Find("content");
    ASSERT_NE(content, nullptr);
    const Ref<GameObject> contentGo(content->gameObject());
    content->SetParent(nullptr);  // the content stays when the view goes
    Forget(sv->gameObject());
    Object::DestroyImmediate(sv->gameObject());
    bar->SetBarValue(0.0f, true);
    bar->SetBarValue(0.5f, true);
    EXPECT_EQ(bar->value, 0.5f);
}

// A drag listener may destroy the view: the view stops there, and the listeners after it do not run.
TEST_F(ControlsTest, ADragListenerThatDestroysTheViewEndsTheDrag) {
    struct Case {
        const char* name;
        bool onStart;
    };
    for (const Case& c : {Case{"on the drag's start", true}, Case{"on the drag's finish", false}}) {
        SCOPED_TRACE(c.name);
        UIScrollView* sv = VerticalView();
        auto* messages = sv->gameObject()->AddComponent<DragMessages>();
        const Ref<DragMessages> heard(messages);
        std::vector<std::string> events;
        auto& list = c.onStart ? sv->onDragStarted.get() : sv->onDragFinished.get();
        list.insert(list.begin(), [this, &events, sv](bool) {
            events.push_back("destroying");
            Forget(sv->gameObject());
            Object::DestroyImmediate(sv->gameObject());
        });
        Frames(1);
        input.pressPos = input.pos = {0, 0};
        sv->Press(true);
        input.pos = {0, 10};
        sv->Drag();
        input.pos = {0, 30};
        sv->Drag();
        sv->Press(false);
        Frames(2);
        EXPECT_EQ(events, std::vector<std::string>{"destroying"});
        // The start's message went before a finish listener destroyed it; none came after.
        EXPECT_EQ(heard->got,
                  c.onStart ? std::vector<std::string>{} : std::vector<std::string>{"ScrollViewOnDragStarted(false)"});
    }
}

// A spring position snaps once the squared distance left is within a share of the squared start
// distance: 0.00001 of it in local space, 0.001 (a hundred times more) in world space, so the world
// spring arrives in fewer frames.
TEST_F(ControlsTest, SpringPositionSnapsAtAHundredTimesTheShareInWorldSpace) {
    struct Case {
        const char* name;
        bool world;
        float share;
    };
    int frames[2] = {0, 0};
    for (const Case& c : {Case{"local", false, 0.00001f}, Case{"world", true, 0.001f}}) {
        SCOPED_TRACE(c.name);
        auto go = Child(nullptr, std::string("spring ") + c.name);
        auto* sp = go->AddComponent<SpringPosition>();
        sp->Setenabled(false);
        sp->worldSpace = c.world;
        const Vector3 goal(100, 0, 0);
        SpringPosition::Begin(go.Get(), goal, 8);
        const float threshold = 100.0f * 100.0f * c.share;
        int n = 0;
        for (; n < 600 && sp->enabled(); ++n) {
            Frames(1, 0.02f);
            const Vector3 at = c.world ? go->transform()->position() : go->transform()->localPosition();
            if (sp->enabled()) {
                EXPECT_GT((goal - at).sqrMagnitude(), threshold) << "frame " << n;
            } else {
                EXPECT_EQ(at, goal) << "snapped onto the goal";
            }
        }
        EXPECT_FALSE(sp->enabled());
        frames[c.world ? 1 : 0] = n;
    }
    EXPECT_LT(frames[1], frames[0]);
}

}  // namespace
}  // namespace ToolkitTests
