// The cutscene kinds that do work of their own: the timed kinds, the finishing releases, shake,
// screen tint, UI tween, play-other and trigger, each over a real VM in real frames.
#include "DramaFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/drama/CGLuaEventPlayOther.h"
#include "content/drama/CGLuaEventScreenTint.h"
#include "content/drama/CGLuaEventShake.h"
#include "content/drama/CGLuaEventTimed.h"
#include "content/drama/CGLuaEventTrigger.h"
#include "content/drama/CGLuaEventUITween.h"
#include "engine/math/AnimationCurve.h"
#include "ui/toolkit/tweens/TweenPosition.h"
#include "ui/toolkit/tweens/TweenScale.h"

namespace drama_test {
namespace {

using VornicEngine::Vector3;

// Compares whole recorded lines, so function name, event kind, drama name and argument types must
// all match for a call to count. A line that was not recorded gives 0.
size_t Count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

// Gives each test a drama of its own on a node named "Cut", and that name shows up in the recorded
// script calls the tests compare. Events are hung below m_root before the first Step, so their
// fields can still be set before they start.
class CutsceneBehaviour : public DramaFixture {
protected:
    CutsceneBehaviour() {
        m_root = Node("Cut");
        m_drama = m_root->AddComponent<CGLuaDrama>();
    }
    // The frame in which `event` finished (from 1), or 0 within `limit` frames.
    int FramesUntilFinished(RQK::WEvent* event, int limit = 500) {
        // Steps before it looks, so an event that ends in its first frame gives 1 and 0 stays free
        // to mean "not finished". An event that had already finished before the call also gives 1.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (event->IsFinish()) return frame;
        }
        return 0;
    }

    Ref<GameObject> m_root;
    // A plain pointer to the component on m_root's node, so it is good only while that component
    // lives.
    CGLuaDrama* m_drama = nullptr;
};

// The expected frames follow from a step of 0.02 s: 0.1 s is 5 frames, 3 s is 150 and 10 s is 500.
// Cases whose lambda sets no field rely on the kind's default time.
TEST_F(CutsceneBehaviour, TimedKindsFinishWhenTheirTimeIsUp) {
    struct Case {
        const char* label;
        std::function<RQK::WEvent*(GameObject*)> make;
        int frame;  // 0: never within the limit
    };
    const std::vector<Case> cases = {
        {"ContinueForTenthOfASecond",
         [](GameObject* root) {
             auto* e = Event<CGLuaEventContinue>("C", root);
             e->continueTime = 0.1f;
             return e;
         },
         5},
        {"HeadDisplayOfZeroFinishesAtOnce", [](GameObject* root) { return Event<CGLuaEventHeadDisplay>("H", root); },
         1},
        {"PlayAniEndsAfterTenSeconds", [](GameObject* root) { return Event<CGLuaEventPlayAni>("A", root); }, 500},
        {"PlayFxOfMinusOneRunsOn", [](GameObject* root) { return Event<CGLuaEventPlayFx>("F", root); }, 0},
        {"ShowTextForThreeSeconds", [](GameObject* root) { return Event<CGLuaEventShowText>("T", root); }, 150},
        {"ScaleCountsItsTime",
         [](GameObject* root) {
             // The id is set because a scale without one takes another path, which has its own
             // test below. 0.2 s at 0.02 s a frame gives the 10 expected frames.
             auto* e = Event<CGLuaEventScale>("S", root);
             e->id = "actor";
             e->time = 0.2f;
             return e;
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RQK::WEvent* event = c.make(m_root.Get());
        // The limit lies above the longest case. With the default of 500, an animation ending in
        // frame 501 would come back as 0 and miss the tolerance of one frame.
        const int frame = FramesUntilFinished(event, 520);
        // "Never" needs an exact test: with the tolerance of one frame, an effect that finished in
        // frame 1 would pass as 0.
        if (c.frame == 0) {
            EXPECT_EQ(frame, 0);
        } else {
            EXPECT_NEAR(frame, c.frame, 1);
        }
        // Removed at once, so the next case does not share the drama with an event that may still
        // be running, as the effect is.
        VornicEngine::Object::DestroyImmediate(event->gameObject());
    }
}

// The animation calls "DramaEvent_Release" at each finish and the drama's release once more; the
// screen text at its first finish only; the table is kept until the drama's release.
TEST_F(CutsceneBehaviour, FinishingKindsReleaseToTheScriptsAndKeepTheirTables) {
    auto* ani = Event<CGLuaEventPlayAni>("Ani", m_root.Get());
    auto* text = Event<CGLuaEventShowText>("Text", m_root.Get());
    // One frame starts both events. Taking the calls afterwards throws away the init and start
    // lines, so the comparison below sees nothing but releases.
    Step();
    TakeCalls();
    ani->Finish();
    // The second Finish of each kind tells them apart: the animation reports again, the text does
    // not. No frame runs in between, so the releases come from inside Finish itself.
    ani->Finish();
    text->Finish();
    text->Finish();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "DramaEvent_Release CGLuaEventPlayAni Cut table userdata",
                               "DramaEvent_Release CGLuaEventPlayAni Cut table userdata",
                               "DramaEvent_Release CGLuaEventShowText Cut table userdata",
                           }));
    EXPECT_NE(ani->mLuaDataTable, CGLuaEvent::kNoReference);
    // The drama's release reports each event once more, even the text whose second Finish was
    // silent. The lines are counted, not compared as a list, so their order and other calls made
    // here do not matter.
    m_drama->ReleaseResource();
    const auto calls = TakeCalls();
    EXPECT_EQ(Count(calls, "DramaEvent_Release CGLuaEventPlayAni Cut table userdata"), 1u);
    EXPECT_EQ(Count(calls, "DramaEvent_Release CGLuaEventShowText Cut table userdata"), 1u);
}

