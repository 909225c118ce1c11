// FeskTools: building a UI under an existing root, the immediate-mode widgets, colliders fitted to
// widgets, pixel-perfect placement, drawing a new UI in the frame it was made, and the clipboard.
#include <map>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/core/Debug.h"
#include "engine/render/GUIUtility.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/placement/UIAnchor.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::BoxCollider;
using VornicEngine::BoxCollider2D;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

namespace {

// The immediate-mode widgets by identifier, and the panel that holds them. Never destroyed: a
// widget released during the program's exit would reach panel lists that are gone by then.
auto& s_widgets = *new std::map<std::string, Ref<UIWidget>, std::less<>>();
auto& s_immediatePanel = *new Ref<UIPanel>();

}  // namespace

std::vector<GameObject*> FeskTools::ActiveObjects() {
    std::vector<GameObject*> found;
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        if (IsAlive(go) && go->activeInHierarchy()) found.push_back(go.Get());
    }
    return found;
}

UISprite* FeskTools::AddSprite(GameObject* go, UIAtlas* atlas, const std::string& spriteName, int32_t depth) {
    UISpriteData* sp = atlas != nullptr ? atlas->GetSprite(spriteName) : nullptr;
    UISprite* sprite = AddWidget<UISprite>(go, depth);
    sprite->Settype(sp == nullptr || !sp->hasBorder() ? UIBasicSprite::Type::Simple : UIBasicSprite::Type::Sliced);
    sprite->Setatlas(atlas);
    sprite->SetspriteName(spriteName);
    return sprite;
}

// ---- colliders ----

bool FeskTools::HasBoxCollider(const GameObject* go) {
    return go != nullptr &&
           (go->GetComponent<BoxCollider>() != nullptr || go->GetComponent<BoxCollider2D>() != nullptr);
}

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

void FeskTools::UpdateWidgetCollider(GameObject* go, bool considerInactive) {
    if (go == nullptr) return;
    if (auto* box = go->GetComponent<BoxCollider>()) {
        UpdateWidgetCollider(box, considerInactive);
    } else if (auto* box2D = go->GetComponent<BoxCollider2D>()) {
        UpdateWidgetCollider(box2D, considerInactive);
    }
}

