// The order of the per-frame calls for objects created, enabled, disabled and destroyed during a
// frame, each scenario checked against the recorded call log.

#include "EngineFixture.h"

namespace EngineTests {
namespace {

// One scenario. `run` gets the fixture, its call log and a callable that runs one frame; whatever
// it leaves in the log is compared as a whole with `expected`, so a missing, extra or swapped call
// fails the case.
struct LifecycleCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Builds the scene and runs frames through the fixture.
    std::function<void(EngineFixture&, CallLog&, std::function<void()> frame)> run;
    // Entries read "label.call"; a "--" stands where a frame begins. Calls made while the scene is
    // being built therefore come before the first "--", and calls made between two frames stand at
    // the end of the earlier frame's block.
    CallLog expected;
};

// The parameter comes in through WithParamInterface rather than TestWithParam because
// EngineFixture is already a test fixture, and a second ::testing::Test base would be ambiguous.
class LifecycleTest : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {
public:
    // Hands the scenario the fixture's own `log` by reference, the one the test body compares
    // afterwards, and wraps Frame() in a lambda so that the table's functions can advance time
    // without naming the fixture.
    void RunCase() {
        GetParam().run(*this, log, [this] { Frame(); });
    }
    Ref<GameObject> Keep(Ref<GameObject> go) {
        kept.push_back(go);
        return go;
    }
    std::vector<Ref<GameObject>> kept;
};

using F = EngineFixture;

// A recorder that updates before the others (as the UI input camera does).
class FirstRecorder : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // Moves the recorder ahead of ordinary ones in both Update and LateUpdate; among themselves
    // such recorders keep the order they were added in, as the scenario with B and C before the
    // older A shows.
    bool UpdatesFirst() const override { return true; }
};

