// Key bindings from the scripts: the key-text helpers with their out parameters, the modifier
// queries over scripted keys, the bound-key query and the fields stored as given.
#include <gtest/gtest.h>

#include <string>

#include "../../support/ScriptedInput.h"
#include "UIBindingFixture.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Object.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/events/UIKeyBinding.h"

namespace BindingTest {
namespace {

using ScriptedInput::Script;
using VornicEngine::KeyCode;

// One binding, Space with Shift, serves all cases; ToStringAndCaption and BoundKey read exactly
// this pair back. UICamera's class-wide state is reset at both ends of a test, because scripted
// input from one test could otherwise reach the next.
class KeyBindingBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        UICamera::ResetState();
        binding = Node("key")->AddComponent<UIKeyBinding>();
        binding->keyCode = KeyCode::Space;
        binding->modifier = UIKeyBinding::Modifier::Shift;
        SetGlobal("kb", binding);
        // One frame passes so that the binding is past its start-up before IsBound asks for it.
        Frames(1);
    }
    void TearDown() override {
        UIBindingFixture::TearDown();
        UICamera::ResetState();
    }
    UIKeyBinding* binding = nullptr;
};

TEST_P(KeyBindingBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// GetKeyCode returns three values: success, key code, modifier code. On failure the key is 0, but
// a modifier already read is kept: Shift+Nokey gives false01, where 1 is Shift, while text without
// a modifier gives 4, for none. Alt+F1 gives key 282 and modifier 3. GetString goes the other way:
// modifier 0 writes Any+ before the key, 4 writes nothing. ModifierQueries finds 0 and 4 active
// with no key held, and the unlisted code 9 not active.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBindingBinding,
    ::testing::Values(
        UICase{"EmptyText",
               "table.concat({tostring(select(1, UIKeyBinding.GetKeyCode(''))), "
               "select(2, UIKeyBinding.GetKeyCode('')), select(3, UIKeyBinding.GetKeyCode(''))}, ' ')",
               "false 0 4"},
        UICase{"NilText",
               "(function() local ok, k, m = UIKeyBinding.GetKeyCode(nil) return tostring(ok) .. k .. m end)()",
               "false04"},
        UICase{
            "ModifierThenUnknownKey",
            "(function() local ok, k, m = UIKeyBinding.GetKeyCode('Shift+Nokey') return tostring(ok) .. k .. m end)()",
            "false01"},
        UICase{
            "KeyNameAlone",
            "(function() local ok, k, m = UIKeyBinding.GetKeyCode('Space') return tostring(ok) .. ' ' .. k .. ' ' .. m "
            "end)()",
            "true 32 4"},
        UICase{"ModifierAndKey",
               "(function() local ok, k, m = UIKeyBinding.GetKeyCode('Alt+F1') return tostring(ok) .. ' ' .. k .. ' ' "
               ".. m "
               "end)()",
               "true 282 3"},
        UICase{"OnlyTheFirstArgumentIsRead", "select('#', UIKeyBinding.GetKeyCode('Space', 5, 6))", "3"},
        UICase{"StringForms", "UIKeyBinding.GetString(32, 0) .. '|' .. UIKeyBinding.GetString(32, 4)",
               "Any+Space|Space"},
        UICase{"ToStringAndCaption", "kb:ToString() .. '|' .. kb:get_captionText():sub(1, 6)", "Shift+Space|Shift+"},
        UICase{"ModifierQueries",
               "tostring(UIKeyBinding.IsModifierActive(0)) .. tostring(UIKeyBinding.IsModifierActive(4)) .. "
               "tostring(UIKeyBinding.IsModifierActive(9)) .. UIKeyBinding.GetActiveModifier()",
               "truetruefalse4"},
        UICase{"BoundKey", "tostring(UIKeyBinding.IsBound(32)) .. tostring(UIKeyBinding.IsBound(97))", "truefalse"},
        UICase{"FieldsUnchecked",
               "(function() kb:set_modifier(12) kb:set_action(-1) kb:set_keyCode(99999) return kb:get_modifier() .. ' "
               "' .. "
               "kb:get_action() .. ' ' .. kb:get_keyCode() end)()",
               "12 -1 99999"},
        UICase{"ReceiverIsChecked",
               "err(UIKeyBinding.get_keyCode, go):sub(1, 12) .. err(UIKeyBinding.ToString, nil):sub(1, 12) .. "
               "tostring(err(UIKeyBinding.ToString):match('GetObj: has wrong value type: no value'))",
               "nullobj callnullobj callGetObj: has wrong value type: no value"}),
    [](const auto& info) { return std::string(info.param.name); });

// The modifier held now, asked while scripted keys are down; a disabled binding is not bound, and
// written codes run through the frames after them.
TEST_F(KeyBindingBinding, HeldModifiersAndDisabledBindings) {
    // Three frames: right Shift down, then Shift up and left Alt down in the same frame, then Alt
    // up.
    Script s;
    s.Key(KeyCode::RightShift, true).Next();
    s.Key(KeyCode::RightShift, false).Key(KeyCode::LeftAlt, true).Next();
    s.Key(KeyCode::LeftAlt, false).Next();
    std::string seen;
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log, [&](int32_t) {
        seen += Eval("UIKeyBinding.GetActiveModifier() .. tostring(UIKeyBinding.IsModifierActive(1))") + ";";
    });
    // One answer for each frame: 1 for Shift, with IsModifierActive(1) true, then 3 for Alt, then
    // 4 once nothing is held. The right-hand Shift key counts as Shift.
    EXPECT_EQ(seen, "1true;3false;4false;");
    Run("kb:set_enabled(false)");
    EXPECT_EQ(Eval("tostring(UIKeyBinding.IsBound(32))"), "false");
    // The binding is enabled again before codes 12 and 7 are written, so the Space press below
    // meets an enabled binding, and the last check is false because of the destruction and not the
    // disabling.
    Run("kb:set_enabled(true) kb:set_modifier(12) kb:set_action(7)");
    Script press;
    press.Key(KeyCode::Space, true).Next();
    press.Key(KeyCode::Space, false).Next();
    ScriptedInput::RunScript(press);
    VornicEngine::Object::DestroyImmediate(binding->gameObject());
    EXPECT_EQ(Eval("tostring(UIKeyBinding.IsBound(32))"), "false");
}

}  // namespace
}  // namespace BindingTest
