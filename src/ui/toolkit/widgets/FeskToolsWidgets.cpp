// FeskTools: the bodies that need the widgets: activation that lets widgets find their panels, parent
// changes, widget and panel depths, sprites, colliders fitted to widgets, drawing a new UI in the frame it
// was made, and building a UI under an existing root (the root's input camera reached through
// UIToolkitLinks).
#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::BoxCollider;
using VornicEngine::BoxCollider2D;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector3;
using VornicEngine::Vector4;

// The object is switched on before the walk, so its widgets look for a panel while it is already
// active. Switching off needs no walk.
void FeskTools::SetActive(GameObject* go, bool state) {
    if (go == nullptr) return;
    if (state) {
        go->SetActive(true);
        CallCreatePanel(go->transform());
    } else {
        go->SetActive(false);
    }
}

// Goes through the transforms, parents before children, and so also reaches children that are
// inactive themselves.
void FeskTools::CallCreatePanel(Transform* t) {
    if (t == nullptr) return;
    if (UIWidget* w = t->GetComponent<UIWidget>()) w->CreatePanel();
    for (int32_t i = 0; i < t->childCount(); ++i) CallCreatePanel(t->GetChild(i));
}

// Inactive rects are included, since they would otherwise keep state from the old parent when
// shown later.
void FeskTools::MarkParentAsChanged(GameObject* go) {
    if (go == nullptr) return;
    for (UIRect* r : go->GetComponentsInChildren<UIRect>(true)) r->ParentHasChanged();
}

// ---- depth ----

int32_t FeskTools::CalculateRaycastDepth(GameObject* go) {
    if (go == nullptr) return 0;
    // A widget on the object itself decides alone; otherwise the lowest raycast depth among the
    // enabled widgets below it is taken.
    if (UIWidget* w = go->GetComponent<UIWidget>()) return w->raycastDepth();
    const auto widgets = go->GetComponentsInChildren<UIWidget>();
    if (widgets.empty()) return 0;
    int32_t depth = INT32_MAX;
    for (UIWidget* w : widgets) {
        if (w->enabled()) depth = std::min(depth, w->raycastDepth());
    }
    return depth;
}

// One above the highest depth found. Starting at -1 makes an object without widgets give 0 and
// keeps negative depths from giving less: depths 2 and 5 give 6, a lone -4 gives 0.
int32_t FeskTools::CalculateNextDepth(GameObject* go, bool ignoreChildrenWithColliders) {
    if (go == nullptr) return 0;
    int32_t depth = -1;
    for (UIWidget* w : go->GetComponentsInChildren<UIWidget>()) {
        // Child widgets with a 3D or 2D collider of their own are left out on request; a widget on
        // go itself still counts.
        if (ignoreChildrenWithColliders && w->gameObject() != go &&
            (w->gameObject()->GetComponent<VornicEngine::Collider>() != nullptr ||
             w->gameObject()->GetComponent<VornicEngine::Collider2D>() != nullptr))
            continue;
        depth = std::max(depth, w->depth());
    }
    return depth + 1;
}

// The result tells the caller what was shifted, and so what to renumber: 1 for panels, 2 for
// widgets, 0 for nothing.
int32_t FeskTools::AdjustDepth(GameObject* go, int32_t adjustment) {
    if (go == nullptr) return 0;
    if (go->GetComponent<UIPanel>() != nullptr) {
        // Nested panels, inactive ones too, shift by the same amount and keep their order among
        // themselves. Widget depths are untouched in this case.
        for (UIPanel* p : go->GetComponentsInChildren<UIPanel>(true)) p->Setdepth(p->depth() + adjustment);
        return 1;
    }
    UIPanel* panel = FindInParents<UIPanel>(go);
    if (panel == nullptr) return 0;
    for (UIWidget* w : go->GetComponentsInChildren<UIWidget>(true)) {
        // Widgets drawn by another panel nested below go are skipped, as their depths are compared
        // within that panel.
        if (w->panel.Get() == panel) w->Setdepth(w->depth() + adjustment);
    }
    return 2;
}

