// Callback lists and the event receivers: the listener, the trigger and the forwarder.

#include <stdexcept>

#include "InputFixture.h"
#include "engine/physics/BoxCollider.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/events/UIEventListener.h"
#include "ui/toolkit/events/UIForwardEvents.h"

namespace ToolkitTests {
namespace {

// A behaviour with a named handler, the target of named entries.
class Target : public MonoBehaviour {
    SYSTEM_TYPE(Target, MonoBehaviour, "Game.UI.Target")
    COMPONENT_COPY(Target)
public:
    // Named entries reach a handler through this registration. Method is not registered and is
    // used only through a direct member pointer.
    Target() { RegisterMessage<&Target::Ping>("Ping"); }
    void Ping() { ++pings; }
    void Method() {}
    int pings = 0;
};

// The only dot in its registered name is the first character. The text form keeps such a name
// whole, while Game.UI.Target is cut down to Target.
class DotFirst : public MonoBehaviour {
    SYSTEM_TYPE(DotFirst, MonoBehaviour, ".DotFirst")
    COMPONENT_COPY(DotFirst)
};

using EventDelegateTest = InputFixture;
using Callback = EventDelegate::Callback;

// Each case runs one list twice: the first pass shows how changes made during a run are handled,
// the second shows which entries survived it.
TEST_F(EventDelegateTest, ListRunsWithOneShotsSelfRemovalAndAdditions) {
    struct Case {
        const char* name;
        // Builds the list; `ran` collects what ran, in order.
        std::function<void(EventDelegate::List&, std::string& ran)> build;
        std::string firstRun;
        std::string secondRun;
    };
    const Case cases[] = {
        {"one-shot A then B",
         [](EventDelegate::List& list, std::string& ran) {
             // The flag makes A leave after its first run, so the second pass finds only B.
             EventDelegate::Add(&list, Callback([&ran] { ran += "A"; }), true);
             EventDelegate::Add(&list, Callback([&ran] { ran += "B"; }));
         },
         "AB", "B"},
        {"an entry that removes itself does not skip the next",
         [](EventDelegate::List& list, std::string& ran) {
             EventDelegate::Add(&list, Callback([&ran, &list] {
                 ran += "A";
                 // B moves from index 1 to index 0 here. A loop that simply stepped on to index 1
                 // would miss it.
                 list.erase(list.begin());  // its own entry, the first
             }));
             EventDelegate::Add(&list, Callback([&ran] { ran += "B"; }));
         },
         "AB", "B"},
        {"an entry added while running runs in the same pass",
         [](EventDelegate::List& list, std::string& ran) {
             EventDelegate::Add(&list, Callback([&ran, &list] {
                 ran += "A";
                 // The size check keeps the second pass from adding another C. Without it that
                 // pass would give "ACC" instead of "AC".
                 if (list.size() == 1) EventDelegate::Add(&list, Callback([&ran] { ran += "C"; }));
             }));
         },
         "AC", "AC"},
        {"an entry that clears the list ends the pass",
         [](EventDelegate::List& list, std::string& ran) {
             EventDelegate::Add(&list, Callback([&ran, &list] {
                 ran += "A";
                 // B is gone before its turn, so the pass must look at the list again after each
                 // entry instead of relying on the size it started with.
                 list.clear();
             }));
             EventDelegate::Add(&list, Callback([&ran] { ran += "B"; }));
         },
         "A", ""},
        {"a one-shot entry that clears the list and adds another",
         [](EventDelegate::List& list, std::string& ran) {
             EventDelegate::Add(&list, Callback([&ran, &list] {
                 ran += "A";
                 // The closure goes on using its captures after the list has dropped its entry, so
                 // the run has to hold the entry until the call returns.
                 list.clear();
                 // C now sits at index 0, where the one-shot entry was. Removing the finished
                 // entry by its old index would take C away, and the second pass would be empty
                 // instead of "C".
                 EventDelegate::Add(&list, Callback([&ran] { ran += "C"; }));
             }),
                                true);
             EventDelegate::Add(&list, Callback([&ran] { ran += "B"; }));
         },
         "AC", "C"},
        {"a failing entry is logged and the list goes on",
         [](EventDelegate::List& list, std::string& ran) {
             // This entry is not removed by its failure. It throws in both passes, which gives the
             // two logged exceptions counted after the loop.
             EventDelegate::Add(&list, Callback([] { throw std::runtime_error("bad"); }));
             list.push_back(Ref<EventDelegate>());  // a null item is skipped
             EventDelegate::Add(&list, Callback([&ran] { ran += "B"; }));
         },
         "B", "B"},
    };
    for (const Case& c : cases) {
        EventDelegate::List list;
        std::string ran;
        c.build(list, ran);
        EventDelegate::Execute(&list);
        EXPECT_EQ(ran, c.firstRun) << c.name;
        ran.clear();
        EventDelegate::Execute(&list);
        EXPECT_EQ(ran, c.secondRun) << c.name;
        list.clear();  // the closures refer to `list`
    }
    EXPECT_EQ(Logged(LogType::Exception).size(), 2u);
    EventDelegate::Execute(nullptr);  // nothing
}

TEST_F(EventDelegateTest, AddFindsTheSameCallbackAndNullListsWarn) {
    auto go = Node("t");
    auto* t = go->AddComponent<Target>();
    EventDelegate::List list;
    // The callback is built from a member pointer and a target, so a second one built from the
    // same pair compares equal and finds this entry.
    EventDelegate* first = EventDelegate::Add(&list, Callback::Of<&Target::Method>(t));
    // The one-shot request is dropped, because the equal entry already in the list wins and keeps
    // its own flag.
    EventDelegate* again = EventDelegate::Add(&list, Callback::Of<&Target::Method>(t), true);
    EXPECT_EQ(again, first) << "the persistent entry is returned";
    EXPECT_FALSE(first->oneShot) << "and stays persistent";
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(EventDelegate::Remove(&list, Callback::Of<&Target::Method>(t)));
    // The first call took the single entry out, so there is nothing left to find.
    EXPECT_FALSE(EventDelegate::Remove(&list, Callback::Of<&Target::Method>(t)));

    // A null list is reported by a warning and a null result, not by an exception.
    EXPECT_EQ(EventDelegate::Add(nullptr, Callback([] {})), nullptr);
    EXPECT_EQ(Logged(LogType::Warning),
              (std::vector<std::string>{"Attempting to add a callback to a list that's null"}));

    // A target with an empty method name is no named entry: it is added as its (null) callback,
    // which finds the first entry that is not valid, or appends an empty one.
    EventDelegate unnamed(t, "");
    EXPECT_FALSE(unnamed.isValid());
    EXPECT_FALSE(unnamed.Execute());
    // The list is empty after the removals above, so there is no invalid entry to find and an
    // empty one is appended.
    EventDelegate::Add(&list, &unnamed);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0]->isValid());
    // This time the empty entry from the first call is found, so the list does not grow.
    EventDelegate::Add(&list, &unnamed);
    EXPECT_EQ(list.size(), 1u);

