// Notification (nesting limit, generic handler, hook, failures), the touch-hit list, the script call
// of the first touch, and the focus side: hover, selection, scheme, keys and controller axes.

#include <stdexcept>

#include "InputFixture.h"
#include "engine/input/Cursor.h"

namespace ToolkitTests {
namespace {

// Counts the events it receives; on "Again" it notifies itself again, on "Throw" it throws.
class Echo : public MonoBehaviour {
    SYSTEM_TYPE(Echo, MonoBehaviour, "Echo")
    COMPONENT_COPY(Echo)
public:
    // The messages are registered by name, and Notify finds them by the same strings.
    Echo() {
        RegisterMessage("OnClick", [this] { ++clicks; });
        RegisterMessage("Again", [this] {
            ++runs;
            // Nothing here ends the recursion. Only the nesting limit inside Notify does, which is
            // what the first test measures.
            UICamera::Notify(gameObject(), "Again", nullptr);
        });
        RegisterMessage("Throw", [] { throw std::runtime_error("handler failed"); });
    }
    int clicks = 0;
    int runs = 0;
};

using NotifyTest = InputFixture;

// Reads the touch-hit list in its own Update, as the game's touch input does from the bootstrap.
class HitReader : public MonoBehaviour {
    SYSTEM_TYPE(HitReader, MonoBehaviour, "HitReader")
    COMPONENT_COPY(HitReader)
public:
    std::vector<bool> seen;

protected:
    // Asks for finger 4, the id the test's script uses, and adds one entry per frame, so the index
    // in seen follows the frames.
    void Update() override { seen.push_back(UICamera::isTouchHitUI(4)); }
};

TEST_F(NotifyTest, TheTwelfthNestedCallIsDropped) {
    auto go = Node("echo");
    auto* echo = go->AddComponent<Echo>();
    int hooked = 0;
    UICamera::onNotifyHandler = [&hooked](GameObject*, const std::string&, System::Object*, System::Object*) {
        ++hooked;
    };
    // This call is the first level and each "Again" handler opens the next. Levels 1 to 11
    // deliver, the twelfth returns without reaching the handler, and so runs stops at 11.
    UICamera::Notify(go.Get(), "Again", nullptr);
    EXPECT_EQ(echo->runs, 11) << "the outer 11 run";
    // The hook counts 11 as well, so the dropped call does not reach it either.
    EXPECT_EQ(hooked, 11);
    // Each level must take back its own increment. A count that stayed raised would use up the
    // limit for later, unrelated notifications.
    EXPECT_EQ(UICamera::mNotifying, 0);
}

TEST_F(NotifyTest, AFailingHandlerOrHookNeverLeavesTheCountRaised) {
    auto go = Node("echo");
    auto* echo = go->AddComponent<Echo>();
    // The exception must not leave Notify: if it did, the test would end here instead of going on
    // to the checks.
    UICamera::Notify(go.Get(), "Throw", nullptr);
    EXPECT_EQ(UICamera::mNotifying, 0);
    EXPECT_EQ(Logged(LogType::Exception).size(), 1u) << "the handler's failure is logged";

    UICamera::onNotifyHandler = [](GameObject*, const std::string&, System::Object*, System::Object*) {
        throw std::runtime_error("hook failed");
    };
    // The hook throws this time, yet the target's own handler still gets its click. The log count
    // of 2 below includes the failure from before.
    UICamera::Notify(go.Get(), "OnClick", nullptr);
    EXPECT_EQ(UICamera::mNotifying, 0);
    EXPECT_EQ(echo->clicks, 1);
    EXPECT_EQ(Logged(LogType::Exception).size(), 2u) << "the hook's failure is logged";
    UICamera::onNotifyHandler = nullptr;
    UICamera::Notify(go.Get(), "OnClick", nullptr);
    EXPECT_EQ(echo->clicks, 2) << "notification goes on";
}

TEST_F(NotifyTest, TargetGenericHandlerAndHook) {
    auto target = Node("target");
    auto generic = Node("generic");
    auto* t = target->AddComponent<Echo>();
    auto* g = generic->AddComponent<Echo>();
    std::vector<std::string> hooked;
    UICamera::onNotifyHandler = [&hooked](GameObject* go, const std::string& name, System::Object*,
                                          System::Object* param) {
        hooked.push_back(go->name() + " " + name + (param != nullptr ? " param" : ""));
    };
    // Target and generic handler are the same object here. Without a check for that, the click
    // would be delivered twice.
    UICamera::SetgenericEventHandler(target.Get());
    UICamera::Notify(target.Get(), "OnClick", nullptr);
    EXPECT_EQ(t->clicks, 1) << "the generic handler that is the target gets it once";
    EXPECT_EQ(hooked.size(), 1u);

    // With two different objects both receive the click, but the hook still runs once per
    // notification and is given the target, never the generic handler.
    UICamera::SetgenericEventHandler(generic.Get());
    UICamera::Notify(target.Get(), "OnClick", nullptr);
    EXPECT_EQ(t->clicks, 2);
    EXPECT_EQ(g->clicks, 1);

    target->SetActive(false);
    UICamera::Notify(target.Get(), "OnClick", nullptr);
    EXPECT_EQ(g->clicks, 1) << "nothing for an inactive target, not even the generic handler";
    // The box is held in a local reference because the call takes a plain pointer. A non-null
    // value is what makes the hook add " param" to its line.
    auto param = System::Box(1);
    // The target is still inactive, so Notify would drop this. SimulateNotify reaches the hook all
    // the same, and the list shows it directly after the two delivered clicks, with no entry for
    // the dropped one.
    UICamera::SimulateNotify(target.Get(), "OnValueChange", nullptr, param.Get());
    EXPECT_EQ(hooked, (std::vector<std::string>{"target OnClick", "target OnClick", "target OnValueChange param"}));
    EXPECT_TRUE(UICamera::useGlobalNotify());
}

// isTouchHitUI after each frame, for the ids asked.
std::vector<std::string> HitTimeline(const Script& s, const std::vector<int32_t>& ids) {
    ScriptedInput::EventLog log;
    std::vector<std::string> timeline;
    // The callback runs after each frame and gets its number. With ids {4, -1} a line such as "1 T
    // F" would mean that finger 4 is in the list after frame 1 and that -1 is not.
    ScriptedInput::Play(s, log, [&](int32_t frame) {
        std::string line = std::to_string(frame);
        for (int32_t id : ids) line += UICamera::isTouchHitUI(id) ? " T" : " F";
        timeline.push_back(line);
    });
    return timeline;
}

TEST_F(NotifyTest, TheTouchHitListIsCurrentForBehavioursOlderThanTheInputCamera) {
    // The reader has to exist before StandardScene() makes the input camera, since the test is
    // about a behaviour that updates ahead of it. Moving this line down would test the easy order.
    auto readerObject = MakeRef<GameObject>("reader");
    HitReader* reader = readerObject->AddComponent<HitReader>();
    StandardScene();
    Frames(1);
    // Drops the entries gathered while the scene settled, so that seen starts with the script's
    // first frame.
    reader->seen.clear();
    Script s;
    // The script has three frames: began, ended and idle. If the list were brought up to date only
    // in the camera's own turn, the older reader would still see false in the first one.
    s.Touch(4, TouchPhase::Began, {200, 200}).Next();
    s.Touch(4, TouchPhase::Ended, {200, 200}).Idle(1);
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log, [](int32_t) {});
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, false, false})) << "the press counts in the frame it began";
}

