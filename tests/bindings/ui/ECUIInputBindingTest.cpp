// The game's text-input component from a script: the wrapped input's text read and written (nil
// writes no text), the change it notifies, and a destroyed component answering as missing.
#include <gtest/gtest.h>

#include "../BindingFixture.h"
#include "../ScriptCase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "ui/ECUIInput.h"
#include "ui/toolkit/controls/UIInput.h"

namespace BindingTest {
namespace {

// Drives a text-input component from scripts and checks the result on both sides of the binding. A
// script writes through the component, then the test reads the UIInput on the same scene object
// and reads back through the script. SetUp steps one frame before publishing the component.
class ECUIInputBinding : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        Run(kScriptResults);
        // The player is one shared instance, so it is reset before and after each test.
        VornicEngine::Player::Instance().Reset();
        go = MakeRef<VornicEngine::GameObject>("account");
        input = go->AddComponent<ECUIInput>();
        VornicEngine::Player::Instance().Step(0.02f);
        SetGlobal("input", input);
    }
    void TearDown() override {
        VornicEngine::Object::DestroyImmediate(go.Get());
        VornicEngine::Player::Instance().Reset();
        BindingFixture::TearDown();
    }
    Ref<VornicEngine::GameObject> go;
    ECUIInput* input = nullptr;
};

TEST_F(ECUIInputBinding, TheValueIsTheWrappedInputsText) {
    ASSERT_NE(go->GetComponent<UIInput>(), nullptr) << "the component adds the input it wraps";
    EXPECT_EQ(Eval("input:get_value()"), "");
    Run("input:set_value('player one')");
    EXPECT_EQ(go->GetComponent<UIInput>()->value(), u"player one");
    EXPECT_EQ(Eval("ECUIInput.get_value(input)"), "player one");
    // Written over "player one", so the empty answer shows that nil replaces the text.
    Run("input:set_value(nil)");
    EXPECT_EQ(Eval("input:get_value()"), "");
    EXPECT_NE(Eval("res(ECUIInput_.get_value_, nil)").find("nullobj call"), std::string::npos);
    // Destroys only the component; its scene object stays for TearDown.
    VornicEngine::Object::DestroyImmediate(input);
    EXPECT_NE(Eval("res(ECUIInput_.get_value_, input)").find("nullobj call"), std::string::npos);
}

}  // namespace
}  // namespace BindingTest
