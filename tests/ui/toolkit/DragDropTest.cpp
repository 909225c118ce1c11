/*
 * Drives draggable items and the draggable camera by sending the messages that input processing
 * would send, then checks parents, positions and component states. A gesture runs press, drag,
 * drop: the handlers read the shared static touch record and hover object, so the helpers update
 * those before sending a message. Items start on a shelf and end in a container, back on the
 * shelf, or destroyed if they are copies. The camera tests reuse the same touch record and
 * messages, but check movement, momentum and spring targets.
 */
#include "ToolkitFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "system/Boxed.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/dragdrop/UIDragCamera.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/dragdrop/UIDragScrollView.h"
#include "ui/toolkit/dragdrop/UIDragDropContainer.h"
#include "ui/toolkit/dragdrop/UIDragDropItem.h"
#include "ui/toolkit/dragdrop/UIDragDropRoot.h"
#include "ui/toolkit/dragdrop/UIDraggableCamera.h"
#include "ui/toolkit/tweens/TweenPosition.h"

namespace ToolkitTests {
namespace {

// Sends the input camera's events for one touch, as its processing would.
class DragDropTest : public ToolkitFixture {
protected:
    // Makes the test's record the current touch with ID 0, which the item handlers accept as a
    // plain touch. The shelf is the parent that items come back to when a drop finds no container.
    DragDropTest() {
        UICamera::currentTouch = touchRecord;
        UICamera::currentTouchID = 0;
        board = Node("board");
        keep.push_back(board);
        shelf = Node("shelf", board.Get());
        keep.push_back(shelf);
    }
    // These are statics that would otherwise still refer to this test's touch and objects in the
    // next one.
    ~DragDropTest() override {
        UICamera::currentTouch = nullptr;
        UICamera::currentTouchID = -100;
        UICamera::mHover = nullptr;
    }

    // Puts a collider beside the drag component, because picking an item up switches its collider
    // off until the drop.
    UIDragDropItem* MakeItem(const std::string& name) {
        auto go = Node(name, shelf.Get());
        keep.push_back(go);
        go->AddComponent<BoxCollider>();
        auto* item = go->AddComponent<UIDragDropItem>();
        return item;
    }
    Ref<GameObject> MakeContainer(const std::string& name) {
        auto go = Node(name, board.Get());
        keep.push_back(go);
        go->AddComponent<UIDragDropContainer>();
        return go;
    }

    // Objects without a handler for the event are skipped silently, so the same helper works for
    // any node.
    static void Send(GameObject* go, const char* event, System::Object* arg = nullptr) {
        go->SendMessage(event, arg, SendMessageOptions::DontRequireReceiver);
    }
    // The record is updated first, so a handler that reads it sees the state belonging to the
    // message. The boxed value is a temporary that lives until the call ends.
    void Press(GameObject* go, bool pressed) {
        touch.pressed = Ref<GameObject>(pressed ? go : nullptr);
        Send(go, "OnPress", System::Box(pressed).Get());
    }
    // Adds to the total movement before sending, since the restriction rules judge the gesture by
    // it. The start message goes out on every call, so a second Drag in one gesture repeats it.
    void Drag(GameObject* go, Vector2 delta) {
        touch.totalDelta = touch.totalDelta + delta;
        Send(go, "OnDragStart");
        Send(go, "OnDrag", System::Box(delta).Get());
    }
    // Hover is set first because it decides where the item lands. The drag end is sent before the
    // release, and a null target stands for empty space.
    void Drop(GameObject* go, GameObject* over) {
        UICamera::mHover = Ref<GameObject>(over);
        Send(go, "OnDragEnd");
        Press(go, false);
    }