TEST_F(NotifyTest, TouchHitListTimeline) {
    StandardScene();
    struct Case {
        const char* name;
        std::function<void(Script&)> script;
        std::vector<int32_t> ids;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"press, hold, release",
         [](Script& s) {
             // The finger is down in frames 1 to 3 and ends in frame 4. That frame already gives
             // F, so the list does not keep a finger through the frame of its release.
             s.Touch(4, TouchPhase::Began, {200, 200}).Next().Next().Next();
             s.Touch(4, TouchPhase::Ended, {200, 200}).Idle(1);
         },
         {4, -1},
         {"1 T T", "2 T T", "3 T T", "4 F F", "5 F F"}},
        {"begin and end in one frame",
         [](Script& s) {
             // The exception to that: a touch that begins and ends in the same frame is still
             // listed for it, otherwise such a short tap would never be seen.
             s.Touch(4, TouchPhase::Began, {200, 200}).Touch(4, TouchPhase::Ended, {200, 200}).Idle(1);
         },
         {4},
         {"1 T", "2 F"}},
        {"empty space",
         [](Script& s) {
             s.Touch(4, TouchPhase::Began, {900, 600}).Next();
             s.Touch(4, TouchPhase::Ended, {900, 600});
         },
         {4, -1},
         {"1 F F", "2 F F"}},
        {"two fingers",
         [](Script& s) {
             // Finger 1 is on the button and finger 2 on empty space. The id -1 gives T because of
             // finger 1 alone, even though the later finger hit nothing.
             s.Touch(1, TouchPhase::Began, {200, 200}).Touch(2, TouchPhase::Began, {900, 600}).Next();
             s.Touch(1, TouchPhase::Ended, {200, 200}).Touch(2, TouchPhase::Ended, {900, 600});
         },
         {1, 2, -1},
         {"1 T F T", "2 F F F"}},
        {"the mouse",
         [](Script& s) {
             // The mouse has no finger id, so it is asked for through -1. Like a finger, it is
             // gone in the frame of its release.
             s.MouseMove({200, 200}).Mouse(0, true).Next();
             s.Mouse(0, false).Idle(1);
         },
         {-1},
         {"1 T", "2 F", "3 F"}},
    };
    for (const Case& c : cases) {
        // The cases share one scene, so each gets a new script but meets the input state that the
        // last one left.
        Script s;
        c.script(s);
        EXPECT_EQ(HitTimeline(s, c.ids), c.expected) << c.name;
        Frames(2, 0.5f);  // the mouse skip after touches, and past any double-click window
    }
}

