// Copies of the UI controls: settings copied; callback lists, listeners and running state not. Each
// copies with all its settings into a new, unattached object; what a kind marks NotCopied starts
// afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "ui/toolkit/controls/LanguageSelection.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UIButtonActivate.h"
#include "ui/toolkit/controls/UIButtonColorExt.h"
#include "ui/toolkit/controls/UIButtonKeys.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/controls/UIButtonOffset.h"
#include "ui/toolkit/controls/UIButtonRotation.h"
#include "ui/toolkit/controls/UIButtonScale.h"
#include "ui/toolkit/layout/UICenterOnChild.h"
#include "ui/toolkit/layout/UICenterOnClick.h"
#include "ui/toolkit/controls/UIColorPicker.h"
#include "ui/toolkit/controls/UIImageButton.h"
#include "ui/toolkit/controls/UILocalize.h"
#include "ui/toolkit/controls/UISavedOption.h"
#include "ui/toolkit/controls/UIScrollBar.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/controls/UISoundVolume.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/controls/UIToggleLabel.h"
#include "ui/toolkit/controls/UIToggledComponents.h"
#include "ui/toolkit/controls/UIToggledObjects.h"
#include "ui/toolkit/controls/UITooltip.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/tweens/ActiveAnimation.h"
#include "ui/toolkit/tweens/PropertyBinding.h"
#include "ui/toolkit/controls/UIPlayAnimation.h"
#include "ui/toolkit/controls/UIPlaySound.h"
#include "ui/toolkit/controls/UIPlayTween.h"

