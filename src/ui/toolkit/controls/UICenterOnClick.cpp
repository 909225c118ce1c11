/*
 * Centres the clicked object: through a UICenterOnChild above it if there is one, otherwise by
 * springing its clipped panel to a computed position.
 */
#include "ui/toolkit/controls/UICenterOnClick.h"

#include "ui/toolkit/controls/SpringPanel.h"
#include "ui/toolkit/controls/UICenterOnChild.h"
#include "ui/toolkit/controls/UIScrollView.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/panels/UIPanel.h"

SYSTEM_TYPE_CREATABLE(UICenterOnClick);

using VornicEngine::Vector3;

void UICenterOnClick::OnClick() {
    UICenterOnChild* center = FeskTools::FindInParents<UICenterOnChild>(gameObject());
    UIPanel* panel = FeskTools::FindInParents<UIPanel>(gameObject());
    if (center != nullptr) {
        if (center->enabled()) center->CenterOn(transform());
        // A disabled centring component still ends the click here, without falling back to the
        // panel.
        return;
    }
    if (panel == nullptr || panel->clipping() == UIDrawCall::Clipping::None) return;
    // An object at (120, -40) in panel space asks for a panel position of (-120, 40); an axis the
    // scroll view cannot move keeps its current value.
    Vector3 offset = panel->transform()->InverseTransformPoint(transform()->position()) * -1.0f;
    if (const auto* sv = panel->GetComponent<UIScrollView>()) {
        const Vector3 local = panel->transform()->localPosition();
        if (!sv->canMoveHorizontally()) offset.x = local.x;
        if (!sv->canMoveVertically()) offset.y = local.y;
    }
    SpringPanel::Begin(panel->gameObject(), offset, 6.0f);
}