// Each row runs as a test of its own. The lambdas capture nothing and work only on their
// parameters, so rows share no state and can be added or moved freely.
const LifecycleCase kCases[] = {
    {"CreatedBeforeTheFirstFrame",
     [](F&, CallLog& log, auto frame) {
         // The Ref made here is a temporary that ends with the statement, yet A goes on being
         // updated in the frames below: the scene itself keeps the object. Awake and OnEnable are
         // logged inside AddComponent, hence before the first "--".
         MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         frame();
         frame();
     },
     {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate", "--", "A.Update", "A.LateUpdate"}},

    {"CreatedDuringUpdateStartsNextFrame",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         a->onUpdate = [&log](Recorder& self) {
             // Clears itself so that the second frame does not create another B.
             self.onUpdate = nullptr;
             // B wakes at once, in the middle of A's Update, but the starts of this frame are
             // over. It gets no Start and no LateUpdate until the next frame, where B.Start comes
             // before A.Update.
             MakeRef<GameObject>("b")->AddComponent<Recorder>(&log, "B");
         };
         frame();
         frame();
     },
     {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate", "--", "B.Start",
      "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},

    {"CreatedDuringStartStartsInTheSameFrame",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         // Here the starts are still being worked through, so B's Start is run in the same round,
         // before the first Update, and B takes part in the whole frame. Start runs once, so the
         // handler need not clear itself.
         a->onStart = [&log](Recorder&) { MakeRef<GameObject>("b")->AddComponent<Recorder>(&log, "B"); };
         frame();
     },
     {"A.Awake", "A.OnEnable", "--", "A.Start", "B.Awake", "B.OnEnable", "B.Start", "A.Update", "B.Update",
      "A.LateUpdate", "B.LateUpdate"}},

    {"DisabledBeforeStartGetsNoStartUntilEnabled",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         // AddComponent has already woken and enabled A, so this logs an OnDisable. The pending
         // Start is kept, not dropped: the first frame passes without a call, and the one after
         // enabling gives Start and Update together.
         a->Setenabled(false);
         frame();
         a->Setenabled(true);
         frame();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "--", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate"}},

    {"AddedToAnInactiveObjectWakesOnActivation",
     [](F&, CallLog& log, auto frame) {
         auto go = MakeRef<GameObject>("a");
         // Has to come before AddComponent: on an active object the component would wake there and
         // then. As it is, the first frame logs nothing but its "--", and SetActive(true) brings
         // Awake and OnEnable.
         go->SetActive(false);
         go->AddComponent<Recorder>(&log, "A");
         frame();
         go->SetActive(true);
         frame();
     },
     {"--", "A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate"}},

    {"DisabledComponentIsAwakeButNotUpdated",
     [](F&, CallLog& log, auto frame) {
         auto go = MakeRef<GameObject>("a");
         go->SetActive(false);
         // Disabled before it ever woke. Activating the object still calls Awake, which depends on
         // the object alone, but not OnEnable, and the frame brings neither Start nor Update.
         go->AddComponent<Recorder>(&log, "A")->Setenabled(false);
         go->SetActive(true);
         frame();
     },
     {"A.Awake", "--"}},

    {"DeactivatedDuringUpdateSkipsLateUpdateAndRestartsWithoutAwakeOrStart",
     [](F&, CallLog& log, auto frame) {
         auto go = MakeRef<GameObject>("a");
         auto* a = go->AddComponent<Recorder>(&log, "A");
         frame();
         a->onUpdate = [](Recorder& self) {
             self.onUpdate = nullptr;
             // OnDisable is logged inside this call, and the LateUpdate of the same frame is
             // skipped. The later SetActive(true) gives OnEnable only, since Awake and Start were
             // both used up in the first frame.
             self.gameObject()->SetActive(false);
         };
         frame();
         frame();
         go->SetActive(true);
         frame();
     },
     {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate", "--", "A.Update", "A.OnDisable", "--",
      "A.OnEnable", "--", "A.Update", "A.LateUpdate"}},

    {"DestroyInUpdateWaitsForTheEndOfTheFrame",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         a->onUpdate = [](Recorder& self) {
             // Only marks the object. It still counts as alive right after the call and in
             // LateUpdate, and the teardown is logged after this frame's LateUpdate; the second
             // frame, with just its "--", shows that nothing is left.
             Object::Destroy(self.gameObject());
             self.Record(IsAlive(self.gameObject()) ? "alive" : "gone");
         };
         a->onLateUpdate = [](Recorder& self) { self.Record(IsAlive(&self) ? "alive" : "gone"); };
         frame();
         frame();
     },
     {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.alive", "A.LateUpdate", "A.alive", "A.OnDisable",
      "A.OnDestroy", "--"}},

    {"DestroyImmediateInUpdateStopsTheOtherAtOnce",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         auto b = MakeRef<GameObject>("b");
         b->AddComponent<Recorder>(&log, "B");
         frame();
         // Unlike Destroy, this tears B down inside A's Update: OnDisable and OnDestroy are logged
         // on the spot, and B gets neither the Update nor the LateUpdate it was still due in this
         // frame.
         a->onUpdate = [b](Recorder&) { Object::DestroyImmediate(b.Get()); };
         frame();
     },
     {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "--", "A.Start", "B.Start", "A.Update", "B.Update",
      "A.LateUpdate", "B.LateUpdate", "--", "A.Update", "B.OnDisable", "B.OnDestroy", "A.LateUpdate"}},

    {"DestroyingAParentTearsDownChildrenFirst",
     [](F&, CallLog& log, auto frame) {
         auto parent = MakeRef<GameObject>("p");
         auto child = MakeRef<GameObject>("c");
         child->transform()->SetParent(parent->transform());
         parent->AddComponent<Recorder>(&log, "P");
         child->AddComponent<Recorder>(&log, "C");
         // Drops the Awake and OnEnable entries, so the expected log begins with the frame.
         log.clear();
         // Asked for before the first frame, and still both recorders get a full Start, Update and
         // LateUpdate. The teardown then makes two sweeps, each child first: OnDisable over the
         // whole tree, then OnDestroy over the whole tree.
         Object::Destroy(parent.Get());
         frame();
     },
     {"--", "P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "C.OnDisable", "P.OnDisable",
      "C.OnDestroy", "P.OnDestroy"}},

    {"DelayedDestroyHonoursScaledTime",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         // With 0.1 of scaled time a frame, 0.25 lies between the second frame (0.2) and the third
         // (0.3), clear of any multiple of the step, so rounding cannot shift the frame in which
         // it falls due. A still gets that frame's Update and LateUpdate first.
         Object::Destroy(a->gameObject(), 0.25f);
         log.clear();
         frame();  // t = 0.1
         frame();  // t = 0.2
         frame();  // t = 0.3: due
     },
     {"--", "A.Start", "A.Update", "A.LateUpdate", "--", "A.Update", "A.LateUpdate", "--", "A.Update", "A.LateUpdate",
      "A.OnDisable", "A.OnDestroy"}},

    {"DestroyingOneComponentKeepsTheObject",
     [](F&, CallLog& log, auto frame) {
         auto go = MakeRef<GameObject>("a");
         auto* a = go->AddComponent<Recorder>(&log, "A");
         go->AddComponent<Recorder>(&log, "B");
         frame();
         // Takes the component, not its object: A gets its last frame and is torn down at the end
         // of it, while B on the same object goes on being updated.
         Object::Destroy(a);
         frame();
         frame();
     },
     {"A.Awake",      "A.OnEnable",   "B.Awake",      "B.OnEnable",   "--", "A.Start",  "B.Start",
      "A.Update",     "B.Update",     "A.LateUpdate", "B.LateUpdate", "--", "A.Update", "B.Update",
      "A.LateUpdate", "B.LateUpdate", "A.OnDisable",  "A.OnDestroy",  "--", "B.Update", "B.LateUpdate"}},

    {"NeverAwakeComponentGetsNoOnDestroy",
     [](F&, CallLog& log, auto frame) {
         auto go = MakeRef<GameObject>("a");
         go->SetActive(false);
         go->AddComponent<Recorder>(&log, "A");
         // The object was inactive when the component was added, so Awake never ran. The teardown
         // then calls neither OnDisable nor OnDestroy, and the frame's "--" is the only entry.
         Object::Destroy(go.Get());
         frame();
     },
     {"--"}},

    {"ParentDeactivationDisablesChildrenAfterTheParent",
     [](F&, CallLog& log, auto frame) {
         auto parent = MakeRef<GameObject>("p");
         auto child = MakeRef<GameObject>("c");
         child->transform()->SetParent(parent->transform());
         parent->AddComponent<Recorder>(&log, "P");
         child->AddComponent<Recorder>(&log, "C");
         frame();
         log.clear();
         // Parent first, the reverse of destruction, where the child's OnDisable precedes the
         // parent's. Activation below goes parent first as well, and as no frame follows it the
         // log ends with the two OnEnable calls.
         parent->SetActive(false);
         frame();
         parent->SetActive(true);
     },
     {"P.OnDisable", "C.OnDisable", "--", "P.OnEnable", "C.OnEnable"}},

    {"ReparentingUnderAnInactiveObjectDisables",
     [](F&, CallLog& log, auto frame) {
         auto inactive = MakeRef<GameObject>("off");
         inactive->SetActive(false);
         auto go = MakeRef<GameObject>("a");
         go->AddComponent<Recorder>(&log, "A");
         frame();
         log.clear();
         // The active state is worked out again inside SetParent: OnDisable is logged before the
         // next frame's "--", though nobody called SetActive on this object. Moving it back to the
         // scene's root enables it again without a second Awake.
         go->transform()->SetParent(inactive->transform());
         frame();
         go->transform()->SetParent(nullptr);
     },
     {"A.OnDisable", "--", "A.OnEnable"}},

    {"AFailingUpdateIsLoggedAndTheFrameGoesOn",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         MakeRef<GameObject>("b")->AddComponent<Recorder>(&log, "B");
         // Recorder logs "A.Update" before it calls the handler, so the entry is there although
         // the handler throws. The exception ends only this one call: B still updates, and A
         // itself still gets its LateUpdate.
         a->onUpdate = [](Recorder&) { throw System::InvalidOperationException("boom"); };
         log.clear();
         frame();
     },
     {"--", "A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},

    {"PauseAndQuitReachAwakeBehaviours",
     [](F&, CallLog& log, auto frame) {
         MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         auto off = MakeRef<GameObject>("b");
         // B never wakes, so none of the three messages reaches it. They are sent outside a frame,
         // which is why the expected log has no "--".
         off->SetActive(false);
         off->AddComponent<Recorder>(&log, "B");
         frame();
         log.clear();
         Player::Instance().SendApplicationPause(true);
         Player::Instance().SendApplicationPause(false);
         Player::Instance().SendApplicationQuit();
     },
     {"A.Pause(true)", "A.Pause(false)", "A.Quit"}},

    {"OneThatUpdatesFirstRunsBeforeOlderOnesInBothPasses",
     [](F&, CallLog& log, auto frame) {
         MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         MakeRef<GameObject>("b")->AddComponent<FirstRecorder>(&log, "B");
         MakeRef<GameObject>("c")->AddComponent<FirstRecorder>(&log, "C");
         // This frame gets the starts out of the way; the log is cleared after it, so that only
         // the order of the two passes is compared.
         frame();
         log.clear();
         frame();
     },
     {"--", "B.Update", "C.Update", "A.Update", "B.LateUpdate", "C.LateUpdate", "A.LateUpdate"}},

    // Out of the passes: neither Update nor LateUpdate until put back; one put back during a pass by
    // a later behaviour is called in that pass, and the next frame has the usual order again.
    {"LeftThePassesUntilPutBack",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         auto* b = MakeRef<GameObject>("b")->AddComponent<Recorder>(&log, "B");
         a->onUpdate = [](Recorder& self) {
             self.onUpdate = nullptr;
             // Takes effect within the running frame: A has had its Update but gets no LateUpdate
             // any more.
             self.SetUpdates(false);
         };
         // Counts B's updates. In the third frame A is put back by B, so A.Update comes after
         // B.Update that once, while the LateUpdate pass has the order of creation already. The
         // handler refers to this local, so the frames have to run before the scenario returns.
         int frames = 0;
         b->onUpdate = [a, &frames](Recorder&) {
             if (++frames == 3) a->SetUpdates(true);
         };
         for (int i = 0; i < 4; ++i) frame();
     },
     {"A.Awake",      "A.OnEnable", "B.Awake",  "B.OnEnable",   "--",           "A.Start",
      "B.Start",      "A.Update",   "B.Update", "B.LateUpdate", "--",           "B.Update",
      "B.LateUpdate", "--",         "B.Update", "A.Update",     "A.LateUpdate", "B.LateUpdate",
      "--",           "A.Update",   "B.Update", "A.LateUpdate", "B.LateUpdate"}},

    // Switched off in its own LateUpdate, disabled and enabled again: still out (enabling does not
    // put it back); put back before its first frame, a new one starts as usual.
    {"OutOfThePassesSurvivesDisableAndEnable",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         a->onLateUpdate = [](Recorder& self) {
             self.onLateUpdate = nullptr;
             self.SetUpdates(false);
         };
         auto* b = MakeRef<GameObject>("b")->AddComponent<Recorder>(&log, "B");
         // Off and on again before the first frame must leave no trace: B gets one Start, one
         // Update and one LateUpdate, with no doubled entry in the passes.
         b->SetUpdates(false);
         b->SetUpdates(true);
         frame();
         // Being enabled and being in the passes are separate switches. OnDisable and OnEnable are
         // logged as usual, but the second frame calls B alone; only SetUpdates(true) brings A
         // back, ahead of B as before.
         a->Setenabled(false);
         a->Setenabled(true);
         frame();
         a->SetUpdates(true);
         frame();
     },
     {"A.Awake",  "A.OnEnable",   "B.Awake",      "B.OnEnable",   "--",          "A.Start",      "B.Start",
      "A.Update", "B.Update",     "A.LateUpdate", "B.LateUpdate", "A.OnDisable", "A.OnEnable",   "--",
      "B.Update", "B.LateUpdate", "--",           "A.Update",     "B.Update",    "A.LateUpdate", "B.LateUpdate"}},

    // Put back and destroyed at once inside the pass (ASan: the pass must not call it), and one
    // switched off and on again inside the pass is called once.
    {"PutBackThenDestroyedInsideThePass",
     [](F&, CallLog& log, auto frame) {
         auto* a = MakeRef<GameObject>("a")->AddComponent<Recorder>(&log, "A");
         auto* b = MakeRef<GameObject>("b")->AddComponent<Recorder>(&log, "B");
         auto* c = MakeRef<GameObject>("c")->AddComponent<Recorder>(&log, "C");
         frame();
         // Done between frames, so the next pass starts with B and C only.
         a->SetUpdates(false);
         b->onUpdate = [a, c](Recorder& self) {
             // Runs once only: `a` is destroyed below, and the third frame must not touch it
             // again.
             self.onUpdate = nullptr;
             a->SetUpdates(true);
             // A was put back one line earlier and so would be due in this very pass. Its
             // OnDisable and OnDestroy are logged right after B.Update, and no A.Update may
             // follow.
             Object::DestroyImmediate(a->gameObject());
             c->SetUpdates(false);
             c->SetUpdates(true);
         };
         frame();
         frame();
     },
     {"A.Awake",      "A.OnEnable",   "B.Awake", "B.OnEnable", "C.Awake",     "C.OnEnable",   "--",
      "A.Start",      "B.Start",      "C.Start", "A.Update",   "B.Update",    "C.Update",     "A.LateUpdate",
      "B.LateUpdate", "C.LateUpdate", "--",      "B.Update",   "A.OnDisable", "A.OnDestroy",  "C.Update",
      "B.LateUpdate", "C.LateUpdate", "--",      "B.Update",   "C.Update",    "B.LateUpdate", "C.LateUpdate"}},
};

