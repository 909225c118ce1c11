/*
 * Answers the script library's host calls by passing each one to the part of the application that
 * does the work. Calls that need the bootstrap component go through Bootstrap(), which throws
 * while that component is absent; time calls go through TimeMgr() or straight to static members of
 * ECTimeManager. The rest reach singletons or static helpers and do not ask for the bootstrap
 * here. The link has no fields of its own, so the state a call reads or changes belongs to the
 * class it forwards to. Install() has to run before the library can reach any of this.
 */
#include "app/startup/GameUtilHostLink.h"

#include <algorithm>

#include "device/Battery.h"
#include "app/services/ECGameUtility.h"
#include "app/device/ECPlatformInfo.h"
#include "app/device/SleepTimeoutManager.h"
#include "app/device/StreamingAssetHelper.h"
#include "app/logging/ECVornicHelper.h"
#include "app/services/DisableFennickChannel.h"
#include "app/services/ECUtility.h"
#include "app/services/PlatformConfig.h"
#include "app/startup/ECGameInst.h"
#include "app/startup/EntryPoint.h"
#include "app/timers/ECTimeManager.h"
#include "app/timers/ECTimerList.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace {

// The bootstrap component; its timers exist only while it is awake.
EntryPoint& Bootstrap() {
    // Looked up anew on each call, so no pointer is kept here that could outlast the component.
    // The exception names the cause where a null reference would only crash.
    EntryPoint* entry = EntryPoint::Instance();
    if (entry == nullptr) throw System::InvalidOperationException("GameUtil: the bootstrap component is not awake");
    return *entry;
}

// The game instance's own time manager. Settings such as the time zone bias and the cooldowns live
// in that object, while the millisecond clocks and the server delta below are static and bypass
// it.
ECTimeManager& TimeMgr() { return ECGameInst::Instance().TimeMgr; }

}  // namespace

void GameUtilHostLink::Install() {
    // Built on the first call and kept until the program ends, so the pointer handed to the
    // library stays good while scripts run. A second call registers the same object again.
    static GameUtilHostLink s_link;
    GameUtilHost::Install(&s_link);
}

int32_t GameUtilHostLink::AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam, bool bLateUpdate) {
    // Throws when the bootstrap is not awake, as do the three calls by id that follow. The
    // callback and its parameter are plain integers to this layer and are passed on unread.
    return Bootstrap().AddTimer(ttl, bOnce, cb, cbparam, bLateUpdate);
}
void GameUtilHostLink::RemoveTimer(int32_t id) { Bootstrap().RemoveTimer(id); }
void GameUtilHostLink::ResetTimer(int32_t id) { Bootstrap().ResetTimer(id); }
void GameUtilHostLink::SetTimer(int32_t id, float fNextPlayTime) { Bootstrap().SetTimer(id, fNextPlayTime); }
// Read from the timer lists' static side, so this report can be asked for without a bootstrap,
// unlike the calls that change a timer.
std::string GameUtilHostLink::GetAllTimerDebugInfo() const { return ECTimerList::GetAllDebugInfo(); }

int32_t GameUtilHostLink::GetServerGMTTime() const { return TimeMgr().GetServerGMTTime(); }
int32_t GameUtilHostLink::GetTimeError() const { return TimeMgr().GetTimeError(); }
int32_t GameUtilHostLink::GetServerTimeThisWeek(int32_t dayofweek, int32_t hour, int32_t minute,
                                                bool bToUniversalTime) const {
    return TimeMgr().GetServerTimeThisWeek(dayofweek, hour, minute, bToUniversalTime);
}
// Both clocks are static and return a double, so they need no game instance.
double GameUtilHostLink::GetMillisecondsFromEpoch() const { return ECTimeManager::GetMillisecondsFromEpoch(); }
double GameUtilHostLink::GetMillisecondsFromStart() const { return ECTimeManager::GetMillisecondsFromStart(); }
double GameUtilHostLink::ServerDeltaTime() const { return ECTimeManager::ServerDeltaTime; }
// Writes the same static that ServerDeltaTime() reads, so the new value holds for every reader of
// ECTimeManager at once and not just for the scripts.
void GameUtilHostLink::SetServerDeltaTime(double value) { ECTimeManager::ServerDeltaTime = value; }
void GameUtilHostLink::SetTimeZoneBias(int32_t biasInMinutes) { TimeMgr().SetTimeZoneBias(biasInMinutes); }
void GameUtilHostLink::SetCoolDownData(int32_t index, float current, float maximum) {
    TimeMgr().SetCoolDownData(index, current, maximum);
}
bool GameUtilHostLink::GetCoolDownData(int32_t index, float& current, float& maximum) const {
    const Ref<CoolDownItem> item = TimeMgr().GetCoolDownData(index);
    // Without an item for this index, `current` and `maximum` keep whatever the caller had in
    // them, so the result has to be tested before they are used.
    if (!item) return false;
    // The two numbers are copied out, so the caller holds a snapshot that does not follow the item
    // as it changes.
    current = item->CurTime;
    maximum = item->MaxTime;
    return true;
}

