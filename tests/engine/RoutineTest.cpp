// Routines: the first step at start, each kind of pause, nested routines, asynchronous operations,
// results through a holder, and stopping while suspended.

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"

#include "EngineFixture.h"
#include "engine/core/ReturnTuple.h"
#include "engine/core/Time.h"

namespace EngineTests {
namespace {

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = Make("host");
        host = go->AddComponent<Recorder>(nullptr, "host");
    }
    Ref<GameObject> go;
    Recorder* host = nullptr;
};

Routine Steps(CallLog& log) {
    log.push_back("step 1");
    co_yield nullptr;
    log.push_back("step 2");
    co_yield nullptr;
    log.push_back("step 3");
}

TEST_F(RoutineTest, RunsToTheFirstPauseAtStartThenOneStepPerFrame) {
    auto c = host->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (CallLog{"step 1"}));
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"step 1", "--", "step 2", "--", "step 3"}));
    EXPECT_TRUE(c->isDone());
    Frame();
    EXPECT_EQ(Player::Instance().routineCount(), 0u);
}

TEST_F(RoutineTest, StartedDuringUpdateDoesNotResumeInThatFrame) {
    host->onUpdate = [this](Recorder& self) {
        self.onUpdate = nullptr;
        self.StartCoroutine(Steps(log));
    };
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "step 1", "--", "step 2"}));
}

struct TimedCase {
    const char* name;
    std::function<Routine(CallLog&)> routine;
    float timeScale;
    // The frame (of 0.1 s each) in which "resumed" is logged; 0 = it must not resume in 10 frames.
    int resumeFrame;
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

const TimedCase kTimedCases[] = {
    {"WaitForSecondsCountsScaledTime",
     [](CallLog& log) -> Routine {
         co_yield WaitForSeconds{0.35f};
         log.push_back("resumed");
     },
     1.0f, 4},
    {"WaitForSecondsStretchesWithTheTimeScale",
     [](CallLog& log) -> Routine {
         co_yield WaitForSeconds{0.35f};
         log.push_back("resumed");
     },
     0.5f, 7},
    {"WaitForSecondsNeverEndsWhileTimeStands",
     [](CallLog& log) -> Routine {
         co_yield WaitForSeconds{0.05f};
         log.push_back("resumed");
     },
     0.0f, 0},
    {"WaitForSecondsZeroStillWaitsAFrame",
     [](CallLog& log) -> Routine {
         co_yield WaitForSeconds{0.0f};
         log.push_back("resumed");
     },
     1.0f, 1},
    {"WaitForSecondsRealtimeIgnoresTheTimeScale",
     [](CallLog& log) -> Routine {
         co_yield WaitForSecondsRealtime{0.35f};
         log.push_back("resumed");
     },
     0.0f, 4},
};

TEST_P(TimedWaitTest, ResumesInTheExpectedFrame) {
    Time::SettimeScale(GetParam().timeScale);
    host->StartCoroutine(GetParam().routine(log));
    int resumedIn = 0;
    for (int frame = 1; frame <= 10 && resumedIn == 0; ++frame) {
        Frame();
        if (!log.empty() && log.back() == "resumed") resumedIn = frame;
    }
    EXPECT_EQ(resumedIn, GetParam().resumeFrame);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimedWaitTest, ::testing::ValuesIn(kTimedCases),
                         [](const ::testing::TestParamInfo<TimedCase>& info) { return info.param.name; });

Routine EndOfFrame(CallLog& log) {
    co_yield WaitForEndOfFrame{};
    log.push_back("end of frame 1");
    co_yield WaitForEndOfFrame{};
    log.push_back("end of frame 2");
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto* recorder = go->AddComponent<Recorder>(&log, "R");
    recorder->onUpdate = [this](Recorder& self) {
        self.onUpdate = nullptr;
        self.StartCoroutine(EndOfFrame(log));
    };
    log.clear();
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "R.Start", "R.Update", "R.LateUpdate", "end of frame 1", "--", "R.Update",
                            "R.LateUpdate", "end of frame 2"}));
}

