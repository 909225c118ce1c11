// ResourceUpdate's screens: the maintenance notice and the rotation of the update background.
#include <limits>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "update/ResourceUpdate.h"
#include "update/UpdateEnvironment.h"
#include "update/ui/ECUpdateUIManager.h"
#include "update/ui/UIPanelMaintenanceInfo.h"
#include "update/ui/UIPanelUpdate.h"
#include "update/ui/UpdateMsgBoxSleepControl.h"

namespace {

// Both values go to the sleep control together with the notice's own object, so they apply to the
// notice and not to the hidden panel.
constexpr int32_t kNoticeWakeSeconds = 30;
constexpr int32_t kNoticePriority = 30000;

// Both bounds of the distribution are inclusive, hence count - 1: five pictures give 0 to 4. The
// generator is a function static, seeded on the first draw only. The count must be at least 1.
int32_t UniformPicture(int32_t count) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(0, count - 1)(generator);
}

VornicEngine::GameObject* Child(VornicEngine::GameObject* dialog, const char* path) {
    VornicEngine::Transform* t = dialog->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

}  // namespace

VornicEngine::Routine ResourceUpdate::ShowMaintenanceInfo(UIPanelUpdate* updatePanel,
                                                          ProgramUpdateTypes::MaintenanceInfo maintenanceInfo) {
    if (!maintenanceInfo.status) co_return;
    const std::string reason = maintenanceInfo.reason;
    // The panel may already be destroyed while the pointer is still set, so IsAlive is asked
    // before the object is touched.
    if (updatePanel != nullptr && VornicEngine::IsAlive(updatePanel)) updatePanel->gameObject()->SetActive(false);
    auto* notice =
        ECUpdateUIManagerInstance::Value().CreateDialog<UIPanelMaintenanceInfo>(UIPanelMaintenanceInfo::kTemplate);
    if (notice != nullptr && notice->reason_text != nullptr) {
        UpdateMsgBoxSleepControl::AddSleepControl(notice->gameObject(), kNoticeWakeSeconds, kNoticePriority);
        // The text is a copy taken from the by-value parameter, which lives in the coroutine's
        // frame and so outlasts the caller's arguments.
        notice->reason_text->Settext(reason);
    } else {
        VornicEngine::Debug::LogError(std::string("the maintenance notice ") + UIPanelMaintenanceInfo::kTemplate +
                                      " cannot be made; servers in maintenance: " + reason);
    }
    // The game does not start while the servers are in maintenance.
    co_yield VornicEngine::WaitForSeconds{std::numeric_limits<float>::max()};
}

// A negative time means the rotation is off. Otherwise frame times add up until the interval is
// reached: at 3 s and frames of 0.5 s, the sixth frame changes the picture.
void ResourceUpdate::Tick(float deltaTime) {
    if (m_fLastUpdatePicTime < 0.0f) return;
    m_fLastUpdatePicTime += deltaTime;
    if (m_fLastUpdatePicTime < m_UpdatePicInterval) return;
    // The time restarts before the checks below, so a missing environment or dialog costs a full
    // interval and is not tried again on the next frame.
    m_fLastUpdatePicTime = 0.0f;
    if (!UpdateEnvironment::IsInstalled()) return;
    VornicEngine::GameObject* dialog = UpdateEnvironment::Current().GetUpdateBGDialog();
    if (dialog == nullptr) return;
    const int32_t count = static_cast<int32_t>(BG_NAME.size());
    const int32_t a = DrawPicture ? DrawPicture(count) : UniformPicture(count);
    // DrawPicture can be replaced from outside, so its index is checked before it reaches the
    // array.
    if (a < 0 || a >= count) return;
    VornicEngine::GameObject* shown = Child(dialog, BG_NAME[static_cast<size_t>(a)]);
    if (shown == nullptr) return;
    // The drawn picture goes on before the others go off, and a missing child has already returned
    // above, so the background is not left without a picture.
    shown->SetActive(true);
    for (int32_t i = 0; i < count; ++i) {
        if (i == a) continue;
        if (VornicEngine::GameObject* other = Child(dialog, BG_NAME[static_cast<size_t>(i)])) other->SetActive(false);
    }
}
