// Toggles with their groups, reports and start, the toggled components and objects, the saved
// option, and the makers' extended toggle and multi-target tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ToolkitFixture.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/app/PlayerPrefs.h"
#include "support/TempDir.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIButtonColorExt.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/controls/UISavedOption.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/controls/UIToggleLabel.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/controls/UIToggledComponents.h"
#include "ui/toolkit/controls/UIToggledObjects.h"
#include "ui/toolkit/tweens/TweenColor.h"

namespace ToolkitTests {
namespace {

// Builds toggles on scene nodes, drives them by clicks, setters and frames, and compares both
// their values and the order of what they announce. The fixture routes UICamera's global notify
// handler into one list, so a test reads each change as a short string such as "A:on". Running one
// frame performs the start, and start reports land in that list too, so tests clear it before the
// step they check. The handler and the data path are static state, set when the fixture is built
// and put back when it goes.
class ToggleTest : public ToolkitFixture {
protected:
    ToggleTest() {
        Application::SetpersistentDataPath(m_dir.Path().string());
        // The handler reads the new value through the static `current`, so it relies on that being
        // set while the notification is sent. UIToggle and UIToggleEx each have their own
        // `current`, which is why the name decides which one is read.
        UICamera::onNotifyHandler = [this](GameObject* go, const std::string& name, System::Object*, System::Object*) {
            if (name == "UIToggleChange" || name == "UIToggleExChange") {
                const bool on = name == "UIToggleChange" ? UIToggle::current->value() : UIToggleEx::current->value();
                events.push_back(go->name() + (on ? ":on" : ":off"));
            }
        };
    }
    ~ToggleTest() override {
        // The handler holds this fixture's `this`; left in place, a later notification would write
        // into a destroyed list.
        UICamera::onNotifyHandler = nullptr;
        Application::SetpersistentDataPath("");
    }
    // Sets group and startsActive after the component is added but before a frame has run, so the
    // start sees them. A test has to call Frames(1) before it relies on the toggle's state. Group
    // 0 means no group.
    template <typename T>
    T* Make(const std::string& name, int group, bool startsActive) {
        auto go = Node(name);
        keep.push_back(go);
        auto* t = go->template AddComponent<T>();
        t->group = group;
        t->startsActive = startsActive;
        return t;
    }