Routine FrameThenEndOfFrame(CallLog& log) {
    co_yield nullptr;
    co_yield WaitForEndOfFrame{};
    log.push_back("end of frame after a frame");
}

Routine EndOfFrameInside(CallLog& log) {
    co_yield WaitForEndOfFrame{};
    log.push_back("inner at the end of the frame");
}

Routine AwaitingAnEndOfFrame(CallLog& log) {
    co_await EndOfFrameInside(log);
    log.push_back("outer goes on");
}

// A wait for the end of the frame is seen wherever a routine pauses for it: at its start, in the
// frame's routine pass, inside a nested routine, in the end-of-frame pass itself, and after frames
// in which no routine waited for it.
TEST_F(RoutineTest, EveryWaitForTheEndOfTheFrameIsSeen) {
    Frame();
    host->StartCoroutine(AwaitingAnEndOfFrame(log));
    host->StartCoroutine(FrameThenEndOfFrame(log));
    Frame();
    Frame();
    host->StartCoroutine(EndOfFrame(log));
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "--", "inner at the end of the frame", "outer goes on", "end of frame after a frame",
                            "--", "--", "end of frame 1", "--", "end of frame 2"}));
}

Routine Inner(CallLog& log, Ref<ReturnTuple<int32_t, std::string>> result) {
    log.push_back("inner 1");
    co_yield nullptr;
    log.push_back("inner 2");
    result->Set(42, "done");
}

Routine Outer(CallLog& log) {
    log.push_back("outer 1");
    auto result = MakeRef<ReturnTuple<int32_t, std::string>>();
    co_await Inner(log, result);
    log.push_back("outer 2 got " + std::to_string(result->Get<0>()) + " " + result->Get<1>());
    co_yield nullptr;
    log.push_back("outer 3");
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheOuterGoesOnWhenItEnds) {
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (CallLog{"outer 1", "inner 1"}));
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"outer 1", "inner 1", "--", "inner 2", "outer 2 got 42 done", "--", "outer 3"}));
}

Routine Failing() {
    co_yield nullptr;
    throw System::IO::IOException("disk gone");
}

Routine Catching(CallLog& log) {
    try {
        co_await Failing();
    } catch (const System::IO::IOException& e) {
        log.push_back(std::string("caught ") + e.what());
    }
}

TEST_F(RoutineTest, NestedFailureReachesTheAwaitingRoutine) {
    host->StartCoroutine(Catching(log));
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "caught disk gone"}));
}

TEST_F(RoutineTest, UncaughtFailureIsLoggedAndEndsTheRoutine) {
    CallLog logged;
    const int32_t id = Application::logMessageReceived().Add(
        [&logged](const std::string& condition, const std::string&, LogType type) {
            logged.push_back(std::to_string(static_cast<int>(type)) + " " + condition);
        });
    auto c = host->StartCoroutine(Failing());
    Frame();
    Application::logMessageReceived().Remove(id);
    EXPECT_TRUE(c->isDone());
    EXPECT_EQ(logged, (CallLog{"4 System.IO.IOException: disk gone"}));
}

class ManualOperation final : public AsyncOperation {
public:
    void Finish() { SetDone(); }
};

Routine AwaitOperation(CallLog& log, Ref<ManualOperation> op) {
    log.push_back("waiting");
    co_await op;
    log.push_back("operation done");
}

TEST_F(RoutineTest, AwaitingAnOperationWaitsUntilItIsDone) {
    auto op = MakeRef<ManualOperation>();
    host->StartCoroutine(AwaitOperation(log, op));
    Frame();
    Frame();
    op->Finish();
    Frame();
    EXPECT_EQ(log, (CallLog{"waiting", "--", "--", "--", "operation done"}));
}

