// Key bindings (by name, with modifiers and actions) and key navigation between widgets.

#include <cmath>

#include "InputFixture.h"
#include "ui/toolkit/core/FeskTools.h"

namespace ToolkitTests {
namespace {

using Modifier = UIKeyBinding::Modifier;

// Table test of the name parser and the printer. The middle rows fail in different ways: a
// wrong-case key or an unknown modifier leaves both outputs at None, while "Shift+Nope" fails with
// Shift already stored, so the outputs are set even when the result is false.
TEST(KeyBindingNames, ParseAndPrintByEnumerationNames) {
    struct Case {
        const char* text;
        bool ok;
        KeyCode key;
        Modifier modifier;
    };
    const Case cases[] = {
        {"Space", true, KeyCode::Space, Modifier::None},
        {"Shift+F1", true, KeyCode::F1, Modifier::Shift},
        {"Control+Alpha0", true, KeyCode::Alpha0, Modifier::Control},
        {"Alt+JoystickButton3", true, KeyCode::JoystickButton3, Modifier::Alt},
        {"Any+Return", true, KeyCode::Return, Modifier::Any},
        {"Alt+Joystick2Button5", true, static_cast<KeyCode>(375), Modifier::Alt},
        {"LeftApple", true, KeyCode::LeftCommand, Modifier::None},
        {"space", false, KeyCode::None, Modifier::None},        // case counts
        {"Hyper+Space", false, KeyCode::None, Modifier::None},  // no such modifier
        {"Shift+Nope", false, KeyCode::None, Modifier::Shift},  // what was parsed stays
        {"", false, KeyCode::None, Modifier::None},
    };
    for (const Case& c : cases) {
        // Seeded with a key no row expects, so a parse that fails without writing its outputs is
        // caught: the empty text must turn A and Alt into None and None.
        KeyCode key = KeyCode::A;
        Modifier modifier = Modifier::Alt;
        EXPECT_EQ(UIKeyBinding::GetKeyCode(c.text, key, modifier), c.ok) << c.text;
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(modifier, c.modifier) << c.text;
        // LeftApple is a second name for the value of LeftCommand. Printing starts from the value
        // alone and gives LeftCommand, so this row cannot print back as it was read.
        if (c.ok && std::string(c.text) != "LeftApple") {
            EXPECT_EQ(UIKeyBinding::GetString(key, modifier), c.text) << "prints back";
        }
    }
    EXPECT_EQ(UIKeyBinding::GetString(KeyCode::LeftCommand, Modifier::None), "LeftCommand");
}

using KeyBindingTest = InputFixture;

// Plays one scripted press of Space per row against a fresh scene. Expected lines start with the
// frame number: Space goes down after the first Next, in frame 2, and up three frames later, in
// frame 5. OnClick and OnHover therefore carry a 5, because they come with the release.
TEST_F(KeyBindingTest, ModifierAndActionDecideWhatTheKeyDoes) {
    struct Case {
        const char* name;
        Modifier modifier;
        UIKeyBinding::Action action;
        bool shiftHeld;
        Log expected;
    };
    const Case cases[] = {
        {"None with shift held does nothing", Modifier::None, UIKeyBinding::Action::PressAndClick, true, {}},
        {"Any with shift held fires",
         Modifier::Any,
         UIKeyBinding::Action::PressAndClick,
         true,
         {"2 OnPress button true", "5 OnPress button false", "5 OnClick button"}},
        {"Shift needs shift", Modifier::Shift, UIKeyBinding::Action::PressAndClick, false, {}},
        {"Select hovers on release", Modifier::Any, UIKeyBinding::Action::Select, false, {"5 OnHover button true"}},
        {"All presses, clicks and hovers",
         Modifier::None,
         UIKeyBinding::Action::All,
         false,
         {"2 OnPress button true", "5 OnPress button false", "5 OnClick button", "5 OnHover button true"}},
    };
    for (const Case& c : cases) {
        StandardScene();
        auto* binding = button->gameObject()->AddComponent<UIKeyBinding>();
        // The component is added before its key is set, yet IsBound must find it by the key below,
        // so the lookup has to see the value assigned afterwards.
        binding->keyCode = KeyCode::Space;
        binding->modifier = c.modifier;
        binding->action = c.action;
        EXPECT_TRUE(UIKeyBinding::IsBound(KeyCode::Space));
        Script s;
        // Shift goes down a frame before Space, so the modifier is already held when the bound key
        // arrives.
        if (c.shiftHeld) s.Key(KeyCode::LeftShift, true);
        s.Next().Key(KeyCode::Space, true).Next().Next().Next();  // held over three frames
        s.Key(KeyCode::Space, false).Next();
        ScriptedInput::EventLog log;
        ScriptedInput::Play(s, log);
        EXPECT_EQ(log.Only({"OnPress", "OnClick", "OnHover", "OnSelect"}), c.expected) << c.name;
        // Each row needs its scene, held keys and references gone before the next. A binding left
        // over from an earlier row would answer the same Space press, and the check after the loop
        // would still find it bound.
        Player::Instance().Reset();
        ResetInputState();
        keep.clear();
    }
    EXPECT_FALSE(UIKeyBinding::IsBound(KeyCode::Space)) << "disabled bindings leave the list";
}

TEST_F(KeyBindingTest, CaptionsAndActiveModifier) {
    StandardScene();
    auto* binding = button->gameObject()->AddComponent<UIKeyBinding>();
    binding->keyCode = KeyCode::F1;
    binding->modifier = Modifier::Control;
    // The two texts differ in their key part: the caption takes the short form from KeyToCaption,
    // while ToString uses the enumeration name. Both put the modifier's name and a plus sign in
    // front.
    EXPECT_EQ(binding->captionText(), "Control+" + FeskTools::KeyToCaption(static_cast<int32_t>(KeyCode::F1)));
    EXPECT_EQ(binding->ToString(), "Control+F1");
    // With Shift and Alt held together, GetActiveModifier can name just one and answers Alt, while
    // IsModifierActive still confirms Shift. None does not count as active while these are held.
    // The right-hand Shift shows that the left one is not required.
    Input::InjectKey(KeyCode::RightShift, true);
    Input::InjectKey(KeyCode::LeftAlt, true);
    Frames(1);
    EXPECT_EQ(UIKeyBinding::GetActiveModifier(), Modifier::Alt);
    EXPECT_TRUE(UIKeyBinding::IsModifierActive(Modifier::Shift));
    EXPECT_FALSE(UIKeyBinding::IsModifierActive(Modifier::None));
}

class KeyNavigationTest : public InputFixture {
protected:
    // Makes a 20 by 20 button that takes part in navigation. In these scenes y grows upwards, so a
    // larger y is a candidate for GetUp.
    UIKeyNavigation* Nav(float x, float y, const std::string& name) {
        QuadWidget* q = Button(panel, name, x, y, 0, 20, 20);
        return q->gameObject()->AddComponent<UIKeyNavigation>();
    }
    void Scene() {
        camera = MakeCamera();
        panel = MakePanel("panel");
    }
};

// Places one candidate on a circle of radius 150 around the start, at an angle measured from
// straight up. At 45 degrees it sits about 106 right and 106 up and is still taken; at 46 it is
// about 108 right and 104 up, and the search upwards refuses it.
TEST_F(KeyNavigationTest, CandidatesWithinFortyFiveDegreesAreTaken) {
    struct Case {
        float degrees;
        bool taken;
    };
    for (const Case& c : {Case{0, true}, Case{44, true}, Case{45, true}, Case{46, false}, Case{90, false}}) {
        Scene();
        UIKeyNavigation* from = Nav(400, 300, "from");
        const float r = c.degrees * 3.14159265f / 180.0f;
        // Sine goes to x and cosine to y, the reverse of the usual order, so that 0 degrees means
        // straight up.
        Nav(400 + 150 * std::sin(r), 300 + 150 * std::cos(r), "candidate");
        Settle();
        GameObject* up = from->GetUp();
        EXPECT_EQ(up != nullptr, c.taken) << c.degrees << " degrees";
        // Without this, the candidate accepted at 45 degrees would still be there to answer the
        // 46-degree case.
        Player::Instance().Reset();
        ResetInputState();
        keep.clear();
    }
}

TEST_F(KeyNavigationTest, ExplicitLinksConstraintsAndTies) {
    Scene();
    UIKeyNavigation* from = Nav(400, 300, "from");
    Nav(300, 300, "first");   // left, distance 100
    Nav(500, 300, "right");   // right
    Nav(400, 200, "second");  // down
    // It lies straight above the start and nothing else does, so only its constraint can keep the
    // upward search from returning it.
    UIKeyNavigation* hidden = Nav(400, 450, "explicitOnly");
    hidden->constraint = UIKeyNavigation::Constraint::Explicit;
    Settle();
    EXPECT_EQ(from->GetLeft()->name(), "first");
    EXPECT_EQ(from->GetUp(), nullptr) << "an explicit-only component is never found by a search";
    from->onUp = Ref<GameObject>(hidden->gameObject());
    EXPECT_EQ(from->GetUp()->name(), "explicitOnly") << "an explicit link is taken";
    // Vertical shuts off left and right even though "first" still lies there; the search downwards
    // goes on working.
    from->constraint = UIKeyNavigation::Constraint::Vertical;
    EXPECT_EQ(from->GetLeft(), nullptr);
    EXPECT_EQ(from->GetDown()->name(), "second");
    from->constraint = UIKeyNavigation::Constraint::None;

    // Two candidates at equal weighted distance: the later one in the list wins.
    Nav(300, 300, "alsoLeft");
    Settle();
    EXPECT_EQ(from->GetLeft()->name(), "alsoLeft");
}

TEST_F(KeyNavigationTest, OneStepPerFrameForAllComponents) {
    Scene();
    UIKeyNavigation* a = Nav(400, 300, "a");
    UIKeyNavigation* b = Nav(400, 400, "b");
    // Seen from a it is 150 across and 100 up, about 56 degrees off vertical, so a's step up can
    // only reach b.
    Nav(550, 400, "c");  // right of b, and outside a's upward cone
    Settle();
    UICamera::SethoveredObject(a->gameObject());
    ScriptedInput::EventLog log;
    // The messages are sent straight to the components, without a camera passing on a key, so both
    // calls fall in the same frame. The first moves the hover from a to b and spends that frame's
    // step.
    a->gameObject()->SendMessage("OnNavigate", System::Box(KeyCode::UpArrow).Get());
    b->gameObject()->SendMessage("OnNavigate", System::Box(KeyCode::UpArrow).Get());
    EXPECT_EQ(UICamera::hoveredObject()->name(), "b") << "the second call in the frame is ignored";
    Frames(1);
    b->gameObject()->SendMessage("OnKey", System::Box(KeyCode::Space).Get());  // uses up the frame
    b->gameObject()->SendMessage("OnNavigate", System::Box(KeyCode::UpArrow).Get());
    EXPECT_EQ(UICamera::hoveredObject()->name(), "b");
    // A new frame gives back the step that the Space message used; without it the Tab below would
    // be ignored too.
    Frames(1);
    b->gameObject()->SendMessage("OnKey", System::Box(KeyCode::Tab).Get());
    EXPECT_EQ(UICamera::hoveredObject()->name(), "c") << "Tab goes right, then down, then up";
    EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Controller);
}

TEST_F(KeyNavigationTest, StartsSelectedAndTheFirstNavigationObject) {
    Scene();
    UIKeyNavigation* a = Nav(400, 300, "a");
    UIKeyNavigation* b = Nav(400, 400, "b");
    b->startsSelected = true;
    Settle();
    EXPECT_EQ(UICamera::hoveredObject(), b->gameObject()) << "it started selected";
    // Forgets what the controller and the hover point at, so the query below cannot return b,
    // which was selected at the start, and has to fall back to the list of navigation components.
    // There a comes first, as it was added first.
    UICamera::controller->current = {};
    UICamera::SethoveredObject(nullptr);
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Controller);
    b->startsSelected = false;
    UICamera::current = camera;
    EXPECT_EQ(UICamera::controllerNavigationObject(), a->gameObject()) << "nothing hovered: the first non-explicit";
    // The current camera is static, so it is cleared to keep a later test from finding this
    // scene's camera in it.
    UICamera::current = nullptr;
}

}  // namespace
}  // namespace ToolkitTests
