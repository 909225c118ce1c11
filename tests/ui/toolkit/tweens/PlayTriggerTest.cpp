// Play triggers: tweens played by events with their direction, the one finish report of a group,
// switching the target off, and interface sounds played once per entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskTools.h"
#include "engine/animation/Animation.h"
#include "ui/toolkit/tweens/ActiveAnimation.h"
#include "ui/toolkit/tweens/TweenScale.h"
#include "ui/toolkit/controls/UIPlayAnimation.h"
#include "ui/toolkit/controls/UIPlaySound.h"
#include "ui/toolkit/controls/UIPlayTween.h"

namespace ToolkitTests {
namespace {

// Messages such as OnPress, OnHover and OnClick are sent straight to an object, and the tests then
// look at what its trigger component did to a tween, an animation or a sound. Direction and active
// state are read right after the message, since they change within the call; finishing needs
// frames, which Frames supplies. The notify handler is static and captures a test's locals, so the
// destructor drops it, even when an ASSERT has left the test body early.
class PlayTriggerTest : public ToolkitFixture {
protected:
    ~PlayTriggerTest() override { UICamera::onNotifyHandler = nullptr; }
    TweenScale* AddTween(GameObject* go, float duration) {
        auto* t = go->AddComponent<TweenScale>();
        t->from = Vector3(1, 1, 1);
        t->to = Vector3(2, 2, 2);
        t->duration = duration;
        // Switched off so that the tween does not start by itself; it waits for a trigger to play
        // it.
        t->Setenabled(false);
        return t;
    }
};

TEST_F(PlayTriggerTest, APressWithReversePlaysBackwardsAndTheGroupFinishesOnce) {
    auto go = Node("button");
    keep.push_back(go);
    auto target = Node("panel");
    keep.push_back(target);
    // Three different durations make the tweens end at different times, so a finish report per
    // tween would show up as a count above one.
    TweenScale* tweens[] = {AddTween(target.Get(), 0.1f), AddTween(target.Get(), 0.2f), AddTween(target.Get(), 0.3f)};
    AddTween(target.Get(), 0.1f)->tweenGroup = 5;  // another group: not played
    auto* play = go->AddComponent<UIPlayTween>();
    play->tweenTarget = target;
    play->trigger = Trigger::OnPress;
    play->playDirection = Direction::Reverse;
    int finished = 0;
    EventDelegate::Add(&play->onFinished.get(), EventDelegate::Callback([&] {
        // The current pointer is set while the callbacks run, so a callback can tell which trigger
        // finished.
        EXPECT_EQ(UIPlayTween::current, play);
        ++finished;
    }));
    int hooked = 0;
    UICamera::onNotifyHandler = [&](GameObject*, const std::string& name, System::Object*, System::Object*) {
        // The handler is called for other notifications as well, so it counts by name.
        hooked += name == "UIPlayTweenOnFinished" ? 1 : 0;
    };
    Frames(1);
    go->SendMessage("OnPress", System::Box(true).Get());
    // Checked before any frame has passed: the message itself sets the direction.
    for (TweenScale* t : tweens) EXPECT_EQ(t->direction(), Direction::Reverse) << "pressed: played backwards";
    Frames(30);
    EXPECT_EQ(finished, 1) << "one finish after the third tween";
    EXPECT_EQ(hooked, 1);
    // A release also plays the group, in the opposite of the configured direction, and earns a
    // second finish report.
    go->SendMessage("OnPress", System::Box(false).Get());
    for (TweenScale* t : tweens) EXPECT_EQ(t->direction(), Direction::Forward) << "released: forwards";
    Frames(30);
    EXPECT_EQ(finished, 2);
    // Index 3 is the tween of group 5, the fourth one added; it is still as AddTween left it.
    EXPECT_FALSE(target->GetComponents<TweenScale>()[3]->enabled());
}

TEST_F(PlayTriggerTest, DisableWhenFinishedWithAndWithoutTweens) {
    auto go = Node("button");
    keep.push_back(go);
    auto empty = Node("empty");
    keep.push_back(empty);
    auto* play = go->AddComponent<UIPlayTween>();
    play->tweenTarget = empty;
    // Trigger and direction keep their defaults, which answer to OnClick and play forwards in this
    // test.
    play->disableWhenFinished = DisableCondition::DisableAfterForward;
    Frames(1);
    go->SendMessage("OnClick");
    EXPECT_FALSE(empty->activeSelf()) << "no tweens: switched off at once";

    auto target = Node("target");
    keep.push_back(target);
    AddTween(target.Get(), 0.1f);
    play->tweenTarget = target;
    go->SendMessage("OnClick");
    // With a tween to wait for, the target must stay on until the play has ended.
    EXPECT_TRUE(target->activeSelf());
    Frames(20);
    EXPECT_FALSE(target->activeSelf()) << "off once the forward play ended";

    // A disabled target plays only with EnableThenPlay.
    go->SendMessage("OnClick");
    EXPECT_FALSE(target->activeSelf());
    play->ifDisabledOnPlay = EnableCondition::EnableThenPlay;
    go->SendMessage("OnClick");
    // The target is switched on within the click, with no frame needed.
    EXPECT_TRUE(target->activeSelf());
    // Trigger values outside the enumeration play on nothing.
    play->trigger = static_cast<Trigger>(40);
    play->disableWhenFinished = DisableCondition::DoNotDisable;
    go->SendMessage("OnClick");
    go->SendMessage("OnHover", System::Box(true).Get());
    // Nothing is checked after these messages; the test asks just that they run through.
    Frames(2);
}

TEST_F(PlayTriggerTest, ASoundPlaysOncePerEntryAndNotWhileLoading) {
    auto cam = Node("camera");
    keep.push_back(cam);
    cam->AddComponent<Camera>();
    auto* listener = cam->AddComponent<AudioListener>();
    auto go = Node("button");
    keep.push_back(go);
    auto* sound = go->AddComponent<UIPlaySound>();
    sound->audioClip = MakeRef<AudioClip>("hover", 44100, 1, 4410);
    sound->trigger = UIPlaySound::Trigger::OnMouseOver;
    sound->pitch = 1.5f;
    Frames(1);
    // The source may not exist on the listener's object yet, which counts as no shots. The list is
    // not emptied between steps, so the expected numbers add up: 1, 2, then 3.
    auto shots = [&] {
        auto* source = listener->gameObject()->GetComponent<AudioSource>();
        return source != nullptr ? source->oneShots().size() : size_t{0};
    };
    go->SendMessage("OnHover", System::Box(true).Get());
    Frames(10);  // past the repeat filter
    // As the filter's time is over, the silence must come from the hover-in already being noted.
    go->SendMessage("OnHover", System::Box(true).Get());
    EXPECT_EQ(shots(), 1u) << "a repeated hover-in plays nothing";
    EXPECT_FLOAT_EQ(listener->gameObject()->GetComponent<AudioSource>()->oneShots()[0].pitch, 1.5f);
    // The hover-out makes the trigger ready again, so the next hover-in counts as a new entry.
    go->SendMessage("OnHover", System::Box(false).Get());
    go->SendMessage("OnHover", System::Box(true).Get());
    EXPECT_EQ(shots(), 2u);

    sound->trigger = UIPlaySound::Trigger::OnClick;
    sound->audioClip->SetloadState(AudioDataLoadState::Loading);
    // Waiting out the repeat filter leaves the load state as the one reason for the silent click.
    Frames(10);
    go->SendMessage("OnClick");
    EXPECT_EQ(shots(), 2u) << "a clip still loading does not play";
    sound->audioClip->SetloadState(AudioDataLoadState::Loaded);
    // The same click again with nothing changed but the load state, and now it sounds.
    go->SendMessage("OnClick");
    EXPECT_EQ(shots(), 3u);
}

TEST_F(PlayTriggerTest, ActiveAnimationDirectionsAndTheHoverTrigger) {
    auto go = Node("animated");
    keep.push_back(go);
    auto* anim = go->AddComponent<Animation>();
    AnimationState* state = anim->AddState("open", 0.5f);
    // Played forwards, then Toggle runs it backwards.
    ActiveAnimation* aa = ActiveAnimation::Play(anim, "open", Direction::Forward);
    ASSERT_NE(aa, nullptr);
    int finished = 0;
    EventDelegate::Add(&aa->onFinished.get(), EventDelegate::Callback([&] { ++finished; }));
    Frames(40);
    // The time stops exactly at the clip's length of 0.5 although the frames run on, and the
    // component switches itself off.
    EXPECT_FLOAT_EQ(state->time(), 0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(aa->enabled());
    // Toggle starts from the end that the forward play reached, so the time runs from 0.5 back to
    // 0.
    aa->Play("open", Direction::Toggle);
    EXPECT_LT(state->speed(), 0.0f) << "toggled after a forward play: backwards";
    Frames(40);
    EXPECT_FLOAT_EQ(state->time(), 0.0f);
    EXPECT_GT(anim->sampleCount(), 2);

    // An inactive object with DoNothing: null, nothing changed.
    auto hidden = Node("hidden");
    keep.push_back(hidden);
    auto* hiddenAnim = hidden->AddComponent<Animation>();
    hiddenAnim->AddState("open", 0.5f);
    hidden->SetActive(false);
    EXPECT_EQ(ActiveAnimation::Play(hiddenAnim, "open", Direction::Forward, EnableCondition::DoNothing,
                                    DisableCondition::DoNotDisable),
              nullptr);
    // The refused call returns before it adds its component, so the object is left as it was.
    EXPECT_EQ(hidden->GetComponent<ActiveAnimation>(), nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    // With EnableThenPlay and DisableAfterForward: switched on, played, switched off at the end.
    ASSERT_NE(ActiveAnimation::Play(hiddenAnim, "open", Direction::Forward, EnableCondition::EnableThenPlay,
                                    DisableCondition::DisableAfterForward),
              nullptr);
    EXPECT_TRUE(hidden->activeSelf());
    Frames(40);
    EXPECT_FALSE(hidden->activeSelf());

    // The hover trigger ignores a second hover-in while it is still activated.
    auto button = Node("button");
    keep.push_back(button);
    auto* play = button->AddComponent<UIPlayAnimation>();
    // The animation sits on another object than the button, and its time is back at 0 after the
    // toggled play.
    play->target = Ref<Animation>(anim);
    play->clipName = "open";
    play->trigger = Trigger::OnHover;
    Frames(1);
    button->SendMessage("OnHover", System::Box(true).Get());
    Frames(5);
    // Taken in the middle of the play, and no frame passes before the comparison, so a restart
    // would show as a time back at 0.
    const float partway = state->time();
    EXPECT_GT(partway, 0.0f);
    button->SendMessage("OnHover", System::Box(true).Get());
    EXPECT_FLOAT_EQ(state->time(), partway) << "not restarted";
    EXPECT_GT(state->speed(), 0.0f);
    // The hover-out turns the running clip round through a negative speed.
    button->SendMessage("OnHover", System::Box(false).Get());
    EXPECT_LT(state->speed(), 0.0f) << "hover-out plays backwards";
}

}  // namespace
}  // namespace ToolkitTests