TEST_F(RoutineTest, AwaitingAFinishedOperationDoesNotPause) {
    auto op = MakeRef<ManualOperation>();
    op->Finish();
    host->StartCoroutine(AwaitOperation(log, op));
    EXPECT_EQ(log, (CallLog{"waiting", "operation done"}));
}

// Records its own destruction, to prove a stopped routine's frame (and its locals) are released.
struct Sentinel {
    CallLog* log;
    ~Sentinel() { log->push_back("frame released"); }
};

Routine Forever(CallLog& log) {
    Sentinel sentinel{&log};
    for (;;) {
        log.push_back("tick");
        co_yield nullptr;
    }
}

Routine ForeverNested(CallLog& log) {
    Sentinel sentinel{&log};
    co_await Forever(log);
}

struct StopCase {
    const char* name;
    std::function<void(RoutineTest&, Recorder& host, Ref<Coroutine>& c)> stop;
    bool nested;
};

class StopWhileSuspendedTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

const StopCase kStopCases[] = {
    {"StopCoroutine", [](RoutineTest&, Recorder& h, Ref<Coroutine>& c) { h.StopCoroutine(c); }, false},
    {"StopAllCoroutines", [](RoutineTest&, Recorder& h, Ref<Coroutine>&) { h.StopAllCoroutines(); }, false},
    {"DeactivatingTheObject", [](RoutineTest&, Recorder& h, Ref<Coroutine>&) { h.gameObject()->SetActive(false); },
     false},
    {"DestroyingTheObject",
     [](RoutineTest&, Recorder& h, Ref<Coroutine>&) { Object::DestroyImmediate(h.gameObject()); }, false},
    {"DestroyingTheBehaviour", [](RoutineTest&, Recorder& h, Ref<Coroutine>&) { Object::DestroyImmediate(&h); }, false},
    {"StopCoroutineWithANestedRoutine", [](RoutineTest&, Recorder& h, Ref<Coroutine>& c) { h.StopCoroutine(c); }, true},
    {"DeactivatingWithANestedRoutine",
     [](RoutineTest&, Recorder& h, Ref<Coroutine>&) { h.gameObject()->SetActive(false); }, true},
};

TEST_P(StopWhileSuspendedTest, EndsTheRoutineAndReleasesItsFrames) {
    Ref<Coroutine> c = host->StartCoroutine(GetParam().nested ? ForeverNested(log) : Forever(log));
    Frame();
    GetParam().stop(*this, *host, c);
    const size_t released = static_cast<size_t>(std::count(log.begin(), log.end(), "frame released"));
    EXPECT_EQ(released, GetParam().nested ? 2u : 1u);
    EXPECT_TRUE(c->isDone());
    const size_t before = log.size();
    Frame();
    Frame();
    EXPECT_EQ(log.size(), before + 2) << "only the frame markers may follow";
}

INSTANTIATE_TEST_SUITE_P(Ways, StopWhileSuspendedTest, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    host->StartCoroutine(Forever(log));
    host->Setenabled(false);
    Frame();
    EXPECT_EQ(log, (CallLog{"tick", "--", "tick"}));
}

TEST_F(RoutineTest, StoppingByNameEndsOnlyTheRoutinesOfThatName) {
    auto a = host->StartCoroutine("Watch", Forever(log));
    auto b = host->StartCoroutine("Watch", Forever(log));
    auto other = host->StartCoroutine("Other", Forever(log));
    auto plain = host->StartCoroutine(Forever(log));
    auto elsewhereGo = Make("other host");
    auto* elsewhere = elsewhereGo->AddComponent<Recorder>(nullptr, "other host");
    auto foreign = elsewhere->StartCoroutine("Watch", Forever(log));
    EXPECT_EQ(a->name(), "Watch");
    host->StopCoroutine("Watch");
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(b->isDone());
    EXPECT_FALSE(other->isDone());
    EXPECT_FALSE(plain->isDone()) << "an unnamed routine is not found by the empty name either";
    host->StopCoroutine("");
    EXPECT_FALSE(plain->isDone());
    EXPECT_FALSE(foreign->isDone()) << "only the behaviour's own routines";
    host->StopCoroutine("Missing");
    Frame();
    EXPECT_FALSE(other->isDone());
}

