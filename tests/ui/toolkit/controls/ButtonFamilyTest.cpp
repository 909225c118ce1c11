// The button family: clicks by button, kept sprites, tinting every button of an object, messages
// to a target and its children, activation, motion buttons and image buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UIButtonActivate.h"
#include "ui/toolkit/controls/UIButtonKeys.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/controls/UIButtonOffset.h"
#include "ui/toolkit/controls/UIButtonScale.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

namespace ToolkitTests {
namespace {

class ButtonFamilyTest : public ToolkitFixture {
protected:
    // Both are static, so a touch id or a handler capturing a finished test's locals would
    // otherwise reach the next test.
    ~ButtonFamilyTest() override {
        UICamera::currentTouchID = -100;
        UICamera::onNotifyHandler = nullptr;
    }
};

TEST_F(ButtonFamilyTest, OnlyTheLeftButtonAndTouchesClick) {
    auto go = Node("button");
    keep.push_back(go);
    go->AddComponent<BoxCollider2D>();  // a 2D collider makes it touchable too
    auto* button = go->AddComponent<UIButton>();
    int clicks = 0;
    EventDelegate::Add(&button->onClick.get(), EventDelegate::Callback([&clicks] { ++clicks; }));
    Frames(1);
    // The left button is -1, while 0 and 3 are touches, so three of the five ids click. Including
    // 3 shows that touches other than the first count as well.
    for (int id : {-1, 0, -2, -3, 3}) {
        UICamera::currentTouchID = id;
        go->SendMessage("OnClick");
    }
    EXPECT_EQ(clicks, 3) << "the right (-2) and middle (-3) buttons run nothing";
}

TEST_F(ButtonFamilyTest, KeptSpritesAndTintingEveryButtonOfTheObject) {
    UIPanel* panel = MakePanel("panel");
    auto go = Node("button", panel->gameObject());
    keep.push_back(go);
    auto* sprite = go->AddComponent<UISprite>();
    sprite->SetspriteName("normal");
    auto* box = go->AddComponent<BoxCollider>();
    auto* first = go->AddComponent<UIButton>();
    // Both buttons act on the same sprite and collider, which is what lets one button's change
    // show up in the other.
    auto* second = go->AddComponent<UIButton>();
    first->pressedSprite = "down";
    second->pressedSprite = "down";
    second->SetdonotSetSprite(true);
    Frames(1);
    // The true asks for the change at once, so the colour can be compared without running frames.
    second->SetState(UIButtonColor::State::Pressed, true);
    EXPECT_EQ(sprite->spriteName(), "normal") << "donotSetSprite keeps the sprite";
    EXPECT_EQ(sprite->color(), second->pressed) << "but the tint changes";
    // Back to normal first, so that the sprite change that follows can only come from the first
    // button.
    second->SetState(UIButtonColor::State::Normal, true);
    first->SetState(UIButtonColor::State::Pressed, true);
    EXPECT_EQ(sprite->spriteName(), "down");

    // Disabling works on the whole object: it turns off the shared collider, and the other button
    // goes to Disabled too.
    first->SetisEnabled(false);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(first->state(), UIButtonColor::State::Disabled);
    EXPECT_EQ(second->state(), UIButtonColor::State::Disabled) << "every button on the object is tinted";
    // Leaves time for the fade to the disabled colour to end, because the comparison after it is
    // exact.
    Frames(20);
    EXPECT_EQ(sprite->color(), first->disabledColor);
}

TEST_F(ButtonFamilyTest, AMessageWithChildrenReachesThreeObjectsAndTheHook) {
    auto go = Node("sender");
    keep.push_back(go);
    auto target = Node("target");
    keep.push_back(target);
    std::vector<std::string> got;
    // The references to the two children end with this list, so the loop relies on their parent to
    // keep them alive.
    for (GameObject* o : {target.Get(), Node("a", target.Get()).Get(), Node("b", target.Get()).Get()}) {
        auto* c = o->AddComponent<UIWidgetContainer>();
        // The receiver is captured by value because the loop variable changes; the list is
        // captured by reference so all three write to it.
        c->RegisterMessage("OnOpen", [&got, o](System::Object* arg) {
            // The cast relies on the message carrying its sender as the argument; the entry reads
            // receiver, then sender.
            got.push_back(o->name() + "<" + static_cast<GameObject*>(arg)->name());
        });
    }
    std::vector<std::string> hooked;
    UICamera::onNotifyHandler = [&](GameObject* to, const std::string& name, System::Object* obj, System::Object*) {
        hooked.push_back(to->name() + ":" + name + (obj == go.Get() ? ":sender" : ""));
    };
    auto* message = go->AddComponent<UIButtonMessage>();
    message->target = target;
    message->functionName = "OnOpen";
    message->includeChildren = true;
    message->trigger = UIButtonMessage::Trigger::OnRelease;
    Frames(1);
    go->SendMessage("OnClick");
    // A press with true is the wrong half for OnRelease, which waits for the press with false.
    go->SendMessage("OnPress", System::Box(true).Get());
    EXPECT_TRUE(got.empty()) << "only the chosen trigger sends";
    go->SendMessage("OnPress", System::Box(false).Get());
    // The target comes first, then its children in the order they were created.
    EXPECT_EQ(got, (std::vector<std::string>{"target<sender", "a<sender", "b<sender"}));
    EXPECT_EQ(hooked, (std::vector<std::string>{"target:OnOpen:sender", "a:OnOpen:sender", "b:OnOpen:sender"}));
    // A trigger value outside the enumeration sends nothing.
    message->trigger = static_cast<UIButtonMessage::Trigger>(9);
    go->SendMessage("OnClick");
    // Still the three entries from the release: the value 9 matches neither a click nor any other
    // trigger.
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(ButtonFamilyTest, ActivateOffsetScaleAndLegacyKeys) {
    auto go = Node("button");
    keep.push_back(go);
    auto panelGo = Node("panel");
    keep.push_back(panelGo);
    auto* activate = go->AddComponent<UIButtonActivate>();
    activate->target = panelGo;
    // A click gives the target this state, so false hides it.
    activate->state = false;
    go->SendMessage("OnClick");
    EXPECT_FALSE(panelGo->activeSelf());

    // The resting place from which the offset is measured, set before the frame in which the
    // components start.
    go->transform()->SetlocalPosition({10, 10, 0});
    auto* offset = go->AddComponent<UIButtonOffset>();
    auto* scale = go->AddComponent<UIButtonScale>();
    Frames(1);
    go->SendMessage("OnPress", System::Box(true).Get());
    Frames(20);
    // Pressing adds (2, -2) to (10, 10), which gives (12, 8), and enlarges the scale by a
    // twentieth.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(12, 8, 0));
    EXPECT_NEAR(go->transform()->localScale().x, 1.05f, 1e-4f);
    // Leaving the button takes the offset back although no release has come yet; the scale is
    // checked only after the release.
    go->SendMessage("OnDragOut");
    Frames(20);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(10, 10, 0)) << "dragged out with the press held";
    go->SendMessage("OnPress", System::Box(false).Get());
    Frames(20);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
    (void)offset;
    (void)scale;

    auto next = Node("next");
    keep.push_back(next);
    auto* nextKeys = next->AddComponent<UIButtonKeys>();
    auto keysGo = Node("keys");
    keep.push_back(keysGo);
    // Inactive while the old field is filled in, so that activating the object is what converts
    // it.
    keysGo->SetActive(false);
    auto* keys = keysGo->AddComponent<UIButtonKeys>();
    keys->selectOnDown = Ref<UIButtonKeys>(nextKeys);
    keysGo->SetActive(true);
    // The component reference turns into its game object in onDown, and the old field is emptied,
    // so nothing is left to convert a second time.
    EXPECT_EQ(keys->onDown.Get(), next.Get());
    EXPECT_FALSE(keys->selectOnDown);
}

TEST_F(ButtonFamilyTest, PlainSpriteImagesFollowTheState) {
    UIPanel* panel = MakePanel("panel");
    auto go = Node("button", panel->gameObject());
    keep.push_back(go);
    // Four bytes for each of 4 x 4 pixels make 64; at 255 they are all opaque white.
    auto tex = MakeRef<Texture2D>("t", 4, 4, std::vector<uint8_t>(64, 255));
    auto normal = Sprite::Create(tex.Get(), Rect(0, 0, 4, 4));
    // A smaller rectangle of the same texture is enough, as the checks compare sprite pointers and
    // not pixels.
    auto pressed = Sprite::Create(tex.Get(), Rect(0, 0, 2, 2));
    auto* image = go->AddComponent<UI2DSprite>();
    // Assigned before the button starts, because the button takes the image it finds then as its
    // normal one.
    image->Setsprite2D(normal.Get());
    go->AddComponent<BoxCollider>();
    auto* button = go->AddComponent<UIButton>();
    button->pressedSprite2D = pressed;
    Frames(1);
    EXPECT_EQ(button->normalSprite2D(), normal.Get());
    button->SetState(UIButtonColor::State::Hover, true);
    EXPECT_EQ(image->sprite2D(), normal.Get()) << "no hover image: the normal one";
    button->SetState(UIButtonColor::State::Pressed, true);
    EXPECT_EQ(image->sprite2D(), pressed.Get());
    button->SetState(UIButtonColor::State::Normal, true);
    // The image returns to the normal sprite even though the pressed one was the last shown.
    EXPECT_EQ(image->sprite2D(), normal.Get());
}

}  // namespace
}  // namespace ToolkitTests