// "DramaEvent_Start" may set the animation's end time through the event.
TEST_F(CutsceneBehaviour, TheStartScriptMaySetTheAnimationsEndTime) {
    // Static because the function given to Lua must be a plain function pointer, and a lambda
    // converts to one only when it captures nothing. A static local can be used without a capture.
    static CGLuaEventPlayAni* s_ani = nullptr;
    s_ani = Event<CGLuaEventPlayAni>("Ani", m_root.Get());
    LuaDLL::lua_pushcfunction(L, [](lua_State*) {
        s_ani->SetEndTime(0.1f);
        return 0;
    });
    LuaDLL::lua_setglobal(L, "short_end");
    // Replaces the recording start function, and must do so before the first frame, in which the
    // event starts and calls it. The end time of 0.1 s then gives about 5 frames in place of the
    // default 500.
    Run("DramaEvent_Start = function() short_end() end");
    EXPECT_NEAR(FramesUntilFinished(s_ani), 5, 1);
}

TEST_F(CutsceneBehaviour, ScaleWithoutAnIdCallsNoScriptAndStillCountsDown) {
    auto* scale = Event<CGLuaEventScale>("Unnamed", m_root.Get());
    scale->time = 0.1f;
    // Accepts frames 5 to 7. The time of 0.1 s is 5 steps of 0.02 s, so the missing id must not
    // cut the countdown short.
    EXPECT_NEAR(FramesUntilFinished(scale), 6, 1);
    const auto calls = TakeCalls();
    // Matches by the start of the line, so a start call for any event or with any arguments would
    // be found. The rfind from position 0 can match only at the very beginning.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("DramaEvent_Start", 0) == 0; }),
              0);
    // The message may come as an exception or as an error, so both logs are searched and a hit in
    // either is enough.
    bool logged = false;
    for (const std::string& text : Logged(VornicEngine::LogType::Exception)) {
        logged = logged || text.find("not set EventScale id,Unnamed") != std::string::npos;
    }
    for (const std::string& text : Logged(VornicEngine::LogType::Error)) {
        logged = logged || text.find("not set EventScale id,Unnamed") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(CutsceneBehaviour, AShakeEndsExactlyWhereItStarted) {
    Ref<GameObject> actor = Node("Actor");
    // A start away from the origin on all three axes, so a shake that put the actor back at zero
    // would fail the checks at the end.
    actor->transform()->SetlocalPosition({1.5f, 2.0f, -3.0f});
    auto* shake = Event<CGLuaEventShake>("Shake", m_root.Get());
    // The intensity falls from 0.5 to 0.1 over one second, so it stays above zero for the whole
    // half second of the shake.
    shake->m_IntencityCurve = VornicEngine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.1f);
    shake->m_FrequencyCurve = VornicEngine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);  // reads 0: 0.1 is used
    shake->Shake(actor.Get(), 0.0f, 0.0f, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(shake->m_frequency, 0.1f);
    bool moved = false;
    // Ten frames are 0.2 s, well inside the 0.5 s of the shake. The flag gathers over all of them
    // because a single frame could happen to show the actor at its start position.
    for (int i = 0; i < 10; ++i) {
        Step();
        moved = moved || actor->transform()->localPosition() != Vector3{1.5f, 2.0f, -3.0f};
    }
    EXPECT_TRUE(moved);
    EXPECT_NE(FramesUntilFinished(shake), 0);
    const Vector3 end = actor->transform()->localPosition();
    // Compared exactly, not within a tolerance: the start position has to be put back as it was.
    // Adding and subtracting offsets would leave rounding errors that fail here.
    EXPECT_EQ(end.x, 1.5f);
    EXPECT_EQ(end.y, 2.0f);
    EXPECT_EQ(end.z, -3.0f);
}