TEST_F(NotifyTest, ClickScriptOnTheFirstTouchAndEveryMouseButtonPress) {
    StandardScene();
    std::vector<std::string> calls;
    UICamera::onClickScript = [&calls](const Vector2& p) {
        calls.push_back(std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    };
    ScriptedInput::EventLog log;
    Script s;
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();
    s.Touch(1, TouchPhase::Began, {600, 200}).Next();  // a second finger: no call
    // The idle frames give the pause that follows touches, during which the mouse is skipped, time
    // to pass before the first mouse press.
    s.Touch(0, TouchPhase::Ended, {200, 200}).Touch(1, TouchPhase::Ended, {600, 200}).Idle(2);
    s.Next().MouseMove({300, 300}).Mouse(0, true).Next();
    s.Mouse(0, false).Next();
    // Two buttons going down in one frame make two calls, which accounts for the last two entries.
    // With the finger and the earlier mouse press that gives four.
    s.Mouse(0, true).Mouse(1, true);
    ScriptedInput::Play(s, log);
    // A mouse call takes the position its button's record kept from the pass before: none yet at the
    // first press (the touch scheme does not track the mouse), then where the mouse went.
    EXPECT_EQ(calls, (std::vector<std::string>{"200,200", "0,0", "300,300", "300,300"}));
}

TEST_F(NotifyTest, MouseEmulatedFromTouchesIsSkippedForOnePass) {
    StandardScene();
    Input::SetsimulateMouseWithTouches(true);
    Script s;
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();
    // The frames after the release leave room for a late press from the emulated mouse to show up
    // in the log.
    s.Touch(0, TouchPhase::Ended, {200, 200}).Next().Next();
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log);
    EXPECT_EQ(log.Only({"OnPress", "OnClick"}),
              (Log{"1 OnPress button true", "2 OnPress button false", "2 OnClick button"}))
        << "the emulated mouse button does not press again";
    // Shows that the emulation was really on: the mouse did follow the finger, so the missing
    // second press is due to the skip.
    EXPECT_EQ(Input::mousePosition(), (Vector3{200, 200, 0}));
}

using FocusTest = InputFixture;

TEST_F(FocusTest, AxisHeldRepeatsEveryQuarterSecondAndPointSevenFiveDoesNothing) {
    StandardScene();
    auto* nav = button->gameObject()->AddComponent<UIKeyNavigation>();
    // Navigation events go to the selected object, so without a selection there would be no
    // receiver and both values would log nothing.
    nav->startsSelected = true;
    Settle();
    for (float value : {1.0f, 0.75f}) {
        Script s;
        // The axis is held for 8 frames of 0.1 s. The first event comes in frame 1, the next in
        // the first frame at least 0.25 s later, which is frame 4 at 0.3 s. The wait then counts
        // from that event, so 0.3 + 0.25 = 0.55 leads to frame 7 at 0.6 s.
        s.Axis("Vertical", value).Lasting(0.1f);
        s.Idle(7, 0.1f);
        // Lets go of the axis, so that the second value does not begin with the first one still
        // held.
        s.Next().Axis("Vertical", 0.0f);
        ScriptedInput::EventLog log;
        ScriptedInput::Play(s, log);
        if (value == 1.0f) {
            EXPECT_EQ(log.Only({"OnNavigate"}), (Log{"1 OnNavigate button UpArrow", "4 OnNavigate button UpArrow",
                                                     "7 OnNavigate button UpArrow"}));
            EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Controller);
        } else {
            EXPECT_EQ(log.Only({"OnNavigate"}), Log{}) << "exactly 0.75 is not beyond the threshold";
        }
        // A full second separates the two values, so a repeat delay left from the first cannot be
        // what keeps the second silent.
        Frames(1, 1.0f);
    }
}