// The jump of 1000 puts the object above its neighbours as long as depths span less than that, and
// renumbering then closes the gap. Raising the middle of 0, 1, 2 gives 0, 1001, 2, which ends as
// 0, 2, 1.
void FeskTools::BringForward(GameObject* go) {
    const int32_t r = AdjustDepth(go, 1000);
    if (r == 1)
        NormalizePanelDepths();
    else if (r == 2)
        NormalizeWidgetDepths();
}

// The mirror of BringForward: the negative depths sort first and become the new low numbers.
void FeskTools::PushBack(GameObject* go) {
    const int32_t r = AdjustDepth(go, -1000);
    if (r == 1)
        NormalizePanelDepths();
    else if (r == 2)
        NormalizeWidgetDepths();
}

void FeskTools::NormalizeDepths() {
    NormalizeWidgetDepths();
    NormalizePanelDepths();
}

namespace {

// With a root the search is limited to what lies below it. Without one, every object in the scene
// list is scanned, and dead or inactive objects and disabled widgets are dropped.
std::vector<UIWidget*> ActiveWidgets(GameObject* root) {
    std::vector<UIWidget*> found;
    if (root != nullptr) return root->GetComponentsInChildren<UIWidget>();
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        if (!VornicEngine::IsAlive(go) || !go->activeInHierarchy()) continue;
        for (UIWidget* w : go->GetComponents<UIWidget>()) {
            if (w->isActiveAndEnabled()) found.push_back(w);
        }
    }
    return found;
}

// Sorts stably by the comparison and renumbers from 0: items that shared a depth keep sharing one.
template <typename T, typename Depth, typename SetDepth>
void Renumber(std::vector<T*> items, int32_t (*compare)(T* const&, T* const&), Depth depth, SetDepth setDepth) {
    if (items.empty()) return;
    std::stable_sort(items.begin(), items.end(), [compare](T* a, T* b) { return compare(a, b) < 0; });
    int32_t counter = 0;
    // Old depths are compared before they are overwritten: each item is read, then set, and
    // current holds the previous old value.
    int32_t current = depth(items.front());
    for (T* item : items) {
        // The counter rises at each change of depth along the sorted list: -5, -5, 3, 40 become 0,
        // 0, 1, 2. If the comparison puts something ahead of depth, a depth that comes back later
        // in the list gets a new number.
        if (depth(item) != current) {
            current = depth(item);
            ++counter;
        }
        setDepth(item, counter);
    }
}

}  // namespace

void FeskTools::NormalizeWidgetDepths() { NormalizeWidgetDepths(ActiveWidgets(nullptr)); }
void FeskTools::NormalizeWidgetDepths(GameObject* go) { NormalizeWidgetDepths(ActiveWidgets(go)); }

// The list is taken by value, so sorting does not reorder the caller's vector.
void FeskTools::NormalizeWidgetDepths(std::vector<UIWidget*> list) {
    Renumber<UIWidget>(
        std::move(list), &UIWidget::FullCompareFunc, [](UIWidget* w) { return w->depth(); },
        [](UIWidget* w, int32_t d) { w->Setdepth(d); });
}

void FeskTools::NormalizePanelDepths() {
    std::vector<UIPanel*> panels;
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        // Only the object's activity is tested, so disabled panels on active objects are
        // renumbered too.
        if (!VornicEngine::IsAlive(go) || !go->activeInHierarchy()) continue;
        for (UIPanel* p : go->GetComponents<UIPanel>()) panels.push_back(p);
    }
    Renumber<UIPanel>(
        std::move(panels), &UIPanel::CompareFunc, [](UIPanel* p) { return p->depth(); },
        [](UIPanel* p, int32_t d) { p->Setdepth(d); });
}

// ---- widgets and their colliders ----

UISprite* FeskTools::AddSprite(GameObject* go, UIAtlas* atlas, const std::string& spriteName, int32_t depth) {
    // No atlas or an unknown name leaves sp null. The sprite is still created, as Simple; Sliced
    // is chosen only when the sprite data has a border.
    UISpriteData* sp = atlas != nullptr ? atlas->GetSprite(spriteName) : nullptr;
    UISprite* sprite = AddWidget<UISprite>(go, depth);
    sprite->Settype(sp == nullptr || !sp->hasBorder() ? UIBasicSprite::Type::Simple : UIBasicSprite::Type::Sliced);
    sprite->Setatlas(atlas);
    sprite->SetspriteName(spriteName);
    return sprite;
}

