// FeskTools: creation, look-up and naming of scene objects, named handlers and broadcasts, and
// widget and panel depths.
#include <algorithm>
#include <climits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/SceneManager.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::GameObject;
using VornicEngine::Transform;

// Creates an empty object with a reset local transform under the parent, or a root object when
// parent is null. A layer of -1 copies the parent's layer, so that pair is refused before anything
// is created; a layer outside 0..31 other than -1 leaves the new object's layer as it was made.
GameObject* FeskTools::AddChild(GameObject* parent, int32_t layer) {
    if (parent == nullptr && layer == -1) {
        throw System::ArgumentException(
            "AddChild: the default layer (-1) takes the parent's layer, and no parent was given");
    }
    auto go = MakeRef<GameObject>("New Game Object");
    if (parent != nullptr) {
        Transform* t = go->transform();
        // False means the world placement is not kept; the three setters below then put the child
        // exactly on its parent.
        t->SetParent(parent->transform(), false);
        t->SetlocalPosition(VornicEngine::Vector3::zero());
        t->SetlocalRotation(VornicEngine::Quaternion::identity());
        t->SetlocalScale(VornicEngine::Vector3::one());
    }
    if (layer == -1) {
        go->Setlayer(parent->layer());
    } else if (layer >= 0 && layer <= 31) {
        go->Setlayer(layer);
    }
    return go.Get();
}

// Clones the prefab under the parent and discards the root placement stored in the prefab, so the
// clone sits at the parent's origin with unit scale. Setlayer is called on the clone's root, not
// on the objects below it.
Ref<GameObject> FeskTools::AddChild(GameObject* parent, const GameObject* prefab) {
    if (!VornicEngine::IsAlive(parent)) throw System::ArgumentNullException("FeskTools.AddChild needs a parent");
    if (!VornicEngine::IsAlive(prefab)) throw System::ArgumentNullException("FeskTools.AddChild needs a template");
    Ref<GameObject> child = VornicEngine::Object::Instantiate(prefab, parent->transform());
    Transform* t = child->transform();
    t->SetlocalPosition(VornicEngine::Vector3::zero());
    t->SetlocalRotation(VornicEngine::Quaternion::identity());
    t->SetlocalScale(VornicEngine::Vector3::one());
    child->Setlayer(parent->layer());
    return child;
}

GameObject* FeskTools::GetRoot(GameObject* go) {
    if (go == nullptr) return nullptr;
    Transform* t = go->transform();
    while (t->parent() != nullptr) t = t->parent();
    return t->gameObject();
}

// Climbs from child towards the root, starting with child itself, so a transform counts as its own
// child. Null on either side gives false.
bool FeskTools::IsChild(const Transform* parent, const Transform* child) {
    if (parent == nullptr || child == nullptr) return false;
    for (const Transform* t = child; t != nullptr; t = t->parent()) {
        if (t == parent) return true;
    }
    return false;
}

// Builds the path from the object upwards by putting each ancestor's name in front, which gives
// for example "Root\Panel\Button". A null object gives an empty string.
std::string FeskTools::GetHierarchy(const GameObject* obj) {
    if (obj == nullptr) return {};
    std::string path = obj->name();
    for (const Transform* t = obj->transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name() + "\\" + path;
    }
    return path;
}

// Drops one leading prefix at most: "UIPanel" becomes "Panel", and "VornicEngine.Camera" becomes
// "Camera", 13 being the length of "VornicEngine.". Other names come back whole.
std::string FeskTools::GetTypeName(const System::Type& type) {
    std::string s = type.FullName();
    if (s.rfind("UI", 0) == 0) return s.substr(2);
    if (s.rfind("VornicEngine.", 0) == 0) return s.substr(13);
    return s;
}

std::string FeskTools::GetTypeName(const System::Object* obj) {
    return obj == nullptr ? std::string("Null") : GetTypeName(obj->GetType());
}

// Keeps what follows the last slash of the type name and appends the method when there is one:
// "Outer/Inner" with "Run" gives "Inner/Run".
std::string FeskTools::GetFuncName(const System::Object* obj, const std::string& method) {
    if (obj == nullptr) return "<null>";
    std::string s = obj->GetType().Name();
    const size_t slash = s.rfind('/');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    if (!method.empty()) s += "/" + method;
    return s;
}