TEST_F(FocusTest, KeysGoToTheSelectedObjectAndNavigationArrowsAreNotKeys) {
    StandardScene();
    auto* nav = button->gameObject()->AddComponent<UIKeyNavigation>();
    nav->startsSelected = true;
    Settle();
    UICamera::SetselectedObject(button->gameObject());
    Script s;
    // Only the key going down sends OnKey. The release in frame 2 leaves no line.
    s.Key(KeyCode::A, true).Next();
    s.Key(KeyCode::A, false).Next();
    // The arrow key and the axis go down together, as they do when the arrow is bound to the axis.
    // The object gets one OnNavigate and no OnKey, so a single press is not handled twice.
    s.Key(KeyCode::UpArrow, true).Axis("Vertical", 1.0f).Next();
    s.Key(KeyCode::UpArrow, false).Axis("Vertical", 0.0f).Next();
    // Mouse buttons beyond those that act as pointers arrive as ordinary keys.
    s.Key(KeyCode::Mouse4, true).Next();
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log);
    EXPECT_EQ(log.Only({"OnKey", "OnNavigate"}),
              (Log{"1 OnKey button A", "3 OnNavigate button UpArrow", "5 OnKey button Mouse4"}));
}

TEST_F(FocusTest, SchemeChangesMoveTheCursorAndIgnoreTheNextMouseMoves) {
    StandardScene();
    int changes = 0;
    // Each of the four SetcurrentKey calls below lands in a different scheme from the one before,
    // hence the count of 4 at the end.
    UICamera::onSchemeChange.Add([&changes] { ++changes; });
    UICamera::SetcurrentKey(KeyCode::Mouse0);
    EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Mouse);
    UICamera::current = camera;
    UICamera::SetcurrentKey(KeyCode::JoystickButton3);
    UICamera::current = nullptr;
    EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Controller);
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    // The next two mouse movements are ignored, so that the cursor's own jump is not taken for the
    // user reaching for the mouse, which would switch the scheme straight back.
    EXPECT_EQ(UICamera::mMouse[0]->ignoreDelta, 2);
    // No key at all stands for touch.
    UICamera::SetcurrentKey(KeyCode::None);
    EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Touch);
    UICamera::SetcurrentKey(KeyCode::Mouse1);
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_EQ(changes, 4);
}

TEST_F(FocusTest, HoveringANewObjectWhilePressedCancelsTheClick) {
    StandardScene();
    // The condition limits the change to the press on "button", so the release in frame 2 does not
    // move the hover again.
    UICamera::onPress = [this](GameObject* go, bool down) {
        if (down && go == button->gameObject()) UICamera::SethoveredObject(other->gameObject());
    };
    Script s;
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();
    s.Touch(0, TouchPhase::Ended, {200, 200});
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log);
    // OnHover stands before OnPress because the onPress callback runs before the message is sent.
    // The finger never moved and was released on the same object, so the changed hover is the only
    // reason that OnClick is missing.
    EXPECT_EQ(log.Only({"OnPress", "OnClick", "OnHover"}),
              (Log{"1 OnHover other true", "1 OnPress button true", "2 OnPress button false"}));
}

TEST_F(FocusTest, SelectingTheSelectedObjectAgainHoversIt) {
    StandardScene();
    ScriptedInput::EventLog log;
    UICamera::SetselectedObject(button->gameObject());
    UICamera::SetselectedObject(button->gameObject());
    // The log is compared unfiltered, and its frame is 0 because no script has run. The first call
    // gives OnSelect; the second adds only OnHover and does not select again.
    EXPECT_EQ(log.lines, (Log{"0 OnSelect button true", "0 OnHover button true"}));
    // The controller's record has to follow the hover, since it has no position from which its
    // object could be found.
    EXPECT_EQ(UICamera::controller->current.Get(), button->gameObject());
    EXPECT_EQ(UICamera::hoveredObject(), button->gameObject());
}

}  // namespace
}  // namespace ToolkitTests