// A routine's name is its own for its whole life, whatever ends it and wherever it is released; a
// routine made later in the same memory has only the name it is started under.
enum class NamedEnd { Stopped, OwnerDestroyed, Finished, ReleasedOnAnotherThread };
struct NamedCase {
    const char* name;
    NamedEnd end;
};
class RoutineNameTest : public RoutineTest, public ::testing::WithParamInterface<NamedCase> {};

Routine OneStep(CallLog& log) {
    co_yield nullptr;
    log.push_back("one step");
}

TEST_P(RoutineNameTest, ANameStaysWithItsRoutineAndGoesWithIt) {
    auto ownerGo = Make("named host");
    auto* owner = ownerGo->AddComponent<Recorder>(nullptr, "named host");
    Ref<Coroutine> first = owner->StartCoroutine("First", OneStep(log));
    Ref<Coroutine> plain = owner->StartCoroutine(OneStep(log));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "First");
    EXPECT_EQ(plain->name(), "");
    switch (GetParam().end) {
        case NamedEnd::Stopped:
            owner->StopCoroutine("First");
            break;
        case NamedEnd::OwnerDestroyed:
            Object::Destroy(ownerGo);
            break;
        case NamedEnd::Finished:
        case NamedEnd::ReleasedOnAnotherThread:
            break;
    }
    Frame();
    Frame();
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(first->name(), "First") << "a routine held after its end keeps its name";
    // The named one last, so that its memory is the first to be taken again on this thread.
    plain.Reset();
    if (GetParam().end == NamedEnd::ReleasedOnAnotherThread) {
        std::thread([held = std::move(first)]() mutable { held.Reset(); }).join();
    } else {
        first.Reset();
    }
    // New routines take the memory given back: each has its own name, or none.
    std::vector<Ref<Coroutine>> later;
    for (const char* name : {"Second", "", "Third"}) later.push_back(host->StartCoroutine(name, Forever(log)));
    later.push_back(host->StartCoroutine(Forever(log)));
    EXPECT_EQ(later[0]->name(), "Second");
    EXPECT_EQ(later[1]->name(), "");
    EXPECT_EQ(later[2]->name(), "Third");
    EXPECT_EQ(later[3]->name(), "");
    host->StopCoroutine("Second");
    EXPECT_TRUE(later[0]->isDone());
    EXPECT_FALSE(later[2]->isDone());
}

INSTANTIATE_TEST_SUITE_P(Ends, RoutineNameTest,
                         ::testing::Values(NamedCase{"Stopped", NamedEnd::Stopped},
                                           NamedCase{"OwnerDestroyed", NamedEnd::OwnerDestroyed},
                                           NamedCase{"Finished", NamedEnd::Finished},
                                           NamedCase{"ReleasedOnAnotherThread", NamedEnd::ReleasedOnAnotherThread}),
                         [](const ::testing::TestParamInfo<NamedCase>& info) { return info.param.name; });

Routine StopsItself(CallLog& log, Recorder& host, Ref<Coroutine>* self) {
    Sentinel sentinel{&log};
    co_yield nullptr;
    host.StopCoroutine(*self);
    log.push_back("after stop");
    co_yield nullptr;
    log.push_back("never");
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextPause) {
    Ref<Coroutine> c;
    c = host->StartCoroutine(StopsItself(log, *host, &c));
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "after stop", "frame released", "--"}));
}

struct LabelledSentinel {
    CallLog* log;
    std::string label;
    ~LabelledSentinel() { log->push_back(label + " released"); }
};

