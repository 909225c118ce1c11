#pragma once
// UIPanelMaintenanceInfo: the maintenance notice ("ui/prefab/panel_maintenanceinfo"). Its one part,
// the reason label, is found when it wakes (required); the reason comes from the server and is
// shown as it stands (markup off). Main thread.

#include "engine/core/MonoBehaviour.h"
#include "ui/toolkit/text/UILabel.h"

class UIPanelMaintenanceInfo : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIPanelMaintenanceInfo, VornicEngine::MonoBehaviour, "UIPanelMaintenanceInfo")
    COMPONENT_COPY(UIPanelMaintenanceInfo)
public:
    static constexpr const char* kTemplate = "ui/prefab/panel_maintenanceinfo";

    UILabel* reason_text = nullptr;

protected:
    void Awake() override;
};