TEST_F(CutsceneBehaviour, AShakeWithoutTimeSaysSoAndFinishesAtOnce) {
    Ref<GameObject> actor = Node("Actor");
    auto* shake = Event<CGLuaEventShake>("Shake", m_root.Get());
    // Both the field and the argument are negative, so neither can supply a time. The event must
    // then end in frame 1 with the error logged, and not shake on without an end.
    shake->m_time = -1.0f;
    shake->Shake(actor.Get(), 1.0f, 1.0f, -1.0f);
    EXPECT_EQ(FramesUntilFinished(shake), 1);
    const auto errors = Logged(VornicEngine::LogType::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Shake time is not set"), errors.end());
}

TEST_F(CutsceneBehaviour, ScreenTintFollowsItsCurveToItsLastKey) {
    Ref<GameObject> empty = Node("EmptyTint", m_root.Get());
    auto* instant = empty->AddComponent<CGLuaEventScreenTint>();
    EXPECT_EQ(instant->tint, (VornicEngine::Color{0, 0, 0, 0})) << "an unset colour is all zeros";
    // The first tint has no curve and finishes here, before the second one is made, so it plays no
    // part in the frame count below.
    Step();
    EXPECT_TRUE(instant->IsFinish()) << "an empty curve finishes in the first frame";

    Ref<GameObject> spriteObject = Node("Screen");
    auto* sprite = spriteObject->AddComponent<UISprite>();
    auto* tint = Event<CGLuaEventScreenTint>("Tint", m_root.Get(), 0.1f);
    // Alpha goes from 1 at 0 s to 0 at 0.2 s. With the delay of 0.1 s given above, that is 0.3 s
    // or 15 frames, and the sprite must be left at the last key's 0.
    tint->mAlphaCurve = VornicEngine::AnimationCurve::Linear(0.0f, 1.0f, 0.2f, 0.0f);
    tint->SetUISprite(sprite);
    const int frame = FramesUntilFinished(tint);
    // 0.1 s of delay, then 0.2 s of curve.
    EXPECT_NEAR(frame, 15, 1);
    EXPECT_NEAR(sprite->alpha(), 0.0f, 1e-4f);
}

// A trigger calls "DramaEvent_Update" in the frame it starts, after "DramaEvent_Start", then every
// frame until the scripts finish it.
TEST_F(CutsceneBehaviour, TriggerUpdatesTheScriptsEveryFrameUntilFinished) {
    auto* trap = Event<CGLuaEventTrapTrigger>("Trap", m_root.Get());
    // A single frame covers the drama's init, the event's start and its first update, in that
    // order.
    Step();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "Drama_Init userdata Cut",
                               "DramaEvent_Start CGLuaEventTrapTrigger Cut table userdata",
                               "DramaEvent_Update CGLuaEventTrapTrigger Cut table userdata",
                           }));
    // Two frames give two lines, one update each: init and start are not repeated.
    Step(2);
    EXPECT_EQ(TakeCalls().size(), 2u);
    // After the finish neither an update nor a release of the trap is recorded. The drama, whose
    // only event has ended, reports its own finish, and does so once over two frames.
    trap->Finish();
    Step(2);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Drama_Finish Cut userdata"}));
}

