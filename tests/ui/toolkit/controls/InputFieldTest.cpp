// The text input field as scripted scenarios over the input camera: selection, validation, limits,
// typing, the on-screen keyboard's hidden box, announcements and saved values.
#include <gtest/gtest.h>

#include "../InputFixture.h"
#include "../text/FixtureFont.h"
#include "engine/core/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "system/Text/Utf.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/toolkit/controls/UIInput.h"

namespace ToolkitTests {
namespace {

class InputField : public InputFixture {
protected:
    FixtureFont fixture;
    UILabel* label = nullptr;
    UIInput* input = nullptr;
    // PlayerPrefs writes below this directory, so saved values stay apart from those of other
    // tests.
    TempDir dir;

    void SetUp() override {
        InputFixture::SetUp();
        // Set here for each test, since one of them switches to Android and the platform is static
        // state that the next test would inherit.
        Application::Setplatform(RuntimePlatform::LinuxPlayer);
        Application::SetpersistentDataPath(dir.Path().string());
        camera = MakeCamera();
        panel = MakePanel("panel");
        auto go = Node("field", panel->gameObject());
        keep.push_back(go);
        go->transform()->SetlocalPosition({200, 200, 0});
        label = go->AddComponent<UILabel>();
        label->SetbitmapFont(fixture.font);
        label->SetfontSize(10);
        label->SetDimensions(100, 20);
        label->SetoverflowMethod(UILabel::Overflow::ClampContent);
        label->SetmaxLineCount(1);
        auto* box = go->AddComponent<BoxCollider>();
        box->Setsize({100, 20, 0});
        input = go->AddComponent<UIInput>();
        input->label = Ref<UILabel>(label);
    }
    void TearDown() override {
        // The selection is static and would still point at this test's input, so it is cleared
        // before the base fixture takes the scene down.
        UIInput::selection = nullptr;
        FeskTextScope::Reset();
        InputFixture::TearDown();
    }
    // Selects the field with a tap and lets the frame after the selection pass.
    void Select() {
        Script s;
        // Press and release take a frame each, at the same numbers as the node's local position,
        // which is the middle of its collider.
        s.Touch(0, TouchPhase::Began, {200, 200}).Next();
        s.Touch(0, TouchPhase::Ended, {200, 200}).Next();
        s.Idle(1);
        Play(s);
    }
    // Runs the script against a fresh log and replaces events with it, so events holds the lines
    // of the last script and not of the whole test.
    void Play(const Script& s) {
        ScriptedInput::EventLog log;
        ScriptedInput::Play(s, log);
        events = log.lines;
    }
    // Sends the text in a single frame to whatever is selected. It does not select the field, so
    // without an earlier Select the value stays as it was.
    void Type(const std::string& text) {
        Script s;
        s.Type(text).Next();
        Play(s);
    }
    // The input keeps UTF-16. Converting to UTF-8 lets the tests compare with plain string
    // literals.
    std::string Value() { return System::Text::Utf::ToUtf8(input->value()); }