    // Named entries are copied once, with the given one-shot flag.
    EventDelegate named(t, "Ping");
    EventDelegate::Add(&list, &named, true);
    // The flag is left out here, yet the copy already in the list is found and stays one-shot.
    EventDelegate::Add(&list, &named);
    ASSERT_EQ(list.size(), 2u);
    // The list owns a separate object, so the local delegate can go out of scope while its copy
    // stays in use.
    EXPECT_NE(list[1].Get(), &named);
    EXPECT_TRUE(list[1]->oneShot);
    // The invalid entry at index 0 is passed over, Ping runs once, and its one-shot copy is
    // removed. The empty entry is what remains.
    EventDelegate::Execute(&list);
    EXPECT_EQ(t->pings, 1);
    EXPECT_EQ(list.size(), 1u) << "the one-shot copy left";
}

// The controls' lists are callback-record lists: named entries reach the target's handlers, a
// one-shot entry runs once, an entry removed by an earlier one does not run, and a button destroyed
// by its own click list finishes the run safely.
TEST_F(EventDelegateTest, ControlListsRunNamedOneShotAndRemovedEntries) {
    auto go = Node("button");
    go->AddComponent<BoxCollider>();
    auto* button = go->AddComponent<UIButton>();
    auto receiver = Node("receiver");
    auto* t = receiver->AddComponent<Target>();
    std::string ran;
    EventDelegate named(t, "Ping");
    // The order of these four entries matters: the remover stands before the entry it takes out,
    // so that entry never gets its turn.
    EventDelegate::Add(&button->onClick.get(), &named);
    EventDelegate::Add(&button->onClick.get(), Callback([&ran] { ran += "once;"; }), true);
    // Remove finds an entry by its callback, so the same value is kept for both adding and
    // removing.
    const Callback removed([&ran] { ran += "removed;"; });
    EventDelegate::Add(&button->onClick.get(), Callback([&] {
        ran += "remover;";
        EventDelegate::Remove(&button->onClick.get(), removed);
    }));
    EventDelegate::Add(&button->onClick.get(), removed);
    Frames(1);
    // The first click runs Ping, "once;" and "remover;", the second Ping and "remover;". That
    // makes two pings, and "removed;" never appears.
    button->OnClick();
    button->OnClick();
    EXPECT_EQ(t->pings, 2);
    EXPECT_EQ(ran, "once;remover;remover;");

    // A tween's finish list with a named entry.
    auto tweened = Node("tweened");
    auto* tween = tweened->AddComponent<TweenAlpha>();
    tween->duration = 0.1f;
    // The same local delegate serves a second list, since each list takes its own copy. Its one
    // run brings the count from 2 to 3.
    EventDelegate::Add(&tween->onFinished.get(), &named, true);
    Frames(10);
    EXPECT_EQ(t->pings, 3);
    EXPECT_TRUE(tween->onFinished.get().empty()) << "the one-shot entry left";

    // The click list destroys its own button: the run ends without touching freed memory.
    auto doomed = Node("doomed");
    doomed->AddComponent<BoxCollider>();
    auto* doomedButton = doomed->AddComponent<UIButton>();
    EventDelegate::Add(&doomedButton->onClick.get(), Callback([&] {
        ran += "destroy;";
        Object::DestroyImmediate(doomed.Get());
        // Dropping the test's own reference here, inside the click, leaves the run to cope without
        // the object's owner.
        doomed = nullptr;
    }));
    // This entry still runs after the destruction, so the run cannot depend on the button, or on a
    // list stored in it, after the first callback.
    EventDelegate::Add(&doomedButton->onClick.get(), Callback([&ran] { ran += "after;"; }));
    Frames(1);
    // The button is destroyed during this call, so nothing below may use the pointer again.
    doomedButton->OnClick();
    EXPECT_EQ(ran, "once;remover;remover;destroy;after;");
    // The static marker has to be put back even though the button it named no longer exists;
    // otherwise it would dangle.
    EXPECT_EQ(UIButton::current, nullptr);
}

