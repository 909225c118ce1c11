// Copies of the UI layout kinds: grids, tables, lists and their items, bounds anchors and snaps, the
// client's own layout helpers, spring panel, wrap content, scroll view, input and popup list. Each
// copies with all its settings into a new, unattached object; what a kind marks NotCopied starts
// afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "ui/GUIScrollList.h"
#include "ui/HoxMark.h"
#include "ui/HoxRightAlign.h"
#include "ui/UIActivator.h"
#include "ui/UIBetterGrid.h"
#include "ui/UIBoundsAnchor.h"
#include "ui/UIDelayNotify.h"
#include "ui/UIEvaluation.h"
#include "ui/UIFixedList.h"
#include "ui/UIGameObjectAnimation.h"
#include "ui/UIResizedSnap.h"
#include "ui/UIScaledSnap.h"
#include "ui/UIScrollList.h"
#include "ui/UISelfDeactive.h"
#include "ui/UISelfDestory.h"
#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/layout/UIList.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/layout/UITable.h"
#include "ui/toolkit/layout/UIWrapContent.h"
#include "ui/toolkit/events/EventDelegate.h"

namespace ComponentCopy {

// Lists the copy cases for grids, lists, anchors, timers, scroll views, input fields and popups,
// for the test at the end. A maker fills in settings and, where the kind has them, callbacks and
// running state; the text then shows what must be kept, and the check shows what must be back at
// its starting value. References to other objects are written as pointers in many cases, so a copy
// must point at the same object as the original. The cases share one target, and two of the makers
// add a list component to it so that a listener has something to refer to.
std::vector<CopyCase> UILayoutCopyCases(CopyTargets& targets) {
    // Names the shared object itself, so the [&] makers may run after this function has returned,
    // as long as targets still exists.
    Ref<GameObject>& target = targets.target;
    return {
        {"UIGrid",
         [] {
             auto c = MakeRef<UIGrid>();
             c->arrangement = UIGrid::Arrangement::Vertical;
             c->sorting = UIGrid::Sorting::Alphabetic;
             c->maxPerLine = 3;
             c->cellWidth = 40;
             c->animateSmoothly = true;
             // A single function and not a list, so the check tests get() for false.
             c->onReposition = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIGrid>(c);
             // Both enums go in as numbers, and the cell width of 40 is kept apart from the limit
             // of 3 per line by its label.
             return PropertyText()("arr", static_cast<int>(m.arrangement))("sort", static_cast<int>(m.sorting))(
                        "max", m.maxPerLine)("w", m.cellWidth)("smooth", m.animateSmoothly)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UIGrid>(copy).onReposition.get()); }},
        {"UITable",
         [] {
             auto c = MakeRef<UITable>();
             c->columns = 2;
             c->direction = UITable::Direction::Up;
             c->padding = {3, 4};
             // The prefix is set through its setter and read back as an optional; see the text
             // function, which writes "(none)" when it is missing.
             c->SetsortNamePrefix("row");
             c->onReposition = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UITable>(c);
             // The y part of the padding is written, which is 4 here and differs from the x part,
             // 3.
             return PropertyText()("cols", m.columns)("dir", static_cast<int>(m.direction))("pad", m.padding.y)(
                        "prefix", m.sortNamePrefix().value_or("(none)"))
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UITable>(copy).onReposition.get()); }},
        {"UIList",
         [&] {
             auto c = MakeRef<UIList>();
             c->columns = 3;
             c->direction = UIList::Direction::Up;
             // The underscore is there because template is a C++ keyword. The template is the
             // shared target, so this maker captures it.
             c->template_ = target;
             c->itemCount = 4;
             c->renameControl = true;
             c->padding = {1, 2};
             c->onReposition = [] {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIList>(c);
             // The template is compared by pointer, so a copy must use the same template object
             // and not one of its own. The padding reads 2, the y part.
             return PropertyText()("cols", m.columns)("dir", static_cast<int>(m.direction))(
                        "template", m.template_.Get())("count", m.itemCount)("rename", m.renameControl)("pad",
                                                                                                        m.padding.y)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UIList>(copy).onReposition.get()); }},
        {"UIScrollList",
         [] {
             auto c = MakeRef<UIScrollList>();
             c->CellSize = 40;
             c->segment = 3;
             c->itemCount = 9;
             c->trim = true;
             c->segmentSize = 25;
             // Two wrapped lists of functions with different signatures are filled, and the check
             // expects both to be empty in the copy.
             c->onUpdateItem.get().push_back([](VornicEngine::Transform*, int32_t) {});
             c->onClick.get().push_back([](GameObject*) {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIScrollList>(c);
             return PropertyText()("cell", m.CellSize)("segment", m.segment)("count", m.itemCount)("trim", m.trim)(
                        "segmentSize", m.segmentSize)
                 .str();
         },
         [](const Component&, const Component& copy) {
             const auto& m = As<UIScrollList>(copy);
             EXPECT_TRUE(m.onUpdateItem.get().empty());
             EXPECT_TRUE(m.onClick.get().empty());
             // The pool of list items belongs to the running list, so a copy starts with none,
             // although its settings describe nine items.
             EXPECT_EQ(m.poolSize(), 0);
             // Two counts must not be confused: itemCount is the setting, 9, and is copied, while
             // itemCountNow() is running state and must read -1 in the copy.
             EXPECT_EQ(m.itemCountNow(), -1);
         }},
        {"UIScrollListItem",
         [] {
             auto c = MakeRef<UIScrollList::UIScrollListItem>();
             // The index is kept by a copy, unlike the running state of the list that the item
             // belongs to.
             c->mItemIndex = 7;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("index", As<UIScrollList::UIScrollListItem>(c).mItemIndex).str();
         },
         {}},
        {"UIScrollListEventListener",
         [&] {
             auto c = MakeRef<UIScrollList::UIScrollListEventListener>();
             // Adds a real list to the shared target, so the listener has a live component to
             // refer to. The listener under test itself stays unattached.
             c->mScrollList = Ref<UIScrollList>(target->AddComponent<UIScrollList>());
             c->onClick = [](GameObject*) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             // Compares the list by pointer: original and copy must serve the same list, while the
             // click function is dropped by the check below.
             return PropertyText()("list", As<UIScrollList::UIScrollListEventListener>(c).mScrollList.Get()).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIScrollList::UIScrollListEventListener>(copy).onClick.get());
         }},
        {"UIFixedList",
         [] {
             auto c = MakeRef<UIFixedList>();
             // The six sizes, counts and gaps are all different (31, 21, 5, 2, 3, 4), so any two
             // that were exchanged would change the text.
             c->itemWidth = 31;
             c->itemHeight = 21;
             c->rowCount = 5;
             c->colCount = 2;
             c->rowGap = 3;
             c->colGap = 4;
             c->onClick.get().push_back([](GameObject*) {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIFixedList>(c);
             return PropertyText()("w", m.itemWidth)("h", m.itemHeight)("rows", m.rowCount)("cols", m.colCount)(
                        "rowGap", m.rowGap)("colGap", m.colGap)
                 .str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<UIFixedList>(copy).onClick.get().empty());
             // The copy knows it has 5 rows and 2 columns, but holds no items yet, so the count
             // must be 0 and not 10.
             EXPECT_EQ(As<UIFixedList>(copy).getCount(), 0);
         }},
        {"UIFixedListItem",
         [] {
             auto c = MakeRef<UIFixedList::UIFixedListItem>();
             c->mItemIndex = 5;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("index", As<UIFixedList::UIFixedListItem>(c).mItemIndex).str();
         },
         {}},
        {"UIFixedListEventListener",
         [&] {
             auto c = MakeRef<UIFixedList::UIFixedListEventListener>();
             // As with the scroll list's listener, the list is a component added to the shared
             // target, and the text compares its pointer.
             c->mUIFixedList = Ref<UIFixedList>(target->AddComponent<UIFixedList>());
             return Ref<Component>(c);
         },
         [](const Component& c) {
             return PropertyText()("list", As<UIFixedList::UIFixedListEventListener>(c).mUIFixedList.Get()).str();
         },
         {}},
        {"UIBetterGrid",
         [] {
             auto c = MakeRef<UIBetterGrid>();
             c->cullContent = true;
             // The callback takes an object and two integers; its body is empty, as it is never
             // called here.
             c->onInitializeItem = [](GameObject*, int32_t, int32_t) {};
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("cull", As<UIBetterGrid>(c).cullContent).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<UIBetterGrid>(copy).onInitializeItem.get());
             // The list of children is gathered while the grid runs, so a copy must start with 0
             // of them.
             EXPECT_EQ(As<UIBetterGrid>(copy).GetChildListCount(), 0);
         }},
        {"UIBoundsAnchor",
         [&] {
             auto c = MakeRef<UIBoundsAnchor>();
             c->container = target;
             c->side = UIBoundsAnchor::Side::TopRight;
             // The pivot is a type outside the class, while the side is nested in UIBoundsAnchor.
             c->boundsPivot = UIWidgetPivot::Left;
             c->runOnlyOnce = false;
             // Relative and pixel offsets take four different values, one of them negative, so
             // neither a swap of axes nor a swap of the two offsets could pass.
             c->relativeOffset = {0.5f, 0.25f};
             c->pixelOffset = {-10, 4};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIBoundsAnchor>(c);
             // The offsets are written part by part: rx 0.5, ry 0.25, px -10, py 4. The container
             // is a pointer, so it must be the same object.
             return PropertyText()("container", m.container.Get())("side", static_cast<int>(m.side))(
                        "pivot", static_cast<int>(m.boundsPivot))("once", m.runOnlyOnce)("rx", m.relativeOffset.x)(
                        "ry", m.relativeOffset.y)("px", m.pixelOffset.x)("py", m.pixelOffset.y)
                 .str();
         },
         {}},
        {"UIResizedSnap",
         [&] {
             auto c = MakeRef<UIResizedSnap>();
             c->container = target;
             // False is given outright, so a copy that fell back to a default of true would be
             // noticed.
             c->runOnlyOnce = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIResizedSnap>(c);
             return PropertyText()("container", m.container.Get())("once", m.runOnlyOnce).str();
         },
         {}},
        {"UIScaledSnap",
         [&] {
             auto c = MakeRef<UIScaledSnap>();
             c->container = target;
             c->runOnlyOnce = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIScaledSnap>(c);
             // Same two settings as UIResizedSnap; the kinds are separate types, so their copying
             // is checked separately.
             return PropertyText()("container", m.container.Get())("once", m.runOnlyOnce).str();
         },
         {}},
        {"HoxMark",
         [] {
             auto c = MakeRef<HoxMark>();
             // Three integers that differ, with the index 2 inside the maximum of 5, so the
             // original is in a plausible state.
             c->index = 2;
             c->maxIndex = 5;
             c->offset = 30;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<HoxMark>(c);
             return PropertyText()("index", m.index)("max", m.maxIndex)("offset", m.offset).str();
         },
         {}},
        {"HoxRightAlign",
         [] {
             auto c = MakeRef<HoxRightAlign>();
             // The last width is running state. It is set to 40 so that the check can tell a
             // copied value from a fresh one, which must be 0.
             c->oldWidth = 40;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("host", As<HoxRightAlign>(c).host.Get()).str(); },
         [](const Component&, const Component& copy) { EXPECT_EQ(As<HoxRightAlign>(copy).oldWidth, 0); }},
        {"UIActivator",
         [&] {
             auto c = MakeRef<UIActivator>();
             c->anyOf = true;
             c->whenHidden = true;
             c->objects = {target};
             // The same object goes in twice, so targets has 2 entries against 1 in objects, and
             // the sizes in the text tell the lists apart.
             c->targets = {target, target};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIActivator>(c);
             // The first entry is read directly, which relies on the maker having put one into
             // objects. Its pointer shows that the copy lists the same object and not merely the
             // same number of objects.
             return PropertyText()("any", m.anyOf)("hidden", m.whenHidden)("objects", m.objects.size())(
                        "first", m.objects[0].Get())("targets", m.targets.size())
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UIActivator>(copy).State()); }},
        {"UIDelayNotify",
         [] {
             auto c = MakeRef<UIDelayNotify>();
             c->waitFrames = 3;
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             // Starts the original after its callback is in place, so the copy is taken from an
             // object in use and not from an idle one.
             c->BeginInvoke();
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("wait", As<UIDelayNotify>(c).waitFrames).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<UIDelayNotify>(copy).onFinished.get().empty());
             // The wait of 3 frames is a setting and is kept, but a notification begun on the
             // original must not be waiting in the copy.
             EXPECT_EQ(As<UIDelayNotify>(copy).pending(), 0);
         }},
        {"UIEvaluation",
         [&] {
             auto c = MakeRef<UIEvaluation>();
             c->show = true;
             // One object in the list, so the text reads a size of 1 beside the show flag.
             c->objects = {target};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIEvaluation>(c);
             return PropertyText()("show", m.show)("objects", m.objects.size()).str();
         },
         {}},
        {"UISelfDeactive",
         [] {
             auto c = MakeRef<UISelfDeactive>();
             c->_LifeTime = 3;
             // The lifetime of 3 is a setting, the birth time of 9 is running state. The copy must
             // keep the first and begin again at 0 with the second, or it would count its life
             // from the original's start.
             c->_BornTime = 9;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("life", As<UISelfDeactive>(c)._LifeTime).str(); },
         [](const Component&, const Component& copy) { EXPECT_EQ(As<UISelfDeactive>(copy)._BornTime, 0.0f); }},
        {"UISelfDestory",
         [] {
             auto c = MakeRef<UISelfDestory>();
             c->_LifeTime = 4;
             // Same split as in UISelfDeactive: the lifetime of 4 is kept, the birth time of 9 is
             // not.
             c->_BornTime = 9;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("life", As<UISelfDestory>(c)._LifeTime).str(); },
         [](const Component&, const Component& copy) { EXPECT_EQ(As<UISelfDestory>(copy)._BornTime, 0.0f); }},
        {"UIGameObjectAnimation",
         [&] {
             auto c = MakeRef<UIGameObjectAnimation>();
             // A negative rate, so the text also shows whether the sign survives.
             c->framerate = -3;
             c->ignoreTimeScale = false;
             c->frames = {target};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIGameObjectAnimation>(c);
             // The label "real" stands for ignoreTimeScale, which is false here; the current frame
             // index is left to the check, which expects 0.
             return PropertyText()("rate", m.framerate)("real", m.ignoreTimeScale)("frames", m.frames.size()).str();
         },
         [](const Component&, const Component& copy) { EXPECT_EQ(As<UIGameObjectAnimation>(copy).index(), 0); }},
        {"GUIScrollList",
         [] {
             auto c = MakeRef<GUIScrollList>();
             // The number 12 is a reference to a script function. There is no VM in this test, so
             // it refers to nothing real and must be cleared before the original goes away.
             c->setUpdateFunc(12);
             return Ref<Component>(c);
         },
         None,
         [](const Component& original, const Component& copy) {
             // The reference belongs to one owner. If the copy held 12 as well, both objects would
             // answer for releasing it, so the copy must hold kNoRef.
             EXPECT_EQ(As<GUIScrollList>(copy).updateFuncRef(), GUIScrollList::kNoRef);
             // The original's reference (no VM here) is let go without a release.
             const_cast<GUIScrollList&>(As<GUIScrollList>(original)).setUpdateFunc(GUIScrollList::kNoRef);
         }},
        {"SpringPanel",
         [] {
             auto c = MakeRef<SpringPanel>();
             c->target = {4, 5, 6};
             c->strength = 3;
             c->onFinished = [] {};
             // A second callback with arguments, held apart from onFinished, so the check has to
             // look at both.
             c->onFinishedEx = [](int32_t, const VornicEngine::Vector3&) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<SpringPanel>(c);
             // Target and strength are settings, so a copy would move to (4, 5, 6) with strength
             // 3, but without telling the original's callbacks.
             return PropertyText()("target", m.target.ToString())("strength", m.strength).str();
         },
         [](const Component&, const Component& copy) {
             EXPECT_FALSE(As<SpringPanel>(copy).onFinished.get());
             EXPECT_FALSE(As<SpringPanel>(copy).onFinishedEx.get());
         }},
        {"UIWrapContent",
         [] {
             auto c = MakeRef<UIWrapContent>();
             c->itemSize = 64;
             // A negative lower index, so losing the sign would show in the text.
             c->minIndex = -5;
             c->cullContent = false;
             c->onInitializeItem = [](GameObject*, int32_t, int32_t) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIWrapContent>(c);
             return PropertyText()("size", m.itemSize)("min", m.minIndex)("cull", m.cullContent).str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UIWrapContent>(copy).onInitializeItem.get()); }},
        {"UIScrollView",
         [] {
             auto c = MakeRef<UIScrollView>();
             c->movement = UIScrollView::Movement::Vertical;
             c->dragEffect = UIScrollView::DragEffect::Momentum;
             c->momentumAmount = 50;
             c->showScrollBars = UIScrollView::ShowCondition::Always;
             // The wrapped list is filled through get(), while the check can ask the wrapper
             // itself whether it is empty.
             c->onDragStarted.get().push_back([](bool) {});
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIScrollView>(c);
             // Movement, effect and scroll bar condition are three separate enums, so each number
             // needs its label to be traced to its field.
             return PropertyText()("move", static_cast<int>(m.movement))("effect", static_cast<int>(m.dragEffect))(
                        "momentum", m.momentumAmount)("bars", static_cast<int>(m.showScrollBars))
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIScrollView>(copy).onDragStarted.empty()); }},
        {"UIInput",
         [] {
             auto c = MakeRef<UIInput>();
             EventDelegate::Add(&c->onSubmit.get(), EventDelegate::Callback([] {}));
             c->characterLimit = 12;
             c->validation = UIInput::Validation::Name;
             c->savedAs = "Nick";
             // Set directly and not by typing, so the flag is true although no text was entered;
             // the text function expects it in the copy.
             c->isFull = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIInput>(c);
             // The saved name is optional, so an unset one is written as an empty string; here it
             // reads "Nick".
             return PropertyText()("limit", m.characterLimit)("validation", static_cast<int>(m.validation))(
                        "savedAs", m.savedAs.value_or(""))("full", m.isFull)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIInput>(copy).onSubmit.empty()); }},
        {"UIPopupList",
         [&] {
             auto c = MakeRef<UIPopupList>();
             c->source = target;
             c->items = {"a", "b"};
             c->openOn = UIPopupList::OpenOn::RightClick;
             // The items come first, so index 1 already names an existing entry, "b". The callback
             // is added after this line, so the selection made here cannot reach it.
             c->SetselectIndex(1);
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPopupList>(c);
             // The source is compared by pointer, and the index is read through its getter, so a
             // copy must show 2 items with index 1 selected.
             return PropertyText()("source", m.source.Get())("items", m.items.size())(
                        "open", static_cast<int>(m.openOn))("index", m.selectIndex())
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIPopupList>(copy).onChange.empty()); }},
    };
}

// Hands over the builder, so the cases are made with the targets that ExpectCopies works with.
TEST_F(ComponentCopyTest, UILayoutKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&UILayoutCopyCases); }

}  // namespace ComponentCopy
