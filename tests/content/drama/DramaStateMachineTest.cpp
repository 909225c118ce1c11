// The drama state machine as the engine runs it: eligibility, delays from the parent's finish,
// waiting for the pre-events, which events are pre-events, finishing once, release order and restart.
#include "DramaFixture.h"

#include <algorithm>
#include <functional>

#include "bridge/LuaStatic.h"
#include "content/drama/CGLuaEventCreate.h"
#include "content/drama/CGLuaEventTimed.h"
#include "content/drama/CGLuaEventTrigger.h"
#include "content/drama/WPathPoint.h"

namespace drama_test {
namespace {

using RQK::WDrama;

struct Tree {
    Ref<GameObject> root;
    WDrama* drama = nullptr;
};

class DramaStateMachine : public DramaFixture {
protected:
    static Tree MakeDrama(const std::string& name = "Scene1") {
        Tree tree;
        tree.root = Node(name);
        tree.drama = tree.root->AddComponent<RQK::WDrama>();
        return tree;
    }
};

// Each case builds a tree, steps it, and expects the probes' notes in order.
TEST_F(DramaStateMachine, EventsRunByTheirDelaysParentsAndPreEvents) {
    struct Case {
        const char* label;
        std::function<void(Tree&)> build;
        int frames;
        std::vector<std::string> notes;
    };
    const std::vector<Case> cases = {
        {"DelayZeroStartsInTheFirstEligibleFrame",
         [](Tree& t) { Event<ProbeEvent>("A", t.root.Get()); },
         2,
         {"A start 1"}},
        {"ChildDelayCountsFromTheParentsFinish",
         [](Tree& t) {
             auto* a = Event<ProbeEvent>("A", t.root.Get());
             a->finishAfter = 5;  // finishes in frame 5
             Event<ProbeEvent>("B", a->gameObject(), 0.05f);
         },
         12,
         // B is released in frame 5, after A's update, and counts 0.02 s a frame from there on:
         // 0.06 >= 0.05 in frame 7.
         {"A start 1", "B start 7"}},
        {"NonPreEventsWaitForThePreEvents",
         [](Tree& t) {
             auto* pre = Event<ProbeEvent>("Pre", t.root.Get());
             pre->finishAfter = 4;
             // Below an object without events: managed, but not a direct child, so no pre-event.
             Event<ProbeEvent>("Late", Node("Folder", t.root.Get()).Get());
         },
         8,
         {"Pre start 1", "Late start 4"}},
        {"ADelayCountsOnlyOnceEligible",
         [](Tree& t) {
             auto* pre = Event<ProbeEvent>("Pre", t.root.Get());
             pre->finishAfter = 3;
             Event<ProbeEvent>("Late", Node("Folder", t.root.Get()).Get(), 0.03f);
         },
         10,
         // Eligible in frame 3 (0.02 s), started in frame 4 (0.04 >= 0.03), not in frame 2.
         {"Pre start 1", "Late start 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_log.clear();
        ProbeEvent::frame = 0;
        Tree tree = MakeDrama();
        c.build(tree);
        Step(c.frames);
        EXPECT_EQ(m_log, c.notes);
        VornicEngine::Object::DestroyImmediate(tree.root);
    }
}

// Creation events are pre-events anywhere below the drama by their exact class; a derived class
// (riding on) is one only directly below it, as every direct child is.
TEST_F(DramaStateMachine, PreEventsAreCreationEventsByExactClassAndDirectChildren) {
    Tree tree = MakeDrama();
    Ref<GameObject> folder = Node("Folder", tree.root.Get());
    auto* deepCreate = Event<CGLuaEventCreatePlayer>("DeepCreate", folder.Get());
    auto* deepRide = Event<CGLuaEventRideOn>("DeepRide", folder.Get());
    auto* topRide = Event<CGLuaEventRideOn>("TopRide", tree.root.Get());
    auto* deepProbe = Event<ProbeEvent>("DeepProbe", folder.Get());
    Step();
    EXPECT_TRUE(deepCreate->m_isPreEvent);
    EXPECT_FALSE(deepRide->m_isPreEvent);
    EXPECT_TRUE(topRide->m_isPreEvent);
    EXPECT_FALSE(deepProbe->m_isPreEvent);
    // The managed events: the direct child and the three looked through the folder.
    EXPECT_EQ(tree.drama->mChildEvents.get().size(), 4u);
}

TEST_F(DramaStateMachine, FinishingTwiceReleasesTheChildrenOnce) {
    Tree tree = MakeDrama();
    auto* a = Event<ProbeEvent>("A", tree.root.Get());
    auto* b = Event<ProbeEvent>("B", a->gameObject());
    Step();
    ASSERT_EQ(b->status(), Status::FREEZE);
    Step();
    EXPECT_EQ(b->status(), Status::FREEZE) << "frozen while its parent runs";
    a->Finish();
    EXPECT_EQ(b->status(), Status::NOSTART);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    b->ResetToFreezeStatus();
    a->Finish();
    EXPECT_EQ(b->status(), Status::FREEZE) << "the second finish released the child again";
}

// Once nothing is left to wait for, a frozen event deactivates its object until its parent finishes.
TEST_F(DramaStateMachine, AFrozenEventHidesUntilItsParentFinishes) {
    Tree tree = MakeDrama();
    auto* a = Event<ProbeEvent>("A", Node("Folder", tree.root.Get()).Get());
    auto* b = Event<ProbeEvent>("B", a->gameObject());
    Step(2);
    EXPECT_TRUE(tree.drama->createEventsFinished);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    a->Finish();
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Step();
    EXPECT_EQ(m_log, (std::vector<std::string>{"A start 1", "B start 3"}));
}

TEST_F(DramaStateMachine, ASecondEventComponentOnOneObjectIsReported) {
    Tree tree = MakeDrama();
    auto* a = Event<ProbeEvent>("Crowded", tree.root.Get());
    a->gameObject()->AddComponent<RQK::WPathPoint>();
    const auto warnings = Logged(VornicEngine::LogType::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "More than 1 WEventBase exists: Crowded"), warnings.end());
}

TEST_F(DramaStateMachine, ReleaseGoesInReverseStartOrderAndOnlyOnce) {
    Tree tree = MakeDrama();
    Event<ProbeEvent>("A", tree.root.Get(), 0.0f);
    Event<ProbeEvent>("B", tree.root.Get(), 0.05f);
    Event<ProbeEvent>("C", tree.root.Get(), 0.02f);
    Step(5);
    ASSERT_EQ(m_log, (std::vector<std::string>{"A start 1", "C start 1", "B start 3"}));
    m_log.clear();
    tree.drama->ReleaseResource();
    EXPECT_EQ(m_log, (std::vector<std::string>{"B release 5", "C release 5", "A release 5"}));
    m_log.clear();
    tree.drama->ReleaseResource();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(DramaStateMachine, EmptyDramaIsFinishedAndCountsItsEvents) {
    Tree empty = MakeDrama("Empty");
    Step();
    EXPECT_TRUE(empty.drama->IsFinish());
    Tree tree = MakeDrama();
    auto* a = Event<ProbeEvent>("A", tree.root.Get());
    Event<ProbeEvent>("B", a->gameObject());
    Event<ProbeEvent>("C", Node("Folder", a->gameObject()).Get());
    Step();
    EXPECT_EQ(tree.drama->GetAllChildCount(), 3);
    EXPECT_FALSE(tree.drama->IsFinish());
}

TEST_F(DramaStateMachine, ADisabledEventIsNeitherManagedNorWalkedInto) {
    // Folder/On (finishes at once) and Folder/Off (disabled) with Inner below it: only On is
    // managed, so the drama finishes with it; Inner waits for a parent that never runs.
    Tree tree = MakeDrama();
    Ref<GameObject> folder = Node("Folder", tree.root.Get());
    Event<ProbeEvent>("On", folder.Get())->finishAfter = 1;
    auto* off = Event<ProbeEvent>("Off", folder.Get());
    off->Setenabled(false);
    Event<ProbeEvent>("Inner", off->gameObject())->finishAfter = 1;
    Step(3);
    EXPECT_EQ(tree.drama->GetAllChildCount(), 1);
    EXPECT_TRUE(tree.drama->IsFinish());
}

// Every script call of a cutscene drama, with its arguments in their orders.
TEST_F(DramaStateMachine, CutsceneDramaCallsTheScriptsInOrderAndRestartFinishesAgain) {
    Ref<GameObject> root = Node("Scene7");
    auto* drama = root->AddComponent<CGLuaDrama>();
    auto* top = Event<CGLuaEventContinue>("Top", root.Get());
    top->continueTime = 0.03f;
    auto* child = Event<CGLuaEventContinue>("Child", top->gameObject());
    child->continueTime = 0.01f;
    Step(6);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "Drama_Init userdata Scene7",
                               "DramaEvent_Start CGLuaEventContinue Scene7 table userdata",
                               "DramaEvent_Start CGLuaEventContinue Scene7 table userdata",
                               "Drama_Finish Scene7 userdata",
                           }));
    EXPECT_TRUE(drama->isFinished);
    // The scripts release the events: one "DramaEvent_Release" each, never a second.
    drama->ReleaseResource();
    drama->ReleaseResource();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "DramaEvent_Release CGLuaEventContinue Scene7 table userdata",
                               "DramaEvent_Release CGLuaEventContinue Scene7 table userdata",
                           }));
    EXPECT_EQ(top->mLuaDataTable, CGLuaEvent::kNoReference);

    // A second run of the started events: a second "Drama_Finish" and no second "Drama_Init".
    Ref<GameObject> root2 = Node("Scene8");
    auto* drama2 = root2->AddComponent<CGLuaDrama>();
    auto* top2 = Event<CGLuaEventContinue>("Top", root2.Get());
    top2->continueTime = 0.03f;
    Event<CGLuaEventContinue>("Child", top2->gameObject())->continueTime = 0.01f;
    Step(6);
    TakeCalls();
    auto* child2 = top2->childrenEvent.get().front().Get();
    const int32_t firstTable = static_cast<CGLuaEvent*>(child2)->mLuaDataTable;
    drama2->Restart();
    EXPECT_FALSE(drama2->isFinished);
    Step(6);
    // The second run's table replaced the first, whose reference was let go (or taken again).
    const int32_t secondTable = static_cast<CGLuaEvent*>(child2)->mLuaDataTable;
    ASSERT_NE(secondTable, CGLuaEvent::kNoReference);
    if (secondTable != firstTable) {
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, firstTable);
        EXPECT_FALSE(LuaDLL::lua_type(L, -1) == LuaInterface::LuaTypes::LUA_TTABLE)
            << "the first run's table is still held";
        LuaDLL::lua_pop(L, 1);
    }
    const std::vector<std::string> again = TakeCalls();
    EXPECT_EQ(std::count(again.begin(), again.end(), "Drama_Finish Scene8 userdata"), 1)
        << ::testing::PrintToString(again);
    EXPECT_EQ(std::count(again.begin(), again.end(), "Drama_Init userdata Scene8"), 0);
    // Stop after the finish calls nothing.
    drama2->Stop();
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(DramaStateMachine, ReleasingAnEventThatNeverStartedCallsNoScript) {
    Ref<GameObject> root = Node("Scene9");
    root->AddComponent<CGLuaDrama>();
    auto* late = Event<CGLuaEventContinue>("Late", root.Get(), 100.0f);
    Step(2);
    TakeCalls();
    late->ReleaseResource();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(late->status(), Status::FINISH);
}

CGLuaEvent* s_releaseAgain = nullptr;

// A script that releases the drama again from inside "DramaEvent_Release" finds the table already
// taken: one call per event, and no reference released twice.
TEST_F(DramaStateMachine, AReleaseFromInsideTheReleaseCallsNothingMore) {
    Ref<GameObject> root = Node("Scene10");
    auto* drama = root->AddComponent<CGLuaDrama>();
    auto* ev = Event<CGLuaEventTrapTrigger>("Trap", root.Get());
    Step(2);
    TakeCalls();
    s_releaseAgain = ev;
    LuaDLL::lua_pushcfunction(L, [](lua_State*) {
        s_releaseAgain->ReleaseResource();
        return 0;
    });
    LuaDLL::lua_setglobal(L, "release_again");
    Run("local inner = DramaEvent_Release\n"
        "DramaEvent_Release = function(...) inner(...) release_again() end");
    drama->ReleaseResource();
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"DramaEvent_Release CGLuaEventTrapTrigger Scene10 table userdata"}));
}

}  // namespace
}  // namespace drama_test
