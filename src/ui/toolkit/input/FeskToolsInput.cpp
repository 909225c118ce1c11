// FeskTools: the collider a widget gets, of the kind its input camera casts for.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::BoxCollider;
using VornicEngine::BoxCollider2D;
using VornicEngine::GameObject;

void FeskTools::AddWidgetCollider(GameObject* go, bool considerInactive) {
    if (go == nullptr) return;
    if (auto* col = go->GetComponent<VornicEngine::Collider>()) {
        if (auto* box = dynamic_cast<BoxCollider*>(col)) UpdateWidgetCollider(box, considerInactive);
        return;
    }
    if (auto* box2D = go->GetComponent<BoxCollider2D>()) {
        UpdateWidgetCollider(box2D, considerInactive);
        return;
    }
    // A 2D box under an input camera that casts in 2D, a 3D box otherwise (also without a camera).
    const UICamera* camera = UICamera::FindCameraForLayer(go->layer());
    const bool flat = camera != nullptr && (camera->eventType == UICamera::EventType::UI_2D ||
                                            camera->eventType == UICamera::EventType::World_2D);
    if (auto* w = go->GetComponent<UIWidget>()) w->autoResizeBoxCollider = true;
    if (flat) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetisTrigger(true);
        UpdateWidgetCollider(box, considerInactive);
    } else {
        auto* box = go->AddComponent<BoxCollider>();
        box->SetisTrigger(true);
        UpdateWidgetCollider(box, considerInactive);
    }
}
