/*
 * Answers questions about popups, text inputs, scroll views and input cameras, and forwards
 * actions to them, so that callers need not know the concrete controls. Scroll views travel as
 * plain Component pointers: the Find and Of methods hand them out, and the ScrollView methods turn
 * them back through AsScrollView before acting. The class code here keeps no state of its own;
 * answers come from the objects passed in or from the controls' static lists and current popup. A
 * missing control gives null, false or no action.
 */
#include "ui/toolkit/core/UIToolkitLinks.h"

#include "engine/render/Camera.h"

#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/layout/UIWrapContent.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/localization/Localization.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/root/UIRoot.h"

using VornicEngine::Component;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;

namespace {

// Every method that takes a scroll view as a Component goes through here, so a null or destroyed
// one is ignored instead of being dereferenced.
UIScrollView* AsScrollView(Component* c) {
    return IsAlive(c) ? System::As<UIScrollView>(static_cast<System::Object*>(c)) : nullptr;
}
UIInput* InputOn(GameObject* go) { return IsAlive(go) ? go->GetComponent<UIInput>() : nullptr; }

}  // namespace

bool UIToolkitLinks::HasRootAbove(GameObject* go) const { return FeskTools::FindInParents<UIRoot>(go) != nullptr; }

void UIToolkitLinks::BroadcastToRoots(const char* message) const { UIRoot::Broadcast(message); }

bool UIToolkitLinks::PopupIsOpen() const { return UIPopupList::isOpen(); }

GameObject* UIToolkitLinks::PopupSource() const {
    UIPopupList* open = UIPopupList::current;
    // Both the popup and the object it was opened from must still be alive.
    return IsAlive(open) && IsAlive(open->source.Get()) ? open->source.Get() : nullptr;
}

GameObject* UIToolkitLinks::PopupObject() const {
    UIPopupList* open = UIPopupList::current;
    return IsAlive(open) ? open->gameObject() : nullptr;
}

std::optional<std::string> UIToolkitLinks::PopupSelection() const {
    UIPopupList* list = UIPopupList::current;
    // No current popup gives no result at all, which callers can tell apart from a popup without a
    // value: that one goes on as an empty string.
    if (list == nullptr) return std::nullopt;
    const std::string value = list->value().value_or(std::string());
    // A localized list translates its value, and falls back to the raw value when the look-up
    // finds no text.
    return list->isLocalized ? Localization::Get(value).value_or(value) : value;
}

bool UIToolkitLinks::HasTextInput(GameObject* go) const { return InputOn(go) != nullptr; }

void UIToolkitLinks::SelectTextInput(GameObject* go) const {
    if (UIInput* input = InputOn(go)) input->SetisSelected(true);
}

// The result tells the caller whether the callback was attached; without a live text input it is
// dropped and false is returned.
bool UIToolkitLinks::AddSubmitCallback(GameObject* go, std::function<void()> callback) const {
    UIInput* input = InputOn(go);
    if (input == nullptr) return false;
    EventDelegate::Add(&input->onSubmit.get(), EventDelegate::Callback(std::move(callback)));
    return true;
}

Component* UIToolkitLinks::FindScrollView(GameObject* go) const { return FeskTools::FindInParents<UIScrollView>(go); }

// Looks on the panel's own object only, whereas FindScrollView searches upwards through the
// parents.
Component* UIToolkitLinks::ScrollViewOfPanel(UIPanel* panel) const {
    return IsAlive(panel) ? panel->GetComponent<UIScrollView>() : nullptr;
}

void UIToolkitLinks::ScrollViewPress(Component* scrollView, bool pressed) const {
    if (UIScrollView* sv = AsScrollView(scrollView)) sv->Press(pressed);
}

void UIToolkitLinks::ScrollViewDrag(Component* scrollView) const {
    if (UIScrollView* sv = AsScrollView(scrollView)) sv->Drag();
}

void UIToolkitLinks::ScrollViewScroll(Component* scrollView, float delta) const {
    if (UIScrollView* sv = AsScrollView(scrollView)) sv->Scroll(delta);
}

void UIToolkitLinks::ScrollViewPan(Component* scrollView, const VornicEngine::Vector2& delta) const {
    if (UIScrollView* sv = AsScrollView(scrollView)) sv->OnPan(delta);
}

void UIToolkitLinks::ScrollViewUpdateScrollbars(Component* scrollView) const {
    if (UIScrollView* sv = AsScrollView(scrollView)) sv->UpdateScrollbars(true);
}

void UIToolkitLinks::ScrollViewUpdatePosition(Component* scrollView) const {
    if (UIScrollView* sv = AsScrollView(scrollView)) sv->UpdatePosition();
}

// Goes through the scroll views' shared list, since the panel is matched from the scroll view's
// side; one dragging view on this panel is enough.
bool UIToolkitLinks::PanelIsDragged(UIPanel* panel) const {
    for (int32_t i = 0; i < UIScrollView::list.size; ++i) {
        const UIScrollView* sv = UIScrollView::list.buffer[static_cast<size_t>(i)];
        if (sv != nullptr && sv->panel() == panel && sv->isDragging()) return true;
    }
    return false;
}

bool UIToolkitLinks::WrapContentBelow(Component* scrollView) const {
    UIScrollView* sv = AsScrollView(scrollView);
    return sv != nullptr && sv->gameObject() != nullptr &&
           sv->gameObject()->GetComponentInChildren<UIWrapContent>(true) != nullptr;
}

bool UIToolkitLinks::SendsEvents3D(VornicEngine::Camera* cam) const {
    const UICamera* input = cam != nullptr ? cam->GetComponent<UICamera>() : nullptr;
    // Both 3D event types count, world and UI; the two 2D types and a camera without a UICamera
    // give false.
    return input != nullptr &&
           (input->eventType == UICamera::EventType::World_3D || input->eventType == UICamera::EventType::UI_3D);
}

VornicEngine::Camera* UIToolkitLinks::InputCameraBelow(GameObject* go) const {
    UICamera* cam = go != nullptr ? go->GetComponentInChildren<UICamera>() : nullptr;
    return cam != nullptr ? cam->cachedCamera() : nullptr;
}

// Applies the same test in the same order as UICamera::FindCameraForLayer, but returns the engine
// camera. The list is sorted by depth, so the first hit is the highest camera that renders the
// layer.
VornicEngine::Camera* UIToolkitLinks::InputCameraForLayer(int32_t layer) const {
    for (int32_t i = 0; i < UICamera::list.size; ++i) {
        VornicEngine::Camera* cam = UICamera::list.buffer[static_cast<size_t>(i)]->cachedCamera();
        if (cam != nullptr && (cam->cullingMask() & (1 << (layer & 31))) != 0) return cam;
    }
    return nullptr;
}

VornicEngine::Camera* UIToolkitLinks::RootDefaultCamera() const { return UIRoot::defaultCamera(); }