namespace ComponentCopy {

// Builds the table of copy cases for the control kinds, which the test at the end hands to
// ExpectCopies. An entry holds a name, a function that makes an original, a function that writes
// settings as text, and a check that is given the original and the copy and may be left empty. The
// maker sets values and often adds a callback; the text shows what a copy must keep, and the check
// covers what it must start without or hold separately. The lambdas capture nothing, so a case
// depends on no other. The targets argument has no name because no control here refers to a shared
// object.
std::vector<CopyCase> UIControlCopyCases(CopyTargets&) {
    return {
        {"UIProgressBar",
         [] {
             auto c = MakeRef<UIProgressBar>();
             // The maximum is set before the value, so 4 is already below 10 when Setvalue runs
             // and does not depend on the maximum a new bar starts with.
             c->SetMaxValue(10);
             c->Setvalue(4);
             // Settings get explicit values because one left at its default would read the same in
             // a copy that had dropped it.
             c->numberOfSteps = 3;
             c->SetfillDirection(UIProgressBar::FillDirection::TopToBottom);
             // The callback does nothing, since the check asks whether the list is empty and never
             // runs an entry. Add takes the address of the list itself, which get() reaches inside
             // its wrapper.
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIProgressBar>(c);
             // The value is read through its getter, so the text holds whatever the getter makes
             // of the maximum and the steps. Enums are cast to int, so a changed direction shows
             // up as a changed number.
             return PropertyText()("max", m.MaxValue())("value", m.value())("steps", m.numberOfSteps)(
                        "fill", static_cast<int>(m.fillDirection()))
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIProgressBar>(copy).onChange.empty()); }},
        {"UISlider",
         [] {
             auto c = MakeRef<UISlider>();
             c->Setvalue(0.5f);
             c->direction = UISlider::Direction::Vertical;
             // Set after Setvalue, so the final raw value is 0.25 whatever the setter did to it.
             // It differs from the value 0.5, so the text tells the two apart if a copy mixes them
             // up.
             c->rawValue = 0.25f;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UISlider>(c);
             // The value comes from a getter and the raw value straight from the field, so the two
             // are compared separately.
             return PropertyText()("value", m.value())("direction", static_cast<int>(m.direction))("raw", m.rawValue)
                 .str();
         },
         {}},
        {"UIButtonColor",
         [] {
             auto c = MakeRef<UIButtonColor>();
             c->duration = 0.5f;
             // The channels differ from one another, so the red written below, 0.1, cannot be
             // mistaken for green or blue.
             c->hover = VornicEngine::Color(0.1f, 0.2f, 0.3f, 1.0f);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIButtonColor>(c);
             return PropertyText()("duration", m.duration)("hover", m.hover.r).str();
         },
         {}},
        {"UIButton",
         [] {
             auto c = MakeRef<UIButton>();
             c->hoverSprite = "hover";
             c->pressedSprite = "pressed";
             c->dragHighlight = true;
             // This flag is reached through a setter and a getter, unlike the plain fields above,
             // and appears in the text under the label "keep".
             c->SetdonotSetSprite(true);
             EventDelegate::Add(&c->onClick.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIButton>(c);
             return PropertyText()("hover", m.hoverSprite)("pressed", m.pressedSprite)("drag", m.dragHighlight)(
                        "keep", m.donotSetSprite())
                 .str();
         },
         [](const Component&, const Component& copy) {
             // The original had one click callback; the copy must have none, or a click on the
             // copy would run code that was registered for the original.
             EXPECT_TRUE(As<UIButton>(copy).onClick.empty());
             // The message table is a different matter from the callback list. The copy must still
             // find a handler for "OnClick" even though its list is empty, otherwise it would not
             // respond to clicks sent by name.
             EXPECT_NE(As<UIButton>(copy).messages().Find("OnClick"), nullptr);
         }},
        // The controls: settings copied; callback lists, listeners and running state not.
        {"PropertyBinding",
         [] {
             auto c = MakeRef<PropertyBinding>();
             c->direction = PropertyBinding::Direction::BiDirectional;
             c->update = PropertyBinding::UpdateCondition::OnLateUpdate;
             c->editMode = false;
             // The source is an object of its own behind a Ref. It is made with a null first
             // argument and the name "alpha", which is enough for the text to compare names and
             // for the check to compare identities.
             c->source = MakeRef<PropertyReference>(nullptr, "alpha");
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<PropertyBinding>(c);
             // The source part has three possible results: the name, "(unset)" for a source
             // without a name, and "-" for no source at all. A copy that lost its source would
             // therefore give "-" where the original gives "alpha".
             return PropertyText()("dir", static_cast<int>(m.direction))("update", static_cast<int>(m.update))(
                        "edit", m.editMode)("source",
                                            m.source ? m.source->name().value_or("(unset)") : std::string("-"))
                 .str();
         },
         [](const Component& original, const Component& copy) {
             // Equal names are not enough, so the pointers must differ too. If both bindings
             // shared one reference object, retargeting it through one of them would change the
             // other.
             EXPECT_NE(As<PropertyBinding>(copy).source.Get(), As<PropertyBinding>(original).source.Get())
                 << "a copy binds through references of its own";
         }},
        {"UILocalize",
         [] {
             auto c = MakeRef<UILocalize>();
             // With a single string to compare, the text is the key itself and needs no label.
             c->key = "Title";
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<UILocalize>(c).key; },
         {}},
        {"UIToggle",
         [] {
             auto c = MakeRef<UIToggle>();
             c->group = 3;
             c->startsActive = true;
             c->optionCanBeNone = true;
             c->disableToggle = true;
             // The function name is a plain string and so counts as a setting. The callback added
             // below does not, and the check expects it to be gone.
             c->functionName = "OnFlip";
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIToggle>(c);
             // The labels keep neighbouring flags apart: three of the five values are true, and
             // without labels a difference would be hard to trace to its field.
             return PropertyText()("group", m.group)("starts", m.startsActive)("none", m.optionCanBeNone)(
                        "disable", m.disableToggle)("fn", m.functionName)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIToggle>(copy).onChange.empty()); }},
        {"UIToggledComponents",
         [] {
             auto c = MakeRef<UIToggledComponents>();
             // This flag is the one setting the case compares; the lists of the kind are left as a
             // new object has them.
             c->inverse = true;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("inverse", As<UIToggledComponents>(c).inverse).str(); },
         {}},
        {"UIToggledObjects",
         [] {
             auto c = MakeRef<UIToggledObjects>();
             c->inverse = true;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("inverse", As<UIToggledObjects>(c).inverse).str(); },
         {}},
        {"UISavedOption",
         [] {
             auto c = MakeRef<UISavedOption>();
             // The key name is compared as it is, without a label, as in the other cases that
             // check one string.
             c->keyName = "quality";
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<UISavedOption>(c).keyName; },
         {}},
        {"UIToggleEx",
         [] {
             auto c = MakeRef<UIToggleEx>();
             c->group = 2;
             c->instantTween = true;
             // The list is filled on this kind as well as on UIToggle, so the rule about callbacks
             // is checked for both.
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIToggleEx>(c);
             // The function name is written although the maker does not set it, so the value a new
             // object starts with must also come through unchanged.
             return PropertyText()("group", m.group)("instant", m.instantTween)("fn", m.functionName).str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIToggleEx>(copy).onChange.empty()); }},
        {"UIToggleLabel",
         [] {
             auto c = MakeRef<UIToggleLabel>();
             c->ChangeFontSize = true;
             c->selectFontSize = 24;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIToggleLabel>(c);
             // Mind the labels: "size" is the flag ChangeFontSize, while "select" is the number,
             // 24.
             return PropertyText()("size", m.ChangeFontSize)("select", m.selectFontSize).str();
         },
         {}},
        {"UIButtonColorExt",
         [] {
             auto c = MakeRef<UIButtonColorExt>();
             c->duration = 0.5f;
             // Full red, so the one channel written to the text reads 1, and the duration of 0.5
             // beside it cannot be confused with it.
             c->hover = VornicEngine::Color(1, 0, 0, 1);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIButtonColorExt>(c);
             return PropertyText()("duration", m.duration)("hover", m.hover.r).str();
         },
         {}},
        {"UIScrollBar",
         [] {
             auto c = MakeRef<UIScrollBar>();
             // The size has a setter and is read back through barSize(), so the comparison covers
             // what users of the bar see and not a stored field.
             c->SetbarSize(0.25f);
             c->numberOfSteps = 4;
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIScrollBar>(c);
             return PropertyText()("size", m.barSize())("steps", m.numberOfSteps).str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIScrollBar>(copy).onChange.empty()); }},
        {"UIButtonOffset",
         [] {
             auto c = MakeRef<UIButtonOffset>();
             // The signs of x and y differ, so 4 and -4 in the text would expose a swap or a lost
             // sign.
             c->pressed = {4, -4, 0};
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<UIButtonOffset>(c).pressed.ToString(); },
         [](const Component&, const Component& copy) { EXPECT_NE(copy.messages().Find("OnDragOver"), nullptr); }},
        {"UIButtonRotation",
         [] {
             auto c = MakeRef<UIButtonRotation>();
             // The angle sits in z alone, so the text also shows that x and y stay at zero.
             c->hover = {0, 0, 15};
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<UIButtonRotation>(c).hover.ToString(); },
         {}},
        {"UIButtonScale",
         [] {
             auto c = MakeRef<UIButtonScale>();
             c->duration = 0.4f;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("duration", As<UIButtonScale>(c).duration).str(); },
         {}},
        {"UIButtonMessage",
         [] {
             auto c = MakeRef<UIButtonMessage>();
             c->functionName = "OnOpen";
             // The trigger enum belongs to UIButtonMessage here. UIPlayTween and UIPlayAnimation
             // use a Trigger that is not nested in a class, so the values of the two must not be
             // mixed.
             c->trigger = UIButtonMessage::Trigger::OnRelease;
             c->includeChildren = true;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIButtonMessage>(c);
             return PropertyText()("fn", m.functionName)("trigger", static_cast<int>(m.trigger))("children",
                                                                                                 m.includeChildren)
                 .str();
         },
         {}},
        {"UIButtonActivate",
         [] {
             auto c = MakeRef<UIButtonActivate>();
             // False is set outright, so the text must say false whichever state a new object
             // starts in.
             c->state = false;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("state", As<UIButtonActivate>(c).state).str(); },
         {}},
        {"UIButtonKeys",
         [] {
             auto c = MakeRef<UIButtonKeys>();
             // The case compares this one flag; nothing else about the keys is set or written.
             c->startsSelected = true;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("selected", As<UIButtonKeys>(c).startsSelected).str(); },
         {}},
        {"UIImageButton",
         [] {
             auto c = MakeRef<UIImageButton>();
             c->normalSprite = "n";
             c->hoverSprite = "h";
             // Two strings and a flag set to false: a copy that started from a default of true
             // would be caught by the text.
             c->pixelSnap = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIImageButton>(c);
             return PropertyText()("n", m.normalSprite)("h", m.hoverSprite)("snap", m.pixelSnap).str();
         },
         {}},
        {"UIColorPicker",
         [] {
             auto c = MakeRef<UIColorPicker>();
             // The red channel, 0.5, goes into the text; the callback added next must not reach
             // the copy.
             c->value = VornicEngine::Color(0.5f, 0.5f, 0.5f, 1);
             EventDelegate::Add(&c->onChange.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("value", As<UIColorPicker>(c).value.r).str(); },
         [](const Component&, const Component& copy) {
             EXPECT_TRUE(As<UIColorPicker>(copy).onChange.empty());
             // The texture is working state and not a setting, so the copy must report none,
             // whatever the original holds.
             EXPECT_EQ(As<UIColorPicker>(copy).texture(), nullptr);
         }},
        {"UISoundVolume", [] { return Ref<Component>(MakeRef<UISoundVolume>()); }, None, {}},
        {"UIPlayTween",
         [] {
             auto c = MakeRef<UIPlayTween>();
             c->tweenGroup = 2;
             // This Trigger, and the Direction and DisableCondition below, are named without a
             // class, unlike the nested Trigger of UIPlaySound.
             c->trigger = Trigger::OnPress;
             c->playDirection = Direction::Reverse;
             c->disableWhenFinished = DisableCondition::DisableAfterForward;
             // A function name is copied like other strings, whereas the callback in onFinished
             // stays behind. Setting both in one object shows that the two ways of reporting the
             // end are treated differently.
             c->callWhenFinished = "Done";
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPlayTween>(c);
             return PropertyText()("group", m.tweenGroup)("trigger", static_cast<int>(m.trigger))(
                        "dir", static_cast<int>(m.playDirection))("disable", static_cast<int>(m.disableWhenFinished))(
                        "call", m.callWhenFinished)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIPlayTween>(copy).onFinished.empty()); }},
        {"UIPlaySound",
         [] {
             auto c = MakeRef<UIPlaySound>();
             c->trigger = UIPlaySound::Trigger::OnMouseOver;
             // Volume and pitch get different numbers, 0.5 and 1.5, so taking one for the other
             // would change the text.
             c->volume = 0.5f;
             c->pitch = 1.5f;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPlaySound>(c);
             return PropertyText()("trigger", static_cast<int>(m.trigger))("volume", m.volume)("pitch", m.pitch).str();
         },
         {}},
        {"UICenterOnChild",
         [] {
             auto c = MakeRef<UICenterOnChild>();
             c->springStrength = 12;
             c->nextPageThreshold = 40;
             // onCenter holds a single function and not a list, so it is assigned directly.
             c->onCenter = [](VornicEngine::GameObject*) {};
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UICenterOnChild>(c);
             return PropertyText()("spring", m.springStrength)("page", m.nextPageThreshold).str();
         },
         [](const Component&, const Component& copy) {
             // get() yields the function object, which counts as false when it is empty; an empty
             // list would be tested with empty() instead.
             EXPECT_FALSE(As<UICenterOnChild>(copy).onCenter.get());
             // The object currently centred is running state. A copy has centred nothing yet, so
             // it must report null.
             EXPECT_EQ(As<UICenterOnChild>(copy).centeredObject(), nullptr);
         }},
        {"UICenterOnClick", [] { return Ref<Component>(MakeRef<UICenterOnClick>()); }, None, {}},
        {"UITooltip",
         [] {
             auto c = MakeRef<UITooltip>();
             c->appearSpeed = 4;
             // Turned off explicitly, so the flag must arrive as false beside the speed of 4.
             c->scalingTransitions = false;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UITooltip>(c);
             return PropertyText()("speed", m.appearSpeed)("scaling", m.scalingTransitions).str();
         },
         {}},
        {"LanguageSelection", [] { return Ref<Component>(MakeRef<LanguageSelection>()); }, None, {}},
        {"UIPlayAnimation",
         [] {
             auto c = MakeRef<UIPlayAnimation>();
             c->clipName = "open";
             c->trigger = Trigger::OnHover;
             // Clip name, trigger and this flag go into the text, while the onFinished callback
             // added next is left to the check.
             c->clearSelection = true;
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UIPlayAnimation>(c);
             return PropertyText()("clip", m.clipName)("trigger", static_cast<int>(m.trigger))("clear",
                                                                                               m.clearSelection)
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<UIPlayAnimation>(copy).onFinished.empty()); }},
        {"ActiveAnimation",
         [] {
             auto c = MakeRef<ActiveAnimation>();
             // The name is the whole text of this case. The callback list is filled as well, so
             // one object shows a string that is kept and a list that is not.
             c->callWhenFinished = "Done";
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) { return As<ActiveAnimation>(c).callWhenFinished; },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<ActiveAnimation>(copy).onFinished.empty()); }},
    };
}

// Passes the builder and not a finished list, so the CopyTargets argument is supplied on the other
// side of the call.
TEST_F(ComponentCopyTest, UIControlKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&UIControlCopyCases); }

}  // namespace ComponentCopy
