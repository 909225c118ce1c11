// Injected input as the components see it during frames.

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

using InputTest = EngineFixture;

// Each row is one frame, and key state carries over from row to row, so the rows cannot be
// reordered. An empty inject stands for a frame without input, which must keep the held state but
// clear the edges.
TEST_F(InputTest, KeyEdgesHoldForOneFrame) {
    const struct {
        std::function<void()> inject;
        bool held, down, up;
    } frames[] = {
        {[] { Input::InjectKey(KeyCode::Space, true); }, true, true, false},   {[] {}, true, false, false},
        {[] { Input::InjectKey(KeyCode::Space, true); }, true, false, false},  // already held: no new edge
        {[] { Input::InjectKey(KeyCode::Space, false); }, false, false, true}, {[] {}, false, false, false},
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(++n);
        f.inject();
        if (n == 1) {
            EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "nothing changes before the frame";
        }
        Frame();
        EXPECT_EQ(Input::GetKey(KeyCode::Space), f.held);
        EXPECT_EQ(Input::GetKeyDown("space"), f.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.up);
    }
}

TEST_F(InputTest, KeyNames) {
    const struct {
        const char* name;
        KeyCode key;
    } names[] = {
        {"a", KeyCode::A},      {"left shift", KeyCode::LeftShift}, {"[1]", KeyCode::Keypad1},   {"f12", KeyCode::F12},
        {"1", KeyCode::Alpha1}, {"up", KeyCode::UpArrow},           {"mouse 1", KeyCode::Mouse1}};
    // The keypad digit is written in brackets to keep it apart from the digit row: "[1]" is
    // Keypad1 and "1" is Alpha1.
    for (const auto& n : names) {
        EXPECT_EQ(KeyCodeFromName(n.name), n.key) << n.name;
        EXPECT_EQ(KeyCodeName(n.key), n.name);
    }
    // An unknown name is an error rather than a key that is never held, so a misspelt name shows
    // at once. None is a code but no key that can be pressed.
    EXPECT_THROW(Input::GetKey("hyper"), System::ArgumentException);
    EXPECT_THROW(Input::InjectKey(KeyCode::None, true), System::ArgumentOutOfRangeException);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    Input::InjectTouch(3, TouchPhase::Began, {10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::InjectTouch(3, TouchPhase::Moved, {15, 8});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement is measured from the position of the previous frame: 15 - 10 = 5 and 8 - 10 =
    // -2.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, -2));

    Frame();  // not moved: resting
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());

    Input::InjectTouch(4, TouchPhase::Began, {50, 50}, 2);
    // A lifted finger is still reported for the frame in which it ends, so two touches are counted
    // here and finger 3 keeps index 0.
    Input::InjectTouch(3, TouchPhase::Ended, {15, 8});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).tapCount, 2);
    // The setting takes effect without a new frame and only limits what is reported: finger 4 is
    // still there on the next frame.
    Input::SetmultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    Input::SetmultiTouchEnabled(true);

    Frame();  // the lifted finger is gone
    ASSERT_EQ(Input::touchCount(), 1);
    // Index 0 now means another finger, so a touch must be followed by its fingerId, not by its
    // index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_THROW(Input::GetTouch(1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(Input::GetTouch(-1), System::ArgumentOutOfRangeException);
}

TEST_F(InputTest, MouseAndAxes) {
    Input::InjectMousePosition({100, 200, 0});
    Input::InjectMouseButton(1, true);
    Input::InjectAxis("Horizontal", 0.5f);
    // A raw injection is seen through GetAxisRaw alone and GetAxis stays at 0, while InjectAxis
    // sets both.
    Input::InjectAxisRaw("Vertical", -1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "not before the frame";
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_THROW(Input::GetAxis("Jump"), System::ArgumentException);
    // Mouse key codes end at Mouse6, so index 7 is out of range.
    EXPECT_THROW(Input::GetMouseButton(7), System::ArgumentOutOfRangeException);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

TEST_F(InputTest, TypedTextCompositionAndReset) {
    Input::InjectInputString("a\xC3\xA9");
    Input::InjectInputString("b");
    Input::InjectCompositionString("ni");
    EXPECT_EQ(Input::inputString(), "") << "nothing before the frame";
    Frame();
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
    // Both injected pieces are joined in order within the frame.
    EXPECT_EQ(Input::inputString(),
              "a\xC3\xA9"
              "b");
    EXPECT_EQ(Input::compositionString(), "ni");
    EXPECT_TRUE(Input::imeIsSelected());
    Frame();
    EXPECT_EQ(Input::inputString(), "") << "typed text lasts one frame";
    EXPECT_EQ(Input::compositionString(), "ni") << "a composition stays until replaced";
    Input::InjectCompositionString("");
    Frame();
    EXPECT_FALSE(Input::imeIsSelected());

    Input::InjectKey(KeyCode::Space, true);
    Input::InjectAxis("Horizontal", 0.5f);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // The reset acts at once, without a frame, and clears held keys as well as axes.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, TheOnScreenKeyboardIsARecord) {
    Ref<TouchScreenKeyboard> kb =
        TouchScreenKeyboard::Open("abc", TouchScreenKeyboardType::NumberPad, false, true, false, false, "hint");
    EXPECT_EQ(TouchScreenKeyboard::current(), kb.Get());
    EXPECT_EQ(kb->text(), "abc");
    EXPECT_EQ(kb->placeholder(), "hint");
    EXPECT_TRUE(kb->multiline());
    EXPECT_TRUE(kb->active());
    Ref<TouchScreenKeyboard> second =
        TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, false, true, false, "");
    EXPECT_FALSE(kb->active()) << "opening another closes the first";
    // Cancelling finishes the keyboard: it is done, no longer active and no longer current,
    // although the test still holds a reference to it.
    second->SetwasCanceled(true);
    EXPECT_TRUE(second->done());
    EXPECT_FALSE(second->active());
    EXPECT_EQ(TouchScreenKeyboard::current(), nullptr);
}

}  // namespace
}  // namespace EngineTests
