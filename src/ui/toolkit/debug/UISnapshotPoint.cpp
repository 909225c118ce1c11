/*
 * At start, tags its object "EditorOnly" unless it already has that tag.
 */
#include "ui/toolkit/debug/UISnapshotPoint.h"

#include "engine/core/GameObject.h"

SYSTEM_TYPE_CREATABLE(UISnapshotPoint);

void UISnapshotPoint::Start() {
    if (!gameObject()->CompareTag("EditorOnly")) gameObject()->Settag("EditorOnly");
}
