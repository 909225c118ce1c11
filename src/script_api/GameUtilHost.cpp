/*
 * Supplies the fallback bodies for the part of the host interface that an implementation may leave
 * out, and the failure behind Current(). Apart from StartRoutine, which works through the pure
 * virtual RoutineHost(), each fallback ignores its arguments and throws with its own name in the
 * message. An override replaces the fallback completely and must not call it.
 */
#include "script_api/GameUtilHost.h"

#include "engine/core/MonoBehaviour.h"

#include "system/Exception.h"

// Reached from Current() while the host pointer is null. It must not return, since Current()
// dereferences that pointer on its next line.
void GameUtilHost::ThrowNotInstalled() {
    throw System::InvalidOperationException(
        "GameUtil: the start-up services are not installed (the start-up has not run)");
}

namespace {

// Being [[noreturn]] lets the non-void bodies below end without a return value, so every path here
// has to throw. The name is a hand-written literal: IsMiniPackage yields "... do not provide
// IsMiniPackage", and a renamed method needs its string changed too.
[[noreturn]] void NotProvided(const char* call) {
    throw System::NotSupportedException(std::string("GameUtil: the start-up services do not provide ") + call);
}

}  // namespace

// The routine is moved on, not copied. If RoutineHost() throws, nothing has been started.
void GameUtilHost::StartRoutine(VornicEngine::Routine routine) { RoutineHost().StartCoroutine(std::move(routine)); }
void GameUtilHost::SetMoveStampSn(uint8_t) { NotProvided("SetMoveStampSn"); }
// Throwing keeps "not served" distinct from the empty optional, which means that no directory is
// set.
std::optional<std::string> GameUtilHost::StreamingDebugDir() const { NotProvided("StreamingDebugDir"); }
void GameUtilHost::ShowFPS(bool) { NotProvided("ShowFPS"); }
void GameUtilHost::ShowStat(bool) { NotProvided("ShowStat"); }
void GameUtilHost::ShowMemAlloc(bool) { NotProvided("ShowMemAlloc"); }
void GameUtilHost::AddStatInfo(float, float, float, float, const std::string&) { NotProvided("AddStatInfo"); }
void GameUtilHost::RemoveAllStatInfo() { NotProvided("RemoveAllStatInfo"); }
void GameUtilHost::ToggleUIDebug() { NotProvided("ToggleUIDebug"); }
void GameUtilHost::SetEnableLuaPrint(bool) { NotProvided("SetEnableLuaPrint"); }
void GameUtilHost::SetWriteLogLevel(int32_t) { NotProvided("SetWriteLogLevel"); }
void GameUtilHost::SetLuaProfilerState(bool) { NotProvided("SetLuaProfilerState"); }
int32_t GameUtilHost::TotalTimerCount() const { NotProvided("TotalTimerCount"); }
std::string GameUtilHost::ReadStreamingFileText(const std::string&) const { NotProvided("ReadStreamingFileText"); }
GameUtilHost::DirServer GameUtilHost::DirServerAddress() const { NotProvided("DirServerAddress"); }
std::string GameUtilHost::SpecialRegion() const { NotProvided("SpecialRegion"); }
// A query does not fall back to false, so a partial host cannot pass for a real answer.
bool GameUtilHost::IsEvaluation() const { NotProvided("IsEvaluation"); }
void GameUtilHost::SetForceEvaluation(bool) { NotProvided("SetForceEvaluation"); }
bool GameUtilHost::IsForceGuest() const { NotProvided("IsForceGuest"); }
bool GameUtilHost::IsOfficialEvaluation() const { NotProvided("IsOfficialEvaluation"); }
bool GameUtilHost::IsiOSOfficial() const { NotProvided("IsiOSOfficial"); }
bool GameUtilHost::IsMiniPackage() const { NotProvided("IsMiniPackage"); }
bool GameUtilHost::IsNoResourceUpdate() const { NotProvided("IsNoResourceUpdate"); }
void GameUtilHost::DestroyGameUpdateBackgroundDialog() { NotProvided("DestroyGameUpdateBackgroundDialog"); }
void GameUtilHost::EnableAndroidKeyBoard(bool) { NotProvided("EnableAndroidKeyBoard"); }
void GameUtilHost::PlayFullScreenMovie(const std::string&, bool) { NotProvided("PlayFullScreenMovie"); }
bool GameUtilHost::CrashReporterInUse() const { NotProvided("CrashReporterInUse"); }
int32_t GameUtilHost::ExtraPackageLayerIndex() const { NotProvided("ExtraPackageLayerIndex"); }
int32_t GameUtilHost::BatteryRatio() const { NotProvided("BatteryRatio"); }
int64_t GameUtilHost::DiskFreeSpace(const std::string&) const { NotProvided("DiskFreeSpace"); }
void GameUtilHost::FlushLog() { NotProvided("FlushLog"); }
// Throws even for null inputs, where an implementation returns a null texture.
Ref<VornicEngine::Texture2D> GameUtilHost::GenAlphaTexFromJPG(const std::vector<uint8_t>*,
                                                              const std::vector<uint8_t>*) {
    NotProvided("GenAlphaTexFromJPG");
}