    // Reports in the order they arrived, as "name:on" or "name:off".
    std::vector<std::string> events;
    TempDir m_dir;
};

TEST_F(ToggleTest, GroupsReportOffBeforeOnAndKeepOneOn) {
    UIToggle* a = Make<UIToggle>("A", 3, true);
    UIToggle* b = Make<UIToggle>("B", 3, false);
    UIToggle* free = Make<UIToggle>("free", 0, false);
    // The start reports even a toggle that stays off, and the three reports come in the order in
    // which the toggles were made.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A:on", "B:off", "free:off"})) << "one start report each";
    events.clear();
    // A is the one on in group 3, so neither the setter nor the click may switch it off, and the
    // refused attempts report nothing.
    a->Setvalue(false);
    a->OnClick();
    EXPECT_TRUE(a->value()) << "a grouped toggle is kept on";
    EXPECT_TRUE(events.empty());
    // Switching B on makes A give way first, so listeners hear the old choice leave before the new
    // one arrives.
    b->OnClick();
    EXPECT_EQ(events, (std::vector<std::string>{"A:off", "B:on"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(3), b);
    events.clear();
    // With optionCanBeNone the group may end with nothing on: B goes off and no other toggle takes
    // its place.
    b->optionCanBeNone = true;
    b->Setvalue(false);
    EXPECT_EQ(events, std::vector<std::string>{"B:off"});
    // Outside a group a click just flips the value: off, on, off.
    free->OnClick();
    free->OnClick();
    EXPECT_FALSE(free->value());

    // A destroyed toggle leaves the group: switching another on walks past it safely.
    a->Setvalue(true);
    // A is on when it is destroyed, so an entry left behind in the group would show up as an
    // "A:off" before "B:on".
    Object::DestroyImmediate(a->gameObject());
    events.clear();
    b->Setvalue(true);
    EXPECT_EQ(events, std::vector<std::string>{"B:on"});
    EXPECT_EQ(UIToggle::GetActiveToggle(3), b);
}

// Covers a toggle changed from inside another toggle's onChange: the value is taken, but neither
// the inner onChange nor the notify handler hears of it.
TEST_F(ToggleTest, AnInnerChangeIsAppliedButNotReported) {
    UIToggle* outer = Make<UIToggle>("outer", 0, false);
    UIToggle* inner = Make<UIToggle>("inner", 0, false);
    Frames(1);
    events.clear();
    int innerCalls = 0;
    EventDelegate::Add(&inner->onChange.get(), EventDelegate::Callback([&] { ++innerCalls; }));
    // While this callback runs `current` is outer, and the inner toggle is set with that report
    // still under way.
    EventDelegate::Add(&outer->onChange.get(), EventDelegate::Callback([&] {
        EXPECT_EQ(UIToggle::current, outer);
        inner->Setvalue(true);
    }));
    outer->OnClick();
    EXPECT_TRUE(inner->value());
    EXPECT_EQ(innerCalls, 0);
    EXPECT_EQ(events, std::vector<std::string>{"outer:on"});
    // `current` is back to null once the outer report is over, so it means something only inside a
    // callback.
    EXPECT_EQ(UIToggle::current, nullptr);
}

TEST_F(ToggleTest, ValidatorSpritesTargetsAndToggledParts) {
    UIToggle* t = Make<UIToggle>("t", 0, false);
    auto check = Node("check", t->gameObject());
    auto* sprite = check->AddComponent<QuadWidget>();
    t->activeSprite = Ref<UIWidget>(sprite);
    auto shown = Node("shown");
    keep.push_back(shown);
    auto* parts = t->gameObject()->AddComponent<UIToggledObjects>();
    parts->activate.push_back(shown);
    auto* box = t->gameObject()->AddComponent<BoxCollider>();
    auto* comps = t->gameObject()->AddComponent<UIToggledComponents>();
    // The UIToggleEx serves here only as a Behaviour to switch off. The deactivate list runs
    // opposite to the toggle: its entries are enabled while the toggle is off.
    comps->deactivate.push_back(Ref<VornicEngine::Behaviour>(t->gameObject()->AddComponent<UIToggleEx>()));
    // The start already brings the parts in line with the off state: sprite transparent, `shown`
    // inactive, the deactivate entry enabled.
    Frames(1);
    EXPECT_EQ(sprite->alpha(), 0.0f);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(comps->deactivate[0]->enabled());
    // With instantTween the sprite's alpha is 1 right after the setter, with no frame in between.
    t->instantTween = true;
    t->Setvalue(true);
    EXPECT_EQ(sprite->alpha(), 1.0f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(comps->deactivate[0]->enabled());
    EXPECT_TRUE(t->isColliderEnabled());
    box->Setenabled(false);
    EXPECT_FALSE(t->isColliderEnabled());
    // The validator gets the proposed state and answers whether it may be taken. This one accepts
    // true and refuses false. The toggle is in group 0, so the refusal can't come from the group
    // rule.
    t->validator = [](bool state) { return state; };
    t->Setvalue(false);
    EXPECT_TRUE(t->value()) << "the validator refused";
}

// Covers the four forms of a saved option: a toggle stores an int, a slider a float, a parent of
// grouped toggles the name of the child that is on, and a popup list its text.
TEST_F(ToggleTest, SavedOptionsKeepTogglesBarsAndChildToggles) {
    UIToggle* sound = Make<UIToggle>("Speed", 0, false);
    sound->gameObject()->AddComponent<UISavedOption>();
    Frames(1);
    sound->OnClick();
    // Without a keyName the key is "Fesk State: " plus the object's name. The default of -1 tells
    // a missing entry from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Fesk State: Speed", -1), 1);
    // Restored when enabled again.
    PlayerPrefs::SetInt("Fesk State: Speed", 0);
    // The toggle is on while the store says 0. Disabling must not write the live state back, or
    // the 1 would return and the toggle would stay on.
    sound->gameObject()->SetActive(false);
    sound->gameObject()->SetActive(true);
    EXPECT_FALSE(sound->value());

    auto barGo = Node("volume");
    keep.push_back(barGo);
    auto* bar = barGo->AddComponent<UISlider>();
    PlayerPrefs::SetFloat("vol", 0.25f);
    // The object is inactive while the option is added, so keyName is in place before activation
    // restores the value.
    barGo->SetActive(false);
    barGo->AddComponent<UISavedOption>()->keyName = "vol";
    barGo->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    bar->Set(0.75f, true);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("vol"), 0.75f);

    auto groupGo = Node("quality");
    keep.push_back(groupGo);
    PlayerPrefs::SetString("q", "High");
    groupGo->SetActive(false);
    // The children share group 7, and the stored text "High" is matched against their names, so
    // renaming a child would lose its saved choice.
    for (const char* name : {"Low", "High"}) {
        auto child = Node(name, groupGo.Get());
        child->AddComponent<UIToggle>()->group = 7;
    }
    groupGo->AddComponent<UISavedOption>()->keyName = "q";
    groupGo->SetActive(true);
    Frames(1);
    EXPECT_TRUE(groupGo->transform()->Find("High")->GetComponent<UIToggle>()->value());
    EXPECT_FALSE(groupGo->transform()->Find("Low")->GetComponent<UIToggle>()->value());
    groupGo->transform()->Find("Low")->GetComponent<UIToggle>()->Setvalue(true);
    // Read back after the parent is switched off, by which time the name of the child now on has
    // replaced "High".
    groupGo->SetActive(false);
    EXPECT_EQ(PlayerPrefs::GetString("q"), "Low");

    // A popup list: restored from the stored text (reported like a choice), and every choice stored.
    auto popupGo = Node("detail");
    keep.push_back(popupGo);
    popupGo->SetActive(false);
    auto* popup = popupGo->AddComponent<UIPopupList>();
    popup->items = {"Near", "Far"};
    std::vector<std::string> chosen;
    // Added before the object is activated, so that the report made by the restore is caught as
    // well.
    EventDelegate::Add(&popup->onChange.get(),
                       EventDelegate::Callback([&] { chosen.push_back(popup->value().value_or("<none>")); }));
    PlayerPrefs::SetString("Fesk State: detail", "Far");
    popupGo->AddComponent<UISavedOption>();
    popupGo->SetActive(true);
    // No frame has run: the restore and its report happen within SetActive.
    EXPECT_EQ(chosen, std::vector<std::string>{"Far"});
    popup->Setvalue("Near");
    EXPECT_EQ(PlayerPrefs::GetString("Fesk State: detail"), "Near");
}

// UIToggleEx follows the same group and start rules as UIToggle, and adds a second sprite that is
// visible while the toggle is off.
TEST_F(ToggleTest, ExtendedTogglesAnnounceAtStartAndKeepGroups) {
    UIToggleEx* a = Make<UIToggleEx>("A", 3, true);
    UIToggleEx* b = Make<UIToggleEx>("B", 3, false);
    auto on = Node("on", b->gameObject());
    auto off = Node("off", b->gameObject());
    b->activeSprite = Ref<UIWidget>(on->AddComponent<QuadWidget>());
    b->inactiveSprite = Ref<UIWidget>(off->AddComponent<QuadWidget>());
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A:on", "B:off"}));
    EXPECT_EQ(b->activeSprite->alpha(), 0.0f) << "shown at once at the start";
    EXPECT_EQ(b->inactiveSprite->alpha(), 1.0f);
    events.clear();
    a->Setvalue(true);
    EXPECT_TRUE(events.empty()) << "the same value is silent";
    a->OnClick();
    EXPECT_TRUE(a->value()) << "kept on in its group";
    b->OnClick();
    EXPECT_EQ(events, (std::vector<std::string>{"A:off", "B:on"}));
    EXPECT_EQ(UIToggleEx::GetActiveToggle(3), b);
    // After the start a change fades, so the two alphas need these frames to swap from 0 and 1 to
    // 1 and 0.
    Frames(20);
    EXPECT_EQ(b->activeSprite->alpha(), 1.0f) << "faded in";
    EXPECT_EQ(b->inactiveSprite->alpha(), 0.0f);
}

TEST_F(ToggleTest, MultiTargetTintSkipsDestroyedTargets) {
    auto go = Node("button");
    keep.push_back(go);
    go->AddComponent<QuadWidget>()->Setcolor(Color(0.1f, 0.1f, 0.1f, 1.0f));
    auto* tint = go->AddComponent<UIButtonColorExt>();
    // Not put in the keep list, because it is destroyed before the first frame while tweenTargets
    // still refers to it.
    auto gone = Node("gone");
    auto one = Node("one");
    auto two = Node("two");
    keep.push_back(one);
    keep.push_back(two);
    auto* w1 = one->AddComponent<QuadWidget>();
    auto* w2 = two->AddComponent<QuadWidget>();
    gone->AddComponent<QuadWidget>();
    tint->tweenTargets = {gone, one, two};
    Object::DestroyImmediate(gone.Get());
    Frames(1);
    tint->OnHover(true);
    Frames(20);
    EXPECT_EQ(w1->color(), tint->hover);
    EXPECT_EQ(w2->color(), tint->hover);
    // The destroyed entry is removed from the list, not merely passed over: three targets become
    // two.
    EXPECT_EQ(tint->tweenTargets.size(), 2u);
    tint->OnPress(true);
    Frames(20);
    EXPECT_EQ(w1->color(), tint->pressed);
    // The default colour comes from the widget on the button's own object and is untouched by
    // tinting the other targets.
    EXPECT_EQ(tint->defaultColor(), Color(0.1f, 0.1f, 0.1f, 1.0f));

    auto bare = Node("bare");
    keep.push_back(bare);
    auto* nothing = bare->AddComponent<UIButtonColorExt>();
    Frames(1);
    // With no widget to tint, the component disables itself at the start and logs a warning that
    // names the object.
    EXPECT_FALSE(nothing->enabled());
    const auto warnings = Logged(LogType::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "bare has nothing for UIButtonColor to color"),
              warnings.end());
}

TEST_F(ToggleTest, ToggleLabelRestylesByTheToggleState) {
    UIToggle* toggle = Make<UIToggle>("tab", 0, false);
    auto* style = toggle->gameObject()->AddComponent<UIToggleLabel>();
    auto text = Node("text", toggle->gameObject());
    auto* label = text->AddComponent<UILabel>();
    // Size 20 and position (7, 7) differ from both styles, so the checks can tell an untouched
    // label from a restyled one.
    label->SetfontSize(20);
    text->transform()->SetlocalPosition(Vector3(7, 7, 0));
    style->targetLabel = Ref<UILabel>(label);
    style->normalFontSize = 18;
    style->normalPosition = Vector3(0, 0, 0);
    style->normalTextColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    style->selectFontSize = 24;
    style->selectPosition = Vector3(0, 4, 0);
    style->selectTextColor = Color(1, 1, 0, 1);
    style->selectEffectStyle = UILabel::Effect::Outline;
    style->selectEffectColor = Color(1, 0, 0, 1);
    style->selectEffectDistance = Vector2(2, 3);
    Frames(1);

    // Size and position stay unless asked for; colours and effect always follow.
    style->SetToggleLabel();
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_EQ(text->transform()->localPosition(), Vector3(7, 7, 0));
    EXPECT_EQ(label->textColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(label->effectStyle(), UILabel::Effect::None);

    style->ChangeFontSize = true;
    style->ChangeFontPosition = true;
    toggle->Setvalue(true);
    // The restyle is asked for explicitly after the value changes; it reads the toggle on its own
    // object to choose between the normal and select values.
    style->SetToggleLabel();
    EXPECT_EQ(label->fontSize(), 24);
    EXPECT_EQ(text->transform()->localPosition(), Vector3(0, 4, 0));
    EXPECT_EQ(label->textColor(), Color(1, 1, 0, 1));
    EXPECT_EQ(label->effectStyle(), UILabel::Effect::Outline);
    EXPECT_EQ(label->effectColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(label->effectDistance(), Vector2(2, 3));

    // Without a label, or without a toggle on its object, nothing happens.
    Object::DestroyImmediate(text.Get());
    // The target label is gone, so this call passes if it returns without touching it.
    style->SetToggleLabel();
    auto lone = Node("lone");
    keep.push_back(lone);
    auto* orphan = lone->AddComponent<UIToggleLabel>();
    auto other = Node("other");
    keep.push_back(other);
    auto* otherLabel = other->AddComponent<UILabel>();
    otherLabel->SetfontSize(20);
    orphan->targetLabel = Ref<UILabel>(otherLabel);
    // ChangeFontSize is on, so the size would be open to change; it stays 20 because `lone` has no
    // UIToggle to read a state from.
    orphan->ChangeFontSize = true;
    orphan->SetToggleLabel();
    EXPECT_EQ(otherLabel->fontSize(), 20);
}

}  // namespace
}  // namespace ToolkitTests
