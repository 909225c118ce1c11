/*
 * Checks the tween components by stepping frames of fixed length or by calling Sample directly,
 * then reading what reaches the widget, camera, light, sound source or transform. A probe tween
 * catches the factor after easing, and a table of kinds scales their readings alike so that one
 * loop can run them through the play styles. Further tests follow the finish report from the
 * global hook through the finish list to the receiver's message, and the release of script
 * callbacks. The notify hook, the current tween and the Lua state are static, so a test that sets
 * the hook or the state has to clear it before its locals go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/tweens/AnimatedAlpha.h"
#include "ui/toolkit/tweens/AnimatedWidget.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/tweens/TweenColor.h"
#include "ui/toolkit/tweens/TweenFOV.h"
#include "ui/toolkit/tweens/TweenFill.h"
#include "ui/toolkit/tweens/TweenHeight.h"
#include "ui/toolkit/tweens/TweenOrthoSize.h"
#include "ui/toolkit/tweens/TweenPosition.h"
#include "ui/toolkit/tweens/TweenRotation360.h"
#include "ui/toolkit/tweens/TweenScale.h"
#include "ui/toolkit/tweens/TweenTransform.h"
#include "ui/toolkit/tweens/TweenVolume.h"
#include "ui/toolkit/tweens/TweenWidth.h"

namespace ToolkitTests {
namespace {

using LuaInterface::LuaDLL;
using LuaInterface::LuaState;
using LuaInterface::wLua;

// Records what Sample hands to OnUpdate.
class ProbeTween : public UITweener {
public:
    // Gets one entry per OnUpdate, in step with finished, so its size also tells how many steps
    // changed the value.
    std::vector<float> factors;
    std::vector<bool> finished;

protected:
    // The factor arrives after easing and the response curve, so the probe sees what another kind
    // would apply to its target.
    void OnUpdate(float factor, bool isFinished) override {
        factors.push_back(factor);
        finished.push_back(isFinished);
    }
};

// Counts the layout requests it gets.
class CountingLayout : public UILayout {
public:
    int requests = 0;
    // Left empty so that a request is counted without moving the items.
    void Reposition() override {}
    // Only true asks for a layout; clearing the flag adds nothing.
    void SetrepositionNow(bool value) override { requests += value ? 1 : 0; }
};

class TweenTest : public ToolkitFixture {
protected:
    // A tween of kind T on a fresh object; the frames then run with a quarter second each.
    template <typename T>
    T* Make(const std::string& name = "tweened") {
        auto go = Node(name);
        // The caller gets a bare component pointer and the local reference ends with this call, so
        // keep has to hold the object.
        keep.push_back(go);
        return go->AddComponent<T>();
    }
    // At the default duration one frame moves the factor by 0.25. The value is exact in binary, so
    // repeated steps add up without rounding error.
    static constexpr float kDt = 0.25f;
};

TEST_F(TweenTest, EasingShapesTheFactor) {
    auto* t = Make<ProbeTween>();
    // Takes the response curve out, so the factor can be compared with the easing formula alone.
    t->animationCurve = nullptr;
    struct Case {
        UITweener::Method method;
        bool steeper;
        float in;
        float out;
    };
    // The steeper rows follow squares: EaseIn at 0.5 gives 0.5 * 0.5 = 0.25, EaseOut gives 1 -
    // 0.25 = 0.75. BounceIn at 0.3 expects 7.5685 * 0.3 * 0.3 = 0.681165; the factor 7.5625 used
    // in the other bounce rows would give 0.680625, which the 1e-5 tolerance tells apart.
    // BounceOut at 0 is 1 minus the bounce at 1, which comes to about 0.
    const Case cases[] = {
        {UITweener::Method::Linear, false, 0.3f, 0.3f},
        {UITweener::Method::Linear, false, 1.7f, 1.0f},  // clamped first
        {UITweener::Method::EaseIn, false, 0.5f, 1.0f - std::sin(0.5f * 3.1415927f / 2)},
        {UITweener::Method::EaseIn, true, 0.5f, 0.25f},
        {UITweener::Method::EaseOut, false, 0.5f, std::sin(0.5f * 3.1415927f / 2)},
        {UITweener::Method::EaseOut, true, 0.5f, 0.75f},
        {UITweener::Method::EaseInOut, false, 0.25f, 0.25f - std::sin(0.5f * 3.1415927f) / (2 * 3.1415927f)},
        {UITweener::Method::EaseInOut, true, 0.25f, 0.125f},
        {UITweener::Method::EaseInOut, true, 0.5f, 0.5f},  // sign of 0 counts as +1
        {UITweener::Method::BounceIn, false, 0.3f, 0.681165f},
        {UITweener::Method::BounceIn, false, 0.5f, 7.5625f * 0.045454f * 0.045454f + 0.75f},
        {UITweener::Method::BounceOut, false, 1.0f, 1.0f},
        {UITweener::Method::BounceOut, false, 0.0f, 1.0f - (7.5625f * 0.0454546f * 0.0454546f + 0.984375f)},
    };
    for (const Case& c : cases) {
        t->method = c.method;
        t->steeperCurves = c.steeper;
        // Emptied for each row, so the size check below proves that one Sample call makes exactly
        // one OnUpdate call.
        t->factors.clear();
        t->Sample(c.in, false);
        ASSERT_EQ(t->factors.size(), 1u);
        EXPECT_NEAR(t->factors[0], c.out, 1e-5f) << static_cast<int>(c.method) << " " << c.steeper << " " << c.in;
    }
    // The default response curve is the straight line.
    t->method = UITweener::Method::Linear;
    // With Linear easing the curve is all that could still bend the factor, so input and output
    // must agree.
    t->animationCurve = UITweener::DefaultCurve();
    for (float f : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        t->factors.clear();
        t->Sample(f, false);
        EXPECT_NEAR(t->factors[0], f, 1e-6f);
    }
}

// Each kind driven from a start to an end whose reading maps the factor f to 10 f.
struct KindCase {
    const char* name;
    // Adds whatever the tween drives, then the tween itself, and returns it through the base class
    // so the loop can set the style.
    std::function<UITweener*(GameObject*)> make;
    // Scales the driven value to 10 f. For width, f = 0.25 gives 10 + 0.25 * 100 = 35, and (35 -
    // 10) / 10 = 2.5.
    std::function<float(GameObject*)> read;
};

// The transform case stores two more objects in keep. Its lambda captures keep by reference, so
// keep must outlive the returned list.
std::vector<KindCase> KindCases(std::vector<Ref<GameObject>>& keep) {
    return {
        {"alpha",
         [](GameObject* go) {
             go->AddComponent<QuadWidget>();
             auto* t = go->AddComponent<TweenAlpha>();
             t->from = 0;
             t->to = 1;
             return t;
         },
         [](GameObject* go) { return go->GetComponent<UIWidget>()->alpha() * 10; }},
        {"color",
         [](GameObject* go) {
             go->AddComponent<QuadWidget>();
             auto* t = go->AddComponent<TweenColor>();
             t->from = Color(0, 0, 0, 1);
             t->to = Color(1, 0, 0, 1);
             return t;
         },
         [](GameObject* go) { return go->GetComponent<UIWidget>()->color().r * 10; }},
        {"fill",
         [](GameObject* go) {
             go->AddComponent<UISprite>();
             auto* t = go->AddComponent<TweenFill>();
             t->from = 0;
             t->to = 1;
             return t;
         },
         [](GameObject* go) { return go->GetComponent<UIBasicSprite>()->fillAmount() * 10; }},
        {"fov",
         [](GameObject* go) {
             go->AddComponent<Camera>();
             auto* t = go->AddComponent<TweenFOV>();
             t->from = 0;
             t->to = 10;
             return t;
         },
         [](GameObject* go) { return go->GetComponent<Camera>()->fieldOfView(); }},
        {"orthoSize",
         [](GameObject* go) {
             go->AddComponent<Camera>();
             auto* t = go->AddComponent<TweenOrthoSize>();
             t->from = 0;
             t->to = 10;
             return t;
         },
         [](GameObject* go) { return go->GetComponent<Camera>()->orthographicSize(); }},
        {"height",
         [](GameObject* go) {
             go->AddComponent<QuadWidget>();
             auto* t = go->AddComponent<TweenHeight>();
             // A span of 100 puts every quarter step on a whole height (35, 60, 85), so rounding
             // to whole units cannot disturb the readings.
             t->from = 10;
             t->to = 110;
             return t;
         },
         [](GameObject* go) { return (go->GetComponent<UIWidget>()->height() - 10) / 10.0f; }},
        {"width",
         [](GameObject* go) {
             go->AddComponent<QuadWidget>();
             auto* t = go->AddComponent<TweenWidth>();
             t->from = 10;
             t->to = 110;
             return t;
         },
         [](GameObject* go) { return (go->GetComponent<UIWidget>()->width() - 10) / 10.0f; }},
        {"scale",
         [](GameObject* go) {
             auto* t = go->AddComponent<TweenScale>();
             t->from = Vector3::zero();
             t->to = Vector3(10, 10, 10);
             return t;
         },
         [](GameObject* go) { return go->transform()->localScale().y; }},
        {"position",
         [](GameObject* go) {
             auto* t = go->AddComponent<TweenPosition>();
             // from stays at its default, which has to be the origin for the first reading to be
             // 0.
             t->to = Vector3(10, 0, 0);
             return t;
         },
         [](GameObject* go) { return go->transform()->localPosition().x; }},
        {"rotation",
         [](GameObject* go) {
             auto* t = go->AddComponent<TweenRotation>();
             // Ending at 90 degrees keeps the Euler reading clear of the wrap at 360; 90 / 9 gives
             // the full reading of 10.
             t->to = Vector3(0, 0, 90);
             return t;
         },
         [](GameObject* go) { return go->transform()->localEulerAngles().z / 9; }},
        {"rotation360",
         [](GameObject* go) {
             auto* t = go->AddComponent<TweenRotation360>();
             t->from = Vector3(0, 0, 0);
             t->to = Vector3(0, 0, 90);
             return t;
         },
         [](GameObject* go) { return go->transform()->localEulerAngles().z / 9; }},
        {"volume",
         [](GameObject* go) {
             go->AddComponent<AudioSource>();
             auto* t = go->AddComponent<TweenVolume>();
             t->from = 0;
             t->to = 1;
             return t;
         },
         [](GameObject* go) { return go->GetComponent<AudioSource>()->volume() * 10; }},
        {"transform",
         [&keep](GameObject* go) {
             auto start = MakeRef<GameObject>("start");
             auto end = MakeRef<GameObject>("end");
             end->transform()->Setposition({10, 0, 0});
             // start and end are locals of this lambda, while the tween reads their transforms in
             // later frames; keep holds the objects until then.
             keep.push_back(start);
             keep.push_back(end);
             auto* t = go->AddComponent<TweenTransform>();
             t->from = Ref<Transform>(start->transform());
             t->to = Ref<Transform>(end->transform());
             return t;
         },
         [](GameObject* go) { return go->transform()->position().x; }},
    };
}

TEST_F(TweenTest, EveryKindAtStartMiddleAndEndOfEachStyle) {
    struct StyleCase {
        UITweener::Style style;
        // Readings (10 f) after frames 1..7 of a quarter second; the first frame only starts.
        std::vector<float> readings;
        bool enabledAtEnd;
        Direction directionAtEnd;
    };
    // With steps of 0.25 the factor reaches exactly 1 in frame 5, where all three styles still
    // read 10. Frame 6 goes past it to 1.25: Once stays at the end and disables itself, Loop wraps
    // to 0.25 and reads 2.5, PingPong reflects to 0.75, reads 7.5 and now runs in reverse.
    const StyleCase styles[] = {
        {UITweener::Style::Once, {0, 2.5f, 5, 7.5f, 10, 10, 10}, false, Direction::Forward},
        {UITweener::Style::Loop, {0, 2.5f, 5, 7.5f, 10, 2.5f, 5}, true, Direction::Forward},
        {UITweener::Style::PingPong, {0, 2.5f, 5, 7.5f, 10, 7.5f, 5}, true, Direction::Reverse},
    };
    for (const StyleCase& s : styles) {
        for (const KindCase& k : KindCases(keep)) {
            auto go = Node(k.name);
            keep.push_back(go);
            UITweener* t = k.make(go.Get());
            t->style = s.style;
            int finishes = 0;
            t->AddOnFinished(EventDelegate::Callback([&] { ++finishes; }));
            for (size_t frame = 0; frame < s.readings.size(); ++frame) {
                // One frame at a time, so that each step is read before the next one overwrites
                // it.
                Frames(1, kDt);
                EXPECT_NEAR(k.read(go.Get()), s.readings[frame], 1e-3f)
                    << k.name << " style " << static_cast<int>(s.style) << " frame " << frame + 1;
            }
            EXPECT_EQ(t->enabled(), s.enabledAtEnd) << k.name;
            EXPECT_EQ(t->direction(), s.directionAtEnd) << k.name;
            // Passing the end is a finish for Once only; Loop and PingPong go on without
            // reporting.
            EXPECT_EQ(finishes, s.style == UITweener::Style::Once ? 1 : 0) << k.name;
            // Loop and PingPong are still running and keep holds the object, so it is switched off
            // to stay out of the frames of the cases that follow.
            go->SetActive(false);
        }
    }
}

TEST_F(TweenTest, DelayAndPlayTiming) {
    auto* t = Make<ProbeTween>();
    // Disabled first, so the check after Play shows that Play itself enables the tween.
    t->Setenabled(false);
    t->delay = 0.5f;
    // The first update step of a component's life does nothing, even from Play.
    t->Play();
    EXPECT_TRUE(t->enabled());
    EXPECT_TRUE(t->factors.empty());
    // Frame 1: the run starts (the clock time + delay is remembered); nothing before the delay.
    Frames(1, kDt);
    EXPECT_TRUE(t->factors.empty());
    Frames(1, kDt);
    EXPECT_TRUE(t->factors.empty());
    Frames(1, kDt);  // 0.5 s after the start: first change
    ASSERT_EQ(t->factors.size(), 1u);
    // The wait does not count towards the factor: the first change is one frame's worth, 0.25 s at
    // 1 per second, and not the whole 0.5 s since the start.
    EXPECT_FLOAT_EQ(t->factors[0], 0.25f);
}

TEST_F(TweenTest, ZeroDurationFinishesAtTheFirstCountingStep) {
    auto* t = Make<ProbeTween>();
    t->duration = 0;
    t->animationCurve = nullptr;
    // A zero duration has no usable 1 / duration and gives 1000 instead. A step of 0.25 s then
    // adds 250, which ends up as the factor 1.
    EXPECT_FLOAT_EQ(t->amountPerDelta(), 1000.0f);
    int finishes = 0;
    t->AddOnFinished(EventDelegate::Callback([&] { ++finishes; }));
    Frames(1, kDt);
    ASSERT_EQ(t->factors.size(), 1u);
    EXPECT_FLOAT_EQ(t->factors[0], 1.0f);
    EXPECT_TRUE(t->finished[0]);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(t->enabled());
    // Played the same way again, it reports the finish again at the next step.
    t->Play(true);
    // No frame has run since Play, so the second finish comes from an update step that Play makes
    // itself. This works because the component has already been through its first step.
    EXPECT_EQ(finishes, 2);
}

TEST_F(TweenTest, AmountPerDeltaAndDirection) {
    auto* t = Make<ProbeTween>();
    t->duration = 2;
    // The amount is 1 / duration, here 1 / 2, and its sign carries the direction.
    EXPECT_FLOAT_EQ(t->amountPerDelta(), 0.5f);
    t->PlayReverse();
    EXPECT_FLOAT_EQ(t->amountPerDelta(), -0.5f);
    EXPECT_EQ(t->direction(), Direction::Reverse);
    // A changed duration keeps the direction.
    t->duration = 4;
    EXPECT_FLOAT_EQ(t->amountPerDelta(), -0.25f);
    // Written values are clamped to 0..1000: a negative one becomes 0, which holds the tween.
    t->SetamountPerDelta(-5);
    EXPECT_FLOAT_EQ(t->amountPerDelta(), 0.0f);
    t->SetamountPerDelta(5000);
    EXPECT_FLOAT_EQ(t->amountPerDelta(), 1000.0f);
    // The factor is clamped to 1, and that is the position from which Toggle turns round below.
    t->SettweenFactor(1.5f);
    EXPECT_FLOAT_EQ(t->tweenFactor(), 1.0f);
    // Toggle: past 0, it turns round.
    t->SetamountPerDelta(0.25f);
    t->Toggle();
    EXPECT_FLOAT_EQ(t->amountPerDelta(), -0.25f);
    // ResetToBeginning in reverse starts from 1.
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(t->tweenFactor(), 1.0f);
}

TEST_F(TweenTest, HeldStillByZeroAmountUntilRestored) {
    auto* t = Make<TweenPosition>();
    t->to = Vector3(10, 0, 0);
    // The amount is stored rather than worked out on each read, so the caller has to save it
    // before writing 0 and write it back later.
    const float saved = t->amountPerDelta();
    t->SetamountPerDelta(0);
    Frames(5, kDt);
    EXPECT_EQ(t->transform()->localPosition(), Vector3::zero());
    // Standing still is not a finish, so the tween stays enabled and can go on.
    EXPECT_TRUE(t->enabled());
    t->SetamountPerDelta(saved);
    // The start was used up while the tween was held, so both frames count: 2 * 0.25 = 0.5, and
    // half of 10 is 5.
    Frames(2, kDt);
    EXPECT_NEAR(t->transform()->localPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, FinishListOneShotAndPersistentEntries) {
    auto* t = Make<ProbeTween>();
    // Short enough for the start and the whole run to fit into the three frames below.
    t->duration = 0.25f;
    std::vector<std::string> calls;
    // The second argument marks a one-shot entry, which leaves the list once it has been called.
    t->AddOnFinished(EventDelegate::Callback([&] { calls.push_back("once"); }), true);
    t->AddOnFinished(EventDelegate::Callback([&] {
        calls.push_back("kept");
        EXPECT_EQ(UITweener::current, t);
        // Added during the finish: it stays, ahead of the re-added entries.
        if (calls.size() == 3) t->AddOnFinished(EventDelegate::Callback([&] { calls.push_back("added"); }));
    }));
    auto receiver = Node("receiver");
    keep.push_back(receiver);
    std::vector<System::Object*> received;
    auto* marker = receiver->AddComponent<UIWidgetContainer>();
    marker->RegisterMessage("OnTweenDone", [&](System::Object* arg) { received.push_back(arg); });
    t->eventReceiver = receiver;
    t->callWhenFinished = "OnTweenDone";
    t->identity = "fade-in";
    // The global hook hears the finish before the list runs.
    UICamera::onNotifyHandler = [&](GameObject* go, const std::string& name, System::Object* obj, System::Object*) {
        calls.push_back(name + (obj == t && go == t->gameObject() ? "(tween)" : ""));
    };
    Frames(3, kDt);
    // The handler captures locals of this test by reference and must not stay installed after
    // them.
    UICamera::onNotifyHandler = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"UITweenerFinished(tween)", "once", "kept"}));
    ASSERT_EQ(received.size(), 1u);
    // The finish message carries the tween as its argument; it goes into received, so it does not
    // show up in calls.
    EXPECT_EQ(received[0], t);
    // current names the tween only while the finish is being reported.
    EXPECT_EQ(UITweener::current, nullptr);
    ASSERT_EQ(t->onFinished.size(), 2u);
    // Run again: the one-shot entry is gone, the added one runs first.
    t->ResetToBeginning();
    t->Play();
    calls.clear();
    Frames(3, kDt);
    // The hook was removed after the first run, so its entry is absent here.
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "kept"}));
}

TEST_F(TweenTest, AFinishReportThatDestroysClearsOrRestartsTheTween) {
    // At each stage of the finish report (the global hook, an entry of the finish list, the finish
    // message) the handler destroys the tween's object, clears the list or plays the tween again:
    // nothing runs on freed memory (address sanitizer) and no stage runs twice for one finish.
    enum class Stage { Hook, List, Message };
    enum class Act { Destroy, Clear, Restart };
    for (const Stage stage : {Stage::Hook, Stage::List, Stage::Message}) {
        for (const Act act : {Act::Destroy, Act::Clear, Act::Restart}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(stage)) + "/" + std::to_string(static_cast<int>(act)));
            auto go = Node("tweened");
            auto* t = go->AddComponent<ProbeTween>();
            t->duration = 0.25f;
            int hooks = 0, entries = 0, messages = 0;
            // Lets the chosen act happen once. It is set before the act runs, so a nested or later
            // report cannot destroy or restart the tween a second time.
            bool acted = false;
            const auto actNow = [&] {
                if (acted) return;
                acted = true;
                switch (act) {
                    case Act::Destroy:
                        Object::DestroyImmediate(go.Get());
                        break;
                    case Act::Clear:
                        // Empties the underlying list, in the List stage while the tween is still
                        // working through it.
                        t->onFinished.get().clear();
                        break;
                    case Act::Restart:
                        t->ResetToBeginning();
                        t->Play();
                        break;
                }
            };
            UICamera::onNotifyHandler = [&](GameObject*, const std::string& name, System::Object*, System::Object*) {
                // The hook is shared by other notifications, so only the finish is counted.
                if (name != "UITweenerFinished") return;
                ++hooks;
                if (stage == Stage::Hook) actNow();
            };
            t->AddOnFinished([&] {
                ++entries;
                if (stage == Stage::List) actNow();
            });
            // The receiver is an object of its own, so destroying the tween's object leaves it
            // able to take a message.
            auto receiver = Node("receiver");
            auto* marker = receiver->AddComponent<UIWidgetContainer>();
            marker->RegisterMessage("OnTweenDone", [&](System::Object*) {
                ++messages;
                if (stage == Stage::Message) actNow();
            });
            t->eventReceiver = receiver;
            t->callWhenFinished = "OnTweenDone";
            Frames(3, kDt);
            // Removed in each round, because the handler refers to counters and a tween that end
            // with the round.
            UICamera::onNotifyHandler = nullptr;
            EXPECT_TRUE(acted);
            // Exactly one hook call is due for each act, Restart included. The later stages may be
            // skipped once the tween is destroyed or its list cleared, so for them only a second
            // call is an error.
            EXPECT_EQ(hooks, 1);
            EXPECT_LE(entries, 1);
            EXPECT_LE(messages, 1);
            Object::DestroyImmediate(receiver.Get());
            // Under Act::Destroy the object is already destroyed, so DestroyImmediate has to
            // accept a repeat here.
            Object::DestroyImmediate(go.Get());
        }
    }
}

TEST_F(TweenTest, BeginPreparesAOneShotRunAndJumpsForZeroDuration) {
    auto go = Node("begin");
    keep.push_back(go);
    auto* grouped = go->AddComponent<TweenPosition>();
    grouped->tweenGroup = 3;
    grouped->style = UITweener::Style::Loop;
    // The grouped tween is passed over: a tween of group 0 is added.
    TweenPosition* t = TweenPosition::Begin(go.Get(), 2.0f, Vector3(8, 0, 0));
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t, grouped);
    EXPECT_EQ(t->style, UITweener::Style::Once);
    EXPECT_FLOAT_EQ(t->amountPerDelta(), 0.5f);
    // Begin takes the object's current position as the start, so the caller gives only the end.
    EXPECT_EQ(t->from, Vector3::zero());
    EXPECT_EQ(t->to, Vector3(8, 0, 0));
    // Found again on the next Begin.
    EXPECT_EQ(TweenPosition::Begin(go.Get(), 1.0f, Vector3(1, 0, 0)), t);

    int finishes = 0;
    t->AddOnFinished(EventDelegate::Callback([&] { ++finishes; }));
    grouped->Setenabled(false);
    // With a zero duration Begin writes the end value before it returns and leaves the tween
    // disabled. No finish is reported, unlike a zero-duration tween that reaches its end in an
    // update step.
    EXPECT_EQ(TweenPosition::Begin(go.Get(), 0.0f, Vector3(4, 2, 0)), t);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 2, 0));
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(finishes, 0);

    // The world-space form reads the world position.
    auto parent = Node("parent");
    keep.push_back(parent);
    parent->transform()->Setposition({100, 0, 0});
    // Passing false keeps the local position (4, 2, 0) under the new parent, so the world position
    // becomes (100 + 4, 2, 0). That is the start expected below, where the local form would give
    // (4, 2, 0).
    go->transform()->SetParent(parent->transform(), false);
    TweenPosition* w = TweenPosition::Begin(go.Get(), 1.0f, Vector3(0, 0, 0), true);
    EXPECT_TRUE(w->worldSpace);
    EXPECT_EQ(w->from, Vector3(104, 2, 0));
}

TEST_F(TweenTest, KindEdgeCases) {
    // Height 100 -> 101: 100.5 rounds to even, 100.51 up.
    auto* h = Make<TweenHeight>();
    // Added after the tween, so the tween has to find the widget later, when it samples.
    h->gameObject()->AddComponent<QuadWidget>();
    h->from = 100;
    h->to = 101;
    h->animationCurve = nullptr;
    h->Sample(0.5f, false);
    EXPECT_EQ(h->cachedWidget()->height(), 100);
    h->Sample(0.51f, false);
    EXPECT_EQ(h->cachedWidget()->height(), 101);

    // An overshooting curve scales past `to`; alpha stops at `to`.
    auto overshoot = MakeRef<AnimationCurve>(std::vector<Keyframe>{{0, 0}, {0.5f, 1.2f}, {1, 1}});
    auto* s = Make<TweenScale>();
    s->from = Vector3::zero();
    s->to = Vector3::one();
    s->animationCurve = overshoot;
    s->Sample(0.5f, false);
    EXPECT_NEAR(s->transform()->localScale().x, 1.2f, 1e-5f);
    auto* a = Make<TweenAlpha>();
    a->gameObject()->AddComponent<QuadWidget>();
    a->from = 0;
    a->to = 1;
    a->animationCurve = overshoot;
    a->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(a->value(), 1.0f);

    // A light driven down to black is switched off at the end.
    auto* c = Make<TweenColor>();
    auto* light = c->gameObject()->AddComponent<Light>();
    c->from = Color::white();
    c->to = Color::black();
    c->Sample(0.5f, false);
    EXPECT_TRUE(light->enabled());
    // Halfway the light is grey and stays on; it goes off with this last sample, when the colour
    // reaches black.
    c->Sample(1.0f, true);
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(c->value().r, 0.0f);

    // 0 -> 360 about z: each angle lerped turns (90 at a quarter); as rotations both ends agree.
    auto* r = Make<TweenRotation>();
    r->to = Vector3(0, 0, 360);
    r->animationCurve = nullptr;
    r->Sample(0.25f, false);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    r->quaternionLerp = true;
    r->Sample(0.25f, false);
    // Compared by angle, since a quaternion and its negative stand for the same rotation and their
    // components may differ.
    EXPECT_NEAR(Quaternion::Angle(r->transform()->localRotation(), Quaternion::identity()), 0.0f, 1e-2f);

    // Rotation360 ignores quaternionLerp and meets both ends exactly.
    auto* r360 = Make<TweenRotation360>();
    r360->from = Vector3(10, 20, 30);
    r360->to = Vector3(40, 50, 60);
    r360->quaternionLerp = true;
    r360->animationCurve = nullptr;
    for (float f : {0.0f, 1.0f}) {
        r360->Sample(f, false);
        // Both ends are compared with the rotation built straight from the Euler angles, so a
        // drift in either shows up as an angle above 0.
        const Quaternion want = Quaternion::Euler(f == 0 ? r360->from : r360->to);
        EXPECT_NEAR(Quaternion::Angle(r360->transform()->localRotation(), want), 0.0f, 1e-2f) << f;
    }

    // Volume without a sound source: an error at each look-up, and the tween disables itself.
    auto* v = Make<TweenVolume>();
    EXPECT_FLOAT_EQ(v->value(), 0.0f);
    EXPECT_FALSE(v->enabled());
    // Compares the whole error log, so nothing earlier in this test may have logged an error.
    EXPECT_EQ(Logged(LogType::Error), (std::vector<std::string>{"TweenVolume needs an AudioSource to work with"}));
    // With one, Begin starts it playing and never jumps.
    auto* src = v->gameObject()->AddComponent<AudioSource>();
    src->Setclip(MakeRef<AudioClip>("clip", 1000, 1, 1000));
    src->Setvolume(0);
    // Switched off so that the check after Begin shows Begin enabling the source.
    src->Setenabled(false);
    EXPECT_EQ(TweenVolume::Begin(v->gameObject(), 0.0f, 0.8f), v);
    EXPECT_TRUE(src->enabled());
    EXPECT_TRUE(src->isPlaying());
    // Even with a zero duration the volume is still 0 and not 0.8, in contrast to the jump
    // TweenPosition::Begin makes.
    EXPECT_FLOAT_EQ(src->volume(), 0.0f);
}

TEST_F(TweenTest, PositionMovesAnAnchoredWidgetWithItsAnchors) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* target = MakeQuad(panel, "target", 0, nullptr);
    target->Setwidth(100);
    target->Setheight(100);
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    w->SetAnchor(target->gameObject(), 10, 10, -10, -10);
    // Lets the anchors place the widget first, so the offset and position read below are settled
    // ones.
    Frames(1, kDt);
    const float leftBefore = static_cast<float>(w->leftAnchor->absolute);
    auto* t = w->gameObject()->AddComponent<TweenPosition>();
    t->from = w->transform()->localPosition();
    // A shift that is not whole: of the 10.4 units asked for, the anchors and the widget take 10.
    t->to = t->from + Vector3(10.4f, 0, 0);
    t->animationCurve = nullptr;
    const float xBefore = w->transform()->localPosition().x;
    t->Sample(1.0f, false);
    EXPECT_FLOAT_EQ(static_cast<float>(w->leftAnchor->absolute), leftBefore + 10);  // whole units
    EXPECT_NEAR(w->transform()->localPosition().x, xBefore + 10, 1e-4f);
    // World space writes the position directly.
    t->worldSpace = true;
    t->to = Vector3(300, 0, 0);
    t->Sample(1.0f, false);
    EXPECT_EQ(w->transform()->position(), Vector3(300, 0, 0));
}

TEST_F(TweenTest, SizeTweensAskTheLayoutAboveForANewLayout) {
    auto table = Node("table");
    keep.push_back(table);
    // The layout sits on the parent of the tweened item, so the request has to travel up the
    // hierarchy.
    auto* layout = table->AddComponent<CountingLayout>();
    auto item = Node("item", table.Get());
    keep.push_back(item);
    item->AddComponent<QuadWidget>();
    auto* t = item->AddComponent<TweenWidth>();
    t->updateTable = true;
    t->Sample(0.5f, false);
    t->Sample(0.6f, false);
    // Two samples make two requests, so they are passed on one by one and not merged.
    EXPECT_EQ(layout->requests, 2);
    // With no layout above, updateTable switches itself off.
    auto* lone = Make<TweenScale>();
    lone->updateTable = true;
    lone->Sample(0.5f, false);
    EXPECT_FALSE(lone->updateTable);
}

TEST_F(TweenTest, AnimatedComponentsPushTheirValues) {
    auto* w = Make<QuadWidget>();
    auto* aa = w->gameObject()->AddComponent<AnimatedAlpha>();
    aa->alpha = 0.25f;
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(w->alpha(), 0.25f);
    auto* w2 = Make<QuadWidget>();
    auto* aw = w2->gameObject()->AddComponent<AnimatedWidget>();
    // Disabled while the sizes are set, so that enabling is what applies them, with no frame in
    // between.
    aw->Setenabled(false);
    aw->width = 40.5f;
    aw->height = 41.5f;
    aw->Setenabled(true);  // applied at once
    // Halves go to the even neighbour: 40.5 becomes 40 and 41.5 becomes 42.
    EXPECT_EQ(w2->width(), 40);
    EXPECT_EQ(w2->height(), 42);
}

TEST_F(TweenTest, CopiesTakeTheSettingsButNotTheCallbacks) {
    auto* t = Make<TweenColor>();
    t->from = Color::red();
    t->to = Color::blue();
    t->duration = 3;
    t->delay = 0.5f;
    t->method = UITweener::Method::EaseOut;
    t->style = UITweener::Style::PingPong;
    t->tweenGroup = 2;
    t->identity = "fade";
    t->callWhenFinished = "Done";
    t->AddOnFinished(EventDelegate::Callback([] {}));
    auto copy = Object::Instantiate(t->gameObject());
    keep.push_back(copy);
    auto* c = copy->GetComponent<TweenColor>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->from.r, 1.0f);
    EXPECT_EQ(c->to.b, 1.0f);
    EXPECT_EQ(c->duration, 3.0f);
    EXPECT_EQ(c->delay, 0.5f);
    EXPECT_EQ(c->method, UITweener::Method::EaseOut);
    EXPECT_EQ(c->style, UITweener::Style::PingPong);
    EXPECT_EQ(c->tweenGroup, 2);
    EXPECT_EQ(c->identity, "fade");
    EXPECT_EQ(c->callWhenFinished, "Done");
    // The original has one entry, so an empty list shows that the copy will not report to the
    // original's listeners.
    EXPECT_TRUE(c->onFinished.empty());
    // 0 stands for no script callback. A tween releases its reference when it is destroyed, so two
    // tweens holding the same one would release it twice.
    EXPECT_EQ(c->luaCallBack(), 0);
}

// Adds a Lua state to the tween fixture, with a global table named log that the script callbacks
// append to.
class TweenScriptTest : public TweenTest {
protected:
    void SetUp() override {
        m_state = std::make_unique<LuaState>();
        wLua::L = m_state.get();
        L = m_state->MainState();
        ASSERT_TRUE(m_state->DoString("log = {}", "=test", true));
    }
    void TearDown() override {
        // Comes first, while the Lua state is still alive, so that whatever the reset tears down
        // can still release its script references.
        VornicEngine::Player::Instance().Reset();
        wLua::L = nullptr;
        m_state.reset();
    }
    // Compiles the body as a function of p, parks it in the global __made and moves it into the
    // registry. luaL_ref pops the function and returns its number, which keeps it alive after
    // __made is overwritten by the next call.
    int Function(const std::string& body) {
        EXPECT_TRUE(m_state->DoString("__made = function(p) " + body + " end", "=test", true));
        LuaDLL::lua_getglobal(L, "__made");
        return LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    }
    // A released registry slot no longer holds a function, which is what this tests. luaL_ref may
    // hand the same number out again, so ask before making another function.
    bool IsReleased(int ref) {
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        const bool released = !LuaDLL::lua_isfunction(L, -1);
        LuaDLL::lua_pop(L, 1);
        return released;
    }
    int LogLength() {
        LuaDLL::lua_getglobal(L, "log");
        const int n = static_cast<int>(LuaDLL::lua_objlen(L, -1));
        // Takes the table off again, so that the helpers leave the Lua stack as they found it.
        LuaDLL::lua_pop(L, 1);
        return n;
    }
    std::unique_ptr<LuaState> m_state;
    // Borrowed from m_state and valid only until the state is reset.
    lua_State* L = nullptr;
};

TEST_F(TweenScriptTest, ScriptCallbackFiresOnceAndIsReleased) {
    auto* t = Make<ProbeTween>();
    t->duration = 0.25f;
    const int first = Function("log[#log + 1] = 'first'");
    // Made before the first one is registered and released; otherwise it could be given the freed
    // number and IsReleased(first) would find a function there.
    const int second = Function("log[#log + 1] = tostring(p)");
    t->AddLuaCallBack(first);
    // A second registration releases the first reference.
    t->AddLuaCallBack(second);
    EXPECT_TRUE(IsReleased(first));
    Frames(3, kDt);
    EXPECT_EQ(LogLength(), 1);
    // The reference is given back as soon as it has been called, and the tween's own number
    // returns to 0.
    EXPECT_TRUE(IsReleased(second));
    EXPECT_EQ(t->luaCallBack(), 0);
    // Not called at a second finish.
    t->ResetToBeginning();
    t->Play();
    Frames(3, kDt);
    EXPECT_EQ(LogLength(), 1);
}

TEST_F(TweenScriptTest, FailingScriptCallbackIsLoggedAndReleased) {
    auto* t = Make<ProbeTween>();
    t->duration = 0.25f;
    int after = 0;
    t->AddOnFinished(EventDelegate::Callback([&] { ++after; }));
    const int bad = Function("error('boom')");
    t->AddLuaCallBack(bad);
    std::string logged;
    t->eventReceiver = nullptr;
    Frames(3, kDt);
    // The error stays inside the script call: the finish list still runs and the reference is
    // still released.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(IsReleased(bad));
    const auto errors = Logged(LogType::Error);
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 matches at the start only, so this tests for a prefix.
    EXPECT_EQ(errors.back().rfind("@TimerFunc:", 0), 0u) << errors.back();
    EXPECT_NE(errors.back().find("@@@@@@@@@"), std::string::npos);
    EXPECT_NE(errors.back().find("boom"), std::string::npos);
}

TEST_F(TweenScriptTest, DestroyedTweenReleasesItsScriptCallback) {
    auto* t = Make<ProbeTween>();
    const int ref = Function("log[#log + 1] = 'never'");
    t->AddLuaCallBack(ref);
    Object::DestroyImmediate(t->gameObject());
    // Destroyed before any frame ran, the tween gives the reference back without calling it, so
    // the log stays empty.
    EXPECT_TRUE(IsReleased(ref));
    EXPECT_EQ(LogLength(), 0);
}

}  // namespace
}  // namespace ToolkitTests
