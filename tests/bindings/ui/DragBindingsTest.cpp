// Dragging from the scripts: drag-and-drop items with the class-wide list of dragged items (a new
// list at once, entry by entry, holes for null or destroyed entries), containers and the root, the
// drag handler and resize handle fields (stored as given, narrowed to single precision), and the
// draggable camera with its drag camera.
#include <gtest/gtest.h>

#include <string>

#include "UIBindingFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/dragdrop/UIDragObject.h"
#include "ui/toolkit/dragdrop/UIDragResize.h"
#include "ui/toolkit/dragdrop/UIDragCamera.h"
#include "ui/toolkit/dragdrop/UIDragDropContainer.h"
#include "ui/toolkit/dragdrop/UIDragDropItem.h"
#include "ui/toolkit/dragdrop/UIDragDropRoot.h"
#include "ui/toolkit/dragdrop/UIDraggableCamera.h"

namespace BindingTest {
namespace {

// A game's own item: the scripts reach it through the item's class table, and its override runs.
class ShelfItem : public UIDragDropItem {
    // UIDragDropItem is named as the parent here, and SubclassPassesSiblingDoesNot relies on that
    // link: a script calls shelf:StartDragging() although this file binds nothing for the class
    // itself.
    SYSTEM_TYPE(ShelfItem, UIDragDropItem, "BindingTest.ShelfItem")
    COMPONENT_COPY(ShelfItem)
public:
    // Counts first, then hands over to the base method, which does the real drag. Without the base
    // call the counter would still reach 1, but the list of dragged items would stay empty and the
    // expected "true1" would read "true0".
    void StartDragging() override {
        ++starts;
        UIDragDropItem::StartDragging();
    }
    // Counts calls to StartDragging, not drags that took hold, since it goes up before the base
    // method runs.
    int starts = 0;
};

// Serves both the table of cases (TEST_P) and the hand-written tests (TEST_F). GetParam() may be
// used only in the TEST_P body, because a TEST_F test has no parameter. Each test gets its own
// fixture object, so a script that changes a component does not affect the next case; only the
// class-wide state has to be reset by hand.
class DragBindings : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    // The base fixture goes first because the nodes below hang under its panel and the globals
    // need its script state. Components are then built, published to the scripts, and given one
    // frame before the case starts.
    void SetUp() override {
        UIBindingFixture::SetUp();
        // The UICamera state is class-wide and outlives a fixture, so it is reset here as well as
        // in TearDown.
        UICamera::ResetState();
        // The list is static and holds plain pointers, so entries from an earlier test could
        // outlast their objects. Cases such as NoneDraggedAtFirst also count from an empty list.
        UIDragDropItem::draggedItems = BetterList<UIDragDropItem*>();
        // Both items sit under the panel, which ReleaseAndSnap needs: it checks that a released
        // item returns to exactly that parent. The item called loose is made without a parent
        // argument, and its object can be destroyed without touching the other two.
        item = Node("item", panel->gameObject())->AddComponent<UIDragDropItem>();
        item2 = Node("item2", panel->gameObject())->AddComponent<UIDragDropItem>();
        loose = Node("loose")->AddComponent<UIDragDropItem>();
        container = Node("container", panel->gameObject())->AddComponent<UIDragDropContainer>();
        drag = Node("drag")->AddComponent<UIDragObject>();
        resize = Node("resize")->AddComponent<UIDragResize>();
        // The camera and the draggable camera share one scene object, and the camera is added
        // first so that it is already there when the draggable camera arrives.
        auto camGo = Node("drag camera");
        camGo->AddComponent<VornicEngine::Camera>();
        draggable = camGo->AddComponent<UIDraggableCamera>();
        // Cases start with bounds set to the panel. RootForBoundsNil clears them to reach the path
        // where ConstrainToBounds answers false, and the momentum and smooth start cases replace
        // them with another transform.
        draggable->rootForBounds = Ref<VornicEngine::Transform>(panel->transform());
        dragCam = Node("drag widget")->AddComponent<UIDragCamera>();
        // The table below uses these short script names: box is the container, rs the resize
        // handle, dc the draggable camera and wc the drag camera component. Renaming one here
        // breaks the expressions, which are only checked when they run.
        SetGlobal("item", item);
        SetGlobal("item2", item2);
        SetGlobal("loose", loose);
        SetGlobal("box", container);
        SetGlobal("drag", drag);
        SetGlobal("rs", resize);
        SetGlobal("dc", draggable);
        SetGlobal("wc", dragCam);
        // Comes after the last component is added, so that this frame covers the whole scene and
        // no case begins in the frame that built it.
        Frames(1);
    }
    // The base teardown runs first and the class-wide state is cleared after it, so anything that
    // teardown still changes in the list, the root or the UICamera state is cleared too.
    void TearDown() override {
        UIBindingFixture::TearDown();
        UIDragDropItem::draggedItems = BetterList<UIDragDropItem*>();
        // SetUp does not reset the root, so this is what lets RootStartsEmpty read nil after a
        // case that set it. ReleaseAndSnap, for one, leaves the root on a transform of its own
        // scene.
        UIDragDropRoot::Setroot(nullptr);
        UICamera::ResetState();
    }
    // Plain pointers to components that belong to their scene objects; the fixture does not own
    // them. A test that destroys one of those objects must not use the matching pointer afterwards
    // and should go through the script global instead.
    UIDragDropItem* item = nullptr;
    UIDragDropItem* item2 = nullptr;
    UIDragDropItem* loose = nullptr;
    UIDragDropContainer* container = nullptr;
    UIDragObject* drag = nullptr;
    UIDragResize* resize = nullptr;
    UIDraggableCamera* draggable = nullptr;
    UIDragCamera* dragCam = nullptr;
};

// Every result is compared as text, so an expression that yields several facts joins them with no
// separator. In StartAndStop, "true0" is the comparison made during the drag followed by the
// length of the list after it. The log is printed only on a mismatch.
TEST_P(DragBindings, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Statements are wrapped in a function called on the spot because Eval takes an expression. Joined
// numbers are easy to misread: "100" in DragMovementRoundTrip is x = 1, y = 0, z = 0, and "30" in
// ScaleWithOnlyX is x = 3 with the missing y read as 0. Refusal cases add the old value after the
// message, so "cast is not valid1" means the call failed and one item is still listed. The
// narrowing cases print 17 digits because 0.1 stored in single precision reads back as
// 0.10000000149011612, which shorter formatting would hide.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragBindings,
    ::testing::Values(
        // Drag-and-drop items and the list of dragged items.
        UICase{"NoneDraggedAtFirst", "#UIDragDropItem.get_draggedItems()", "0"},
        UICase{"StartAndStop",
               "(function() item:StartDragging() local during = UIDragDropItem.get_draggedItems()[1] == item "
               "item:StopDragging(nil) return tostring(during) .. #UIDragDropItem.get_draggedItems() end)()",
               "true0"},
        UICase{
            "CloneIsDraggedNotTheItem",
            "(function() item:set_cloneOnDrag(true) item:StartDragging() local t = UIDragDropItem.get_draggedItems() "
            "return #t .. tostring(t[1] ~= item) .. tostring(t[1] ~= nil) end)()",
            "1truetrue"},
        UICase{"NotInteractableChangesNothing",
               "(function() item:set_interactable(false) item:StartDragging() return "
               "#UIDragDropItem.get_draggedItems() end)()",
               "0"},
        UICase{"StartTwiceListsOnce",
               "(function() item:StartDragging() item:StartDragging() return #UIDragDropItem.get_draggedItems() end)()",
               "1"},
        UICase{"StopWithoutDragChangesNothing",
               "(function() item:StopDragging(go) return #UIDragDropItem.get_draggedItems() end)()", "0"},
        UICase{"StopRefusesATransform",
               "(function() item:StartDragging() local e = err(UIDragDropItem.StopDragging, item, tr) "
               "return e:match('cast is not valid') .. #UIDragDropItem.get_draggedItems() end)()",
               "cast is not valid1"},
        UICase{"ListNil",
               "(function() UIDragDropItem.set_draggedItems(nil) return #UIDragDropItem.get_draggedItems() end)()",
               "0"},
        UICase{"ListEmpty",
               "(function() UIDragDropItem.set_draggedItems({}) return #UIDragDropItem.get_draggedItems() end)()", "0"},
        UICase{"ListBadSecondKeepsFirst",
               "(function() local e = err(UIDragDropItem.set_draggedItems, {item, go}) local t = "
               "UIDragDropItem.get_draggedItems() "
               "return e:match('cast is not valid') .. #t .. tostring(t[1] == item) end)()",
               "cast is not valid1true"},
        UICase{"ListHolesForNil",
               "(function() UIDragDropItem.set_draggedItems({item, nil, item2}) return "
               "keys(UIDragDropItem.get_draggedItems()) "
               "end)()",
               "1,3"},
        UICase{"HoldDelayNarrowed",
               "(function() item:set_pressAndHoldDelay(0.1) return string.format('%.17g', "
               "item:get_pressAndHoldDelay()) end)()",
               "0.10000000149011612"},
        UICase{"RestrictionUnchecked", "(function() item:set_restriction(7) return item:get_restriction() end)()", "7"},
        UICase{"ContainerTargetsItself", "tostring(box:get_reparentTarget() == box:get_transform())", "true"},
        UICase{"ContainerNilClears",
               "(function() box:set_reparentTarget() return tostring(box:get_reparentTarget()) end)()", "nil"},
        UICase{"RootStartsEmpty", "tostring(UIDragDropRoot.get_root())", "nil"},
        UICase{"RootRefusesASceneObject",
               "(function() UIDragDropRoot.set_root(tr) local e = err(UIDragDropRoot.set_root, go) "
               "return e:match('cast is not valid') .. tostring(UIDragDropRoot.get_root() == tr) end)()",
               "cast is not validtrue"},
        UICase{"ItemReceiverIsChecked", "err(UIDragDropItem.StartDragging, box):sub(1, 12)", "nullobj call"},
        // The drag handler.
        UICase{"DragMovementRoundTrip",
               "(function() drag:set_dragMovement({x = 1, y = 0, z = 0}) local v = drag:get_dragMovement() "
               "return v.x .. v.y .. v.z end)()",
               "100"},
        UICase{"DragTargetRefusesAWidget",
               "(function() drag:set_target(tr) local a = err(UIDragObject.set_target, drag, s) "
               "local b = err(UIDragObject.set_target, drag, go) return a:match('cast is not valid') .. "
               "b:match('cast is not valid') .. tostring(drag:get_target() == tr) end)()",
               "cast is not validcast is not validtrue"},
        UICase{"ContentRectTakesAPanel",
               "(function() drag:set_contentRect(panel) local e = err(UIDragObject.set_panelRegion, drag, s) "
               "return tostring(drag:get_contentRect() == panel) .. e:match('cast is not valid') end)()",
               "truecast is not valid"},
        UICase{"CancelMovementWithoutTarget", "select('#', drag:CancelMovement())", "0"},
        UICase{"CancelSpringWithoutTarget", "err(UIDragObject.CancelSpring, drag)", "no error"},
        UICase{"DragEffectUnchecked", "(function() drag:set_dragEffect(5) return drag:get_dragEffect() end)()", "5"},
        UICase{
            "MomentumNarrowed",
            "(function() drag:set_momentumAmount(0.1) return string.format('%.17g', drag:get_momentumAmount()) end)()",
            "0.10000000149011612"},
        UICase{"ScrollMomentumAllThree",
               "(function() drag:set_scrollMomentum({x = 1, y = 2, z = 3}) local v = drag:get_scrollMomentum() "
               "return v.x .. v.y .. v.z end)()",
               "123"},
        // The resize handle.
        UICase{"ResizeTargetRefusesATransform",
               "(function() rs:set_target(s) local e = err(UIDragResize.set_target, rs, tr) "
               "return e:match('cast is not valid') .. tostring(rs:get_target() == s) end)()",
               "cast is not validtrue"},
        UICase{"ResizeLimitsUnchecked",
               "(function() rs:set_pivot(-1) rs:set_minWidth(500) return rs:get_pivot() .. ' ' .. rs:get_minWidth() .. "
               "' ' .. "
               "rs:get_maxWidth() end)()",
               "-1 500 100000"},
        // The draggable camera and the drag camera.
        UICase{"RootForBoundsNil",
               "(function() dc:set_rootForBounds(nil) dc:Press(true) return tostring(dc:get_rootForBounds()) .. "
               "tostring(dc:ConstrainToBounds(true)) end)()",
               "nilfalse"},
        UICase{"RootForBoundsRefusesOthers",
               "(function() dc:set_rootForBounds(tr) local a = err(UIDraggableCamera.set_rootForBounds, dc, go) "
               "local b = err(UIDraggableCamera.set_rootForBounds, dc, 5) return a:match('cast is not valid') .. "
               "b:match('cast is not valid') .. tostring(dc:get_rootForBounds() == tr) end)()",
               "cast is not validcast is not validtrue"},
        UICase{"CameraDragEffectUnchecked", "(function() dc:set_dragEffect(7) return dc:get_dragEffect() end)()", "7"},
        UICase{"ScaleWithOnlyX", "(function() dc:set_scale({x = 3}) local v = dc:get_scale() return v.x .. v.y end)()",
               "30"},
        UICase{"MomentumAfterPress",
               "(function() dc:set_rootForBounds(tr) dc:set_currentMomentum({x = 5, y = 5}) dc:Press(true) "
               "local m = dc:get_currentMomentum() return m.x .. m.y end)()",
               "00"},
        UICase{
            "SmoothStartDropsTheFirstStep",
            "(function() dc:set_rootForBounds(tr) dc:Press(true) local before = "
            "dc:get_transform():get_localPosition().x "
            "dc:Drag({x = 10, y = 0}) local first = dc:get_transform():get_localPosition().x dc:Drag({x = 10, y = 0}) "
            "local second = dc:get_transform():get_localPosition().x return tostring(first == before) .. "
            "tostring(second ~= before) end)()",
            "truetrue"},
        UICase{"DragCameraRoundTrip",
               "(function() wc:set_draggableCamera(dc) local same = rawequal(wc:get_draggableCamera(), dc) "
               "local e = err(UIDragCamera.set_draggableCamera, wc, tr) wc:set_draggableCamera(nil) "
               "return tostring(same) .. e:match('cast is not valid') .. tostring(wc:get_draggableCamera()) end)()",
               "truecast is not validnil"},
        UICase{"ScrollOnADisabledCameraIsQuiet",
               "(function() dc:set_enabled(false) dc:set_scrollWheelFactor(2) dc:Scroll(1) return 'ok' end)()", "ok"}),
    [](const auto& info) { return std::string(info.param.name); });

// A listed item that is destroyed reads as a hole, and once freed it leaves the list wherever a
// script put it.
TEST_F(DragBindings, ADestroyedListedItemIsAHoleAndLeavesWhenFreed) {
    // The same item is listed first and third, around a live one, so the checks below cover
    // duplicates and show that positions are kept.
    Run("UIDragDropItem.set_draggedItems({loose, item, loose})");
    // Takes effect at once, so no frame is needed before the list is read again.
    VornicEngine::Object::DestroyImmediate(loose->gameObject());
    // The surviving item keeps index 2 instead of moving up to 1; both entries for the destroyed
    // item read as nil.
    EXPECT_EQ(Eval("keys(UIDragDropItem.get_draggedItems())"), "2");
    {
        // This item has no scene object, and the local reference is what keeps it alive. The list
        // takes plain pointers, so the item is freed at the closing brace while it is still listed
        // twice.
        auto unattached = MakeRef<UIDragDropItem>();
        UIDragDropItem::draggedItems.Add(unattached.Get());
        UIDragDropItem::draggedItems.Add(unattached.Get());
    }
    // Three entries plus two makes five, and freeing the item removes both of its entries, not
    // just the first. The two entries of the destroyed item still count, because being destroyed
    // is not the same as being freed.
    EXPECT_EQ(UIDragDropItem::draggedItems.size, 3);
    for (int32_t i = 0; i < UIDragDropItem::draggedItems.size; ++i) {
        // The holes a script sees at 1 and 3 are not null pointers in the list. They appear when
        // the list is read for the script, which turns destroyed items into nil.
        EXPECT_NE(UIDragDropItem::draggedItems[i], nullptr);
    }
    // Lets the engine run with destroyed items still listed; the test passes here if the frames
    // complete.
    Frames(2);
}

// Destroyed components fail as receivers; the class-wide functions never do.
TEST_F(DragBindings, DestroyedReceivers) {
    // The script globals rs and dc are left in place on purpose, so the calls below pass handles
    // whose components are gone.
    VornicEngine::Object::DestroyImmediate(resize->gameObject());
    VornicEngine::Object::DestroyImmediate(draggable->gameObject());
    // "nullobj call" is exactly 12 characters long, so sub(1, 12) keeps the fixed start of the
    // message and drops whatever follows.
    EXPECT_EQ(Eval("err(UIDragResize.get_pivot, rs):sub(1, 12) .. err(UIDraggableCamera.Press, dc, true):sub(1, 12)"),
              "nullobj callnullobj call");
    // These functions take no receiver, so the destroyed handle is just a spare argument and must
    // not be checked.
    EXPECT_EQ(Eval("err(UIDragDropRoot.get_root, rs) .. err(UIDragDropItem.get_draggedItems, dc)"), "no errorno error");
}

// A subclass passes the receiver check and its override runs; a sibling class does not pass.
TEST_F(DragBindings, SubclassPassesSiblingDoesNot) {
    // Added after the frame in SetUp, so the script reaches this item before any further frame has
    // passed.
    auto* shelf = Node("shelf item", panel->gameObject())->AddComponent<ShelfItem>();
    SetGlobal("shelf", shelf);
    // Interaction is switched on explicitly because a drag on an item that is not interactable
    // leaves the list empty, and the 1 at the end would then be 0.
    EXPECT_EQ(Eval("(function() shelf:set_interactable(true) shelf:StartDragging() "
                   "return tostring(shelf:get_interactable()) .. #UIDragDropItem.get_draggedItems() end)()"),
              "true1");
    // Shows that the call made through the base class binding is dispatched virtually: the
    // override ran, and ran once.
    EXPECT_EQ(shelf->starts, 1);
    // Both objects are alive here, so it is their type that fails. A receiver of the wrong class
    // gives the same message start as a destroyed one.
    EXPECT_EQ(Eval("err(UIDragObject.get_target, rs):sub(1, 12) .. err(UIDragResize.get_pivot, drag):sub(1, 12)"),
              "nullobj callnullobj call");
}

// A released item without a container goes back under the parent it had when its drag started,
// and the drag handler snaps its target to whole units.
TEST_F(DragBindings, ReleaseAndSnap) {
    // The root is set before the drag starts, since that is when the item is moved under it. No
    // frame passes between the script and the check, so the move has to happen inside
    // StartDragging.
    Run("UIDragDropRoot.set_root(tr) item:StartDragging()");
    EXPECT_EQ(item->transform()->parent(), plain->transform()) << "dragged under the root";
    Run("item:StopDragging(nil)");
    // The panel is the parent SetUp gave the item. Returning there instead of staying under the
    // root shows that the old parent was remembered when the drag began.
    EXPECT_EQ(item->transform()->parent(), panel->transform());
    // The two values tell rounding from its neighbours: 1.4 must go down to 1 and 2.6 up to 3,
    // whereas cutting off the fraction would give 2 for the second and always rounding up would
    // give 2 for the first.
    plain->transform()->SetlocalPosition({1.4f, 2.6f, 0.0f});
    // The target must be set before the cancel, because the snap is applied to the target's local
    // position. The check follows without a frame in between.
    Run("drag:set_target(tr) drag:CancelMovement()");
    EXPECT_EQ(plain->transform()->localPosition(), (VornicEngine::Vector3{1.0f, 3.0f, 0.0f}));
}

}  // namespace
}  // namespace BindingTest
