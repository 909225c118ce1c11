/*
 * Files a never-sleep request for a new box and swaps it for a system-setting request after a
 * delay. The component keeps both ids so that OnDestroy can withdraw them.
 */
#include "update/ui/UpdateMsgBoxSleepControl.h"

#include "update/UpdateEnvironment.h"

SYSTEM_TYPE_CREATABLE(UpdateMsgBoxSleepControl);

UpdateMsgBoxSleepControl* UpdateMsgBoxSleepControl::AddSleepControl(VornicEngine::GameObject* gameObj, int32_t wakeTime,
                                                                    int32_t wakePriority, int32_t sleepPriority) {
    auto* control = gameObj->AddComponent<UpdateMsgBoxSleepControl>();
    UpdateEnvironment& env = UpdateEnvironment::Current();
    control->m_wakeSleepId = env.addSleepController();
    env.setSleepController(control->m_wakeSleepId, wakePriority, kNeverSleep);
    control->StartCoroutine(DelayCall(static_cast<float>(wakeTime), [control, sleepPriority] {
        UpdateEnvironment& e = UpdateEnvironment::Current();
        // With wakeTime 30, kNeverSleep (-1) holds for 30 seconds, then kSystemSetting (-2) takes
        // its place under a new id.
        e.removeSleepController(control->m_wakeSleepId);
        control->m_sleepSleepId = e.addSleepController();
        e.setSleepController(control->m_sleepSleepId, sleepPriority, kSystemSetting);
    }));
    return control;
}

// The action is a by-value parameter, so the routine's frame keeps it across the wait; a reference
// to the caller's temporary would dangle.
VornicEngine::Routine UpdateMsgBoxSleepControl::DelayCall(float waitTime, std::function<void()> action) {
    co_yield VornicEngine::WaitForSeconds{waitTime};
    if (action) action();
}

void UpdateMsgBoxSleepControl::OnDestroy() {
    if (!UpdateEnvironment::IsInstalled()) return;
    UpdateEnvironment& env = UpdateEnvironment::Current();
    env.removeSleepController(m_wakeSleepId);
    // 0 means the delay has not run out, so there is no second request to remove.
    if (m_sleepSleepId != 0) env.removeSleepController(m_sleepSleepId);
}