TEST_F(EventDelegateTest, EqualityHashAndText) {
    auto go = Node("t");
    auto* t = go->AddComponent<Target>();
    auto* d = go->AddComponent<DotFirst>();
    EventDelegate empty;
    EventDelegate named(t, "Ping");
    EventDelegate sameName(t, "Ping");
    EventDelegate raw(Callback([] {}));
    // A delegate with neither target nor callback counts as equal to null; one with a target does
    // not.
    EXPECT_TRUE(empty.Equals(static_cast<const System::Object*>(nullptr)));
    EXPECT_FALSE(named.Equals(static_cast<const System::Object*>(nullptr)));
    EXPECT_TRUE(named.Equals(&sameName));
    EXPECT_FALSE(named.Equals(&raw));
    // Named, raw and empty delegates share one hash code. Equal ones therefore always agree, and
    // telling unequal ones apart is left to Equals.
    EXPECT_EQ(named.GetHashCode(), raw.GetHashCode());
    EXPECT_EQ(empty.GetHashCode(), raw.GetHashCode());
    EXPECT_EQ(named.ToString(), "Target/Ping");
    // With a target but no method name, the text is the target's short type name followed by the
    // marker for a raw callback.
    EXPECT_EQ(EventDelegate(t, "").ToString(), "Target/[delegate]");
    EXPECT_EQ(EventDelegate(d, "X").ToString(), ".DotFirst/X");
    EXPECT_EQ(raw.ToString(), "[delegate]");
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_TRUE(raw.isEnabled());
    t->Setenabled(false);
    // For a named entry this reports the target's enabled flag. It informs the caller and does not
    // stop Execute.
    EXPECT_FALSE(named.isEnabled());
    EXPECT_TRUE(named.Execute()) << "a named entry runs whatever its target's enabled flag";
    named.SetmethodName("Other");
    // The new name must leave no callback behind from the old one, or a later run could still
    // reach Ping.
    EXPECT_FALSE(named.mRawDelegate);
}

