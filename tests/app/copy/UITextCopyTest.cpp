// Copies of the UI text and HUD kinds: the camera button, HUD follow target and numbers, the
// typewriter, text list, label and font. Each copies with all its settings into a new, unattached
// object; what a kind marks NotCopied starts afresh.

#include <gtest/gtest.h>

#include <string>

#include "ComponentCopy.h"
#include "ui/HUDFollowTarget.h"
#include "ui/HUDNumber.h"
#include "ui/toolkit/input/UICameraButton.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/text/TypewriterEffect.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/text/UITextList.h"

namespace ComponentCopy {

// Builds the cases for the text and HUD kinds as name, maker, settings text and optional check of
// the copy. No kind here refers to another object, so the parameter is unnamed and the makers
// capture nothing. It stays in the signature because the test hands this function to ExpectCopies
// by address, like the builders of the other kinds.
std::vector<CopyCase> UITextCopyCases(CopyTargets&) {
    return {
        {"UICameraButton", [] { return Ref<Component>(MakeRef<UICameraButton>()); }, None, {}},
        {"HUDFollowTarget",
         [] {
             auto c = MakeRef<HUDFollowTarget>();
             c->disableIfInvisible = false;
             c->offset = VornicEngine::Vector3(1, 2, 3);
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<HUDFollowTarget>(c);
             // Takes one part of the offset, y, which is 2 here and differs from the x and z
             // beside it.
             return PropertyText()("invisible", m.disableIfInvisible)("offset", m.offset.y).str();
         },
         {}},
        {"HUDNumber",
         [] {
             auto c = MakeRef<HUDNumber>();
             // The scale is a setting and goes into the text. What live() returns belongs to the
             // one object, so the check below asks for it to be empty in the copy.
             c->scale = 2.0f;
             c->counter = 3;
             return Ref<Component>(c);
         },
         [](const Component& c) { return PropertyText()("scale", As<HUDNumber>(c).scale).str(); },
         [](const Component&, const Component& copy) { EXPECT_TRUE(As<HUDNumber>(copy).live().empty()); }},
        {"TypewriterEffect",
         [] {
             auto c = MakeRef<TypewriterEffect>();
             c->charsPerSecond = 7;
             c->fadeInTime = 0.5f;
             c->keepFullDimensions = true;
             // Gives the original a finish handler, so that its list is not empty. Without this
             // line the check below would pass even if the copy took the handlers along. The
             // handler itself does nothing, since only its presence matters.
             EventDelegate::Add(&c->onFinished.get(), EventDelegate::Callback([] {}));
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<TypewriterEffect>(c);
             return PropertyText()("rate", m.charsPerSecond)("fade", m.fadeInTime)("keep", m.keepFullDimensions).str();
         },
         [](const Component&, const Component& copy) {
             // The handlers stay with the original, which is why onFinished is checked here and is
             // missing from the text above, where both objects must agree.
             EXPECT_TRUE(As<TypewriterEffect>(copy).onFinished.get().empty());
         }},
        {"UITextList",
         [] {
             auto c = MakeRef<UITextList>();
             // Chat and the history of 7 are both compared through the text; the style is cast to
             // a number for that.
             c->style = UITextList::Style::Chat;
             c->paragraphHistory = 7;
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UITextList>(c);
             return PropertyText()("style", static_cast<int>(m.style))("history", m.paragraphHistory).str();
         },
         {}},
        {"UILabel",
         [] {
             auto c = MakeRef<UILabel>();
             c->Settext("hello");
             c->SetsupportEncoding(false);
             c->SetfontSize(30);
             c->SetmaxLineCount(2);
             c->Setmodifier(UILabel::Modifier::ToUppercase);
             c->SeteffectStyle(UILabel::Effect::Outline);
             // Set only so that the original has a function to leave behind; it returns its input
             // unchanged. The enum set through Setmodifier is an ordinary setting that the copy
             // must keep, while customModifier must be empty in the copy, so the two are tested in
             // opposite ways.
             c->customModifier = [](const std::u16string& t) { return t; };
             return Ref<Component>(c);
         },
         [](const Component& c) {
             const auto& m = As<UILabel>(c);
             // Reads the label through its getters, with the text taken as UTF-8 to suit the
             // string being built. customModifier is left out because original and copy must
             // differ there.
             return PropertyText()("text", m.textUtf8())("encoding", m.supportEncoding())("size", m.fontSize())(
                        "lines", m.maxLineCount())("modifier", static_cast<int>(m.modifier()))(
                        "effect", static_cast<int>(m.effectStyle()))
                 .str();
         },
         [](const Component&, const Component& copy) { EXPECT_FALSE(As<UILabel>(copy).customModifier.get()); }},
        {"UIFont",
         [] {
             auto c = MakeRef<UIFont>();
             c->SetspriteName("glyphs");
             return Ref<Component>(c);
         },
         [](const Component& c) {
             // spriteName() is called on a non-const UIFont, but the function receives a const
             // reference, hence the cast. That is allowed by the language because the font was
             // created as a non-const object by MakeRef.
             return PropertyText()("sprite", const_cast<UIFont&>(As<UIFont>(c)).spriteName()).str();
         },
         {}},
    };
}

// Runs every case in the list above; a kind added there needs no test of its own.
TEST_F(ComponentCopyTest, UITextKindsCopyTheirSettingsAndNotTheOriginalsLife) { ExpectCopies(&UITextCopyCases); }

}  // namespace ComponentCopy
