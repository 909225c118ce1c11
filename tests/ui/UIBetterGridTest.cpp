// The better grid: children of varying sizes in one line, the culling margins and pass (a held
// child kept), insertion, removal of absent and destroyed entries, a view that moves freely, and
// the auto-scroll that needs an active grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "support/SceneFixture.h"
#include "ui/UIBetterGrid.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/input/UIScrollViewInput.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

namespace {

using namespace VornicEngine;

// A pointer that holds one object pressed.
class HoldInput : public UIScrollViewInput {
public:
    // Compared by identity in IsPressed. Null means that no child counts as pressed, so the
    // culling pass is free to hide them all.
    const GameObject* held = nullptr;
    bool controllerScheme() const override { return false; }
    int32_t currentTouchID() const override { return 0; }
    // Touch values stay at zero because the tests move the view with MoveRelative and not through
    // a pointer.
    Vector2 touchPos() const override { return {}; }
    Vector2 touchTotalDelta() const override { return {}; }
    Ray RayThrough(const Vector2&) const override { return Ray({0, 0, -10}, Vector3::forward()); }
    Vector3 lastWorldPosition() const override { return {}; }
    void SetClickNotificationBasedOnDelta() override {}
    bool IsPressed(const GameObject* go) const override { return go == held; }
};

class UIBetterGridTest : public RestTest::SceneFixture {
protected:
    // The culling test installs an input that lives in its own body, so the global pointer must be
    // cleared before another test runs, also when an assertion ends the test early.
    ~UIBetterGridTest() override { UIScrollViewInput::Install(nullptr); }

    // A grid under a view 200 wide (or tall), clipping, that moves as asked.
    UIBetterGrid* MakeGrid(UIScrollView::Movement movement, bool cull = true) {
        // A second call in one test points the members at the new view and grid, so checks that
        // use m_scroll or m_gridGo for the first grid must come before it.
        m_view = Node("view");
        m_panel = m_view->AddComponent<UIPanel>();
        m_panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        m_panel->SetbaseClipRegion({0, 0, 200, 200});
        m_scroll = m_view->AddComponent<UIScrollView>();
        m_scroll->movement = movement;
        // Starts off so that a test can see the grid switch it on.
        m_scroll->restrictWithinPanel = false;
        m_gridGo = Node("grid", m_view.Get());
        // Inactive until cullContent is set, so the grid wakes with the view's movement and its
        // own culling choice already decided.
        m_gridGo->SetActive(false);
        auto* grid = m_gridGo->AddComponent<UIBetterGrid>();
        grid->cullContent = cull;
        m_gridGo->SetActive(true);
        return grid;
    }
    Transform* Child(const std::string& name, int32_t size) {
        auto go = Node(name);
        go->AddComponent<UIWidget>()->SetDimensions(size, size);
        // Tests go on using the raw Transform pointers after the grid has destroyed a child, so a
        // reference to its object is held here.
        m_keep.push_back(go);
        return go->transform();
    }
    float X(const Transform* t) const { return t->localPosition().x; }

