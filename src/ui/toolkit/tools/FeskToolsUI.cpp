// FeskTools: pixel-perfect placement and the immediate-mode widgets.
#include <map>

#include "engine/core/LayerMask.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/placement/UIAnchor.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;

namespace {

// The immediate-mode widgets by identifier, and the panel that holds them. Never destroyed: a
// widget released during the program's exit would reach panel lists that are gone by then.
auto& s_widgets = *new std::map<std::string, Ref<UIWidget>, std::less<>>();
auto& s_immediatePanel = *new Ref<UIPanel>();

}  // namespace

// ---- layout ----

void FeskTools::MakePixelPerfect(Transform* t) {
    if (t == nullptr) return;
    if (auto* w = t->GetComponent<UIWidget>()) w->MakePixelPerfect();
    // Objects with an anchor or a root keep their position and scale unrounded, but their children
    // are still visited below.
    if (t->GetComponent<UIAnchor>() == nullptr && t->GetComponent<UIRoot>() == nullptr) {
        t->SetlocalPosition(Round(t->localPosition()));
        t->SetlocalScale(Round(t->localScale()));
    }
    for (int32_t i = 0; i < t->childCount(); ++i) MakePixelPerfect(t->GetChild(i));
}

// ---- immediate-mode widgets ----

UIWidget* FeskTools::DrawnWidget(const std::string& id) {
    const auto it = s_widgets.find(id);
    if (it == s_widgets.end()) return nullptr;
    if (IsAlive(it->second)) return it->second.Get();
    // The entry outlived its widget; it is removed so that the identifier reads as free and the
    // caller gets null, as for an unknown one.
    s_widgets.erase(it);
    return nullptr;
}

// Replaces the widget already stored under this identifier, if there is one.
void FeskTools::StoreDrawnWidget(const std::string& id, UIWidget* w) { s_widgets[id] = Ref<UIWidget>(w); }

// Returns the object that holds the immediate-mode widgets, building it on first use and again
// once the stored panel is no longer alive.
GameObject* FeskTools::ImmediateModeObject() {
    if (IsAlive(s_immediatePanel)) return s_immediatePanel->gameObject();
    UIPanel* panel = nullptr;
    // Stops at the first root whose layer is seen by an orthographic camera; the other roots are
    // not tried after a panel has been made.
    for (int32_t i = 0; i < UIRoot::list.size && panel == nullptr; ++i) {
        UIRoot* r = UIRoot::list.buffer[static_cast<size_t>(i)];
        UICamera* cam = UICamera::FindCameraForLayer(r->gameObject()->layer());
        if (cam != nullptr && cam->cachedCamera() != nullptr && cam->cachedCamera()->orthographic()) {
            panel = AddChild<UIPanel>(r->gameObject());
        }
    }
    // No root was suitable, so a new UI is created on the "UI" layer. If that fails too, null is
    // returned and nothing is stored, so the next call tries again.
    if (panel == nullptr) panel = CreateUI(false, VornicEngine::LayerMask::NameToLayer("UI"));
    if (panel == nullptr) return nullptr;
    s_immediatePanel = Ref<UIPanel>(panel);
    // Puts the panel far above ordinary depths. It is set at creation only; later calls return the
    // stored panel without restoring it.
    panel->Setdepth(100000);
    panel->gameObject()->Setname("Immediate Mode GUI");
    return panel->gameObject();
}
