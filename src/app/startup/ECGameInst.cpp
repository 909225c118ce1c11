/*
 * Runs the game instance's life: set-up, frame ticks, time-scale ramps and release. Init opens the
 * pack layers between the two input set-ups and before the resource cache manager, and a pack
 * failure ends it there. Tick advances input, timers and the time scale; LateTick updates Input2
 * and then the camera. The ramp state is static, so ChangeTimeScale and Tick work on one shared
 * transition, and a new call replaces the one in progress.
 */
#include "app/startup/ECGameInst.h"

#include <algorithm>
#include <string>

#include "app/services/ECGameUtility.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/EntryPointParam.h"
#include "update/ResourceUpdate.h"
#include "world/Input2.h"
#include "world/camera/MainCamera.h"
#include "assets/AFileWrapper.h"
#include "assets/ResCacheMan.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

using VornicEngine::Debug;
using VornicEngine::Time;

// The first call also runs the constructor, which registers the camera and the input controller
// with their own static accessors.
ECGameInst& ECGameInst::Instance() {
    static ECGameInst s_instance;
    return s_instance;
}

bool ECGameInst::Init() {
    if (!Input2::Init()) Debug::LogWarning("Failed to initialize Input2");
    if (!InitAFilePacks()) {
        Debug::LogError("Failed to initialize file packages");
        return false;
    }
    if (!InputCtrl.Init()) Debug::LogWarning("Failed to initialize input control");
    ResCacheMan::Instance().Init();
    return true;
}

// A failure that is not fatal returns true without a log line, so true means "carry on", not
// "opened".
bool ECGameInst::OpenPack(int32_t layer, const PackInfo& pack, bool fatal) {
    if (AFileWrapper::af_OpenFilePackage(layer, pack.pack, pack.folder)) return true;
    if (!fatal) return true;
    Debug::LogErrorFormat("Failed to open: {0}", pack.pack);
    m_failedPack = std::string(pack.pack);
    return false;
}

bool ECGameInst::InitAFilePacks() {
    m_failedPack.clear();
    const EntryPoint* ep = EntryPoint::Instance();
    if (ep == nullptr) {
        Debug::LogError("InitAFilePacks: there is no bootstrap component");
        return false;
    }
    const bool sepFile = ep->SepFile;
    // One layer: base directory, loose files, read-only flag; keep-full-path is always off.
    auto setLayer = [](int32_t layer, const std::string& baseDir, bool looseFiles, bool readOnly) {
        AFileWrapper::af_InitPackageLayer(layer, baseDir, looseFiles);
        AFileWrapper::exp_af_SetReadOnly(layer, readOnly);
        AFileWrapper::exp_af_SetKeepFullPath(layer, false);
    };

    AFileWrapper::exp_af_SetAlgorithmID(kAlgorithmId);
    setLayer(0, AFileWrapper::PckDebugDir(), true, true);
    int32_t expLayer = -1;
    // `main` is the assets-path layer; the backup, writable and extra-package layers follow it.
    // They are layers 1 to 4 normally and 2 to 5 on an experience server, so the extra-package
    // index is 4 or 5.
    int32_t main = 1;
    if (ResourceUpdate::IsCurrentServerExp()) {
        setLayer(1, ResourceUpdate::GetAssetsPathExp(EntryPointParam::AssetsPath()), sepFile, true);
        expLayer = 1;
        main = 2;
    }
    setLayer(main, ep->AssetsPath, sepFile, true);
    setLayer(main + 1, ep->BackupAssetsPath, false, true);
    setLayer(main + 2, ep->AssetsPath, true, false);
    extraPackageLayer = main + 3;
    setLayer(extraPackageLayer, ep->AssetsPath, false, true);

    for (const PackInfo& pack : kPacks) {
        // With SepFile on, a pack that fails to open is passed over, as these layers also take
        // loose files; with it off, the first failure ends the loop and later packs are not
        // opened.
        if (expLayer >= 0 && !OpenPack(expLayer, pack, !sepFile)) return false;
        if (!OpenPack(main, pack, !sepFile)) return false;
        if (!AFileWrapper::af_OpenFilePackage(main + 1, pack.pack, pack.folder)) {
            Debug::LogFormat("Failed to open backup pck: {0}", pack.pack);
        }
    }
    Debug::Log("# Success to open pck");
    return true;
}

void ECGameInst::ReleaseAFilePacks() { AFileWrapper::exp_af_CloseAllFilePackages(); }

bool ECGameInst::Release() {
    ReleaseAFilePacks();
    if (!Input2::Release()) Debug::LogWarning("Failed to release Input2");
    return true;
}

bool ECGameInst::Tick(float fDeltaTime, float& fOrgDeltaTime) {
    if (!InputCtrl.Tick(fDeltaTime)) Debug::Log("Failed to tick input control");
    TimeMgr.Tick(fDeltaTime);
    // The first argument is an output: the frame time with the time scale divided out. A delta of
    // 0.01 at scale 0.5 gives 0.02.
    RefreshCurTimeScale(fOrgDeltaTime, fDeltaTime);
    return true;
}