    Ref<GameObject> m_view;
    Ref<GameObject> m_gridGo;
    UIPanel* m_panel = nullptr;
    UIScrollView* m_scroll = nullptr;
    std::vector<Ref<GameObject>> m_keep;
};

// Each child starts where the previous one ends: 0, then 0 + 100 = 100, then 100 + 50 = 150, and
// the content ends at 150 + 80 = 230. The larger margin is the largest child, 100; the smaller is
// the smallest child, 50, cut to 20. In the vertical grid the smallest is 10 and stays 10.
TEST_F(UIBetterGridTest, ChildrenLieOneAfterAnotherWithTheirCullingMargins) {
    UIBetterGrid* grid = MakeGrid(UIScrollView::Movement::Horizontal);
    EXPECT_TRUE(m_scroll->restrictWithinPanel) << "switched on when the grid wakes";
    Transform* a = Child("a", 100);
    Transform* b = Child("b", 50);
    Transform* c = Child("c", 80);
    grid->AddChildList({a, b, c});
    EXPECT_EQ(X(a), 0);
    EXPECT_EQ(X(b), 100);
    EXPECT_EQ(X(c), 150);
    EXPECT_EQ(grid->horMax(), 100);
    EXPECT_EQ(grid->horMin(), 20) << "never above 20";
    EXPECT_EQ(grid->contentWidth(), 230);
    EXPECT_EQ(a->parent(), m_gridGo->transform());

    // A vertical grid goes downwards by heights.
    UIBetterGrid* down = MakeGrid(UIScrollView::Movement::Vertical);
    Transform* d = Child("d", 10);
    Transform* e = Child("e", 30);
    down->AddChild(d, true);
    down->AddChild(e, true);
    EXPECT_EQ(e->localPosition(), Vector3(0, -10, 0));
    EXPECT_EQ(down->verMax(), 30);
    EXPECT_EQ(down->verMin(), 10);
}

TEST_F(UIBetterGridTest, CullingHidesWhatLiesOutsideTheViewButKeepsAHeldChild) {
    HoldInput input;
    UIScrollViewInput::Install(&input);
    UIBetterGrid* grid = MakeGrid(UIScrollView::Movement::Horizontal);
    std::vector<Transform*> row;
    for (int i = 0; i < 8; ++i) row.push_back(Child("c" + std::to_string(i), 100));
    grid->AddChildList(row);
    // View -100 .. 100 around the grid's origin, margins 20 before and 100 after.
    const auto shown = [&] {
        std::string s;
        for (Transform* t : row) s += t->gameObject()->activeSelf() ? '1' : '0';
        return s;
    };
    // The children stand at 0, 100, 200 and so on. With the margins the range runs from -120 to
    // 200, and the child exactly at 200 is already outside.
    EXPECT_EQ(shown(), "11000000");
    input.held = row[1]->gameObject();
    // The view now covers 200 to 400 of the grid, 180 to 500 with margins, which takes in children
    // 2, 3 and 4. Child 1 at 100 stays only because it is held. The pass runs within the move, so
    // no frame is needed.
    m_scroll->MoveRelative({-300, 0, 0});
    EXPECT_EQ(shown(), "01111000") << "the held child keeps its state";
    input.held = nullptr;
    // The moves add up to -1300, so the view lies well past the last child at 700, and with the
    // hold released nothing is kept.
    m_scroll->MoveRelative({-1000, 0, 0});
    EXPECT_EQ(shown(), "00000000");
}

TEST_F(UIBetterGridTest, InsertingAndRemoving) {
    UIBetterGrid* grid = MakeGrid(UIScrollView::Movement::Horizontal, false);
    Transform* a = Child("a", 100);
    Transform* b = Child("b", 50);
    grid->AddChildList({a, b});
    Transform* first = Child("first", 40);
    // Only the new child is placed, at the old first child's 0 less its own width of 40; the
    // others wait for Reposition.
    grid->InsertChild(first, 0, false);
    EXPECT_EQ(grid->GetIndex(first), 0);
    EXPECT_EQ(X(first), -40) << "placed before the old first, not yet laid out";
    EXPECT_EQ(X(a), 0);
    grid->Reposition();
    EXPECT_EQ(X(first), 0);
    EXPECT_EQ(X(a), 40);
    EXPECT_EQ(X(b), 140);

    // Absent: nothing destroyed. Dead: the entry is dropped and the rest close up.
    Transform* stranger = Child("stranger", 10);
    grid->Remove(stranger);
    EXPECT_TRUE(IsAlive(stranger->gameObject()));
    EXPECT_EQ(grid->GetChildListCount(), 3);
    // The dead child keeps its entry between first and b, so b closes up to 40 while its index is
    // still 2. RemoveAt(1) then drops that entry and b becomes index 1.
    Object::DestroyImmediate(a->gameObject());
    grid->Reposition();
    EXPECT_EQ(X(b), 40) << "the layout skips the destroyed child";
    grid->RemoveAt(1, true);
    EXPECT_EQ(grid->GetChildListCount(), 2);
    EXPECT_EQ(grid->GetIndex(b), 1);
    grid->Remove(b);
    // The grid's removal destroys the child at the end of a frame, so one has to pass before
    // IsAlive can tell.
    Frames(1);
    EXPECT_FALSE(IsAlive(b->gameObject()));
    EXPECT_EQ(grid->GetChildListCount(), 1);
    EXPECT_EQ(grid->GetChild(1), nullptr);
    EXPECT_EQ(grid->GetChild(-1), nullptr);
    // An index past the end leaves the remaining child alone, so RemoveAll still has one to
    // destroy.
    grid->RemoveAt(5, true);
    grid->RemoveAll();
    Frames(1);
    EXPECT_EQ(grid->GetChildListCount(), 0);
    EXPECT_FALSE(IsAlive(first->gameObject()));
}

TEST_F(UIBetterGridTest, AFreeViewNeverLaysOutAndAnInactiveGridDoesNotAutoScroll) {
    UIBetterGrid* grid = MakeGrid(UIScrollView::Movement::Unrestricted);
    Transform* a = Child("a", 100);
    Transform* b = Child("b", 50);
    // An odd starting place shows that AddChild sets the position itself: b goes to x 0 and, below
    // a's height of 100, to y -100.
    b->SetlocalPosition({7, 7, 0});
    grid->AddChild(a, true);
    grid->AddChild(b, true);
    EXPECT_EQ(b->localPosition(), Vector3(0, -100, 0)) << "placed once by AddChild, then never laid out";
    grid->Reposition();
    EXPECT_EQ(b->localPosition(), Vector3(0, -100, 0));

    UIBetterGrid* vertical = MakeGrid(UIScrollView::Movement::Vertical);
    m_scroll->contentPivot = UIWidgetPivot::TopLeft;
    m_gridGo->SetActive(false);
    // The call on an inactive grid is dropped and not put off: waking the grid and running three
    // frames still leaves the pivot at TopLeft. The same call on the active grid moves it to
    // BottomLeft.
    vertical->AutoScrollDown();
    m_gridGo->SetActive(true);
    Frames(3);
    EXPECT_EQ(m_scroll->contentPivot, UIWidgetPivot::TopLeft);
    vertical->AutoScrollDown();
    Frames(3);
    EXPECT_EQ(m_scroll->contentPivot, UIWidgetPivot::BottomLeft);
}

}  // namespace