TEST_F(CutsceneBehaviour, PlayOtherWaitsForItsBlockOnceHandedOver) {
    auto* other = Event<CGLuaEventPlayOther>("Other", m_root.Get());
    Ref<GameObject> block = Node("Block");
    auto* first = Event<ProbeEvent>("B1", block.Get());
    // Sits one node deeper than the first event, so the count of 2 below shows that SetEvent looks
    // through the whole block and not just its top level.
    auto* second = Event<ProbeEvent>("B2", Node("Inner", block.Get()).Get());
    Step(3);
    EXPECT_FALSE(other->IsFinish()) << "waits until SetEvent";
    other->SetEvent(block.Get());
    EXPECT_EQ(other->mEvents.get().size(), 2u);
    // The block's node is not under the drama's node, so its events get this drama only through
    // the handover.
    EXPECT_EQ(first->drama(), m_drama);
    Step(2);
    // Both inner events are still running, so the outer one has to wait. One frame after both have
    // ended it notices and finishes.
    EXPECT_FALSE(other->IsFinish());
    first->Finish();
    second->Finish();
    Step();
    EXPECT_TRUE(other->IsFinish());
}

// The toolkit's position tween on the event's object: held at its start through the event's delay,
// then run for its duration; the event finishes when the tween has disabled itself.
TEST_F(CutsceneBehaviour, UITweenHoldsItsTweenStillUntilItRunsThenWaitsForIt) {
    // The delay of 0.2 s is 10 frames. The checks after 8 frames, at 0.16 s, therefore fall while
    // the event still waits.
    auto* tween = Event<CGLuaEventUITween>("Tween", m_root.Get(), 0.2f);
    auto* position = tween->gameObject()->AddComponent<TweenPosition>();
    position->ignoreTimeScale = false;
    position->from = {0, 0, 0};
    position->to = {10, 0, 0};
    position->duration = 0.1f;
    Step(8);
    // The test does not assign mTweener, so the event has found the tween on its own node by now.
    // It holds the tween by setting its amount per delta to 0, which leaves it enabled but still.
    EXPECT_EQ(tween->mTweener.Get(), position);
    EXPECT_EQ(tween->gameObject()->transform()->localPosition().x, 0.0f) << "held still through the delay";
    EXPECT_EQ(position->amountPerDelta(), 0.0f);
    // About 2 frames of delay are left and the tween takes 0.1 s or 5 more, so some 7 frames are
    // expected and 12 leaves slack.
    const int frame = FramesUntilFinished(tween);
    EXPECT_NE(frame, 0);
    EXPECT_LE(frame, 12);
    EXPECT_FALSE(position->enabled());
    EXPECT_NEAR(tween->gameObject()->transform()->localPosition().x, 10.0f, 1e-3f);
    // The speed is one over the duration, 1 / 0.1 = 10. Had the 0 of the delay stayed in place,
    // the tween would never have moved.
    EXPECT_NEAR(position->amountPerDelta(), 10.0f, 1e-3f) << "its speed restored";

    // Pointing the tween at another node: a position, rotation or scale tween takes it.
    Ref<GameObject> other = Node("Other");
    tween->SetTweenTransform(other->transform());
    EXPECT_EQ(position->cachedTransform(), other->transform());
    auto* scaleEvent = Event<CGLuaEventUITween>("Scale", m_root.Get());
    auto* scale = scaleEvent->gameObject()->AddComponent<TweenScale>();
    // No frame runs for this event, so its tweener is handed over directly instead of being found.
    scaleEvent->mTweener = Ref<UITweener>(scale);
    scaleEvent->SetTweenTransform(other->transform());
    EXPECT_EQ(scale->cachedTransform(), other->transform());
}

