// Copies of the UI input kinds: the input camera, the event listener, trigger and forwarder, key
// binding and navigation, dragging, and drag and drop. Each copies with all its settings into a new,
// unattached object; what a kind marks NotCopied starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/dragdrop/UIDragObject.h"
#include "ui/toolkit/dragdrop/UIDragResize.h"
#include "ui/toolkit/dragdrop/UIDragScrollView.h"
#include "ui/toolkit/dragdrop/UIDragCamera.h"
#include "ui/toolkit/dragdrop/UIDragDropContainer.h"
#include "ui/toolkit/dragdrop/UIDragDropItem.h"
#include "ui/toolkit/dragdrop/UIDragDropRoot.h"
#include "ui/toolkit/dragdrop/UIDraggableCamera.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/events/UIEventListener.h"
#include "ui/toolkit/events/UIEventTrigger.h"
#include "ui/toolkit/events/UIForwardEvents.h"
#include "ui/toolkit/events/UIKeyBinding.h"
#include "ui/toolkit/input/UIKeyNavigation.h"

namespace ComponentCopy {

// Supplies the copy cases for input, event and drag kinds to the test at the end. As elsewhere, a
// maker sets up an original, a text function writes its settings, and a check looks at what must
// differ in the copy. Kinds whose callbacks are their main content use None for the text and rely
// on the check alone. Several checks also look up a handler by name in the copy's message table,
// since a copy must lose the original's callbacks but still respond to messages. Two makers point
// at the shared target, and their text compares pointers.
std::vector<CopyCase> UIInputCopyCases(CopyTargets& targets) {
    // The makers run after this function has returned. Capturing this reference with [&] reaches
    // targets.target itself and not a local, so the CopyTargets object must outlive the returned
    // cases.
    Ref<GameObject>& target = targets.target;
    return {
        {"UICamera",
         [] {
             auto c = MakeRef<UICamera>();
             c->eventType = UICamera::EventType::World_2D;
             c->touchDragThreshold = 12;
             c->scrollAxisName = "Wheel";
             // The key is an enum value and is written as its number under the label "submit1".
             c->submitKey1 = VornicEngine::KeyCode::Space;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UICamera>(c);
             // The axis name is optional: value_or writes an empty string when there is none, so
             // the text can be built in either state. Here it reads "Wheel".
             return PropertyText()("type", static_cast<int>(m.eventType))("drag", m.touchDragThreshold)(
                        "scroll", m.scrollAxisName.value_or(""))("submit1", static_cast<int>(m.submitKey1))
                 .str();
         },
         {}},
        {"UIEventListener",
         [] {
             auto c = MakeRef<UIEventListener>();
             // One function per event, assigned directly; the body is empty because the check asks
             // only whether it is present.
             c->onClick = [](VornicEngine::GameObject*) {};
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIEventListener>(copy).onClick.get()) << "callbacks serve the original";
             // The maker did nothing for long presses, so finding this handler shows that the
             // table comes with the kind and not from the callbacks that were set.
             EXPECT_NE(copy.messages().Find("OnLongPress"), nullptr);
         }},
        {"UIEventTrigger",
         [] {
             auto c = MakeRef<UIEventTrigger>();
             // This list is a plain member, so its own address is passed, without the get() that
             // the wrapped lists need.
             EventDelegate::Add(&c->onClick, EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         None,
         [](const Component&, const Component& copy) {
             // A code entry serves the original alone: the copy's list starts without it.
             EXPECT_TRUE(As<UIEventTrigger>(copy).onClick.empty());
             // Looks for a message other than the click used above, so an empty click list cannot
             // be taken for a missing handler table.
             EXPECT_NE(copy.messages().Find("OnDrag"), nullptr);
         }},
        {"UIForwardEvents",
         [] {
             auto c = MakeRef<UIForwardEvents>();
             c->onPress = true;
             c->onScroll = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIForwardEvents>(c);
             // Click is written although it was not set, so a flag that was left alone must also
             // be the same in the copy.
             return PropertyText()("press", m.onPress)("scroll", m.onScroll)("click", m.onClick).str();
         },
         [](const Component&, const Component& copy) { EXPECT_NE(copy.messages().Find("OnScroll"), nullptr); }},
        {"UIKeyBinding",
         [] {
             auto c = MakeRef<UIKeyBinding>();
             c->keyCode = VornicEngine::KeyCode::F2;
             c->modifier = UIKeyBinding::Modifier::Alt;
             c->action = UIKeyBinding::Action::All;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             // The action's number is appended to what ToString gives, so the action is compared
             // whether or not ToString mentions it.
             return As<UIKeyBinding>(c).ToString() + std::to_string(int(As<UIKeyBinding>(c).action));
         },
         {}},
        {"UIKeyNavigation",
         [] {
             auto c = MakeRef<UIKeyNavigation>();
             c->constraint = UIKeyNavigation::Constraint::Vertical;
             c->startsSelected = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIKeyNavigation>(c);
             // The constraint goes in as a number and the start flag under its own label, so
             // either one changes the text alone.
             return PropertyText()("constraint", static_cast<int>(m.constraint))("starts", m.startsSelected).str();
         },
         {}},
        {"UIDragObject",
         [] {
             auto c = MakeRef<UIDragObject>();
             c->restrictWithinPanel = true;
             c->momentumAmount = 12;
             // This None is a value of the DragEffect enum. The bare None used in other entries
             // takes the place of a text function and has nothing to do with it.
             c->dragEffect = UIDragObject::DragEffect::None;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDragObject>(c);
             return PropertyText()("restrict", m.restrictWithinPanel)("momentum", m.momentumAmount)(
                        "effect", static_cast<int>(m.dragEffect))
                 .str();
         },
         {}},
        {"UIDragResize",
         [] {
             auto c = MakeRef<UIDragResize>();
             // A width of 7 is an odd enough number to be recognised in the text next to the flag.
             c->minWidth = 7;
             c->updateAnchors = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDragResize>(c);
             return PropertyText()("minWidth", m.minWidth)("anchors", m.updateAnchors).str();
         },
         {}},
        {"UIDragScrollView", [] { return Ref<Component>(MakeRef<UIDragScrollView>()); }, None, {}},
        {"UIDragDropItem",
         [] {
             auto c = MakeRef<UIDragDropItem>();
             c->restriction = UIDragDropItem::Restriction::Vertical;
             c->cloneOnDrag = true;
             c->pressAndHoldDelay = 0.5f;
             c->interactable = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDragDropItem>(c);
             return PropertyText()("restriction", static_cast<int>(m.restriction))("clone", m.cloneOnDrag)(
                        "delay", m.pressAndHoldDelay)("interactable", m.interactable)
                 .str();
         },
         [](const Component&, const Component& copy) {
             // The drag handlers are methods, kept by the copy.
             EXPECT_NE(As<UIDragDropItem>(copy).messages().Find("OnDrag"), nullptr);
             // Whether a drag is under way is running state, so a new copy must say no, while the
             // four settings in the text are kept.
             EXPECT_FALSE(As<UIDragDropItem>(copy).isDragging());
         }},
        {"UIDragDropContainer",
         [&] {
             auto c = MakeRef<UIDragDropContainer>();
             // A reference to an object outside the component, so this maker needs the [&]
             // capture.
             c->reparentTarget = Ref<VornicEngine::Transform>(target->transform());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             // The pointer itself is written, so the copy must refer to the very same transform; a
             // duplicate with equal contents would fail.
             return PropertyText()("target", As<UIDragDropContainer>(c).reparentTarget.Get()).str();
         },
         {}},
        {"UIDragDropRoot", [] { return Ref<Component>(MakeRef<UIDragDropRoot>()); }, None, {}},
        {"UIDraggableCamera",
         [&] {
             auto c = MakeRef<UIDraggableCamera>();
             c->rootForBounds = Ref<VornicEngine::Transform>(target->transform());
             // Different numbers for x and y, each written under its own label, so a swap would
             // read 3 and 2 in place of 2 and 3.
             c->scale = {2, 3};
             c->scrollWheelFactor = 4;
             c->dragEffect = UIDraggableCamera::DragEffect::None;
             c->smoothDragStart = false;
             c->momentumAmount = 10;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIDraggableCamera>(c);
             // Covers the six plain settings and the root pointer together; the root must be the
             // same transform in both objects.
             return PropertyText()("root", m.rootForBounds.Get())("sx", m.scale.x)("sy", m.scale.y)(
                        "wheel", m.scrollWheelFactor)("effect", static_cast<int>(m.dragEffect))(
                        "smooth", m.smoothDragStart)("momentum", m.momentumAmount)
                 .str();
         },
         {}},
        {"UIDragCamera",
         [] { return Ref<Component>(MakeRef<UIDragCamera>()); },
         [](const Component& c) { return PropertyText()("cam", As<UIDragCamera>(c).draggableCamera.Get()).str(); },
         {}},
    };
}

// Runs the input table through the same ExpectCopies as the other kinds.
TEST_F(ComponentCopyTest, UIInputKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&UIInputCopyCases); }

}  // namespace ComponentCopy
