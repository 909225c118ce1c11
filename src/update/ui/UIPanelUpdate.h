#pragma once
// UIPanelUpdate: the update panel ("ui/prefab/panel_update"): version texts, status line, progress
// bar and progress text, found by child name when it wakes (each required). Its users write the
// parts directly. While the patcher asks for a silent update or the build runs as an evaluation
// build, the panel hides the progress text and its caption and keeps the status line empty.
// Main thread.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/text/UILabel.h"

class UIPanelUpdate : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIPanelUpdate, VornicEngine::MonoBehaviour, "UIPanelUpdate")
    COMPONENT_COPY(UIPanelUpdate)
public:
    static constexpr const char* kTemplate = "ui/prefab/panel_update";

    VornicEngine::GameObject* sub_groupAll = nullptr;
    UISlider* sub_progress = nullptr;
    VornicEngine::GameObject* sub_programTextGroup = nullptr;
    UILabel* sub_programLocalVersion = nullptr;
    UILabel* sub_programNewestVersion = nullptr;
    VornicEngine::GameObject* sub_resourceTextGroup = nullptr;
    UILabel* sub_resourceLocalVersion = nullptr;
    UILabel* sub_resourceNewestVersion = nullptr;
    UILabel* sub_statusText = nullptr;
    UILabel* sub_progressText = nullptr;
    UILabel* sub_labText = nullptr;

    // Every part was found when the panel woke (a missing one is logged as the wake's error).
    bool IsComplete() const { return sub_labText != nullptr; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplySilentMode();
};