// The id returned here is what the next two calls expect; the arbiter, and not this link, keeps
// the controllers.
int32_t GameUtilHostLink::AddSleepTimeoutController() { return SleepTimeoutManager::Instance().addController(); }
void GameUtilHostLink::SetSleepTimeoutController(int32_t id, int32_t priority, int32_t sleepTimeoutType) {
    SleepTimeoutManager::Instance().setController(id, priority, sleepTimeoutType);
}
void GameUtilHostLink::RemoveSleepTimeoutController(int32_t id) {
    SleepTimeoutManager::Instance().removeController(id);
}

// Routines started on this host belong to the bootstrap component. The result is a reference, so a
// missing bootstrap shows as an exception and not as null.
VornicEngine::MonoBehaviour& GameUtilHostLink::RoutineHost() { return Bootstrap(); }
// A static call, so the flag can be set even when no bootstrap component is awake.
void GameUtilHostLink::SetReleaseAllFlag() { EntryPoint::SetReleaseAllFlag(); }

int32_t GameUtilHostLink::SupportPlaneRaycastMask() const { return ECUtility::supportplaneraycastmask(); }
// The mask is kept by ECUtility for the whole application, so a change made by one script is seen
// by all other users of that class.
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
    // The last three arguments are references passed straight through, so what ECUtility writes to
    // them lands in the caller's variables beside the returned position.
    return ECUtility::GetDestJumpPos(vStart, vSpeedH, total_time, upward_time, up_height, down_height, fSplitTime,
                                     retUpHei, retUpTime, retTotalTime);
}
bool GameUtilHostLink::CheckLinePointAvailable(bool bRealReachable, const VornicEngine::Vector3& vStart,
                                               const VornicEngine::Vector3& vEnd,
                                               VornicEngine::Vector3& stoppoint) const {
    // `stoppoint` goes through by reference in the same way; the arc test below has no such output
    // and gives only its yes or no.
    return ECUtility::CheckLinePointAvailable(bRealReachable, vStart, vEnd, stoppoint);
}
bool GameUtilHostLink::CheckArcPointAvailable(bool bRealReachable, const VornicEngine::Vector3& vStart,
                                              const VornicEngine::Vector3& vEnd,
                                              const VornicEngine::Vector3& vAxis) const {
    return ECUtility::CheckArcPointAvailable(bRealReachable, vStart, vEnd, vAxis);
}

void GameUtilHostLink::StaticBatching(VornicEngine::GameObject* go) { ECVornicHelper::StaticBatching(go); }

void GameUtilHostLink::SimuCrash() { ECGameUtility::SimuCrash(); }

// The stamp is one byte wide, from 0 to 255, and is stored in a static of the time manager.
void GameUtilHostLink::SetMoveStampSn(uint8_t sn) { ECTimeManager::MoveStampSn = sn; }
std::optional<std::string> GameUtilHostLink::StreamingDebugDir() const { return StreamingAssetHelper::DebugDir(); }

