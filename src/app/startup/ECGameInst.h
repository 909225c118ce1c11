#pragma once
// ECGameInst: the game-instance singleton. It owns the time manager, the touch-input controller
// and the main-camera facade, opens the pack-file layers and the twelve packs when the game
// initialises, ticks input, time and the time-scale transition every frame and the camera every
// late frame, and holds the maximum flying height and the current shadow type.
//
// Pack layers (L = 1, or 2 on an experience server, where layer 1 serves "assets_exp"):
//   0      the pack debug directory, loose files, no packs
//   L      the assets path, loose files as SepFile, all twelve packs
//   L + 1  the backup path in the application package, all twelve packs (failures not fatal)
//   L + 2  the assets path, loose files, the one writable layer
//   L + 3  the assets path, the extra-package layer
#include <array>
#include <cstdint>
#include <string>

#include "app/timers/ECCounter.h"
#include "app/timers/ECTimeManager.h"
#include "world/camera/MainCamera.h"
#include "world/input/ECInputCtrl.h"

class ECGameInst {
public:
    enum class TimeScaleStage : int32_t { None = 0, ZoomIn = 1, Keep = 2, ZoomOut = 3 };
    enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };

    struct PackInfo {
        const char* folder;
        const char* pack;
    };
    static constexpr int32_t kAlgorithmId = 161;
    static constexpr std::array<PackInfo, 12> kPacks = {{
        {"3rd", "package/3rd.png"},
        {"Arts", "package/arts.png"},
        {"AutoMove", "package/automove.png"},
        {"Configs", "package/configs.png"},
        {"data", "package/data.png"},
        {"Lua", "package/lua.png"},
        {"Maps", "package/maps.png"},
        {"Models", "package/models.png"},
        {"Scenes", "package/scenes.png"},
        {"Shaders", "package/shaders.png"},
        {"Sound", "package/sound.png"},
        {"Surfaces", "package/surfaces.png"},
    }};

    static ECGameInst& Instance();

    bool Init();
    bool InitAFilePacks();
    // The pack the last Init could not open ("" when every pack opened or another step failed).
    const std::string& FailedPack() const { return m_failedPack; }
    void ReleaseAFilePacks();
    bool Release();
    int32_t GetExtraPackageLayerIndex() const { return extraPackageLayer; }
    bool Tick(float fDeltaTime, float& fOrgDeltaTime);
    bool LateTick(float fDeltaTime);
    bool Render() { return true; }

    static void ChangeTimeScale(float fDestScale, float fInTime, float fKeepTime, float fOutTime);
    static void RefreshCurTimeScale(float& fInDeltaTime, float fOrgDeltaTime);
    static TimeScaleStage CurrentTimeScaleStage() { return m_TimeScaleTransStage; }
    // Back to no transition and scale 1 (tests).
    static void ResetTimeScaleTransition();

    static LightShadows CurShadowType() { return Instance().m_eCurShadowType; }
    static void SetCurShadowType(LightShadows value) { Instance().m_eCurShadowType = value; }
    static std::string GenerateDeviceInfo();

    void InitAutoConnect();
    void UpdateAutoConnect();
    void AutoConnect() {}

    ECCounter AutoConnectChecker = ECCounter::WithPeriod(2.0f);
    float AutoConnectTTL = 0.0f;
    ECTimeManager TimeMgr;
    // The one main camera; the scripts' static forwarders reach it through MainCamera::Instance().
    MainCamera MainCamera_;
    // The touch-input controller; its script switches reach it through ECInputCtrl::Instance().
    ECInputCtrl InputCtrl;

private:
    ECGameInst() {
        MainCamera::SetInstance(&MainCamera_);
        ECInputCtrl::SetInstance(&InputCtrl);
    }
    // Opens one pack on a layer; false (logged as an error) when it fails and failures are fatal.
    bool OpenPack(int32_t layer, const PackInfo& pack, bool fatal);

    int32_t extraPackageLayer = -1;
    std::string m_failedPack;
    float m_fLastRealtimeSinceStartup = 0.0f;
    LightShadows m_eCurShadowType = LightShadows::None;

    static inline TimeScaleStage m_TimeScaleTransStage = TimeScaleStage::None;
    static inline float m_fTimeScaleTransDelta = 0.0f;
    static inline float m_fTimeScalePlayedTime = 0.0f;
    static inline float m_fDestTimeScale = 1.0f;
    static inline float m_fTimeScaleInDur = 0.0f;
    static inline float m_fTimeScaleKeepDur = 0.0f;
    static inline float m_fTimeScaleOutDur = 0.0f;
    static constexpr float s_fTimeScaleMin = 0.001f;
};