bool ECGameInst::LateTick(float fDeltaTime) {
    if (!Input2::Update()) Debug::Log("Failed to update Input2");
    MainCamera_.LateTick(fDeltaTime);
    return true;
}

void ECGameInst::ChangeTimeScale(float fDestScale, float fInTime, float fKeepTime, float fOutTime) {
    m_fDestTimeScale = std::max(fDestScale, s_fTimeScaleMin);
    m_fTimeScaleInDur = fInTime;
    m_fTimeScaleKeepDur = fKeepTime;
    m_fTimeScaleOutDur = fOutTime;
    m_fTimeScalePlayedTime = 0.0f;
    m_TimeScaleTransStage = TimeScaleStage::ZoomIn;
    // Change per unscaled second: from 1 to 0.2 in 0.5 s is (0.2 - 1) / 0.5 = -1.6. A zero in-time
    // skips the division, and the zero-time refresh below then sets the target at once.
    m_fTimeScaleTransDelta = fInTime > 0.0f ? (m_fDestTimeScale - Time::timeScale()) / fInTime : 0.0f;
    float ignored = 0.0f;
    RefreshCurTimeScale(ignored, 0.0f);
}

void ECGameInst::RefreshCurTimeScale(float& fInDeltaTime, float fOrgDeltaTime) {
    const float scale = Time::timeScale();
    const float d = scale > 0.0f ? fOrgDeltaTime / scale : fOrgDeltaTime;
    fInDeltaTime = d;
    auto apply = [](float x) {
        Time::SettimeScale(std::max(Time::timeScale() + x * m_fTimeScaleTransDelta, s_fTimeScaleMin));
    };
    if (m_TimeScaleTransStage == TimeScaleStage::None) {
        // With no transition running, a scale set elsewhere is put back to 1 on the next refresh.
        if (Time::timeScale() != 1.0f) Time::SettimeScale(1.0f);
        return;
    }
    m_fTimeScalePlayedTime += d;
    switch (m_TimeScaleTransStage) {
        case TimeScaleStage::ZoomIn:
            if (m_fTimeScalePlayedTime >= m_fTimeScaleInDur) {
                m_TimeScaleTransStage = TimeScaleStage::Keep;
                m_fTimeScaleTransDelta = 0.0f;
                Time::SettimeScale(m_fDestTimeScale);
                return;
            }
            apply(d);
            return;
        case TimeScaleStage::Keep: {
            // Played time runs on from ZoomIn, so `e` is how far this frame went past the keep
            // stage, and only that part is ramped. With 0.5 s in, 1 s keep, 0.5 s out and a target
            // of 0.2, a played time of 1.6 gives e = 0.1 and a scale of 0.2 + 0.1 * 1.6 = 0.36.
            const float e = m_fTimeScalePlayedTime - (m_fTimeScaleInDur + m_fTimeScaleKeepDur);
            if (e < 0.0f) {
                apply(d);
                return;
            }
            m_TimeScaleTransStage = TimeScaleStage::ZoomOut;
            m_fTimeScaleTransDelta = m_fTimeScaleOutDur > 0.0f ? (1.0f - Time::timeScale()) / m_fTimeScaleOutDur : 0.0f;
            if (e == 0.0f) return;
            apply(e);
            return;
        }
        case TimeScaleStage::ZoomOut:
            if (m_fTimeScalePlayedTime >= m_fTimeScaleInDur + m_fTimeScaleKeepDur + m_fTimeScaleOutDur) {
                m_TimeScaleTransStage = TimeScaleStage::None;
                // Written outright, since the summed steps may not land on exactly 1.
                Time::SettimeScale(1.0f);
                return;
            }
            apply(d);
            return;
        case TimeScaleStage::None:
            return;
    }
}

void ECGameInst::ResetTimeScaleTransition() {
    m_TimeScaleTransStage = TimeScaleStage::None;
    m_fTimeScaleTransDelta = 0.0f;
    m_fTimeScalePlayedTime = 0.0f;
    m_fDestTimeScale = 1.0f;
    m_fTimeScaleInDur = m_fTimeScaleKeepDur = m_fTimeScaleOutDur = 0.0f;
    Time::SettimeScale(1.0f);
}

std::string ECGameInst::GenerateDeviceInfo() { return ECGameUtility::GenerateDeviceInfo(); }

void ECGameInst::InitAutoConnect() {
    AutoConnectChecker.EventTrigger = [this] { AutoConnect(); };
    AutoConnectChecker.Restart();
    AutoConnectChecker.SetLoop(true);
}

void ECGameInst::UpdateAutoConnect() {
    const float now = Time::time();
    // A stored 0 means there was no earlier call, so the first one counts no elapsed time instead
    // of the whole run so far.
    const float elapsed = m_fLastRealtimeSinceStartup == 0.0f ? 0.0f : now - m_fLastRealtimeSinceStartup;
    AutoConnectTTL = std::max(0.0f, AutoConnectTTL - elapsed);
    AutoConnectChecker.Tick(elapsed);
    m_fLastRealtimeSinceStartup = now;
}
