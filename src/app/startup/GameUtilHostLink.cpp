#include "app/startup/GameUtilHostLink.h"

#include "app/device/ECGameUtility.h"
#include "app/device/SleepTimeoutManager.h"
#include "app/logging/ECVornicHelper.h"
#include "app/services/ECUtility.h"
#include "app/startup/ECGameInst.h"
#include "app/startup/EntryPoint.h"
#include "app/timers/ECTimeManager.h"
#include "app/timers/ECTimerList.h"
#include "system/Exception.h"

namespace {

// The bootstrap component; its timers exist only while it is awake.
EntryPoint& Bootstrap() {
    EntryPoint* entry = EntryPoint::Instance();
    if (entry == nullptr) throw System::InvalidOperationException("GameUtil: the bootstrap component is not awake");
    return *entry;
}

ECTimeManager& TimeMgr() { return ECGameInst::Instance().TimeMgr; }

}  // namespace

void GameUtilHostLink::Install() {
    static GameUtilHostLink s_link;
    GameUtilHost::Install(&s_link);
}

int32_t GameUtilHostLink::AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam, bool bLateUpdate) {
    return Bootstrap().AddTimer(ttl, bOnce, cb, cbparam, bLateUpdate);
}
void GameUtilHostLink::RemoveTimer(int32_t id) { Bootstrap().RemoveTimer(id); }
void GameUtilHostLink::ResetTimer(int32_t id) { Bootstrap().ResetTimer(id); }
void GameUtilHostLink::SetTimer(int32_t id, float fNextPlayTime) { Bootstrap().SetTimer(id, fNextPlayTime); }
std::string GameUtilHostLink::GetAllTimerDebugInfo() const { return ECTimerList::GetAllDebugInfo(); }

int32_t GameUtilHostLink::GetServerGMTTime() const { return TimeMgr().GetServerGMTTime(); }
int32_t GameUtilHostLink::GetTimeError() const { return TimeMgr().GetTimeError(); }
int32_t GameUtilHostLink::GetServerTimeThisWeek(int32_t dayofweek, int32_t hour, int32_t minute,
                                                bool bToUniversalTime) const {
    return TimeMgr().GetServerTimeThisWeek(dayofweek, hour, minute, bToUniversalTime);
}
double GameUtilHostLink::GetMillisecondsFromEpoch() const { return ECTimeManager::GetMillisecondsFromEpoch(); }
double GameUtilHostLink::GetMillisecondsFromStart() const { return ECTimeManager::GetMillisecondsFromStart(); }
double GameUtilHostLink::ServerDeltaTime() const { return ECTimeManager::ServerDeltaTime; }
void GameUtilHostLink::SetServerDeltaTime(double value) { ECTimeManager::ServerDeltaTime = value; }
void GameUtilHostLink::SetTimeZoneBias(int32_t biasInMinutes) { TimeMgr().SetTimeZoneBias(biasInMinutes); }
void GameUtilHostLink::SetCoolDownData(int32_t index, float current, float maximum) {
    TimeMgr().SetCoolDownData(index, current, maximum);
}
bool GameUtilHostLink::GetCoolDownData(int32_t index, float& current, float& maximum) const {
    const Ref<CoolDownItem> item = TimeMgr().GetCoolDownData(index);
    if (!item) return false;
    current = item->CurTime;
    maximum = item->MaxTime;
    return true;
}

int32_t GameUtilHostLink::AddSleepTimeoutController() { return SleepTimeoutManager::Instance().addController(); }
void GameUtilHostLink::SetSleepTimeoutController(int32_t id, int32_t priority, int32_t sleepTimeoutType) {
    SleepTimeoutManager::Instance().setController(id, priority, sleepTimeoutType);
}
void GameUtilHostLink::RemoveSleepTimeoutController(int32_t id) {
    SleepTimeoutManager::Instance().removeController(id);
}

VornicEngine::MonoBehaviour& GameUtilHostLink::RoutineHost() { return Bootstrap(); }
void GameUtilHostLink::SetReleaseAllFlag() { EntryPoint::SetReleaseAllFlag(); }

int32_t GameUtilHostLink::SupportPlaneRaycastMask() const { return ECUtility::supportplaneraycastmask(); }
void GameUtilHostLink::SetSupportPlaneRaycastMask(int32_t mask) { ECUtility::Setsupportplaneraycastmask(mask); }
float GameUtilHostLink::GetSupportPlaneHeight(const VornicEngine::Vector3& vPos, float fRadius) const {
    return ECUtility::GetSupportPlaneHeight(vPos, fRadius);
}
float GameUtilHostLink::GetPreciseSupportHeiByPos(const VornicEngine::Vector3& curPos, float ext, float fAboveH1,
                                                  float fAboveH2, float fAboveFinal) const {
    return ECUtility::GetPreciseSupportHeiByPos(curPos, ext, fAboveH1, fAboveH2, fAboveFinal);
}
float GameUtilHostLink::GetDestPosHeightFromCurPos(const VornicEngine::Vector3& vDestPos,
                                                   const VornicEngine::Vector3& vCurPos, float fSplitDistH, float ext,
                                                   float fAboveH1, float fAboveH2, float fAboveFinal) const {
    return ECUtility::GetDestPosHeightFromCurPos(vDestPos, vCurPos, fSplitDistH, ext, fAboveH1, fAboveH2, fAboveFinal);
}
VornicEngine::Vector3 GameUtilHostLink::GetDestJumpPos(const VornicEngine::Vector3& vStart,
                                                       const VornicEngine::Vector3& vSpeedH, float total_time,
                                                       float upward_time, float up_height, float down_height,
                                                       float fSplitTime, float& retUpHei, float& retUpTime,
                                                       float& retTotalTime) const {
    return ECUtility::GetDestJumpPos(vStart, vSpeedH, total_time, upward_time, up_height, down_height, fSplitTime,
                                     retUpHei, retUpTime, retTotalTime);
}
bool GameUtilHostLink::CheckLinePointAvailable(bool bRealReachable, const VornicEngine::Vector3& vStart,
                                               const VornicEngine::Vector3& vEnd,
                                               VornicEngine::Vector3& stoppoint) const {
    return ECUtility::CheckLinePointAvailable(bRealReachable, vStart, vEnd, stoppoint);
}
bool GameUtilHostLink::CheckArcPointAvailable(bool bRealReachable, const VornicEngine::Vector3& vStart,
                                              const VornicEngine::Vector3& vEnd,
                                              const VornicEngine::Vector3& vAxis) const {
    return ECUtility::CheckArcPointAvailable(bRealReachable, vStart, vEnd, vAxis);
}

void GameUtilHostLink::StaticBatching(VornicEngine::GameObject* go) { ECVornicHelper::StaticBatching(go); }

void GameUtilHostLink::SimuCrash() { ECGameUtility::SimuCrash(); }
