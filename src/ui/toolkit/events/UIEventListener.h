#pragma once
// UIEventListener: attached to any scene object, it receives the named widget events the input
// camera sends to that object and forwards each to a settable callback, with the object first.
// "OnSubmit", "OnClick", "OnDoubleClick", "OnHover", "OnPress", "OnSelect", "OnScroll",
// "OnDragOver", "OnDragOut", "OnDrop", "OnKey" and "OnTooltip" are forwarded only while the
// object's collider is enabled; the drag start, drag, drag end, long press and the scroll view's
// drag start and finish always are.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/KeyCode.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector2.h"

class UIEventListener : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIEventListener, VornicEngine::MonoBehaviour, "UIEventListener")
    COMPONENT_COPY(UIEventListener)
public:
    using GameObject = VornicEngine::GameObject;
    using VoidDelegate = std::function<void(GameObject*)>;
    using BoolDelegate = std::function<void(GameObject*, bool)>;
    using FloatDelegate = std::function<void(GameObject*, float)>;
    using VectorDelegate = std::function<void(GameObject*, const VornicEngine::Vector2&)>;
    using ObjectDelegate = std::function<void(GameObject*, GameObject*)>;
    using KeyCodeDelegate = std::function<void(GameObject*, VornicEngine::KeyCode)>;

    UIEventListener();
    UIEventListener(const UIEventListener& other);

    // Free for the code that attaches the listener; the listener never reads it.
    Ref<System::Object> parameter;
    // The callbacks serve the code that set them: a copy starts without them.
    VornicEngine::NotCopied<VoidDelegate> onSubmit;
    VornicEngine::NotCopied<VoidDelegate> onClick;
    VornicEngine::NotCopied<VoidDelegate> onDoubleClick;
    VornicEngine::NotCopied<BoolDelegate> onHover;
    VornicEngine::NotCopied<BoolDelegate> onPress;
    VornicEngine::NotCopied<BoolDelegate> onSelect;
    VornicEngine::NotCopied<FloatDelegate> onScroll;
    VornicEngine::NotCopied<VoidDelegate> onDragStart;
    VornicEngine::NotCopied<VectorDelegate> onDrag;
    VornicEngine::NotCopied<ObjectDelegate> onDragOver;
    VornicEngine::NotCopied<ObjectDelegate> onDragOut;
    VornicEngine::NotCopied<VoidDelegate> onDragEnd;
    VornicEngine::NotCopied<ObjectDelegate> onDrop;
    VornicEngine::NotCopied<KeyCodeDelegate> onKey;
    VornicEngine::NotCopied<BoolDelegate> onTooltip;
    VornicEngine::NotCopied<BoolDelegate> onLongPress;
    VornicEngine::NotCopied<BoolDelegate> OnScrollViewOnDragStarted;
    VornicEngine::NotCopied<BoolDelegate> OnScrollViewOnDragFinished;

    // The object's listener, added when it has none.
    static UIEventListener* Get(GameObject* go);

    // The object's 3D collider is enabled; without one, its 2D collider; with neither, false.
    bool isColliderEnabled() const;

private:
    void RegisterHandlers();
    void OnSubmit();
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnScroll(float delta);
    void OnDragStart();
    void OnDrag(VornicEngine::Vector2 delta);
    void OnDragOver(GameObject* go);
    void OnDragOut(GameObject* go);
    void OnDragEnd();
    void OnDrop(GameObject* go);
    void OnKey(VornicEngine::KeyCode key);
    void OnTooltip(bool show);
    void OnLongPress(bool second);
    void ScrollViewOnDragStarted(bool restrict);
    void ScrollViewOnDragFinished(bool restrict);
};