    // The record is a reference-counted object, held here as the input camera holds its own.
    Ref<UICamera::MouseOrTouch> touchRecord = MakeRef<UICamera::MouseOrTouch>();
    // Bound to the record declared just above. Members are initialised in declaration order, so
    // swapping the two would bind the reference to an object that does not exist yet.
    UICamera::MouseOrTouch& touch = *touchRecord;
    Ref<GameObject> board;
    Ref<GameObject> shelf;
};

// Follows a full gesture. The item is dropped on the icon, which has no container of its own, so
// the container is found further up, on the bag. The bag names slot as its target, and the item
// must end there and not directly under the bag.
TEST_F(DragDropTest, DropOnAContainerReparentsUnderItsTarget) {
    UIDragDropItem* item = MakeItem("item");
    auto bag = MakeContainer("bag");
    auto slot = Node("slot", bag.Get());
    bag->GetComponent<UIDragDropContainer>()->reparentTarget = Ref<Transform>(slot->transform());
    auto icon = Node("icon", bag.Get());  // the surface below the pointer, inside the container
    // A depth offset that must be gone both while dragging and after the drop.
    item->transform()->SetlocalPosition({0, 0, 5});
    Frames(1);
    GameObject* go = item->gameObject();
    Press(go, true);
    Drag(go, {30, 40});
    EXPECT_TRUE(item->isDragging());
    EXPECT_TRUE(UIDragDropItem::draggedItems.Contains(item));
    EXPECT_FALSE(go->GetComponent<BoxCollider>()->enabled());
    // The pointer's movement is added to the start position in x and y, while z goes from 5 to 0.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(30, 40, 0));
    Drop(go, icon.Get());
    EXPECT_FALSE(item->isDragging());
    EXPECT_FALSE(UIDragDropItem::draggedItems.Contains(item));
    EXPECT_TRUE(go->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(go->transform()->parent(), slot->transform());
    EXPECT_EQ(go->transform()->localPosition().z, 0.0f);
}

TEST_F(DragDropTest, DropOutsideEveryContainerGoesBack) {
    UIDragDropItem* item = MakeItem("item");
    // Kept apart from the board, so being under it can only result from the drag itself.
    auto dragRoot = Node("drag root");
    keep.push_back(dragRoot);
    dragRoot->AddComponent<UIDragDropRoot>();
    Frames(1);
    GameObject* go = item->gameObject();
    Press(go, true);
    Drag(go, {5, 0});
    // The item travels under the drag-drop root.
    EXPECT_EQ(go->transform()->parent(), dragRoot->transform());
    Drop(go, nullptr);
    EXPECT_EQ(go->transform()->parent(), shelf->transform());
}

// The first movement picks the outcome: a vertical item needs more movement in y than in x, and a
// horizontal one the opposite. So (10, 2) starts the horizontal item and not the vertical one, and
// (2, 10) does the reverse. Press and hold refuses both, since no time has passed since the press.
TEST_F(DragDropTest, RestrictionsDecideWhenADragStarts) {
    struct Case {
        const char* name;
        UIDragDropItem::Restriction restriction;
        Vector2 firstMove;
        bool drags;
    };
    const Case cases[] = {
        {"free", UIDragDropItem::Restriction::None, {10, 2}, true},
        {"vertical, moved sideways", UIDragDropItem::Restriction::Vertical, {10, 2}, false},
        {"vertical, moved up", UIDragDropItem::Restriction::Vertical, {2, 10}, true},
        {"horizontal, moved sideways", UIDragDropItem::Restriction::Horizontal, {10, 2}, true},
        {"horizontal, moved up", UIDragDropItem::Restriction::Horizontal, {2, 10}, false},
        {"press and hold, moved at once", UIDragDropItem::Restriction::PressAndHold, {10, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIDragDropItem* item = MakeItem(c.name);
        item->restriction = c.restriction;
        Frames(1);
        // The record is shared by the loop's cases and Drag keeps adding to it; without this reset
        // an earlier case's movement would weigh in the next decision.
        touch.totalDelta = {0, 0};
        Press(item->gameObject(), true);
        Drag(item->gameObject(), c.firstMove);
        EXPECT_EQ(item->isDragging(), c.drags);
        // Sent even when no drag began, so the press is released before the next item is made.
        Drop(item->gameObject(), nullptr);
    }
}

TEST_F(DragDropTest, PressAndHoldStartsAfterTheDelayWithoutMoving) {
    UIDragDropItem* item = MakeItem("held");
    item->restriction = UIDragDropItem::Restriction::PressAndHold;
    item->pressAndHoldDelay = 0.5f;
    Frames(1);
    Press(item->gameObject(), true);
    // 20 frames of 0.02 s stay below the delay of 0.5 s; 10 more bring the total to 0.6 s. No drag
    // message is sent, so the item must start the drag from its own update.
    Frames(20, 0.02f);  // 0.4 s
    EXPECT_FALSE(item->isDragging());
    Frames(10, 0.02f);
    EXPECT_TRUE(item->isDragging());
}

TEST_F(DragDropTest, RightAndMiddleButtonsDoNotPickUp) {
    UIDragDropItem* item = MakeItem("item");
    Frames(1);
    // The handler reads the static ID, so it has to be set before the press. -2 is refused and -1
    // is accepted, which shows that not all negative IDs are turned away.
    UICamera::currentTouchID = -2;
    Press(item->gameObject(), true);
    EXPECT_FALSE(item->isPressed());
    UICamera::currentTouchID = -1;
    Press(item->gameObject(), true);
    EXPECT_TRUE(item->isPressed());
}

// The gesture starts on the original, but the copy takes it over: the touch record's pressed and
// dragged objects are switched to the copy, and from then on the test sends its messages there, as
// input processing would. Dropped on nothing, the copy is destroyed and the original remains.
TEST_F(DragDropTest, CloneOnDragLeavesTheItemAndDropsTheCopy) {
    UIDragDropItem* item = MakeItem("card");
    item->cloneOnDrag = true;
    item->transform()->SetlocalPosition({7, 8, 0});
    Frames(1);
    GameObject* go = item->gameObject();
    int pressOff = 0;
    // Counts hover messages on the original, which should receive one as the copy takes over.
    item->RegisterMessage("OnHover", [&] { ++pressOff; });
    Press(go, true);
    Drag(go, {10, 0});
    UIDragDropItem* copy = item->lastClone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_EQ(touch.pressed, copy->gameObject());
    EXPECT_EQ(touch.dragged, copy->gameObject());
    EXPECT_TRUE(copy->isDragging());
    EXPECT_FALSE(item->isDragging());
    EXPECT_EQ(pressOff, 1);  // the original was told the pointer left it
    // Further drags move the copy; the original stays in place.
    Drag(copy->gameObject(), {5, 5});
    EXPECT_EQ(go->transform()->localPosition(), Vector3(7, 8, 0));
    // The copy starts at the original's (7, 8) and moves by the second drag of (5, 5) to (12, 13).
    // The first drag of (10, 0) went to the original and only created the copy.
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(12, 13, 0));
    // A held reference keeps the wrapper usable after the object is destroyed, so that it can
    // still be asked whether it is alive.
    Ref<GameObject> copyGo(copy->gameObject());
    Drop(copyGo.Get(), nullptr);
    // The copy is checked after one more frame, which gives a deferred destruction time to happen.
    Frames(1);
    EXPECT_FALSE(IsAlive(copyGo));
    EXPECT_TRUE(IsAlive(go));
    EXPECT_FALSE(UIDragDropItem::draggedItems.Contains(item));
}

TEST_F(DragDropTest, DisablingADraggedItemDropsIt) {
    UIDragDropItem* item = MakeItem("item");
    auto bag = MakeContainer("bag");
    Frames(1);
    Press(item->gameObject(), true);
    Drag(item->gameObject(), {1, 1});
    // Disabling sends no drop target of its own, so the hover object set here is what the item
    // falls back on. Without it the item would have no container to land in.
    UICamera::mHover = bag;
    item->Setenabled(false);
    EXPECT_FALSE(item->isDragging());
    EXPECT_EQ(item->transform()->parent(), bag->transform());
}

// Counts the layouts it is asked for.
class CountingLayout : public UILayout {
public:
    void Reposition() override { ++repositions; }
    // Does nothing, so a request for a later layout leaves the count alone and only direct
    // Reposition calls are counted.
    void SetrepositionNow(bool /*value*/) override {}
    int repositions = 0;
};

TEST_F(DragDropTest, ALayoutRepositionsAndAPositionTweenStops) {
    // Sits on the shelf, the item's parent, so it is the layout affected when the item leaves and
    // when it returns.
    auto* layout = shelf->AddComponent<CountingLayout>();
    UIDragDropItem* item = MakeItem("item");
    auto* tween = item->gameObject()->AddComponent<TweenPosition>();
    Frames(1);
    Press(item->gameObject(), true);
    Drag(item->gameObject(), {3, 0});
    // A position tween that kept running would write the same local position as the drag and pull
    // the item away from the pointer.
    EXPECT_FALSE(tween->enabled());
    // One layout when the item is picked up and a second when it is put back, so a whole gesture
    // costs two.
    EXPECT_EQ(layout->repositions, 1);
    Drop(item->gameObject(), nullptr);
    EXPECT_EQ(layout->repositions, 2);
}

// The controls around an item are its own classes: the button is made untouchable (and tinted)
// while dragged, the grid lays its children out again, and a drop clears the scroll view of every
// drag forwarder on the item and below it.
TEST_F(DragDropTest, ButtonGridAndDragScrollViewsAroundADrop) {
    auto* grid = shelf->AddComponent<UIGrid>();
    // Neighbouring cells are 50 apart, so the first child belongs at x = 0 and the second at 50.
    grid->cellWidth = 50;
    UIDragDropItem* item = MakeItem("item");
    auto* button = item->gameObject()->AddComponent<UIButton>();
    item->gameObject()->AddComponent<QuadWidget>();
    auto child = Node("label", item->gameObject());
    auto* childForwarder = child->AddComponent<UIDragScrollView>();
    // Made after the item, so it is second on the shelf at first. With the item away it takes the
    // first cell, and it keeps that cell because the item comes back behind it.
    auto other = Node("other", shelf.Get());
    keep.push_back(other);
    auto dragRoot = Node("drag root");
    keep.push_back(dragRoot);
    dragRoot->AddComponent<UIDragDropRoot>();
    Frames(1);
    auto view = Node("view");
    keep.push_back(view);
    // Any component will do here, as the test only looks at whether the reference is cleared by
    // the drop. The forwarder sits on a child, which proves that the clearing reaches below the
    // item itself.
    childForwarder->scrollView = Ref<Component>(view->AddComponent<UIWidgetContainer>());
    GameObject* go = item->gameObject();
    Press(go, true);
    Drag(go, {30, 0});
    // Checked before the drop, because the drop makes the button usable again.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->state(), UIButtonColor::State::Disabled);
    // The item travels under the drag root: the grid now lays out only the other child.
    EXPECT_EQ(other->transform()->localPosition(), Vector3(0, 0, 0));
    Drop(go, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(childForwarder->scrollView.Get(), nullptr);
    EXPECT_EQ(go->transform()->parent(), shelf->transform());
    // Back under the grid as its last child, laid out after the other one.
    EXPECT_EQ(go->transform()->localPosition().x, 50.0f);
    EXPECT_EQ(other->transform()->localPosition().x, 0.0f);
}

TEST_F(DragDropTest, AClonesButtonTakesTheItemsDefaultColour) {
    UIDragDropItem* item = MakeItem("card");
    item->cloneOnDrag = true;
    auto* widget = item->gameObject()->AddComponent<QuadWidget>();
    // The resting colour is set before the button is added and the first frame runs, so that the
    // button takes it as its default.
    widget->Setcolor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    auto* button = item->gameObject()->AddComponent<UIButton>();
    Frames(1);
    // Pressed, the item shows its pressed tint: the copy starts from the resting colour.
    button->SetState(UIButtonColor::State::Pressed, true);
    Press(item->gameObject(), true);
    Drag(item->gameObject(), {10, 0});
    UIDragDropItem* copy = item->lastClone();
    ASSERT_NE(copy, nullptr);
    auto* copyButton = copy->GetComponent<UIButton>();
    ASSERT_NE(copyButton, nullptr);
    // Compares the copy's default and not the colour it currently shows. Had the copy taken its
    // default from the widget on screen, it would have kept the pressed tint for good.
    EXPECT_EQ(copyButton->defaultColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    Drop(copy->gameObject(), nullptr);
}

// Adds a camera whose half height is 360, so it shows 720 units in height and, on a 1280 by 720
// screen, 1280 in width. The page is 4000 wide and just as high as the view, which leaves room to
// move sideways and none up or down.
class DraggableCameraTest : public DragDropTest {
protected:
    UIDraggableCamera* MakeCamera(bool withBounds) {
        auto go = Node("view");
        keep.push_back(go);
        auto* cam = go->AddComponent<Camera>();
        cam->Setorthographic(true);
        cam->SetorthographicSize(360);
        auto* dc = go->AddComponent<UIDraggableCamera>();
        if (withBounds) {
            UIPanel* panel = MakePanel("content");
            QuadWidget* w = MakeQuad(panel, "page", 1, nullptr);
            w->SetDimensions(4000, 720);
            dc->rootForBounds = Ref<Transform>(panel->transform());
        }
        return dc;
    }
};

// Without a root to measure, the component logs an error that names its object and disables itself
// on start.
TEST_F(DraggableCameraTest, NeedsItsBoundsRoot) {
    UIDraggableCamera* dc = MakeCamera(false);
    Frames(1);
    EXPECT_FALSE(dc->enabled());
    EXPECT_EQ(Logged(LogType::Error), std::vector<std::string>{"view needs the 'Root For Bounds' parameter to be set"});
}

TEST_F(DraggableCameraTest, FirstDragIsSmoothedAndDragsDoNotClick) {
    UIDraggableCamera* dc = MakeCamera(true);
    auto handle = Node("handle");
    keep.push_back(handle);
    // The handle is a separate object that passes its press and drag messages on to the camera.
    handle->AddComponent<UIDragCamera>()->draggableCamera = Ref<UIDraggableCamera>(dc);
    Frames(1);
    Send(handle.Get(), "OnPress", System::Box(true).Get());
    Send(handle.Get(), "OnDrag", System::Box(Vector2{10, 0}).Get());
    // The first drag message of a press is absorbed: the camera stays at zero and a click is still
    // possible.
    EXPECT_EQ(dc->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(touch.clickNotification, UICamera::ClickNotification::Always);
    Send(handle.Get(), "OnDrag", System::Box(Vector2{10, 0}).Get());
    // The second message moves the camera by -10, against the pointer, so that the content appears
    // to follow the finger. From here a click depends on how far the pointer has moved.
    EXPECT_EQ(dc->transform()->localPosition(), Vector3(-10, 0, 0));
    EXPECT_EQ(touch.clickNotification, UICamera::ClickNotification::BasedOnDelta);
    EXPECT_LT(dc->currentMomentum().x, 0.0f);
    // The camera stays where the drag left it while the content still covers the view; released
    // past the content's edge it springs back inside.
    Send(handle.Get(), "OnDrag", System::Box(Vector2{2000, 0}).Get());
    Send(handle.Get(), "OnPress", System::Box(false).Get());
    auto* spring = dc->GetComponent<SpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->worldSpace);
    // The page ends at -2000 and half the view is 640, so the camera can go no further left than
    // -2000 + 640 = -1360. The drag of 2000 took it past that point.
    EXPECT_FLOAT_EQ(spring->target.x, -1360.0f);
}

TEST_F(DraggableCameraTest, ScrollDirectionChangeRestartsTheAccumulation) {
    UIDraggableCamera* dc = MakeCamera(true);
    dc->scrollWheelFactor = 1;
    dc->dragEffect = UIDraggableCamera::DragEffect::Momentum;
    // Lets the camera component start up before any scrolling reaches it.
    Frames(1);
    dc->Scroll(-1);
    dc->Scroll(-1);
    Frames(1, 0.0f);  // no time passes: the accumulated scroll turns into momentum as it stands
    const float down = dc->currentMomentum().x;
    // Two steps of -1 add up to -2 and give -40, so one step is worth 20.
    EXPECT_FLOAT_EQ(down, -40.0f);
    // Clears the momentum of the first half, which would otherwise be mixed into the second
    // measurement.
    dc->SetcurrentMomentum({0, 0});
    dc->Scroll(-1);
    dc->Scroll(1);
    Frames(1, 0.0f);
    // The step of +1 discards the -1 collected before it and counts alone, giving 20. If the steps
    // were simply summed, they would cancel out to 0.
    EXPECT_FLOAT_EQ(dc->currentMomentum().x, 20.0f);
}

}  // namespace
}  // namespace ToolkitTests