TEST_F(CutsceneBehaviour, UITweenWithoutATweenerFinishesAtOnce) {
    auto* tween = Event<CGLuaEventUITween>("Bare", m_root.Get());
    // With nothing to wait for, the event must not hang: it ends in its first frame.
    EXPECT_EQ(FramesUntilFinished(tween), 1);
}

// Every float of a file or a script in the cutscene kinds that time or move themselves, set to a
// value that is no number, infinite, zero, negative or huge: frames run (under the sanitizers)
// without a crash, and an actor that is shaken stays at finite places.
TEST_F(CutsceneBehaviour, TimesSpeedsAndCurvesTakeAnyFloat) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each maker puts the value under test into one kind's fields. The actor is passed to all of
    // them but used only by the shake.
    struct Kind {
        const char* name;
        std::function<void(GameObject* root, GameObject* actor, float v)> make;
    };
    const Kind kinds[] = {
        {"delay", [](GameObject* root, GameObject*, float v) { Event<CGLuaEventContinue>("C", root, v); }},
        {"continue",
         [](GameObject* root, GameObject*, float v) { Event<CGLuaEventContinue>("C", root)->continueTime = v; }},
        {"head display",
         [](GameObject* root, GameObject*, float v) { Event<CGLuaEventHeadDisplay>("H", root)->duration = v; }},
        {"play animation",
         [](GameObject* root, GameObject*, float v) {
             auto* e = Event<CGLuaEventPlayAni>("A", root);
             e->speed = v;
             e->start = v;
             e->end = v;
             // Passes the value by the scripts' route too, besides writing the field directly.
             e->SetEndTime(v);
         }},
        {"effect", [](GameObject* root, GameObject*, float v) { Event<CGLuaEventPlayFx>("F", root)->duration = v; }},
        {"scale",
         [](GameObject* root, GameObject*, float v) {
             auto* e = Event<CGLuaEventScale>("S", root);
             e->time = v;
             e->scale = v;
         }},
        {"shake",
         [](GameObject* root, GameObject* actor, float v) {
             auto* e = Event<CGLuaEventShake>("K", root);
             e->m_IntencityCurve = VornicEngine::AnimationCurve::Linear(0.0f, v, 1.0f, v);
             // Here the value is also the time of the last key, so the keys can lie at the same
             // time, in reverse order or at no valid time at all.
             e->m_FrequencyCurve = VornicEngine::AnimationCurve::Linear(0.0f, v, v, 0.1f);
             e->Shake(actor, v, v, v);
         }},
        {"tint",
         [](GameObject* root, GameObject*, float v) {
             auto* e = Event<CGLuaEventScreenTint>("T", root);
             e->mAlphaCurve = VornicEngine::AnimationCurve::Linear(0.0f, v, v, 1.0f);
         }},
    };
    for (const Kind& k : kinds) {
        for (const float v : {nan, inf, -inf, 0.0f, -2.0f, 1e30f}) {
            SCOPED_TRACE(std::string(k.name) + " = " + std::to_string(v));
            // A new drama and actor for each value, so a value that spoils one run cannot reach
            // the next.
            Ref<GameObject> root = Node("Cut");
            root->AddComponent<CGLuaDrama>();
            Ref<GameObject> actor = Node("Actor");
            k.make(root.Get(), actor.Get(), v);
            // 30 frames are 0.6 s, enough for short or zero times to end while huge ones are still
            // running.
            Step(30);
            const Vector3 p = actor->transform()->localPosition();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            // Destroyed while the odd values are still in the fields, so the teardown is run with
            // them as well.
            VornicEngine::Object::DestroyImmediate(root.Get());
            VornicEngine::Object::DestroyImmediate(actor.Get());
        }
    }
}

