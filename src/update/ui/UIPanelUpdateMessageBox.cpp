/*
 * Drives the view side of the update message box: it finds the parts, shows one button set and
 * turns a press into a handler call. Awake has to resolve the parts first, as the Enabel methods
 * and SetHint do nothing on null ones. A click passes through OnYES or OnNO to Answer, which runs
 * the stored handler and then destroys the scene object. Separately, Start files a never-sleep
 * request that a timer or OnDestroy takes back.
 */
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
    // Each lookup throws on a missing part, so the first failure here ends Awake: later fields
    // stay null and no button is wired.
    MB_OK = UpdateDialogParts::RequireChild(go, "MB_OK");
    MB_YESNO = UpdateDialogParts::RequireChild(go, "MB_YESNO");
    MB_OKCANCEL = UpdateDialogParts::RequireChild(go, "MB_OKCANCEL");
    Txt_Message = UpdateDialogParts::RequireChildComponent<UILabel>(go, "Txt_Message");
    // Btn_OK exists in two sets, so each button is looked up below its own set and not below the
    // box.
    Wire<&UIPanelUpdateMessageBox::OnYES>(MB_OK, "Btn_OK");
    Wire<&UIPanelUpdateMessageBox::OnYES>(MB_YESNO, "Btn_Yes");
    Wire<&UIPanelUpdateMessageBox::OnNO>(MB_YESNO, "Btn_No");
    Wire<&UIPanelUpdateMessageBox::OnYES>(MB_OKCANCEL, "Btn_OK");
    Wire<&UIPanelUpdateMessageBox::OnCANCEL>(MB_OKCANCEL, "Btn_Cancel");
}

// A method callback: it holds the box weakly, so a click once the box is gone does nothing.
template <void (UIPanelUpdateMessageBox::*Handler)()>
void UIPanelUpdateMessageBox::Wire(VornicEngine::GameObject* set, const char* buttonName) {
    UpdateButtons::AddClick(UpdateDialogParts::RequireChild(set, buttonName),
                            EventDelegate::Callback::Of<Handler>(this));
}

void UIPanelUpdateMessageBox::Start() {
    UpdateEnvironment& env = UpdateEnvironment::Current();
    m_sleepId = env.addSleepController();
    env.setSleepController(m_sleepId, kPanelBoxPriority, UpdateMsgBoxSleepControl::kNeverSleep);
    // The timer captures the id by value, so its action never touches the box.
    const int32_t id = m_sleepId;
    StartCoroutine(DelayCall(kKeepAwakeSeconds, [id] { UpdateEnvironment::Current().removeSleepController(id); }));
}

void UIPanelUpdateMessageBox::OnDestroy() {
    // An id of 0 means that Start has not filed a request; the environment may also be uninstalled
    // by the time the box goes.
    if (m_sleepId != 0 && UpdateEnvironment::IsInstalled())
        UpdateEnvironment::Current().removeSleepController(m_sleepId);
}

void UIPanelUpdateMessageBox::ShowOnly(VornicEngine::GameObject* set) {
    for (VornicEngine::GameObject* group : {MB_OK, MB_YESNO, MB_OKCANCEL}) {
        // With set == MB_YESNO the three calls pass false, true, false. Null groups, left by a
        // failed Awake, are skipped.
        if (group != nullptr) group->SetActive(group == set);
    }
}

void UIPanelUpdateMessageBox::EnabelYes() { ShowOnly(MB_OK); }
void UIPanelUpdateMessageBox::EnabelYesNO() { ShowOnly(MB_YESNO); }
void UIPanelUpdateMessageBox::EnableYesCancle() { ShowOnly(MB_OKCANCEL); }

void UIPanelUpdateMessageBox::SetHint(const std::string& str) {
    if (Txt_Message != nullptr) Txt_Message->Settext(str);
}

void UIPanelUpdateMessageBox::OnYES() { Answer(eventYes.get()); }

void UIPanelUpdateMessageBox::OnNO() { Answer(eventNo.get()); }

void UIPanelUpdateMessageBox::Answer(const EventHandle& handler) {
    // The handler may destroy the box at once: the reference keeps this object for the rest of the
    // call, and the handler runs from a copy, as the box's own one goes with the box.
    const Ref<UIPanelUpdateMessageBox> self(this);
    const EventHandle run = handler;
    // An empty handler is skipped, yet the box still closes, so a press without a handler just
    // dismisses it.
    if (run) run();
    if (VornicEngine::IsAlive(this)) OnClose();
}

void UIPanelUpdateMessageBox::OnClose() { VornicEngine::Object::Destroy(gameObject()); }

VornicEngine::Routine UIPanelUpdateMessageBox::DelayCall(float waitTime, std::function<void()> action) {
    return UpdateMsgBoxSleepControl::DelayCall(waitTime, std::move(action));
}
