/*
 * Turns a key into localised text and hands it to the first widget on the same object. Start, a
 * later enable and the "OnLocalize" message lead to OnLocalize, which settles the key, looks it up
 * and passes the result to Setvalue. Setvalue then chooses by widget kind: input field default,
 * plain label, or sprite name.
 */
#include "ui/toolkit/controls/UILocalize.h"

#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/localization/Localization.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/text/UILabel.h"

SYSTEM_TYPE_CREATABLE(UILocalize);

UILocalize::UILocalize() { RegisterMessage<&UILocalize::OnLocalize>("OnLocalize"); }

void UILocalize::Start() {
    mStarted = true;
    OnLocalize();
}

void UILocalize::OnEnable() {
    // The first enable comes before Start, so it is left to Start; this serves later enables.
    if (mStarted.get()) OnLocalize();
}

void UILocalize::OnLocalize() {
    if (key.empty()) {
        if (auto* label = GetComponent<UILabel>()) key = label->textUtf8();
    }
    if (key.empty()) return;
    // Held: a text change may reach scripts that destroy the object.
    const Ref<UILocalize> self(this);
    const std::string k = key;
    // A key without a translation becomes empty text, which Setvalue ignores, so the widget keeps
    // what it shows.
    Setvalue(Localization::Get(k).value_or(std::string()));
}

void UILocalize::Setvalue(const std::string& value) {
    if (value.empty()) return;
    UIWidget* widget = GetComponent<UIWidget>();
    if (auto* label = System::As<UILabel>(static_cast<System::Object*>(widget))) {
        // The label of an input field shows the field's default text, not a text of its own.
        auto* input = FeskTools::FindInParents<UIInput>(label->gameObject());
        if (input && input->label.Get() == label) {
            input->SetdefaultText(System::Text::Utf::ToUtf16(value));
            return;
        }
        label->Settext(value);
        return;
    }
    if (auto* sprite = System::As<UISprite>(static_cast<System::Object*>(widget))) {
        if (auto* button = FeskTools::FindInParents<UIButton>(sprite->gameObject())) {
            // The button holds its own normal sprite name, so it must learn the new one too.
            if (button->tweenTarget.Get() == sprite->gameObject()) button->SetnormalSprite(value);
        }
        sprite->SetspriteName(value);
        sprite->MakePixelPerfect();
    }
}