TEST_P(LifecycleTest, CallsHappenInTheEngineOrder) {
    RunCase();
    EXPECT_EQ(log, GetParam().expected);
}

// ValuesIn copies the rows, and the lambda names each test after its row instead of its index, so
// one scenario can be picked by name with a test filter.
INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

// Activation sets the whole subtree's state before any component wakes: a parent's Awake finds
// its active children (and not the ones switched off themselves).
TEST_F(EngineFixture, AParentsAwakeSeesItsSubtreeAlreadyActive) {
    Ref<GameObject> parent = Make("parent");
    // Switched off before anything is attached, so the recorders added below do not wake in
    // AddComponent; every Awake is held back until the single SetActive(true).
    parent->SetActive(false);
    Ref<GameObject> child = Make("child");
    Ref<GameObject> offChild = Make("off");
    child->transform()->SetParent(parent->transform(), false);
    offChild->transform()->SetParent(parent->transform(), false);
    // Off by its own flag, not just through the parent, so it stays off when the parent is
    // activated, and "O" must not appear in the log.
    offChild->SetActive(false);
    child->AddComponent<Recorder>(&log, "C");
    offChild->AddComponent<Recorder>(&log, "O");
    auto* recorder = parent->AddComponent<Recorder>(&log, "P");
    size_t activeFound = 0;
    bool childActive = false;
    recorder->onAwake = [&](Recorder& self) {
        // Counts the recorders on active objects, the object's own among them: P and C make 2, and
        // O is left out. Had activation gone object by object, C would still be inactive here and
        // the count would be 1.
        activeFound = self.gameObject()->GetComponentsInChildren<Recorder>().size();
        childActive = child->activeInHierarchy();
    };
    parent->SetActive(true);
    EXPECT_TRUE(childActive);
    EXPECT_EQ(activeFound, 2u);
    EXPECT_EQ(log, (CallLog{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
}

// A tree of many objects, some with more components than an object holds in itself: every
// OnDisable comes before any OnDestroy, each object after its children, each component once.
TEST_F(EngineFixture, DestroyingALargeTreeDisablesAllThenDestroysChildrenBeforeParents) {
    Ref<GameObject> root = Make("root");
    root->AddComponent<Recorder>(&log, "root");
    // Filled in the same loop that builds the tree: the leaf's label goes in before those of its
    // parent, and root's comes last. Siblings keep the order they were attached in, which the
    // teardown is expected to follow.
    std::vector<std::string> order;  // the recorders' labels, children before parents
    for (int i = 0; i < 40; ++i) {
        const std::string name = std::to_string(i);
        Ref<GameObject> child = Make("child " + name);
        child->transform()->SetParent(root->transform(), false);
        Ref<GameObject> leaf = Make("leaf " + name);
        leaf->transform()->SetParent(child->transform(), false);
        leaf->AddComponent<Recorder>(&log, "L" + name);
        order.push_back("L" + name);
        // One recorder on each leaf, three on each child and one on root make 40 * 4 + 1 = 161
        // labels, hence 322 expected entries.
        for (int k = 0; k < 3; ++k) {
            child->AddComponent<Recorder>(&log, "C" + name + "." + std::to_string(k));
            order.push_back("C" + name + "." + std::to_string(k));
        }
    }
    order.push_back("root");
    Frame();
    log.clear();
    // Called outside a frame, so the log holds no "--" and the whole teardown is done when the
    // call returns.
    Object::DestroyImmediate(root.Get());
    CallLog expected;
    for (const auto& label : order) expected.push_back(label + ".OnDisable");
    for (const auto& label : order) expected.push_back(label + ".OnDestroy");
    EXPECT_EQ(log, expected);
    // `root` still holds the handle after the teardown; the object behind it merely counts as no
    // longer alive.
    EXPECT_FALSE(IsAlive(root.Get()));
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

// Many behaviours leaving and rejoining the passes in a changing pattern (between frames, one
// taken out by another while the pass runs, one destroyed): each frame calls exactly those in the passes, in
// the order they were added.
TEST_F(EngineFixture, BehavioursLeavingAndRejoiningThePassesKeepTheirOrder) {
    // Hides the fixture's `log`. The "--" marks do not land in this one, so the expected lists
    // below hold nothing but calls.
    CallLog log;
    // The recorders write to `log` until they are destroyed: before it goes.
    struct ResetFirst {
        // Locals are destroyed in reverse order, so declaring this after `log` makes the reset run
        // first, also when a failed ASSERT_EQ leaves the test early.
        ~ResetFirst() { Player::Instance().Reset(); }
    } resetFirst;
    std::vector<Recorder*> all;
    std::vector<Ref<GameObject>> objects;
    constexpr int kCount = 40;
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(Make("r"));
        all.push_back(objects.back()->AddComponent<Recorder>(&log, std::to_string(i)));
    }
    // Lets all the starts happen now, so that each round below compares only Update and
    // LateUpdate.
    Frame();
    // The test's own model of the passes: `in` says which recorders should be called, `gone` which
    // were destroyed. Both are kept in step with every SetUpdates and DestroyImmediate.
    std::vector<bool> in(kCount, true), gone(kCount, false);
    for (int round = 1; round <= 12; ++round) {
        // Between frames: every third (shifted each round) leaves or rejoins.
        for (int i = round % 3; i < kCount; i += 3) {
            // `all` holds plain pointers, so a destroyed recorder must not be touched again. With
            // the shift, recorder 7 has its turn in rounds 1, 4, 7 and 10. In round 3 the last
            // third leaves as well, so that frame must call nobody.
            if (gone[static_cast<size_t>(i)]) continue;
            in[static_cast<size_t>(i)] = !in[static_cast<size_t>(i)];
            all[static_cast<size_t>(i)]->SetUpdates(in[static_cast<size_t>(i)]);
        }
        if (round == 5) {
            // Recorder 7 left in round 1 and rejoined in round 4, so it is destroyed while it is
            // in the passes.
            gone[7] = true;
            Object::DestroyImmediate(objects[7].Get());
        }
        // While the pass runs: the first one still in takes the last one still in out.
        Recorder* first = nullptr;
        size_t last = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (!in[i] || gone[i]) continue;
            if (first == nullptr) first = all[i];
            last = i;
        }
        // Rounds 4, 8 and 12. In round 4 only 1, 4, 7 and so on up to 37 are in, so recorder 1
        // takes 37 out. With a single one left in, `first` and `last` would be the same recorder,
        // and there would be nothing to show.
        if (round % 4 == 0 && first != all[last]) {
            first->onUpdate = [&, last](Recorder& self) {
                self.onUpdate = nullptr;
                // The model changes during the frame too. `first` is called before `last`, so
                // `last` loses its Update in this same frame, not just the LateUpdate.
                in[last] = false;
                all[last]->SetUpdates(false);
            };
        }
        log.clear();
        Frame();
        // Built after the frame, not before, because the handler may have changed `in` meanwhile.
        // Walking the indices upwards gives the order of adding, whatever order the recorders
        // rejoined in.
        CallLog expected;
        for (int i = 0; i < kCount; ++i) {
            if (in[static_cast<size_t>(i)] && !gone[static_cast<size_t>(i)])
                expected.push_back(std::to_string(i) + ".Update");
        }
        for (int i = 0; i < kCount; ++i) {
            if (in[static_cast<size_t>(i)] && !gone[static_cast<size_t>(i)])
                expected.push_back(std::to_string(i) + ".LateUpdate");
        }
        // Stops at the first round that differs, as each round builds on the state the earlier
        // ones left.
        ASSERT_EQ(log, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace EngineTests
