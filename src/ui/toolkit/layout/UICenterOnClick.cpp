/*
 * Turns a click on an item into a CenterOn call on the centring component above it, or else into a
 * SpringPanel goal for the clipping panel, worked out from the item's position.
 */
#include "ui/toolkit/layout/UICenterOnClick.h"

#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/layout/UICenterOnChild.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"

SYSTEM_TYPE_CREATABLE(UICenterOnClick);

using VornicEngine::Vector3;

void UICenterOnClick::OnClick() {
    UICenterOnChild* center = FeskTools::FindInParents<UICenterOnChild>(gameObject());
    UIPanel* panel = FeskTools::FindInParents<UIPanel>(gameObject());
    if (center != nullptr) {
        if (center->enabled()) center->CenterOn(transform());
        return;
    }
    if (panel == nullptr || panel->clipping() == UIDrawCall::Clipping::None) return;
    // An item at (300, -40) in the panel gives the goal (-300, 40); a locked axis takes the
    // panel's present position instead.
    Vector3 offset = panel->transform()->InverseTransformPoint(transform()->position()) * -1.0f;
    if (const auto* sv = panel->GetComponent<UIScrollView>()) {
        const Vector3 local = panel->transform()->localPosition();
        if (!sv->canMoveHorizontally()) offset.x = local.x;
        if (!sv->canMoveVertically()) offset.y = local.y;
    }
    SpringPanel::Begin(panel->gameObject(), offset, 6.0f);
}