// What the running test's script does when one of its drama functions is called.
std::function<void(const std::string&)> g_onDramaCall;

// Lua takes a plain function that cannot capture, so the test's behaviour is reached through
// g_onDramaCall. While that is empty the hook does nothing.
int DramaHook(lua_State* L) {
    const std::string name = LuaDLL::lua_tostring(L, 1).value_or("");
    if (g_onDramaCall) g_onDramaCall(name);
    return 0;
}

// From inside each script call a drama makes (an event's start, its updates, its release, the
// drama's finish) the script destroys the drama, the event, or restarts the drama: nothing runs
// on freed memory (under the address sanitizer) and no call comes twice for one event step.
TEST_F(CutsceneBehaviour, ScriptCallsThatDestroyOrRestartTheDrama) {
    LuaDLL::lua_pushcfunction(L, &DramaHook);
    LuaDLL::lua_setglobal(L, "hook");
    // Each wrapper keeps its own copy of the recording function and calls it before the hook, so a
    // call is in the record even when the hook then destroys the drama that made it.
    Run("for _, n in ipairs({ 'DramaEvent_Start', 'DramaEvent_Update', 'DramaEvent_Release', 'Drama_Finish' }) do\n"
        "  local noted = _G[n]\n"
        "  _G[n] = function(...) noted(...); hook(n) end\n"
        "end\n");
    enum class Act { DestroyDrama, DestroyEvent, Restart };
    for (const char* trigger : {"DramaEvent_Start", "DramaEvent_Update", "DramaEvent_Release", "Drama_Finish"}) {
        for (const Act act : {Act::DestroyDrama, Act::DestroyEvent, Act::Restart}) {
            SCOPED_TRACE(std::string(trigger) + " / " + std::to_string(static_cast<int>(act)));
            // Named "Cut2" so that its finish reports can be told from those of the fixture's own
            // drama "Cut".
            Ref<GameObject> root = Node("Cut2");
            auto* drama = root->AddComponent<CGLuaDrama>();
            auto* trap = Event<CGLuaEventTrapTrigger>("Trap", root.Get());
            Ref<GameObject> trapObject(trap->gameObject());
            int fired = 0;
            g_onDramaCall = [&](const std::string& name) {
                // Acts on the first matching call only. The counter goes up before the act, so
                // calls made from inside the destroy or restart pass straight through. Without it,
                // a restart from the start call would start the event again and restart without
                // end.
                if (name != trigger || fired++ > 0) return;
                switch (act) {
                    case Act::DestroyDrama:
                        VornicEngine::Object::DestroyImmediate(root.Get());
                        break;
                    case Act::DestroyEvent:
                        VornicEngine::Object::DestroyImmediate(trapObject.Get());
                        break;
                    case Act::Restart:
                        drama->RestartDrama();
                        break;
                }
            };
            Step(2);
            // The act may have destroyed the trap, so the plain pointer is checked for life before
            // anything is read through it. A trap that survived is finished by hand so that the
            // drama gets to its finish report.
            if (VornicEngine::IsAlive(trap) && !trap->IsFinish()) trap->Finish();
            Step(3);
            // The lambda refers to locals of this pass of the loop, so it has to go before they
            // do. Clearing it here also keeps the destroy below from reaching it.
            g_onDramaCall = nullptr;
            const std::vector<std::string> calls = TakeCalls();
            // Once per run: a drama restarted from its finish report finishes (and reports) again.
            EXPECT_LE(Count(calls, "Drama_Finish Cut2 userdata"), act == Act::Restart ? 2u : 1u);
            VornicEngine::Object::DestroyImmediate(root.Get());
        }
    }
}

}  // namespace
}  // namespace drama_test
