/*
 * Finds the panel's parts on waking, working down from the progress group, whose object the later
 * lookups start from. Silent mode is applied once the parts are bound and again on each update.
 */
#include "update/ui/UIPanelUpdate.h"

#include "update/ResourceUpdateStages.h"
#include "update/UpdateEnvironment.h"
#include "update/ui/UpdateDialogParts.h"

SYSTEM_TYPE_CREATABLE(UIPanelUpdate);

using Parts = UpdateDialogParts;

void UIPanelUpdate::Awake() {
    sub_groupAll = Parts::RequirePath(gameObject(), {"Widget", "Group_Progress"});
    sub_progress = Parts::RequirePath<UISlider>(sub_groupAll, {"Progress Bar"});
    sub_programTextGroup = Parts::RequirePath(sub_groupAll, {"VersionInfo", "TextGroup1"});
    sub_programLocalVersion = Parts::RequirePath<UILabel>(sub_programTextGroup, {"Txt_Local"});
    sub_programNewestVersion = Parts::RequirePath<UILabel>(sub_programTextGroup, {"Txt_Sever"});
    sub_resourceTextGroup = Parts::RequirePath(sub_groupAll, {"VersionInfo", "TextGroup2"});
    sub_resourceLocalVersion = Parts::RequirePath<UILabel>(sub_resourceTextGroup, {"Txt_Local"});
    sub_resourceNewestVersion = Parts::RequirePath<UILabel>(sub_resourceTextGroup, {"Txt_Sever"});
    sub_statusText = Parts::RequirePath<UILabel>(sub_groupAll, {"Txt_State"});
    sub_progressText = Parts::RequirePath<UILabel>(sub_groupAll, {"Txt_Process"});
    // Keep this lookup last: IsComplete tests only this field, so non-null stands for all the
    // lookups above.
    sub_labText = Parts::RequirePath<UILabel>(sub_groupAll, {"Lab_Process"});
    // The newest program's name comes from the server: shown as it stands.
    sub_programNewestVersion->SetsupportEncoding(false);
    ApplySilentMode();
}

void UIPanelUpdate::Update() {
    // Other code writes the status label directly, so it is blanked again here; an incomplete
    // panel would hand ApplySilentMode null labels.
    if (IsComplete()) ApplySilentMode();
}

void UIPanelUpdate::ApplySilentMode() {
    const bool evaluation = UpdateEnvironment::IsInstalled() && UpdateEnvironment::Current().IsEvaluation();
    // Either condition alone is enough to hide. Returning here re-enables nothing, so labels
    // hidden earlier stay hidden after silent mode ends.
    if (!ResourceUpdateStages::Current().SilentUpdate() && !evaluation) return;
    sub_labText->Setenabled(false);
    sub_progressText->Setenabled(false);
    sub_statusText->Settext("");
}