// A 3D box takes precedence; the 2D one is fitted only when there is none.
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
        // The widget is drawn in full, so its local corners serve. Corners 0 and 2 are opposite:
        // (-50, -20) and (50, 20) give centre 0 and size 100 by 40.
        if (region.x == 0.0f && region.y == 0.0f && region.z == 1.0f && region.w == 1.0f) {
            const UIRect::Sides& corners = w->localCorners();
            return {(corners[0] + corners[2]) * 0.5f, corners[2] - corners[0]};
        }
        // A partly drawn widget gets a box over the drawn part only. x and y are the low edges, z
        // and w the high ones: (0, -20, 50, 20) gives centre (25, 0) and size 50 by 40.
        const Vector4 d = w->drawingDimensions();
        return {{(d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0.0f}, {d.z - d.x, d.w - d.y, 0.0f}};
    }
    // Without a widget of its own, the object is fitted to the widgets below it, and the box is
    // flattened to zero depth.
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
    // A 2D box has no z, so only x and y of the shared result are used, with the centre becoming
    // the offset.
    box->Setoffset(VornicEngine::Vector2(center.x, center.y));
    box->Setsize(VornicEngine::Vector2(size.x, size.y));
}

// ---- a UI under a root ----

void FeskTools::ImmediatelyCreateDrawCalls(GameObject* root) {
    if (root == nullptr) return;
    // Both lists are taken before anything starts, so every pass below covers the same objects
    // even if a start adds more.
    const std::vector<UIWidget*> widgets = root->GetComponentsInChildren<UIWidget>();
    const std::vector<UIPanel*> panels = root->GetComponentsInChildren<UIPanel>();
    // The passes imitate one engine frame: everything is started before the first Update, widgets
    // update before panels, and the panels' LateUpdate comes last so that it sees all of those
    // updates.
    for (UIWidget* w : widgets) w->StartNow();
    for (UIPanel* p : panels) p->StartNow();
    for (UIWidget* w : widgets) w->Update();
    for (UIPanel* p : panels) p->Update();
    for (UIPanel* p : panels) p->LateUpdate();
}

// Looks for a root above trans, then for any root on the layer. Failing both, it adopts the first
// visible panel on the layer. It never creates a root, and it returns null when nothing suits.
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
            // The reused panel keeps its world position when it is moved below trans; then its
            // local scale is reset.
            pt->SetParent(trans, true);
            pt->SetlocalScale(Vector3::one());
            return p;
        }
    }
    if (root != nullptr) {
        const VornicEngine::Camera* engineCam = UIToolkitLinks::Get().InputCameraBelow(root->gameObject());
        // A root is rejected when its camera is of the wrong kind: orthographic while advanced3D
        // is asked for, or perspective while it is not. With no camera found, the root is kept.
        if (engineCam != nullptr && engineCam->orthographic() == advanced3D) root = nullptr;
    }
    UIPanel* panel = root != nullptr ? root->gameObject()->GetComponentInChildren<UIPanel>() : nullptr;
    if (panel == nullptr) {
        VornicEngine::Debug::LogWarning("create ui should not root == null");
        return nullptr;
    }
    if (trans == nullptr) return panel;
    // The topmost ancestor is moved, so the whole hierarchy around trans comes along.
    Transform* top = trans;
    while (top->parent() != nullptr) top = top->parent();
    // The panel already lies within this hierarchy, and hanging top below it would form a cycle.
    // The top object gets a panel of its own instead.
    if (IsChild(top, panel->cachedTransform())) return AddMissingComponent<UIPanel>(top->gameObject());
    top->SetParent(panel->cachedTransform(), true);
    top->SetlocalScale(Vector3::one());
    top->SetlocalPosition(Vector3::zero());
    // Done last, so the whole moved hierarchy ends up on the layer of the panel that now holds it.
    SetLayer(top->gameObject(), panel->cachedGameObject()->layer());
    return panel;
}
