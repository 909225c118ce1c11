/*
 * Asks a question with two answers in an update dialog and lets a routine wait for the press. Both
 * routines build the same dialog through MakeDialog, activate one of its two groups and hide the
 * other, write a default into the result holder and attach two click handlers. A handler stores
 * the answer and raises a shared flag; the routine tests that flag at each resume, then destroys
 * the dialog.
 */
#include "update/ui/UpdateChooseBox.h"

#include <memory>

#include "system/Exception.h"
#include "ui/toolkit/text/UILabel.h"
#include "update/ui/ECUpdateUIManager.h"
#include "update/ui/UpdateButtons.h"
#include "update/ui/UpdateDialogParts.h"
#include "update/ui/UpdateMsgBoxSleepControl.h"

namespace {

constexpr int32_t kBoxPriority = 30000;
constexpr int32_t kWakeSeconds = 30;

struct Dialog {
    VornicEngine::GameObject* box = nullptr;
    VornicEngine::GameObject* choose = nullptr;
    VornicEngine::GameObject* typeChoose = nullptr;
};

// The dialog with its sleep control and both groups resolved.
Dialog MakeDialog() {
    Dialog d;
    d.box = ECUpdateUIManagerInstance::Value().CreateDialog(UpdateChooseBox::kTemplate);
    if (d.box == nullptr) {
        throw System::InvalidOperationException(std::string("the update choice box ") + UpdateChooseBox::kTemplate +
                                                " cannot be made");
    }
    // Both phases use the same priority, 30000: no sleep for the first 30 seconds, then the system
    // setting until the box goes.
    UpdateMsgBoxSleepControl::AddSleepControl(d.box, kWakeSeconds, kBoxPriority, kBoxPriority);
    d.choose = UpdateDialogParts::RequirePath(d.box, {"Widget", "Group_UpdateChoose"});
    d.typeChoose = UpdateDialogParts::RequirePath(d.box, {"Widget", "Group_UpdateTypeChoose"});
    return d;
}

}  // namespace

// The parameters are by value, so the routine's frame owns them and does not depend on the
// caller's variables. `result` is used without a check and must not be null.
VornicEngine::Routine UpdateChooseBox::ChooseWhetherUpdate(std::string title, std::string content,
                                                           Ref<VornicEngine::ReturnTuple<bool>> result) {
    const Dialog d = MakeDialog();
    d.typeChoose->SetActive(false);
    d.choose->SetActive(true);
    auto* titleLabel = UpdateDialogParts::RequirePath<UILabel>(d.choose, {"Scroll View", "Txt_UpdateMessageTitle"});
    auto* messageLabel = UpdateDialogParts::RequirePath<UILabel>(d.choose, {"Scroll View", "Txt_UpdateMessage"});
    titleLabel->SetsupportEncoding(false);
    messageLabel->SetsupportEncoding(false);
    titleLabel->Settext(title);
    messageLabel->Settext(content);
    result->Set(false);
    // The flag is shared because the click handlers sit in the buttons' lists and may outlast this
    // routine's frame. The result alone cannot serve as the flag: false means both "No" and not
    // yet answered.
    auto answered = std::make_shared<bool>(false);
    UpdateButtons::AddClick(UpdateDialogParts::RequireChild(d.choose, "Btn_Yes"), [result, answered] {
        result->Set(true);
        *answered = true;
    });
    UpdateButtons::AddClick(UpdateDialogParts::RequireChild(d.choose, "Btn_No"), [result, answered] {
        result->Set(false);
        *answered = true;
    });
    // Each press overwrites the result, so Btn_Yes followed by Btn_No before the next resume
    // leaves false.
    Ref<VornicEngine::GameObject> box(d.box);
    while (!*answered) co_yield nullptr;
    ECUpdateUIManagerInstance::Value().DestroyDialog(box.Get());
}

VornicEngine::Routine UpdateChooseBox::ChooseKWQUpdateStyle(Ref<VornicEngine::ReturnTuple<KWQUpdateStyle>> result) {
    const Dialog d = MakeDialog();
    d.choose->SetActive(false);
    d.typeChoose->SetActive(true);
    result->Set(KWQUpdateStyle::None);
    auto answered = std::make_shared<bool>(false);
    UpdateButtons::AddClick(UpdateDialogParts::RequireChild(d.typeChoose, "Btn_Type01"), [result, answered] {
        result->Set(KWQUpdateStyle::InGame);
        *answered = true;
    });
    UpdateButtons::AddClick(UpdateDialogParts::RequireChild(d.typeChoose, "Btn_Type02"), [result, answered] {
        result->Set(KWQUpdateStyle::PopKWQ);
        *answered = true;
    });
    Ref<VornicEngine::GameObject> box(d.box);
    while (!*answered) co_yield nullptr;
    ECUpdateUIManagerInstance::Value().DestroyDialog(box.Get());
}
