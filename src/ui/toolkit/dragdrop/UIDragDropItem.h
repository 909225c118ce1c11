#pragma once
// UIDragDropItem: lets the player pick the item up, drag it and drop it on a container
// (UIDragDropContainer). It drags itself, or a copy that disappears when dropped (cloneOnDrag);
// a drag can be limited to one direction or wait for a press-and-hold. While dragged the item is
// untouchable, travels under the drag-drop root and reports to its grid and layout.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/layout/UIGrid.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/core/BetterList.h"
#include "ui/toolkit/dragdrop/UIDragScrollView.h"
#include "ui/toolkit/root/UIRoot.h"

class UIDragDropItem : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDragDropItem, VornicEngine::MonoBehaviour, "UIDragDropItem")
    COMPONENT_COPY(UIDragDropItem)
public:
    enum class Restriction : int32_t { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

    UIDragDropItem();
    ~UIDragDropItem() override;

    Restriction restriction = Restriction::None;
    bool cloneOnDrag = false;
    float pressAndHoldDelay = 1.0f;
    bool interactable = true;

    // Every item being dragged. Never destroyed, so an item released during the process's exit still
    // leaves it.
    static inline BetterList<UIDragDropItem*>& draggedItems = *new BetterList<UIDragDropItem*>();

    virtual void StartDragging();
    // Ends a drag over `go` (the surface it is dropped on).
    void StopDragging(VornicEngine::GameObject* go);

    // The UI events (named messages).
    virtual void OnPress(bool isPressed);
    virtual void OnDragStart();
    virtual void OnDrag(const VornicEngine::Vector2& delta);
    virtual void OnDragEnd();

    bool isPressed() const { return mPressed; }
    bool isDragging() const { return mDragging; }
    // The copy being dragged for a cloneOnDrag item (tests and subclasses read it).
    UIDragDropItem* lastClone() const { return VornicEngine::IsAlive(mClone) ? mClone.Get() : nullptr; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // A hook for subclasses: the copy learns which item it was made from.
    virtual void OnClone(VornicEngine::GameObject* /*original*/) {}
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(const VornicEngine::Vector2& delta);
    virtual void OnDragDropRelease(VornicEngine::GameObject* surface);
    virtual void OnDragDropEnd();

    void EnableDragScrollView();

    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mParent;
    VornicEngine::NotCopied<Ref<VornicEngine::Collider>> mCollider;
    VornicEngine::NotCopied<Ref<UIButton>> mButton;
    VornicEngine::NotCopied<Ref<UIDragScrollView>> mDragScrollView;
    VornicEngine::NotCopied<Ref<UIRoot>> mRoot;
    VornicEngine::NotCopied<Ref<UIGrid>> mGrid;
    VornicEngine::NotCopied<Ref<UILayout>> mLayout;
    VornicEngine::NotCopied<float> mDragStartTime{0.0f};
    VornicEngine::NotCopied<bool> mPressed{false};
    VornicEngine::NotCopied<bool> mDragging{false};
    // The touch that pressed (the input camera owns the records).
    VornicEngine::NotCopied<Ref<UICamera::MouseOrTouch>> mTouch;

private:
    void OnPressMessage(System::Object* arg);
    void OnDragMessage(System::Object* arg);
    // Grid and layout above the current parent.
    void FindContainers();
    void Reposition();

    VornicEngine::NotCopied<Ref<UIDragDropItem>> mClone;
};
