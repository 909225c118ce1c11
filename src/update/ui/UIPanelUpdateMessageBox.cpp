#include "update/ui/UIPanelUpdateMessageBox.h"

#include "update/UpdateEnvironment.h"
#include "update/ui/UpdateButtons.h"
#include "update/ui/UpdateDialogParts.h"
#include "update/ui/UpdateMsgBoxSleepControl.h"

SYSTEM_TYPE_CREATABLE(UIPanelUpdateMessageBox);

namespace {
constexpr int32_t kPanelBoxPriority = 30000;
constexpr float kKeepAwakeSeconds = 30.0f;
}  // namespace

void UIPanelUpdateMessageBox::Awake() {
    VornicEngine::GameObject* go = gameObject();
    MB_OK = UpdateDialogParts::RequireChild(go, "MB_OK");
    MB_YESNO = UpdateDialogParts::RequireChild(go, "MB_YESNO");
    MB_OKCANCEL = UpdateDialogParts::RequireChild(go, "MB_OKCANCEL");
    Txt_Message = UpdateDialogParts::RequireChildComponent<UILabel>(go, "Txt_Message");
    Wire(MB_OK, "Btn_OK", &UIPanelUpdateMessageBox::OnYES);
    Wire(MB_YESNO, "Btn_Yes", &UIPanelUpdateMessageBox::OnYES);
    Wire(MB_YESNO, "Btn_No", &UIPanelUpdateMessageBox::OnNO);
    Wire(MB_OKCANCEL, "Btn_OK", &UIPanelUpdateMessageBox::OnYES);
    Wire(MB_OKCANCEL, "Btn_Cancel", &UIPanelUpdateMessageBox::OnCANCEL);
}

void UIPanelUpdateMessageBox::Wire(VornicEngine::GameObject* set, const char* buttonName,
                                   void (UIPanelUpdateMessageBox::*handler)()) {
    UpdateButtons::AddClick(UpdateDialogParts::RequireChild(set, buttonName), [this, handler] { (this->*handler)(); });
}

void UIPanelUpdateMessageBox::Start() {
    UpdateEnvironment& env = UpdateEnvironment::Current();
    m_sleepId = env.addSleepController();
    env.setSleepController(m_sleepId, kPanelBoxPriority, UpdateMsgBoxSleepControl::kNeverSleep);
    const int32_t id = m_sleepId;
    StartCoroutine(DelayCall(kKeepAwakeSeconds, [id] { UpdateEnvironment::Current().removeSleepController(id); }));
}

void UIPanelUpdateMessageBox::OnDestroy() {
    if (m_sleepId != 0 && UpdateEnvironment::IsInstalled())
        UpdateEnvironment::Current().removeSleepController(m_sleepId);
}

void UIPanelUpdateMessageBox::ShowOnly(VornicEngine::GameObject* set) {
    for (VornicEngine::GameObject* group : {MB_OK, MB_YESNO, MB_OKCANCEL}) {
        if (group != nullptr) group->SetActive(group == set);
    }
}

void UIPanelUpdateMessageBox::EnabelYes() { ShowOnly(MB_OK); }
void UIPanelUpdateMessageBox::EnabelYesNO() { ShowOnly(MB_YESNO); }
void UIPanelUpdateMessageBox::EnableYesCancle() { ShowOnly(MB_OKCANCEL); }

void UIPanelUpdateMessageBox::SetHint(const std::string& str) {
    if (Txt_Message != nullptr) Txt_Message->Settext(str);
}

void UIPanelUpdateMessageBox::OnYES() {
    if (eventYes.get()) eventYes.get()();
    OnClose();
}

void UIPanelUpdateMessageBox::OnNO() {
    if (eventNo.get()) eventNo.get()();
    OnClose();
}

void UIPanelUpdateMessageBox::OnClose() { VornicEngine::Object::Destroy(gameObject()); }

VornicEngine::Routine UIPanelUpdateMessageBox::DelayCall(float waitTime, std::function<void()> action) {
    return UpdateMsgBoxSleepControl::DelayCall(waitTime, std::move(action));
}