Routine Labelled(CallLog& log, std::string label) {
    LabelledSentinel sentinel{&log, label};
    for (;;) co_yield nullptr;
}

// Each behaviour's routines are found without looking at anyone else's: stopping them all ends just
// that behaviour's, in the order they started, also after others ended and left the list.
TEST_F(RoutineTest, StoppingAllEndsOnlyTheOwnersRoutinesInStartOrder) {
    auto otherObject = Make("other");
    auto* other = otherObject->AddComponent<Recorder>(nullptr, "other");
    host->StartCoroutine(Labelled(log, "h1"));
    other->StartCoroutine(Labelled(log, "o1"));
    auto h2 = host->StartCoroutine(Labelled(log, "h2"));
    other->StartCoroutine(Labelled(log, "o2"));
    host->StartCoroutine(Labelled(log, "h3"));
    host->StopCoroutine(h2);
    Frame();  // the stopped one leaves the list
    host->StartCoroutine(Labelled(log, "h4"));
    host->StopAllCoroutines();
    EXPECT_EQ(log, (CallLog{"h2 released", "--", "h1 released", "h3 released", "h4 released"}));
    log.clear();
    Frame();
    EXPECT_EQ(Player::Instance().routineCount(), 2u);
    Object::DestroyImmediate(otherObject);
    EXPECT_EQ(log, (CallLog{"--", "o1 released", "o2 released"}));
}

Routine CountingForever(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
    }
}

Routine OneFrame(int& steps) {
    ++steps;
    co_yield nullptr;
    ++steps;
}

// Short routines ending among long ones leave their places in the list until the ended are as many
// as the live: across those compactions every long one keeps stepping once a frame, the short ones
// run their two steps, the count is of live routines only, and stopping an owner's routines after
// many have ended ends exactly its own.
TEST_F(RoutineTest, ATrickleOfShortRoutinesAmongLongOnesStepsEachOnceAFrame) {
    auto otherObject = Make("other");
    auto* other = otherObject->AddComponent<Recorder>(nullptr, "other");
    constexpr int kLong = 40;
    constexpr int kShortPerFrame = 3;
    constexpr int kFrames = 60;
    std::vector<int> longSteps(kLong, 0);
    for (int i = 0; i < kLong; ++i) (i % 2 == 0 ? host : other)->StartCoroutine(CountingForever(longSteps[i]));
    std::vector<int> shortSteps(static_cast<size_t>(kShortPerFrame * kFrames), 0);
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int k = 0; k < kShortPerFrame; ++k)
            other->StartCoroutine(OneFrame(shortSteps[static_cast<size_t>(frame * kShortPerFrame + k)]));
        Frame();
        EXPECT_EQ(Player::Instance().routineCount(), static_cast<size_t>(kLong)) << "frame " << frame;
    }
    for (int i = 0; i < kLong; ++i) EXPECT_EQ(longSteps[i], kFrames + 1) << "long routine " << i;
    for (size_t i = 0; i < shortSteps.size(); ++i) EXPECT_EQ(shortSteps[i], 2) << "short routine " << i;
    other->StopAllCoroutines();
    EXPECT_EQ(Player::Instance().routineCount(), static_cast<size_t>(kLong / 2));
    Frame();
    for (int i = 0; i < kLong; ++i) EXPECT_EQ(longSteps[i], i % 2 == 0 ? kFrames + 2 : kFrames + 1) << i;
}

struct NotAnApplicationFailure {};

Routine ThrowsOnItsSecondStep() {
    co_yield nullptr;
    throw NotAnApplicationFailure{};
}