namespace {

// The centre and size a box collider takes to cover its object's widget (or the widgets below it).
std::pair<Vector3, Vector3> WidgetColliderBox(GameObject* go, bool considerInactive) {
    if (auto* w = go->GetComponent<UIWidget>()) {
        const Vector4 region = w->drawRegion();
        if (region.x == 0.0f && region.y == 0.0f && region.z == 1.0f && region.w == 1.0f) {
            const UIRect::Sides& corners = w->localCorners();
            return {(corners[0] + corners[2]) * 0.5f, corners[2] - corners[0]};
        }
        const Vector4 d = w->drawingDimensions();
        return {{(d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0.0f}, {d.z - d.x, d.w - d.y, 0.0f}};
    }
    const VornicEngine::Bounds b = FeskMath::CalculateRelativeWidgetBounds(go->transform(), considerInactive);
    return {b.center, {b.size().x, b.size().y, 0.0f}};
}

}  // namespace

void FeskTools::UpdateWidgetCollider(BoxCollider* box, bool considerInactive) {
    if (box == nullptr) return;
    const auto [center, size] = WidgetColliderBox(box->gameObject(), considerInactive);
    box->Setcenter(center);
    box->Setsize(size);
}

void FeskTools::UpdateWidgetCollider(BoxCollider2D* box, bool considerInactive) {
    if (box == nullptr) return;
    const auto [center, size] = WidgetColliderBox(box->gameObject(), considerInactive);
    box->Setoffset(VornicEngine::Vector2(center.x, center.y));
    box->Setsize(VornicEngine::Vector2(size.x, size.y));
}

// ---- layout ----

void FeskTools::MakePixelPerfect(Transform* t) {
    if (t == nullptr) return;
    if (auto* w = t->GetComponent<UIWidget>()) w->MakePixelPerfect();
    if (t->GetComponent<UIAnchor>() == nullptr && t->GetComponent<UIRoot>() == nullptr) {
        t->SetlocalPosition(Round(t->localPosition()));
        t->SetlocalScale(Round(t->localScale()));
    }
    for (int32_t i = 0; i < t->childCount(); ++i) MakePixelPerfect(t->GetChild(i));
}

void FeskTools::ImmediatelyCreateDrawCalls(GameObject* root) {
    if (root == nullptr) return;
    const std::vector<UIWidget*> widgets = root->GetComponentsInChildren<UIWidget>();
    const std::vector<UIPanel*> panels = root->GetComponentsInChildren<UIPanel>();
    for (UIWidget* w : widgets) w->StartNow();
    for (UIPanel* p : panels) p->StartNow();
    for (UIWidget* w : widgets) w->Update();
    for (UIPanel* p : panels) p->Update();
    for (UIPanel* p : panels) p->LateUpdate();
}

// ---- a UI under a root ----

UIPanel* FeskTools::CreateUI(Transform* trans, bool advanced3D, int32_t layer) {
    UIRoot* root = trans != nullptr ? FindInParents<UIRoot>(trans) : nullptr;
    if (root == nullptr) {
        for (int32_t i = 0; i < UIRoot::list.size; ++i) {
            UIRoot* r = UIRoot::list.buffer[static_cast<size_t>(i)];
            if (r->gameObject()->layer() == layer) {
                root = r;
                break;
            }
        }
    }
    if (root == nullptr) {
        for (int32_t i = 0; i < UIPanel::list.size; ++i) {
            UIPanel* p = UIPanel::list.buffer[static_cast<size_t>(i)];
            // A hidden panel (the immediate-mode host's, an editor or shared-asset object) is not reused.
            if (p->gameObject()->hideFlags() != VornicEngine::HideFlags::None) continue;
            if (p->gameObject()->layer() != layer) continue;
            Transform* pt = p->cachedTransform();
            pt->SetParent(trans, true);
            pt->SetlocalScale(Vector3::one());
            return p;
        }
    }
    if (root != nullptr) {
        if (UICamera* cam = root->gameObject()->GetComponentInChildren<UICamera>()) {
            VornicEngine::Camera* engineCam = cam->cachedCamera();
            if (engineCam != nullptr && engineCam->orthographic() == advanced3D) root = nullptr;
        }
    }
    UIPanel* panel = root != nullptr ? root->gameObject()->GetComponentInChildren<UIPanel>() : nullptr;
    if (panel == nullptr) {
        VornicEngine::Debug::LogWarning("create ui should not root == null");
        return nullptr;
    }
    if (trans == nullptr) return panel;
    Transform* top = trans;
    while (top->parent() != nullptr) top = top->parent();
    if (IsChild(top, panel->cachedTransform())) return AddMissingComponent<UIPanel>(top->gameObject());
    top->SetParent(panel->cachedTransform(), true);
    top->SetlocalScale(Vector3::one());
    top->SetlocalPosition(Vector3::zero());
    SetLayer(top->gameObject(), panel->cachedGameObject()->layer());
    return panel;
}

// ---- immediate-mode widgets ----

UIWidget* FeskTools::DrawnWidget(const std::string& id) {
    const auto it = s_widgets.find(id);
    if (it == s_widgets.end()) return nullptr;
    if (IsAlive(it->second)) return it->second.Get();
    s_widgets.erase(it);
    return nullptr;
}

void FeskTools::StoreDrawnWidget(const std::string& id, UIWidget* w) { s_widgets[id] = Ref<UIWidget>(w); }

GameObject* FeskTools::ImmediateModeObject() {
    if (IsAlive(s_immediatePanel)) return s_immediatePanel->gameObject();
    UIPanel* panel = nullptr;
    for (int32_t i = 0; i < UIRoot::list.size && panel == nullptr; ++i) {
        UIRoot* r = UIRoot::list.buffer[static_cast<size_t>(i)];
        UICamera* cam = UICamera::FindCameraForLayer(r->gameObject()->layer());
        if (cam != nullptr && cam->cachedCamera() != nullptr && cam->cachedCamera()->orthographic()) {
            panel = AddChild<UIPanel>(r->gameObject());
        }
    }
    if (panel == nullptr) panel = CreateUI(false, VornicEngine::LayerMask::NameToLayer("UI"));
    if (panel == nullptr) return nullptr;
    s_immediatePanel = Ref<UIPanel>(panel);
    panel->Setdepth(100000);
    panel->gameObject()->Setname("Immediate Mode GUI");
    return panel->gameObject();
}

// ---- clipboard ----

std::string FeskTools::clipboard() { return VornicEngine::GUIUtility::systemCopyBuffer(); }

void FeskTools::Setclipboard(const std::string& value) { VornicEngine::GUIUtility::SetsystemCopyBuffer(value); }