    Log events;
};

TEST_F(InputField, SelectedThroughTheInputCamera) {
    Frames(1);
    EXPECT_FALSE(input->isSelected());
    Select();
    EXPECT_TRUE(input->isSelected());
    EXPECT_EQ(UICamera::selectedObject(), input->gameObject());
    Type("hi");
    EXPECT_EQ(Value(), "hi");
    EXPECT_EQ(input->cursorPosition(), 2);
    // The input method's composition shows at the cursor and counts in the selection end.
    Script compose;
    // With "hi" already typed, composing "ni" makes the label read "hini" and puts the cursor at 2
    // + 2 = 4.
    compose.Compose("ni").Next();
    Play(compose);
    EXPECT_EQ(label->text(), u"hini");
    EXPECT_EQ(input->cursorPosition(), 4);
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::On);
    // Cancelling deselects through the camera's selected object.
    input->OnKey(KeyCode::Escape);
    EXPECT_FALSE(input->isSelected());
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
    // The field is no longer selected, so the "x" goes nowhere. The value is also free of the
    // composed "ni", which was shown but not committed.
    Type("x");
    EXPECT_EQ(Value(), "hi");
}

TEST_F(InputField, CharacterLimitAndFull) {
    // The limit must stand before the value is set, because the assignment itself does the
    // cutting: seven characters go in and five stay.
    input->characterLimit = 5;
    // With select-all on focus, the tap would mark the whole text and the typed "f" would replace
    // it instead of meeting the limit.
    input->selectAllTextOnFocus = false;
    input->Setvalue(u"abcdefg");
    EXPECT_EQ(Value(), "abcde");
    Frames(1);
    Select();
    Type("f");
    EXPECT_EQ(Value(), "abcde");
    // A limit of 0 means no limit, which leaves isFull as the one reason for the next character to
    // be refused.
    input->characterLimit = 0;
    input->isFull = true;
    Type("x");
    EXPECT_EQ(Value(), "abcde");
    input->Insert(u"\b");  // backspace still works
    EXPECT_EQ(Value(), "abcd");
}

// Backspace on a desktop (the key, a typed "\b", both in one frame), and editing that never keeps
// half of a surrogate pair: the backspace, the typing limit and the cut of a longer value.
TEST_F(InputField, DesktopBackspaceAndWholeCharacters) {
    const std::string pair = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
    struct Case {
        const char* name;
        int32_t limit;
        std::string start;
        std::function<void(Script&)> input;
        std::string value;
    };
    // The limit counts UTF-16 units. "abc" plus the pair is 3 + 2 = 5, so a limit of 4 refuses the
    // pair as a whole and a limit of 5 takes it.
    const Case cases[] = {
        {"the key", 0, "abc", [](Script& s) { s.Key(KeyCode::Backspace, true).Next(); }, "ab"},
        {"a typed backspace", 0, "abc", [](Script& s) { s.Type("\b").Next(); }, "ab"},
        {"key and typed backspace in one frame delete once", 0, "abc",
         [](Script& s) { s.Key(KeyCode::Backspace, true).Type("\b").Next(); }, "ab"},
        {"typed text around a backspace", 0, "abc", [](Script& s) { s.Type("x\by").Next(); }, "abcy"},
        {"a pair goes whole", 0, "a" + pair, [](Script& s) { s.Key(KeyCode::Backspace, true).Next(); }, "a"},
        {"a typed backspace takes a pair whole", 0, "a" + pair, [](Script& s) { s.Type("\b").Next(); }, "a"},
        {"the limit keeps no half pair", 4, "abc", [pair](Script& s) { s.Type(pair).Next(); }, "abc"},
        {"a pair that fits the limit", 5, "abc", [pair](Script& s) { s.Type(pair).Next(); }, "abc" + pair},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->characterLimit = c.limit;
        input->selectAllTextOnFocus = false;
        input->Set(System::Text::Utf::ToUtf16(c.start), false);
        Select();
        // Cursor and selection start both go to the end, which leaves nothing selected, so a
        // backspace removes one character and not a range. The positions are in UTF-16 units: "a"
        // and a pair end at 3.
        input->SetcursorPosition(static_cast<int32_t>(input->value().size()));
        input->SetselectionStart(static_cast<int32_t>(input->value().size()));
        Script s;
        c.input(s);
        // Releases the key in a frame of its own. Otherwise it would still be held when the next
        // case presses it, and that would not be a new press.
        s.Key(KeyCode::Backspace, false).Next();
        Play(s);
        EXPECT_EQ(Value(), c.value);
        // Deselects, so that the next turn's Select starts from an unselected field as the first
        // one did.
        input->OnKey(KeyCode::Escape);
    }
    // The cut of a longer value keeps whole characters.
    input->characterLimit = 4;
    // The text has six units and a cut at 4 would fall between the halves of the pair, so the cut
    // moves back to 3.
    input->Set(System::Text::Utf::ToUtf16("abc" + pair + "d"), false);
    EXPECT_EQ(Value(), "abc");
}

TEST_F(InputField, ValidationOfTypedCharacters) {
    struct Case {
        UIInput::Validation validation;
        std::string typed;
        std::string value;
    };
    Frames(1);
    Select();
    // The rules act on each character as it arrives. A minus counts only at the front, so "1-2"
    // gives "12". A second decimal point is dropped, so "-1.5.2" gives "-1.52". Name lowers
    // letters inside a word, raises the first one and the one after the apostrophe, and drops a
    // doubled space or apostrophe.
    for (const Case& c :
         {Case{UIInput::Validation::Integer, "-12", "-12"}, Case{UIInput::Validation::Integer, "1-2", "12"},
          Case{UIInput::Validation::Integer, "--1", "-1"}, Case{UIInput::Validation::Float, "-1.5.2", "-1.52"},
          Case{UIInput::Validation::Name, "john smith", "John Smith"},
          Case{UIInput::Validation::Name, "JOHN  o''x", "John O'x"},
          Case{UIInput::Validation::Username, "Ab_c1", "abc1"}, Case{UIInput::Validation::Alphanumeric, "a-b 1", "ab1"},
          Case{UIInput::Validation::Filename, "a/b:c*d", "abcd"}}) {
        input->validation = c.validation;
        // Empties the field without announcing a change. It stays selected through the loop, so
        // the cursor and selection start are put back to 0 for the new text.
        input->Set(u"", false);
        input->SetcursorPosition(0);
        input->SetselectionStart(0);
        Type(c.typed);
        EXPECT_EQ(Value(), c.value) << c.typed;
    }
}

TEST_F(InputField, NoEllipsisWhileEditing) {
    label->SetoverflowEllipsis(true);
    // At 40 wide the label cannot hold the ten letters, so the ellipsis has something to cut.
    label->SetDimensions(40, 20);
    input->Setvalue(u"abcdefghij");
    Frames(1);
    EXPECT_EQ(label->processedText().substr(label->processedText().size() - 3), u"...");
    Select();
    // Selecting switches off the label's own ellipsis flag, and losing focus puts it back. The
    // flag is therefore not a stable setting while the field is being edited.
    EXPECT_FALSE(label->overflowEllipsis());
    EXPECT_EQ(label->processedText().find(u"..."), std::u16string::npos);
    input->RemoveFocus();
    EXPECT_TRUE(label->overflowEllipsis());
    EXPECT_EQ(label->processedText().substr(label->processedText().size() - 3), u"...");
}

TEST_F(InputField, SubmitAnnouncesBeforeTheDelegatesAndChangeAnnounces) {
    std::vector<std::string> order;
    // The handler is static and captures a local vector by reference, so it has to be cleared
    // before the test returns.
    UICamera::onNotifyHandler = [&](GameObject*, const std::string& name, System::Object* obj, System::Object*) {
        order.push_back(name + (obj == input ? " self" : ""));
    };
    EventDelegate::Add(&input->onSubmit.get(), EventDelegate::Callback([&] {
        order.push_back("onSubmit " + std::to_string(UIInput::current == input));
    }));
    EventDelegate::Add(&input->onChange.get(), EventDelegate::Callback([&] { order.push_back("onChange"); }));
    input->Setvalue(u"x");
    input->Submit();
    // With false as the second argument the value changes silently, so the expected list has no
    // entry for "y".
    input->Set(u"y", false);
    EXPECT_EQ(order, (std::vector<std::string>{"UIInputChange self", "onChange", "UIInputSubmit self", "onSubmit 1"}));
    UICamera::onNotifyHandler = nullptr;
}

TEST_F(InputField, HiddenKeyboardBoxDeletesAndInserts) {
    // The platform must be set before the field is selected, since selecting is what opens the
    // on-screen keyboard.
    Application::Setplatform(RuntimePlatform::Android);
    input->hideInput = true;
    input->selectAllTextOnFocus = false;
    input->Setvalue(u"abc");
    Frames(1);
    Select();
    TouchScreenKeyboard* kb = UIInput::keyboard();
    ASSERT_NE(kb, nullptr);
    // The box holds a lone placeholder and not the field's text. A missing placeholder reads as a
    // backspace, text after it as an insertion at the cursor, and the box then returns to "|".
    EXPECT_EQ(kb->text(), "|");
    EXPECT_TRUE(TouchScreenKeyboard::hideInput());
    kb->Settext("");  // the user deleted the placeholder: one backspace
    Frames(1);
    EXPECT_EQ(Value(), "ab");
    EXPECT_EQ(kb->text(), "|");
    kb->Settext("|de");
    Frames(1);
    EXPECT_EQ(Value(), "abde");
    int submits = 0;
    EventDelegate::Add(&input->onSubmit.get(), EventDelegate::Callback([&] { ++submits; }));
    // Done on the keyboard submits once, deselects the field and lets go of the keyboard.
    kb->Setdone(true);
    Frames(1);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(input->isSelected());
    EXPECT_EQ(UIInput::keyboard(), nullptr);
}

TEST_F(InputField, SavedValuesAndNeverAPassword) {
    input->savedAs = "Nick";
    input->Setvalue(u"Ann");
    input->Submit();
    EXPECT_EQ(PlayerPrefs::GetString("Nick"), "Ann");
    // Saving an empty value deletes the key rather than storing an empty string.
    input->Set(u"", false);
    input->SaveValue();
    EXPECT_FALSE(PlayerPrefs::HasKey("Nick"));
    PlayerPrefs::SetString("Nick", "Bea");
    input->LoadValue();
    EXPECT_EQ(Value(), "Bea");

    EngineLogCapture logs;
    input->inputType = UIInput::InputType::Password;
    input->savedAs = "Secret";
    input->Setvalue(u"hunter2");
    input->Submit();
    input->SaveValue();
    EXPECT_FALSE(PlayerPrefs::HasKey("Secret"));
    // Both Submit and SaveValue try to save here, yet the warning appears once.
    EXPECT_EQ(logs.CountContaining(LogType::Warning, "never saved"), 1);
    // Searches the stored file too, because the key check would miss the password under another
    // name.
    std::ifstream file(dir.Path() / PlayerPrefs::kFileName);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content.find("hunter2"), std::string::npos);
    // The label shows the mask.
    EXPECT_EQ(label->text(), u"*******");
}

TEST_F(InputField, CaretAndHighlightWidgets) {
    input->Setvalue(u"abc");
    Frames(1);
    Select();
    // Select-all on focus: the highlight covers the text, the caret stands at its end.
    GameObject* highlight = label->transform()->Find("Input Highlight") != nullptr
                                ? label->transform()->Find("Input Highlight")->gameObject()
                                : nullptr;
    // The pointer is dereferenced below, so a missing highlight has to end the test here.
    ASSERT_NE(highlight, nullptr);
    ASSERT_NE(input->caret(), nullptr);
    EXPECT_EQ(input->caret()->gameObject()->name(), "Input Caret");
    // Four vertices are one quad: the widget really is drawn and does not merely exist.
    EXPECT_EQ(input->caret()->geometry.get().verts.size, 4);
    EXPECT_EQ(highlight->GetComponent<UITexture>()->geometry.get().verts.size, 4);
    input->RemoveFocus();
    // Losing focus disables the caret but keeps the widget, so caret() can still be dereferenced.
    EXPECT_FALSE(input->caret()->enabled());
}

}  // namespace
}  // namespace ToolkitTests
