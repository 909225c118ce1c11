// The text input from the scripts: the value through the input's validation and limit (counted in
// UTF-16 code units), the fields written without running the input, missing texts, colours, the
// class-wide current and selected inputs, and saved values (never a password).
#include <gtest/gtest.h>

#include <string>

#include "UIBindingFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/app/PlayerPrefs.h"
#include "support/TempDir.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/text/UILabel.h"

namespace BindingTest {
namespace {

using VornicEngine::PlayerPrefs;

// Fixture shared by the parameterised cases and the TEST_F bodies below. Only a TEST_P body may
// call GetParam(), because a TEST_F run carries no UICase. Each test gets its own input wired to
// its own label, both reachable from the scripts as the globals "input" and "label".
class TextInputBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    // The base fixture goes first because panel, Node and SetGlobal come from it. The data path is
    // pointed at the temporary directory before ForgetKeys makes the first PlayerPrefs call. The
    // label is attached before the frame runs, so that frame already sees the input with its text
    // target.
    void SetUp() override {
        UIBindingFixture::SetUp();
        UICamera::ResetState();
        VornicEngine::Application::SetpersistentDataPath(dir.Path().string());
        ForgetKeys();
        auto go = Node("field", panel->gameObject());
        label = go->AddComponent<UILabel>();
        input = go->AddComponent<UIInput>();
        input->label = Ref<UILabel>(label);
        SetGlobal("input", input);
        SetGlobal("label", label);
        Frames(1);
    }
    // selection and current are static and would carry over into the next test, so they are
    // cleared before the base fixture is torn down. Nothing here goes through the label or input
    // pointers, which matters because a test may have destroyed the object behind them.
    void TearDown() override {
        UIInput::selection = nullptr;
        UIInput::current = nullptr;
        ForgetKeys();
        UIBindingFixture::TearDown();
        UICamera::ResetState();
    }
    // PlayerPrefs is reached through static calls and is not tied to one fixture, so the keys are
    // deleted both before and after each test. A test that saves under a new key has to add it to
    // this list, or its value may be seen by a later test.
    static void ForgetKeys() {
        for (const char* key : {"nick", "nick2", "pw", "pw2"}) PlayerPrefs::DeleteKey(key);
    }
    // Held as a member so that the directory lasts through the test body and TearDown.
    TempDir dir;
    // Plain pointers to components that belong to the "field" node; the fixture never deletes
    // them.
    UILabel* label = nullptr;
    UIInput* input = nullptr;
};

// One script expression is evaluated per case and its result compared as text, so numbers and
// booleans are expected in their printed form. The script log is added to the message on failure.
TEST_P(TextInputBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Cases needing several statements wrap them in a function called on the spot, which keeps them a
// single expression. Several answers are joined into one string: "444" is cursor, selection start
// and selection end, each at the length of 'abcd'. In LimitCountsCodeUnits the text is three euro
// signs, each one UTF-16 unit but three UTF-8 bytes; a limit of 2 keeps two of them, and Lua's #
// counts bytes, giving 6. Refusal cases also read the field back, to show that the failed write
// left the old value. The names become test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextInputBinding,
    ::testing::Values(
        UICase{"ReceiverIsChecked", "err(UIInput.get_value, label):sub(1, 12) .. err(UIInput.Submit, nil):sub(1, 12)",
               "nullobj callnullobj call"},
        UICase{"StaticsTakeNoReceiver", "tostring(UIInput.get_current(input))", "nil"},
        UICase{"ValueCutByTheLimit",
               "(function() input:set_characterLimit(3) input:set_value('abcdef') return input:get_value() end)()",
               "abc"},
        UICase{
            "LimitCountsCodeUnits",
            "(function() input:set_characterLimit(2) input:set_value('\\226\\130\\172\\226\\130\\172\\226\\130\\172') "
            "return #input:get_value() end)()",
            "6"},
        UICase{"WritingTheLimitKeepsTheText",
               "(function() input:set_value('abcdef') input:set_characterLimit(2) return input:get_value() .. "
               "input:get_characterLimit() end)()",
               "abcdef2"},
        UICase{"NegativeLimitIsNoLimit",
               "(function() input:set_characterLimit(-5) input:set_value('abcdef') return input:get_value() end)()",
               "abcdef"},
        UICase{"ValueNilEmpties",
               "(function() input:set_value('x') input:set_value(nil) return '[' .. input:get_value() .. ']' end)()",
               "[]"},
        UICase{"ValueNumberAsText", "(function() input:set_value(42) return input:get_value() end)()", "42"},
        UICase{"ValidateMissing", "'[' .. input:Validate(nil) .. input:Validate('') .. ']'", "[]"},
        UICase{"ValidateWithTheRule", "(function() input:set_validation(1) return input:Validate('a1b2') end)()", "12"},
        UICase{
            "SavedAsNilIsMissing",
            "(function() input:set_savedAs(nil) return err(UIInput.get_savedAs, input):match('cannot be null') end)()",
            "cannot be null"},
        UICase{
            "DefaultTextNilIsMissing",
            "(function() input:set_defaultText(nil) return err(UIInput.get_defaultText, input):match('cannot be null') "
            "end)()",
            "cannot be null"},
        UICase{"DefaultTextRoundTrip",
               "(function() input:set_defaultText('Name') return input:get_defaultText() end)()", "Name"},
        UICase{"InputTypeUnchecked", "(function() input:set_inputType(9) return input:get_inputType() end)()", "9"},
        UICase{"ColourNilIsZero",
               "(function() input:set_activeTextColor(nil) local c = input:get_activeTextColor() "
               "return Color.get_r(c) + Color.get_g(c) + Color.get_b(c) + Color.get_a(c) end)()",
               "0"},
        UICase{"ColourRefusesANumber",
               "(function() local e = err(UIInput.set_caretColor, input, 5) return e:match('cast is not valid') .. "
               "string.format('%.1f', Color.get_a(input:get_caretColor())) end)()",
               "cast is not valid0.8"},
        UICase{"ColourCopiesAreDistinct",
               "tostring(not rawequal(input:get_selectionColor(), input:get_selectionColor()))", "true"},
        UICase{"CurrentRefusesALabel",
               "(function() UIInput.set_current(input) local e = err(UIInput.set_current, label) "
               "return e:match('cast is not valid') .. tostring(UIInput.get_current() == input) end)()",
               "cast is not validtrue"},
        UICase{"CurrentClearedWithoutArgument",
               "(function() UIInput.set_current(input) UIInput.set_current() return tostring(UIInput.get_current()) "
               "end)()",
               "nil"},
        UICase{"SelectionStartsEmpty", "tostring(UIInput.get_selection()) .. tostring(input:get_isSelected())",
               "nilfalse"},
        UICase{"LabelRefusesTheInput",
               "(function() local e = err(UIInput.set_label, input, input) return e:match('cast is not valid') .. "
               "tostring(input:get_label() == label) end)()",
               "cast is not validtrue"},
        UICase{"CursorWithoutSelectionIsTheLength",
               "(function() input:set_value('abcd') input:set_cursorPosition(1) return input:get_cursorPosition() .. "
               "input:get_selectionStart() .. input:get_selectionEnd() end)()",
               "444"},
        UICase{"NoCaretBeforeSelection", "tostring(input:get_caret()) .. tostring(input:get_inputShouldBeHidden())",
               "nilfalse"}),
    [](const auto& info) { return std::string(info.param.name); });

// SaveValue stores the text under savedAs; LoadValue with nothing stored takes the text with "\n"
// turned into a line break; an empty text deletes the key.
TEST_F(TextInputBinding, SaveAndLoadThroughTheScripts) {
    Run("input:set_savedAs('nick') input:set_value('Ann') input:SaveValue()");
    EXPECT_EQ(PlayerPrefs::GetString("nick"), "Ann");
    Run("input:set_value('') input:SaveValue()");
    // HasKey tells a deleted key from one stored with an empty text, which comparing the string
    // alone might not.
    EXPECT_FALSE(PlayerPrefs::HasKey("nick"));
    // Nothing stored under the key: the current text comes back with "\n" as a line break.
    Run("input:set_savedAs('') input:set_value('a\\\\nb') input:set_savedAs('nick2') input:LoadValue()");
    // The doubled escapes leave the script with four characters: a, a backslash, n and b.
    // LoadValue turns the middle two into one line break, so three characters come back.
    EXPECT_EQ(Eval("input:get_value()"), "a\nb");
    // Written from C++ behind the input's back, so the next LoadValue can only get "Bea" from the
    // store.
    PlayerPrefs::SetString("nick2", "Bea");
    Run("input:LoadValue()");
    EXPECT_EQ(Eval("input:get_value()"), "Bea");
}

// A password is never stored, however the key and the save come.
TEST_F(TextInputBinding, APasswordIsNeverSaved) {
    // Type 2 is set before the key and the value, so no later call meets the input as an ordinary
    // field. SaveValue and Submit are both tried.
    Run("input:set_inputType(2) input:set_savedAs('pw') input:set_value('hunter2') input:SaveValue() input:Submit()");
    EXPECT_FALSE(PlayerPrefs::HasKey("pw"));
    // The value is still in place here; only the key changes.
    Run("input:set_savedAs('pw2') input:SaveValue()");
    EXPECT_FALSE(PlayerPrefs::HasKey("pw2"));
}

// Inside a change listener the reporting input is current; outside none is.
TEST_F(TextInputBinding, CurrentInsideTheChangeListener) {
    // Starts empty, so a listener that never ran fails the check too.
    std::string seen;
    // The listener evaluates a script while the set_value call below is still running. It captures
    // seen by reference, so it must not fire after this body ends.
    EventDelegate::Add(&input->onChange.get(),
                       EventDelegate::Callback([&] { seen = Eval("tostring(UIInput.get_current() == input)"); }));
    Run("input:set_value('changed')");
    EXPECT_EQ(seen, "true");
    EXPECT_EQ(Eval("tostring(UIInput.get_current())"), "nil");
}

// Codes and limits the scripts write are stored as given, and the frames, the label and the
// validation after them run with them.
TEST_F(TextInputBinding, WrittenCodesAreSafeInTheFramesAfter) {
    Run("input:set_characterLimit(-5) input:set_validation(99) input:set_inputType(9) input:set_keyboardType(42) "
        "input:set_hideInput(true) input:UpdateLabel()");
    Frames(2);
    // With rule 99 and limit -5 the text passes whole: letter, digit and euro sign. The decimal
    // escapes in the script and the hex ones in the expected text are the same three bytes.
    EXPECT_EQ(Eval("(function() input:set_value('a1\\226\\130\\172') return input:get_value() .. ' ' .. "
                   "input:get_characterLimit() .. ' ' .. input:get_validation() end)()"),
              "a1\xE2\x82\xAC -5 99");
    // The earlier frames ran unselected; these run the same odd codes with the input selected.
    Run("input:set_isSelected(true)");
    Frames(2);
    // The limit is now real and cuts 'xyz' to 'x' while the input is still selected. Losing focus
    // and one more frame must not bring the longer text back.
    Run("input:set_characterLimit(1) input:set_value('xyz') input:RemoveFocus()");
    Frames(1);
    EXPECT_EQ(Eval("input:get_value()"), "x");
}

// A destroyed input fails as a receiver; the class-wide getters then read nil.
TEST_F(TextInputBinding, ADestroyedInput) {
    // Selecting the input first leaves a class-wide reference to the object about to be destroyed,
    // which the last check reads.
    Run("UIInput.set_selection(input)");
    VornicEngine::Object::DestroyImmediate(input->gameObject());
    // The script global still holds the destroyed input, yet the call fails with the same message
    // start as a nil receiver.
    EXPECT_EQ(Eval("err(UIInput.get_value, input):sub(1, 12)"), "nullobj call");
    EXPECT_EQ(Eval("tostring(UIInput.get_selection())"), "nil");
}

}  // namespace
}  // namespace BindingTest
