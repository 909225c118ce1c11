#pragma once
// UIToolkitLinks: what the input camera and its receivers (event listeners, key bindings, drag
// helpers) use of the toolkit classes built beside them: the UI root, the popup list, the text input
// and the scroll view with its wrap content; and what the floors below the input camera (the scene-object
// utilities, the UI root, the panel, the label) ask of the input camera, the UI root and the popup list
// above them. The defaults
// call those classes (UIToolkitLinks.cpp, at the top of the toolkit); a test may install another
// implementation (Install) to stand in for them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace VornicEngine {
class Camera;
}
class UIPanel;

class UIToolkitLinks {
public:
    virtual ~UIToolkitLinks() = default;

    // The UI root: whether go or an ancestor carries one; "UpdateAnchors" to every root and below.
    virtual bool HasRootAbove(VornicEngine::GameObject* go) const;
    virtual void BroadcastToRoots(const char* message) const;

    // The popup list: whether one is open (or still fading out), the object that opened the open
    // one, and the open list's own object.
    virtual bool PopupIsOpen() const;
    virtual VornicEngine::GameObject* PopupSource() const;
    virtual VornicEngine::GameObject* PopupObject() const;
    // The open list's value as a label shows it (localised when the list is), or nothing when no
    // list is current.
    virtual std::optional<std::string> PopupSelection() const;

    // The text input: whether go carries one; selecting it; adding a persistent callback to its
    // submit list (false when go has no input).
    virtual bool HasTextInput(VornicEngine::GameObject* go) const;
    virtual void SelectTextInput(VornicEngine::GameObject* go) const;
    virtual bool AddSubmitCallback(VornicEngine::GameObject* go, std::function<void()> callback) const;

    // The scroll view: the nearest one on go or above it; the one on a panel's object; and its
    // operations (press by the current touch, drag by it, wheel scroll, pan, scroll-bar refresh);
    // whether a wrap content lies below it.
    virtual VornicEngine::Component* FindScrollView(VornicEngine::GameObject* go) const;
    virtual VornicEngine::Component* ScrollViewOfPanel(UIPanel* panel) const;
    virtual void ScrollViewPress(VornicEngine::Component* scrollView, bool pressed) const;
    virtual void ScrollViewDrag(VornicEngine::Component* scrollView) const;
    virtual void ScrollViewScroll(VornicEngine::Component* scrollView, float delta) const;
    virtual void ScrollViewPan(VornicEngine::Component* scrollView, const VornicEngine::Vector2& delta) const;
    virtual void ScrollViewUpdateScrollbars(VornicEngine::Component* scrollView) const;
    virtual void ScrollViewUpdatePosition(VornicEngine::Component* scrollView) const;
    // Whether any enabled scroll view whose panel is `panel` is being dragged.
    virtual bool PanelIsDragged(UIPanel* panel) const;
    virtual bool WrapContentBelow(VornicEngine::Component* scrollView) const;

    // The input camera: whether `cam` carries one that sends 3D events (world or UI); the engine
    // camera of the first input camera on go or below it (null when there is none).
    virtual bool SendsEvents3D(VornicEngine::Camera* cam) const;
    virtual VornicEngine::Camera* InputCameraBelow(VornicEngine::GameObject* go) const;
    // The engine camera of the first input camera, in the order they were enabled, that draws `layer`
    // (null when none does).
    virtual VornicEngine::Camera* InputCameraForLayer(int32_t layer) const;

    // The UI root's default camera (null when there is none or it was destroyed).
    virtual VornicEngine::Camera* RootDefaultCamera() const;

    // The installed links, or the defaults.
    static const UIToolkitLinks& Get() {
        static const UIToolkitLinks defaults;
        return s_installed != nullptr ? *s_installed : defaults;
    }
    // Null puts the defaults back. The implementation must outlive its installation.
    static void Install(const UIToolkitLinks* links) { s_installed = links; }

private:
    static inline const UIToolkitLinks* s_installed = nullptr;
};
