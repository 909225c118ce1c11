// The scripts' text-input helper: it brings its own input when the object has none, and shows its
// background exactly while the input is selected and the helper enabled.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/ECUIInput.h"

namespace {

class ECUIInputTest : public EngineFixture {
protected:
    ~ECUIInputTest() override { UIInput::selection = nullptr; }
};

TEST_F(ECUIInputTest, AnObjectWithoutAnInputGetsOneAndItsValue) {
    auto go = MakeRef<VornicEngine::GameObject>("account");
    auto* helper = go->AddComponent<ECUIInput>();
    UIInput* input = go->GetComponent<UIInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(helper->current.get().Get(), input);
    EXPECT_EQ(helper->value(), "");
    helper->Setvalue("h\xc3\xa9ros");
    EXPECT_EQ(input->value(), u"h\u00e9ros");
    EXPECT_EQ(helper->value(), "h\xc3\xa9ros");

    // An object that has an input keeps it.
    auto other = MakeRef<VornicEngine::GameObject>("other");
    UIInput* own = other->AddComponent<UIInput>();
    EXPECT_EQ(other->AddComponent<ECUIInput>()->current.get().Get(), own);
    EXPECT_EQ(other->GetComponents<UIInput>().size(), 1u);

    // Without an input (destroyed): empty, and writing does nothing.
    VornicEngine::Object::DestroyImmediate(input);
    EXPECT_EQ(helper->value(), "");
    helper->Setvalue("x");
}

TEST_F(ECUIInputTest, TheBackgroundShowsWhileTheInputIsSelected) {
    auto go = MakeRef<VornicEngine::GameObject>("account");
    auto background = MakeRef<VornicEngine::GameObject>("background");
    go->SetActive(false);
    auto* helper = go->AddComponent<ECUIInput>();
    helper->BackGroundTarget = background;
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(background->activeSelf()) << "hidden before the first frame";

    UIInput* input = helper->current.get().Get();
    input->SetisSelected(true);
    Frames(1);
    EXPECT_TRUE(background->activeSelf());
    input->SetisSelected(false);
    Frames(1);
    EXPECT_FALSE(background->activeSelf());

    input->SetisSelected(true);
    Frames(1);
    helper->Setenabled(false);
    EXPECT_FALSE(background->activeSelf()) << "disabling hides it even while selected";
    Frames(1);
    EXPECT_FALSE(background->activeSelf());

    // Without a background nothing happens.
    helper->BackGroundTarget = nullptr;
    helper->Setenabled(true);
    Frames(1);
}

}  // namespace