void FeskTools::Broadcast(std::string_view funcName, System::Object* param) {
    const auto objects = VornicEngine::SceneManager::AllObjects();  // a copy: handlers may make objects
    for (const auto& go : objects) {
        // Checked at the moment of sending, because a handler that ran earlier in this loop may
        // have destroyed an object still in the copy.
        if (VornicEngine::IsAlive(go))
            go->SendMessage(funcName, param, VornicEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void FeskTools::DestroyChildren(Transform* t) {
    if (t == nullptr) return;
    while (t->childCount() > 0) {
        Transform* child = t->GetChild(0);
        // Detaching is what lowers childCount and lets the loop end, so it does not depend on when
        // Destroy takes effect.
        child->SetParent(nullptr, true);
        VornicEngine::Object::Destroy(child->gameObject());
    }
}

// Switches the direct children only; go itself keeps its state. The count is read anew on each
// pass, since activation can run code that changes the children.
void FeskTools::SetActiveChildren(GameObject* go, bool state) {
    if (go == nullptr) return;
    Transform* t = go->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(state);
}

// Passes true so that rects on inactive objects hear of the change as well.
void FeskTools::MarkParentAsChanged(GameObject* go) {
    if (go == nullptr) return;
    for (UIRect* r : go->GetComponentsInChildren<UIRect>(true)) r->ParentHasChanged();
}

// ---- depth ----

int32_t FeskTools::CalculateRaycastDepth(GameObject* go) {
    if (go == nullptr) return 0;
    // A widget on the object itself decides alone; the widgets below are looked at only when there
    // is none.
    if (UIWidget* w = go->GetComponent<UIWidget>()) return w->raycastDepth();
    const auto widgets = go->GetComponentsInChildren<UIWidget>();
    if (widgets.empty()) return 0;
    int32_t depth = INT32_MAX;
    // The lowest raycast depth among the enabled widgets stands for the whole group: 4 and 9 give
    // 4.
    for (UIWidget* w : widgets) {
        if (w->enabled()) depth = std::min(depth, w->raycastDepth());
    }
    return depth;
}

// Returns one more than the highest widget depth found under go. Starting from -1 makes the result
// 0 when no widget is found or the depths are all negative; depths 0, 3 and 5 give 6.
int32_t FeskTools::CalculateNextDepth(GameObject* go, bool ignoreChildrenWithColliders) {
    if (go == nullptr) return 0;
    int32_t depth = -1;
    for (UIWidget* w : go->GetComponentsInChildren<UIWidget>()) {
        // A child with its own collider can be left out of the count, but go's own widget is
        // counted even when go has a collider.
        if (ignoreChildrenWithColliders && w->gameObject() != go &&
            (w->gameObject()->GetComponent<VornicEngine::Collider>() != nullptr ||
             w->gameObject()->GetComponent<VornicEngine::Collider2D>() != nullptr))
            continue;
        depth = std::max(depth, w->depth());
    }
    return depth + 1;
}

// Shifts depths and tells the caller what was shifted: 1 for panels, 2 for widgets, 0 for nothing.
// BringForward and PushBack choose the normalisation to run from this number.
int32_t FeskTools::AdjustDepth(GameObject* go, int32_t adjustment) {
    if (go == nullptr) return 0;
    // With a panel on go, the panels under it move together, inactive ones included, so their
    // order among themselves stays; widget depths are untouched.
    if (go->GetComponent<UIPanel>() != nullptr) {
        for (UIPanel* p : go->GetComponentsInChildren<UIPanel>(true)) p->Setdepth(p->depth() + adjustment);
        return 1;
    }
    UIPanel* panel = FindInParents<UIPanel>(go);
    if (panel == nullptr) return 0;
    for (UIWidget* w : go->GetComponentsInChildren<UIWidget>(true)) {
        // Widgets that belong to another panel nested below go are skipped, so only the depths
        // within this one panel shift.
        if (w->panel.Get() == panel) w->Setdepth(w->depth() + adjustment);
    }
    return 2;
}

// Lifts the object far above its neighbours and then closes the gap. With panels at 0, 1 and 2,
// raising the first gives 1000, and renumbering 1, 2, 1000 yields 0, 1, 2 with the raised panel
// last. This relies on the depths in use spanning less than 1000.
void FeskTools::BringForward(GameObject* go) {
    const int32_t r = AdjustDepth(go, 1000);
    if (r == 1)
        NormalizePanelDepths();
    else if (r == 2)
        NormalizeWidgetDepths();
}

// The reverse of BringForward: a panel at 2 among 0 and 1 drops to -998, sorts first and is
// renumbered 0, so negative depths do not remain after the renumbering.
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

// Without a root the whole scene is searched and filtered to active, enabled widgets; with a root
// the result of the child search is returned without a further check of enabled.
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
    // Holds the old depth of the run being numbered. Each item's depth is read before setDepth
    // overwrites it, so old depths 3, 3, 7, 12 become 0, 0, 1, 2.
    int32_t current = depth(items.front());
    for (T* item : items) {
        if (depth(item) != current) {
            current = depth(item);
            ++counter;
        }
        setDepth(item, counter);
    }
}

}  // namespace

void FeskTools::NormalizeWidgetDepths() { NormalizeWidgetDepths(ActiveWidgets(nullptr)); }
// A null go means the whole scene, as in the overload without arguments.
void FeskTools::NormalizeWidgetDepths(GameObject* go) { NormalizeWidgetDepths(ActiveWidgets(go)); }

void FeskTools::NormalizeWidgetDepths(std::vector<UIWidget*> list) {
    Renumber<UIWidget>(
        std::move(list), &UIWidget::FullCompareFunc, [](UIWidget* w) { return w->depth(); },
        [](UIWidget* w, int32_t d) { w->Setdepth(d); });
}

// Gathers the panels into a separate list before changing any depth. Objects inactive in the
// hierarchy are left out and keep their old depth.
void FeskTools::NormalizePanelDepths() {
    std::vector<UIPanel*> panels;
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        if (!VornicEngine::IsAlive(go) || !go->activeInHierarchy()) continue;
        for (UIPanel* p : go->GetComponents<UIPanel>()) panels.push_back(p);
    }
    Renumber<UIPanel>(
        std::move(panels), &UIPanel::CompareFunc, [](UIPanel* p) { return p->depth(); },
        [](UIPanel* p, int32_t d) { p->Setdepth(d); });
}
