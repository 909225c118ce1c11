// The small UI behaviours: activation rules and their chains, delayed notifications by frame,
// evaluation-mode showing and hiding, self-deactivating and self-destroying objects, the flip-book
// and the two string functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "support/SceneFixture.h"
#include "ui/UIActivator.h"
#include "ui/UIDelayNotify.h"
#include "ui/UIEvaluation.h"
#include "ui/UIGameObjectAnimation.h"
#include "ui/UISelfDeactive.h"
#include "ui/UISelfDestory.h"
#include "ui/UIUtil.h"

namespace {

using namespace VornicEngine;

// Runs the small UI components frame by frame in a test scene and checks what they did to active
// flags, layers, callbacks and indices. Make builds a component on an inactive object, lets the
// test fill its fields and only then activates it, so enabling already sees the final settings;
// Obj supplies plain objects to watch or switch. A test then steps frames, which last 0.02 s each,
// and reads the result. Evaluation mode is static state, which the destructor switches off again
// after each test.
class SmallBehavioursTest : public RestTest::SceneFixture {
protected:
    // The mode outlives the fixture, so a test that left it on would make UIEvaluation components
    // in later tests act as soon as they are enabled.
    ~SmallBehavioursTest() override { UIEvaluation::SetEvaluationMode(false); }