// Records what the listener forwards.
struct ListenerLog {
    std::vector<std::string> lines;
    // The closures capture this log by address, so it has to stay in place for as long as events
    // can reach the listener.
    void Attach(UIEventListener* l) {
        l->onClick = [this](GameObject*) { lines.push_back("click"); };
        // Only the whole part of x is written down, so a drag by (3, 0) reads "drag 3".
        l->onDrag = [this](GameObject*, const Vector2& d) { lines.push_back("drag " + std::to_string(int(d.x))); };
        l->onDragStart = [this](GameObject*) { lines.push_back("dragstart"); };
        l->onDragEnd = [this](GameObject*) { lines.push_back("dragend"); };
        // The number tells the flag apart: "long1" is false and "long2" is true.
        l->onLongPress = [this](GameObject*, bool b) { lines.push_back(b ? "long2" : "long1"); };
        l->onPress = [this](GameObject*, bool b) { lines.push_back(b ? "press" : "release"); };
        l->onKey = [this](GameObject*, KeyCode k) { lines.push_back("key " + std::to_string(int(k))); };
    }
};

TEST_F(EventDelegateTest, ListenerForwardsAndNeedsAnEnabledColliderForMost) {
    auto go = Node("button");
    go->AddComponent<BoxCollider>();
    // The first call puts a listener on the object; later calls return that same one.
    UIEventListener* listener = UIEventListener::Get(go.Get());
    EXPECT_EQ(UIEventListener::Get(go.Get()), listener) << "one listener per object";
    ListenerLog log;
    log.Attach(listener);
    auto send = [&go] {
        go->SendMessage("OnClick", nullptr);
        // The argument travels as a boxed object. The temporary box lives until the end of the
        // statement, which covers the whole delivery.
        go->SendMessage("OnPress", System::Box(true).Get());
        go->SendMessage("OnDragStart", nullptr);
        go->SendMessage("OnDrag", System::Box(Vector2{3, 0}).Get());
        go->SendMessage("OnDragEnd", nullptr);
        go->SendMessage("OnLongPress", System::Box(false).Get());
        go->SendMessage("OnKey", System::Box(KeyCode::Space).Get());
    };
    send();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"click", "press", "dragstart", "drag 3", "dragend", "long1", "key 32"}));
    log.lines.clear();
    // With the collider off, click, press and key are held back, while the drag events and the
    // long press still come through.
    go->GetComponent<BoxCollider>()->Setenabled(false);
    send();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dragstart", "drag 3", "dragend", "long1"}));
}

TEST_F(EventDelegateTest, TriggersIgnoreEventsWhileAListRuns) {
    auto a = Node("a");
    auto b = Node("b");
    a->AddComponent<BoxCollider>();
    b->AddComponent<BoxCollider>();
    auto* ta = a->AddComponent<UIEventTrigger>();
    auto* tb = b->AddComponent<UIEventTrigger>();
    std::vector<std::string> ran;
    UIEventTrigger* seen = nullptr;
    EventDelegate::Add(&ta->onClick, Callback([&] {
        seen = UIEventTrigger::current;
        ran.push_back("a click");
        // This click arrives while the static marker still names a's trigger, so b's trigger drops
        // it. It is not queued for later.
        b->SendMessage("OnClick", nullptr);
    }));
    EventDelegate::Add(&tb->onClick, Callback([&] { ran.push_back("b click"); }));
    EventDelegate::Add(&tb->onRelease, Callback([&] { ran.push_back("b release"); }));
    a->SendMessage("OnClick", nullptr);
    EXPECT_EQ(seen, ta);
    EXPECT_EQ(UIEventTrigger::current, nullptr);
    // A press message carrying false is a release. By now the marker is null again, so b's list
    // runs.
    b->SendMessage("OnPress", System::Box(false).Get());
    EXPECT_EQ(ran, (std::vector<std::string>{"a click", "b release"})) << "b's click came while a's list ran";
}

TEST_F(EventDelegateTest, ForwarderPassesChosenEventsOnWithTheirArgument) {
    auto from = Node("from");
    auto to = Node("to");
    auto* fwd = from->AddComponent<UIForwardEvents>();
    fwd->target = to;
    fwd->onPress = true;
    fwd->onClick = true;
    UIEventListener* listener = UIEventListener::Get(to.Get());
    // The collider is added after the listener, which works because it is looked for when an event
    // arrives. Without it the listener would swallow both the press and the click.
    to->AddComponent<BoxCollider>();
    ListenerLog log;
    log.Attach(listener);
    from->SendMessage("OnPress", System::Box(true).Get());
    from->SendMessage("OnClick", nullptr);
    from->SendMessage("OnDrag", System::Box(Vector2{1, 1}).Get());  // not chosen
    EXPECT_EQ(log.lines, (std::vector<std::string>{"press", "click"}));
}

}  // namespace
}  // namespace ToolkitTests
