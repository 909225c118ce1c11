/*
 * Puts up the update message box and carries the pressed button back as a result value. Show
 * creates the panel, rejects an incomplete one, picks the button set, installs the handlers, then
 * fills in the text and activates the box. Pop wraps Show for routines: its callback writes the
 * holder, and its loop waits until the box is destroyed or deactivated.
 */
#include "update/ui/UpdateMessageBox.h"

#include "system/Exception.h"
#include "update/ui/ECUpdateUIManager.h"
#include "update/ui/UIPanelUpdateMessageBox.h"
#include "update/ui/UpdateMsgBoxSleepControl.h"

namespace {
constexpr int32_t kMessageBoxPriority = 30000;
constexpr int32_t kMessageWakeSeconds = 30;
}  // namespace

UIPanelUpdateMessageBox* UpdateMessageBox::Show(const std::string& message, MessageBoxType type, Callback callback,
                                                bool markup) {
    auto* panel = ECUpdateUIManagerInstance::Value().CreateDialog<UIPanelUpdateMessageBox>(kTemplate);
    if (panel == nullptr) {
        throw System::InvalidOperationException(std::string("the update message box ") + kTemplate + " cannot be made");
    }
    VornicEngine::GameObject* box = panel->gameObject();
    if (!panel->IsComplete()) {
        // The box already exists here, so it is destroyed before the throw; otherwise an unusable
        // dialog would stay behind.
        ECUpdateUIManagerInstance::Value().DestroyDialog(box);
        throw System::InvalidOperationException(std::string("the update message box ") + kTemplate +
                                                " lacks the parts it needs");
    }
    UpdateMsgBoxSleepControl::AddSleepControl(box, kMessageWakeSeconds, kMessageBoxPriority, kMessageBoxPriority);
    // Binds a result to a handler without parameters: answer(MessageBoxResult::YES) gives a
    // function that calls callback(YES) when the button is pressed.
    auto answer = [callback](MessageBoxResult r) { return [callback, r] { callback(r); }; };
    switch (type) {
        case MessageBoxType::OK_CANCEL:
            panel->EnableYesCancle();
            if (callback) {
                panel->SetYesHandle(answer(MessageBoxResult::OK));
                panel->SetNoHandle(answer(MessageBoxResult::CANCEL));
            }
            break;
        case MessageBoxType::YES_NO:
            panel->EnabelYesNO();
            if (callback) {
                panel->SetYesHandle(answer(MessageBoxResult::YES));
                panel->SetNoHandle(answer(MessageBoxResult::NO));
            }
            break;
        case MessageBoxType::OK:
            panel->EnabelYes();
            if (callback) panel->SetYesHandle(answer(MessageBoxResult::OK));
            break;
        // No button set is switched here, so the groups keep the active state they already have.
        case MessageBoxType::None:
            break;
    }
    panel->Txt_Message->SetsupportEncoding(markup);
    panel->SetHint(message);
    box->SetActive(true);
    return panel;
}

VornicEngine::Routine UpdateMessageBox::Pop(std::string message, MessageBoxType type, Ref<ResultHolder> result,
                                            bool markup) {
    // None is written first, so a box that vanishes without a press does not leave a value from an
    // earlier use.
    if (result) result->Set(MessageBoxResult::None);
    Callback callback;
    if (result) callback = [result](MessageBoxResult r) { result->Set(r); };
    UIPanelUpdateMessageBox* panel = Show(message, type, std::move(callback), markup);
    // The panel runs its handler before it destroys the box, so a press has reached the holder by
    // the time this loop ends.
    Ref<VornicEngine::GameObject> box(panel->gameObject());
    while (VornicEngine::IsAlive(box) && box->activeSelf()) co_yield nullptr;
}
