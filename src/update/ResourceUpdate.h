#pragma once
// ResourceUpdate: the resource update as the start-up and the frame loop see it. The stages that
// patch the resources run behind ResourceUpdateStages (the update routine calls them there); this
// class holds the maintenance notice and the rotation of the update background's pictures (3 s
// apart from the start of the resource update until the background is taken down). No server
// choice is saved yet, so the current server is never a preview server.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "update/ProgramUpdateTypes.h"

class UIPanelUpdate;

class ResourceUpdate {
public:
    // The preview-server assets under the bootstrap's assets path.
    static std::string GetAssetsPathExp(const std::string& assetsPath) { return assetsPath + "/assets_exp"; }
    static bool IsCurrentServerExp() { return false; }

    // With the status set: hides the update panel, shows the maintenance notice with its reason and
    // never ends. With the status clear it ends at once.
    static VornicEngine::Routine ShowMaintenanceInfo(UIPanelUpdate* updatePanel,
                                                     ProgramUpdateTypes::MaintenanceInfo maintenanceInfo);

    // The background rotation: started by the resource update, stopped when the background goes;
    // Tick runs every frame.
    static void OnBeforeUpdate() { m_fLastUpdatePicTime = 0.0f; }
    static void OnEndUpdate() { m_fLastUpdatePicTime = -1.0f; }
    static void Tick(float deltaTime);
    static bool IsRotating() { return m_fLastUpdatePicTime >= 0.0f; }
    // Draws the picture index in 0..count-1 (uniform by default; tests fix it).
    static inline std::function<int32_t(int32_t count)> DrawPicture;

    static inline float m_UpdatePicInterval = 3.0f;
    static inline const std::array<const char*, 5> BG_NAME = {"Widget/Bg_Sprite", "Widget/Bg_Sprite2",
                                                               "Widget/Bg_Sprite3", "Widget/Bg_Sprite4",
                                                               "Widget/Bg_Sprite5"};

private:
    static inline float m_fLastUpdatePicTime = -1.0f;
};