void GameUtilHostLink::ShowFPS(bool bShow) { Bootstrap().ShowFPS(bShow); }
void GameUtilHostLink::ShowStat(bool bShow) { Bootstrap().ShowStat(bShow); }
void GameUtilHostLink::ShowMemAlloc(bool bShow) { Bootstrap().ShowMemAlloc(bShow); }
void GameUtilHostLink::AddStatInfo(float x, float y, float width, float height, const std::string& text) {
    // The four numbers become one Rect in the order x, y, width, height. The text stays on the
    // bootstrap's side until RemoveAllStatInfo().
    Bootstrap().AddStatInfo(VornicEngine::Rect(x, y, width, height), text);
}
void GameUtilHostLink::RemoveAllStatInfo() { Bootstrap().RemoveAllStatInfo(); }
void GameUtilHostLink::ToggleUIDebug() { EntryPoint::ToggleUIDebug(); }
void GameUtilHostLink::SetEnableLuaPrint(bool enable) { Bootstrap().EnableLuaPrint = enable; }
void GameUtilHostLink::SetWriteLogLevel(int32_t level) {
    // Clamped before the cast, so a script's number cannot become a level outside 0 to 5: 9 is
    // stored as 5 and -1 as 0.
    Bootstrap().WriteLogLevel = static_cast<ECLogLevel>(std::clamp(level, 0, 5));
}
void GameUtilHostLink::SetLuaProfilerState(bool start) { Bootstrap().SetLuaProfilerState(start); }
// Counts through the static side of the timer lists, so it works without a bootstrap too.
int32_t GameUtilHostLink::TotalTimerCount() const { return ECTimerList::TotalCount(); }
std::string GameUtilHostLink::ReadStreamingFileText(const std::string& relativePath) const {
    return StreamingAssetHelper::ReadFileText(relativePath);
}
GameUtilHost::DirServer GameUtilHostLink::DirServerAddress() const {
    const PlatformConfig::Element element = PlatformConfig::GetConfig("dir_server");
    // Only a missing element throws. The address and port attributes are not tested here, so a
    // caller has to judge the values it gets.
    if (!element) throw System::NullReferenceException("the platform configuration has no \"dir_server\"");
    return {element.attribute("address").as_string(), element.attribute("port").as_int()};
}
std::string GameUtilHostLink::SpecialRegion() const { return PlatformConfig::GetSpecialRegion(); }
bool GameUtilHostLink::IsEvaluation() const { return Bootstrap().IsEvaluation(); }
// Sets a field on the bootstrap component, so the setting belongs to that component and is reached
// only while it is awake.
void GameUtilHostLink::SetForceEvaluation(bool force) { Bootstrap().ForceEvaluation = force; }
bool GameUtilHostLink::IsForceGuest() const { return Bootstrap().IsForceGuest(); }
bool GameUtilHostLink::IsOfficialEvaluation() const { return Bootstrap().OfficialEvaluation; }
bool GameUtilHostLink::IsiOSOfficial() const { return Bootstrap().isiOSOfficial; }
// Asked of the class and not of the component, so it needs no awake bootstrap, unlike the package
// and evaluation queries around it.
bool GameUtilHostLink::IsMiniPackage() const { return EntryPoint::IsMiniPackage(); }
bool GameUtilHostLink::IsNoResourceUpdate() const { return Bootstrap().IsNoResourceUpdate(); }
void GameUtilHostLink::DestroyGameUpdateBackgroundDialog() { Bootstrap().DestroyGameUpdateBackgroundDialog(); }
void GameUtilHostLink::EnableAndroidKeyBoard(bool enable) { Bootstrap().EnableAndroidKeyBoard(enable); }
void GameUtilHostLink::PlayFullScreenMovie(const std::string& path, bool cancelOnInput) {
    EntryPoint::PlayFullScreenMovie(path, cancelOnInput);
}
bool GameUtilHostLink::CrashReporterInUse() const {
    // The list names the channels that go without the reporter, hence the negation: a channel
    // found on it gives false.
    return !DisableFennickChannel::Contains(EntryPoint::GetChannelID());
}
int32_t GameUtilHostLink::ExtraPackageLayerIndex() const { return ECGameInst::Instance().GetExtraPackageLayerIndex(); }
int32_t GameUtilHostLink::BatteryRatio() const { return Battery::GetCurBatteryRatio(); }
int64_t GameUtilHostLink::DiskFreeSpace(const std::string& path) const {
    return ECPlatformInfo::getDiskFreeSpace(path);
}
// Delivers the messages queued in Debug at this moment; no file is touched in this layer.
void GameUtilHostLink::FlushLog() { VornicEngine::Debug::DeliverQueuedMessages(); }
Ref<VornicEngine::Texture2D> GameUtilHostLink::GenAlphaTexFromJPG(const std::vector<uint8_t>* jpg,
                                                                  const std::vector<uint8_t>* alpha) {
    // Both pointers are passed on as they come, null included, so their meaning is settled in
    // ECVornicHelper.
    return ECVornicHelper::GenAlphaTexFromJPG(jpg, alpha);
}