// A failure that is not the application's own goes up out of the frame from the middle of the pass
// that also drops ended routines: the next frame finds every live routine in place and steps it.
TEST_F(RoutineTest, AFailurePassingUpMidPassLeavesTheListWhole) {
    int ended = 0;
    std::vector<int> steps(4, 0);
    host->StartCoroutine(OneFrame(ended));
    host->StartCoroutine(CountingForever(steps[0]));
    Frame();  // the short one ends: its place is dropped by the next pass
    host->StartCoroutine(CountingForever(steps[1]));
    host->StartCoroutine(ThrowsOnItsSecondStep());
    host->StartCoroutine(CountingForever(steps[2]));
    EXPECT_THROW(Frame(), NotAnApplicationFailure);
    EXPECT_EQ(Player::Instance().routineCount(), 3u);
    Frame();
    Frame();
    // Each: its first step at start, one a frame; the failure ends the failing frame's pass before
    // the last one steps.
    EXPECT_EQ(steps[0], 5);
    EXPECT_EQ(steps[1], 4);
    EXPECT_EQ(steps[2], 3);
    EXPECT_EQ(Player::Instance().routineCount(), 3u);
}

// Steps forever; a step runs `then` once (and drops it).
Routine StepsAndThen(int& steps, std::function<void()>& then) {
    for (;;) {
        ++steps;
        if (then) {
            auto run = std::move(then);
            then = nullptr;
            run();
        }
        co_yield nullptr;
    }
}

struct PassChangeCase {
    const char* name;
    int by;  // whose step makes the change, in the second frame: 0, 1 or 2 (the list's order)
    void (*change)(std::vector<Ref<GameObject>>& objects, int& added);
    std::vector<int> steps;  // of the three after the third frame (one at start, one a frame)
    int added;               // steps of a routine the change started
    size_t running;          // routines still running
};

void PrintTo(const PassChangeCase& c, std::ostream* out) { *out << c.name; }

class RoutinePassChangeTest : public RoutineTest, public ::testing::WithParamInterface<PassChangeCase> {};

// A routine's step destroys, deactivates or stops other objects' routines, before or after the pass
// reaches them: those stopped before their turn do not step, the rest step once a frame, and nothing
// reads a routine that left the list (ASan).
TEST_P(RoutinePassChangeTest, EachRoutineStepsAsTheStepsBeforeItLeftIt) {
    std::vector<Ref<GameObject>> objects;
    std::vector<int> steps(3, 0);
    std::vector<std::function<void()>> then(3);
    int added = 0;
    for (int k = 0; k < 3; ++k) {
        objects.push_back(Make("o" + std::to_string(k)));
        objects.back()->AddComponent<Recorder>(nullptr, "r")->StartCoroutine(StepsAndThen(steps[k], then[k]));
    }
    Frame();
    then[static_cast<size_t>(GetParam().by)] = [&objects, &added] { GetParam().change(objects, added); };
    Frame();
    Frame();
    EXPECT_EQ(steps, GetParam().steps);
    EXPECT_EQ(added, GetParam().added);
    EXPECT_EQ(Player::Instance().routineCount(), GetParam().running);
    Frame();
}

Recorder* RecorderOf(const Ref<GameObject>& go) { return go->GetComponent<Recorder>(); }

const PassChangeCase kPassChangeCases[] = {
    {"DestroysALaterObject", 0, [](auto& o, int&) { Object::DestroyImmediate(o[1]); }, {4, 2, 4}, 0, 2},
    {"DestroysAnEarlierObject", 2, [](auto& o, int&) { Object::DestroyImmediate(o[0]); }, {3, 4, 4}, 0, 2},
    {"DestroysItsOwnObject", 0, [](auto& o, int&) { Object::DestroyImmediate(o[0]); }, {3, 4, 4}, 0, 2},
    {"DestroysAnEarlierAndALaterObject",
     1,
     [](auto& o, int&) {
         Object::DestroyImmediate(o[0]);
         Object::DestroyImmediate(o[2]);
     },
     {3, 4, 2},
     0,
     1},
    {"DeactivatesALaterObject", 0, [](auto& o, int&) { o[1]->SetActive(false); }, {4, 2, 4}, 0, 2},
    {"StopsALaterOnesRoutinesAndStartsAnother",
     0,
     [](auto& o, int& added) {
         RecorderOf(o[2])->StopAllCoroutines();
         RecorderOf(o[2])->StartCoroutine(CountingForever(added));
     },
     {4, 4, 2},
     2,
     3},
};

