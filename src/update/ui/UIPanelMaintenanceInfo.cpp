/*
 * Binds the announcement label on waking and switches its markup off, so server text stays
 * literal.
 */
#include "update/ui/UIPanelMaintenanceInfo.h"

#include "update/ui/UpdateDialogParts.h"

SYSTEM_TYPE_CREATABLE(UIPanelMaintenanceInfo);

void UIPanelMaintenanceInfo::Awake() {
    reason_text = UpdateDialogParts::RequirePath<UILabel>(gameObject(), {"Widget", "Txt_Announcement"});
    reason_text->SetsupportEncoding(false);
}