    // A component on a new object, configured while the object is inactive, then woken.
    template <typename T, typename Configure>
    T* Make(const std::string& name, Configure configure) {
        // The order matters: a UIEvaluation acts while it is being enabled, so fields set after
        // the activation would come too late for it. The component pointer returned is raw and
        // dangles once the object is destroyed.
        auto go = Node(name);
        m_keep.push_back(go);
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        configure(*c);
        go->SetActive(true);
        return c;
    }
    Ref<GameObject> Obj(const std::string& name, bool active = true) {
        auto go = Node(name);
        go->SetActive(active);
        m_keep.push_back(go);
        return go;
    }
    // Holding a reference here does not protect an object from destruction: the self-destroying
    // object below is expected to be dead while its entry is still in this list.
    std::vector<Ref<GameObject>> m_keep;
};

TEST_F(SmallBehavioursTest, AnActivatorSwitchesItsTargetsByItsWatchedObjects) {
    struct Case {
        const char* name;
        // An object matches when its active state differs from whenHidden; anyOf asks for one
        // match instead of a match from each object. With whenHidden, {true, false} gives one
        // match of two, which fails "all of".
        bool anyOf, whenHidden;
        std::vector<bool> watched;
        bool result;
    };
    const Case cases[] = {
        {"all of, hidden, one of two active", false, true, {true, false}, false},
        {"all of, both active", false, false, {true, true}, true},
        {"all of, one inactive", false, false, {true, false}, false},
        {"any of, one active", true, false, {false, true}, true},
        {"any of, none active", true, false, {false, false}, false},
        {"any of, hidden, none active", true, true, {false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GameObject>> watched;
        for (bool on : c.watched) watched.push_back(Obj("watched", on));
        // Needs at least one entry in the case, as begin() + 1 must exist. {true, true} becomes
        // {true, null, true} and still yields true, so a null does not count as an inactive
        // object.
        watched.insert(watched.begin() + 1, Ref<GameObject>());  // null entries are skipped
        // Starts in the opposite of the expected state, so the check passes only if the activator
        // really switched it.
        Ref<GameObject> target = Obj("target", !c.result);
        auto* a = Make<UIActivator>("activator", [&](UIActivator& x) {
            x.anyOf = c.anyOf;
            x.whenHidden = c.whenHidden;
            x.objects = watched;
            x.targets = {target, Ref<GameObject>()};
        });
        Frames(1);
        EXPECT_EQ(a->State(), c.result);
        EXPECT_EQ(target->activeSelf(), c.result);
    }
}

TEST_F(SmallBehavioursTest, ActivatorsChainWithinOneFrameAndMirrorTheirOwnObject) {
    // first watches the middle's object, whose activator watches `source`; first updates first.
    Ref<GameObject> source = Obj("source");
    Ref<GameObject> end = Obj("end");
    Ref<GameObject> middleGo = Obj("middle");
    middleGo->SetActive(false);
    auto* first = Make<UIActivator>("first", [&](UIActivator& x) {
        // middle has no targets, so middleGo itself stays active throughout. The change of source
        // can reach end only if first takes the state of the activator on middleGo instead of the
        // object's active flag.
        x.objects = {middleGo};
        x.targets = {end};
    });
    auto* middle = middleGo->AddComponent<UIActivator>();
    middle->objects = {source};
    middleGo->SetActive(true);
    Frames(1);
    EXPECT_TRUE(first->State());
    source->SetActive(false);
    Frames(1);
    EXPECT_FALSE(middle->State());
    EXPECT_FALSE(end->activeSelf()) << "settled in the same frame";

    // Without watched objects: its own object's state.
    Ref<GameObject> mirrored = Obj("mirrored", false);
    auto* own = Make<UIActivator>("own", [&](UIActivator& x) { x.targets = {mirrored}; });
    Frames(1);
    EXPECT_TRUE(own->State());
    EXPECT_TRUE(mirrored->activeSelf());

    // Two activators watching each other end after one evaluation each.
    Ref<GameObject> aGo = Obj("a");
    Ref<GameObject> bGo = Obj("b");
    auto* a = aGo->AddComponent<UIActivator>();
    auto* b = bGo->AddComponent<UIActivator>();
    // The two watch each other, so working out one state asks for the other. Frames(2) returning
    // at all shows that this does not recurse without end.
    a->objects = {bGo};
    b->objects = {aGo};
    Frames(2);
    EXPECT_FALSE(a->State() && !b->State());
}

TEST_F(SmallBehavioursTest, DelayedNotificationsFireByLateStep) {
    struct Case {
        int32_t waitFrames;
        int triggers;
        std::vector<int> fired;  // the late steps (1 = the triggers' own frame) in which it ran
    };
    // Triggers queue up and each one has its own wait: trigger k runs in step k * (waitFrames +
    // 1), a negative wait counting as 0. For waitFrames 2 and two triggers that gives steps 3 and
    // 6; for -4 it gives 1 and 2.
    for (const Case& c : {Case{0, 1, {1}}, Case{2, 2, {3, 6}}, Case{-4, 2, {1, 2}}, Case{1, 1, {2}}}) {
        SCOPED_TRACE(c.waitFrames);
        int step = 0;
        std::vector<int> fired;
        auto* d = Make<UIDelayNotify>("delay", [&](UIDelayNotify& x) { x.waitFrames = c.waitFrames; });
        // The callback refers to this iteration's step and fired, while the component stays in the
        // scene for the later cases. Nothing may be left pending when the iteration ends, which
        // the last check ensures.
        EventDelegate::Add(&d->onFinished.get(), EventDelegate::Callback([&] { fired.push_back(step); }));
        // Runs with step still 0, so a notification without a trigger would show up as a 0 in
        // fired.
        Frames(1);
        for (int i = 0; i < c.triggers; ++i) d->BeginInvoke();
        // step is raised only after its frame has run, so the callback reads the number of the
        // frame it runs in. Eight steps leave room after the latest expected one, 6.
        for (step = 1; step <= 8; ++step) Frames(1);
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(d->pending(), 0);
    }
    // A callback that destroys the component ends it quietly.
    auto* d = Make<UIDelayNotify>("delay", [](UIDelayNotify&) {});
    EventDelegate::Add(&d->onFinished.get(), EventDelegate::Callback([&] { Object::DestroyImmediate(d); }));
    d->BeginInvoke();
    // With a second trigger queued, the component still has work waiting when the first callback
    // destroys it. There is no value to check afterwards and d must not be used; the test passes
    // if the frames run through.
    d->BeginInvoke();
    Frames(3);
}

TEST_F(SmallBehavioursTest, EvaluationModeShowsAndHidesOnEnable) {
    Ref<GameObject> shown = Obj("shown");
    auto* off = Make<UIEvaluation>("off", [&](UIEvaluation& x) { x.objects = {shown}; });
    EXPECT_TRUE(shown->activeSelf()) << "nothing outside evaluation mode";

    UIEvaluation::SetEvaluationMode(true);
    EXPECT_TRUE(UIEvaluation::EvaluationMode());
    EXPECT_TRUE(shown->activeSelf()) << "only components enabled after the change";
    // Switching the mode does not revisit components that are already enabled, so it takes a fresh
    // enable to apply it. With show left at its default this hides the objects and moves them to
    // layer 31.
    off->Setenabled(false);
    off->Setenabled(true);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(shown->layer(), 31);

    Ref<GameObject> hidden = Obj("hidden", false);
    Make<UIEvaluation>("list", [&](UIEvaluation& x) {
        x.show = true;
        // The null comes first to show that it is skipped and does not end the loop before hidden
        // is reached.
        x.objects = {Ref<GameObject>(), hidden};
    });
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(hidden->layer(), 5);
    auto* self = Make<UIEvaluation>("self", [](UIEvaluation&) {});
    EXPECT_FALSE(self->gameObject()->activeSelf()) << "without objects: its own object";
}

TEST_F(SmallBehavioursTest, SelfDeactivatingAndSelfDestroyingObjects) {
    auto* quick = Make<UISelfDeactive>("quick", [](UISelfDeactive& x) { x._LifeTime = 0; });
    auto* timed = Make<UISelfDeactive>("timed", [](UISelfDeactive& x) { x._LifeTime = 0.5f; });
    auto* forever = Make<UISelfDestory>("forever", [](UISelfDestory& x) { x._LifeTime = 0; });
    auto* doomed = Make<UISelfDestory>("doomed", [](UISelfDestory& x) { x._LifeTime = 0.5f; });
    // Taken while both components are alive: doomed dangles after its object is destroyed, whereas
    // IsAlive can still be asked about the reference.
    Ref<GameObject> foreverGo(forever->gameObject()), doomedGo(doomed->gameObject());
    Frames(1);
    EXPECT_FALSE(quick->gameObject()->activeSelf()) << "lifetime 0: its first frame";
    EXPECT_TRUE(timed->gameObject()->activeSelf());
    Frames(30);  // 0.62 s
    EXPECT_FALSE(timed->gameObject()->activeSelf());
    EXPECT_FALSE(IsAlive(doomedGo));
    EXPECT_TRUE(IsAlive(foreverGo)) << "lifetime 0 never destroys by time";

    // Disabling the component takes the object with it.
    auto* deactive = Make<UISelfDeactive>("disable me", [](UISelfDeactive& x) { x._LifeTime = 100; });
    deactive->Setenabled(false);
    EXPECT_FALSE(deactive->gameObject()->activeSelf());
    forever->Setenabled(false);
    Frames(1);
    EXPECT_FALSE(IsAlive(foreverGo));
}

TEST_F(SmallBehavioursTest, AFlipBookShowsOneFrameAtATime) {
    std::vector<Ref<GameObject>> frames = {Obj("f0"), Obj("f1"), Obj("f2")};
    auto* book = Make<UIGameObjectAnimation>("book", [&](UIGameObjectAnimation& x) {
        // The sign gives the direction and the size the speed: -2 is one step back every 0.5 s.
        // The first step comes in the first frame and wraps from index 0 to 2.
        x.framerate = -2;
        x.frames = frames;
    });
    const auto shown = [&] {
        std::string s;
        for (const auto& f : frames) s += f->activeSelf() ? '1' : '0';
        return s;
    };
    Frames(1);
    EXPECT_EQ(book->index(), 2) << "backwards from its first frame";
    EXPECT_EQ(shown(), "001");
    Frames(24);  // 0.48 s
    EXPECT_EQ(book->index(), 2);
    // 26 frames after the first step make 0.52 s, just past the 0.5 s period, so the index moves
    // from 2 to 1.
    Frames(2);
    EXPECT_EQ(book->index(), 1);
    EXPECT_EQ(shown(), "010");

    // Forwards at one frame a second, waiting its first second; 0 and no number stand still.
    auto* forward = Make<UIGameObjectAnimation>("forward", [&](UIGameObjectAnimation& x) { x.frames = frames; });
    // 40 frames are 0.8 s, short of the first second; 15 more make 1.1 s. Only index() is checked
    // here because book is still running and switches the same frame objects.
    Frames(40);
    EXPECT_EQ(forward->index(), 0);
    Frames(15);
    EXPECT_EQ(forward->index(), 1);
    for (const float rate : {0.0f, std::nanf("")}) {
        auto* still = Make<UIGameObjectAnimation>("still", [&](UIGameObjectAnimation& x) {
            x.framerate = rate;
            x.frames = frames;
        });
        // 1.2 s, long enough for a book at the default rate to have moved on.
        Frames(60);
        EXPECT_EQ(still->index(), 0);
    }
}

TEST_F(SmallBehavioursTest, StringFunctions) {
    EXPECT_EQ(UIUtil::ConverString("a\\nb\\nc"), "a\nb\nc");
    EXPECT_EQ(UIUtil::ConverString("end\\"), "end\\");
    // The text is two backslashes and an n. The first backslash is kept and the second forms the
    // pair with n, so a doubled backslash does not protect the n from conversion.
    EXPECT_EQ(UIUtil::ConverString("\\\\n"), "\\\n");
    struct Case {
        const char* text;
        int32_t value;
    };
    // The whole text must be one number with at most one sign, spaces around it allowed; otherwise
    // the result is 0. A value past the int32 range also gives 0 and does not wrap, as 2147483648
    // shows.
    for (const Case& c : {Case{"42", 42}, Case{" -7 ", -7}, Case{"+15", 15}, Case{"12a", 0}, Case{"", 0},
                          Case{"2147483647", 2147483647}, Case{"2147483648", 0}, Case{"+-3", 0}, Case{"1.5", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UIUtil::StringToInt(c.text), c.value);
    }
}

}  // namespace