INSTANTIATE_TEST_SUITE_P(Changes, RoutinePassChangeTest, ::testing::ValuesIn(kPassChangeCases),
                         [](const ::testing::TestParamInfo<PassChangeCase>& info) { return info.param.name; });

struct MovedRoutineCase {
    const char* name;
    // Starts the host's routines before the watched one and runs the frames that move it.
    void (*before)(RoutineTest& test, Recorder& host, int& work);
};

void PrintTo(const MovedRoutineCase& c, std::ostream* out) { *out << c.name; }

class MovedRoutineTest : public RoutineTest, public ::testing::WithParamInterface<MovedRoutineCase> {};

// Wherever the list moved a routine (the frame's pass closing up after ended ones, a compaction, the
// gap closed after a failure passed up), stopping it with its owner finds it in the list and lets
// the list's hold go at once; the others keep stepping.
TEST_P(MovedRoutineTest, AStoppedRoutineLeavesTheListAtOnce) {
    int work = 0;
    int watchedSteps = 0;
    auto owner = Make("owner");
    GetParam().before(*this, *host, work);
    Ref<Coroutine> watched = owner->AddComponent<Recorder>(nullptr, "r")->StartCoroutine(CountingForever(watchedSteps));
    int afterSteps = 0;
    host->StartCoroutine(CountingForever(afterSteps));
    try {
        Frame();
        Frame();
    } catch (const NotAnApplicationFailure&) {
        // Stopped right after the failing frame, before another pass could set the list in order.
    }
    const size_t running = Player::Instance().routineCount();
    const int stepsBefore = afterSteps;
    Object::DestroyImmediate(owner);
    EXPECT_TRUE(watched->isDone());
    EXPECT_EQ(watched->RefCount(), 1) << "the list still holds the stopped routine";
    EXPECT_EQ(Player::Instance().routineCount(), running - 1);
    Frame();
    EXPECT_EQ(afterSteps, stepsBefore + 1);
}

Routine ThrowsOnItsThirdStep() {
    co_yield nullptr;
    co_yield nullptr;
    throw NotAnApplicationFailure{};
}

const MovedRoutineCase kMovedCases[] = {
    {"NotMoved", [](RoutineTest&, Recorder&, int&) {}},
    {"MovedUpByTheFramesPass", [](RoutineTest&, Recorder& host, int& work) { host.StartCoroutine(OneFrame(work)); }},
    {"MovedByACompaction",
     [](RoutineTest&, Recorder& host, int& work) {
         for (int i = 0; i < 40; ++i) host.StartCoroutine(OneFrame(work));
     }},
    {"MovedWhenAFailurePassedUp",
     [](RoutineTest&, Recorder& host, int& work) {
         host.StartCoroutine(OneFrame(work));  // ends in the first frame; the second drops it
         host.StartCoroutine(ThrowsOnItsThirdStep());
     }},
};

INSTANTIATE_TEST_SUITE_P(Moves, MovedRoutineTest, ::testing::ValuesIn(kMovedCases),
                         [](const ::testing::TestParamInfo<MovedRoutineCase>& info) { return info.param.name; });

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    CallLog logged;
    const int32_t id = Application::logMessageReceived().Add(
        [&logged](const std::string& condition, const std::string&, LogType) { logged.push_back(condition); });
    go->SetActive(false);
    auto c = host->StartCoroutine(Steps(log));
    Application::logMessageReceived().Remove(id);
    EXPECT_FALSE(c);
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("inactive"), std::string::npos);
}

}  // namespace
}  // namespace EngineTests
