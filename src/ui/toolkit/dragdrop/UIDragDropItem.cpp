/*
 * Lets the user pick up an object, move it with the pointer and drop it on a container. A press
 * records the touch, then a drag event or the hold timer in Update calls StartDragging, which
 * drags either the item itself or a fresh clone. OnDragDropStart takes the object out of its
 * parent, OnDragDropMove follows the pointer, and OnDragDropRelease finds it a new parent or
 * destroys it. The recorded touch ties these steps together: drag events from another touch are
 * ignored. The parent, grid and layout found at the start are used again at the drop.
 */
#include "ui/toolkit/dragdrop/UIDragDropItem.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "system/Boxed.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"
#include "ui/toolkit/dragdrop/EventArgs.h"
#include "ui/toolkit/dragdrop/UIDragDropContainer.h"
#include "ui/toolkit/dragdrop/UIDragDropRoot.h"
#include "ui/toolkit/tweens/TweenPosition.h"
#include "ui/toolkit/core/OwnTransform.h"

SYSTEM_TYPE_CREATABLE(UIDragDropItem);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

UIDragDropItem::UIDragDropItem() {
    RegisterMessage<&UIDragDropItem::OnPressMessage>("OnPress");
    RegisterMessage<&UIDragDropItem::OnDragStart>("OnDragStart");
    RegisterMessage<&UIDragDropItem::OnDragMessage>("OnDrag");
    RegisterMessage<&UIDragDropItem::OnDragEnd>("OnDragEnd");
    RegisterMessage<&UIDragDropItem::EnableDragScrollView>("EnableDragScrollView");
}

UIDragDropItem::~UIDragDropItem() {
    // A script may have listed the item more than once.
    while (draggedItems.Remove(this)) {}
}

void UIDragDropItem::OnPressMessage(System::Object* arg) { OnPress(EventArgs::Read<bool>(arg)); }
void UIDragDropItem::OnDragMessage(System::Object* arg) { OnDrag(EventArgs::Read<Vector2>(arg)); }

void UIDragDropItem::Awake() {
    mTrans = transform();
    mCollider = Ref<VornicEngine::Collider>(GetComponent<VornicEngine::Collider>());
    mCollider2D = Ref<VornicEngine::Collider2D>(GetComponent<VornicEngine::Collider2D>());
}

// StartDragging also calls this by hand on a new clone, so it may run more than once; it only
// looks components up, and a repeat does no more than that.
void UIDragDropItem::Start() {
    mButton = Ref<UIButton>(GetComponent<UIButton>());
    mDragScrollView = Ref<UIDragScrollView>(GetComponent<UIDragScrollView>());
}

void UIDragDropItem::OnPress(bool isPressed) {
    // Only the left mouse button and touches pick items up.
    if (!interactable || UICamera::currentTouchID == -2 || UICamera::currentTouchID == -3) return;
    if (isPressed) {
        // A second press while one is held changes neither the touch nor the hold deadline.
        if (!mPressed) {
            mTouch = UICamera::currentTouch;
            mDragStartTime = RealTime::time() + pressAndHoldDelay;
            mPressed = true;
        }
    } else if (mPressed && mTouch.get() == UICamera::currentTouch) {
        mPressed = false;
        mTouch = nullptr;
    }
}

// Starts a press-and-hold drag once the deadline set in OnPress has passed: pressed at 10 with a
// delay of 1, it starts on the first frame after 11. This needs no pointer movement.
void UIDragDropItem::Update() {
    if (restriction == Restriction::PressAndHold && mPressed && !mDragging && mDragStartTime < RealTime::time()) {
        StartDragging();
    }
}

void UIDragDropItem::OnDragStart() {
    if (!interactable || !enabled() || mTouch.get() != UICamera::currentTouch || mTouch.get() == nullptr) return;
    if (restriction == Restriction::PressAndHold) return;
    // A drag along the wrong axis is left alone. For Horizontal, a total delta of (3, 5) is
    // refused and (5, 3) starts the drag; equal parts pass for both axes.
    if (restriction != Restriction::None) {
        const Vector2 delta = UICamera::currentTouch->totalDelta;
        if (restriction == Restriction::Horizontal && std::fabs(delta.x) < std::fabs(delta.y)) return;
        if (restriction == Restriction::Vertical && std::fabs(delta.x) > std::fabs(delta.y)) return;
    }
    StartDragging();
}

// Without cloneOnDrag the item itself is dragged. Otherwise a clone is made beside it, takes over
// the touch and the drag state, and the original stays where it is.
void UIDragDropItem::StartDragging() {
    if (!interactable || mDragging) return;
    if (!cloneOnDrag) {
        mDragging = true;
        OnDragDropStart();
        return;
    }
    mPressed = false;
    Transform* const own = OwnTransform(mTrans, *this);
    if (own == nullptr) return;
    Transform* parent = own->parent();
    Ref<GameObject> clone = parent != nullptr ? FeskTools::AddChild(parent->gameObject(), gameObject())
                                              : VornicEngine::Object::Instantiate(gameObject());
    Transform* ct = clone->transform();
    ct->SetlocalPosition(own->localPosition());
    ct->SetlocalRotation(own->localRotation());
    ct->SetlocalScale(own->localScale());
    // The copy is tinted from the item's own resting colour, not from whatever state it shows now.
    if (auto* tint = clone->GetComponent<UIButtonColor>()) {
        if (auto* own = GetComponent<UIButtonColor>()) tint->SetdefaultColor(own->defaultColor());
    }

    UICamera::MouseOrTouch* touch = UICamera::currentTouch.Get();
    // The touch is rewritten to name the clone, but only if it was this object that it had
    // pressed.
    if (touch != nullptr && touch->pressed == gameObject()) {
        touch->current = clone;
        touch->pressed = clone;
        touch->dragged = clone;
        touch->last = clone;
    }
    UIDragDropItem* item = clone->GetComponent<UIDragDropItem>();
    mClone = Ref<UIDragDropItem>(item);
    if (item != nullptr) {
        // The clone received no press of its own, so the touch and flags are set by hand; without
        // them its OnDrag and StopDragging would return at once.
        item->mTouch = mTouch.get();
        item->mPressed = true;
        item->mDragging = true;
        // Start must come before OnDragDropStart, which reads the button and drag scroll view that
        // Start looks up.
        item->Start();
        item->OnClone(gameObject());
        item->OnDragDropStart();
    }
    // Must come before mTouch is cleared on the next line, as it may supply the current touch.
    if (UICamera::currentTouch == nullptr) UICamera::currentTouch = mTouch.get();
    mTouch = nullptr;
    // Tells the original's object that its press and hover are over, now that the clone is being
    // dragged.
    UICamera::Notify(gameObject(), "OnPress", System::Box(false).Get());
    UICamera::Notify(gameObject(), "OnHover", System::Box(false).Get());
}

// Searches upwards from mParent, so mParent must be up to date before this is called.
void UIDragDropItem::FindContainers() {
    Transform* parent = IsAlive(mParent) ? mParent.Get() : nullptr;
    mGrid = Ref<UIGrid>(FeskTools::FindInParents<UIGrid>(parent));
    mLayout = Ref<UILayout>(FeskTools::FindInParents<UILayout>(parent));
}

void UIDragDropItem::Reposition() {
    FeskTools::MarkParentAsChanged(gameObject());
    if (IsAlive(mLayout)) mLayout->Reposition();
    if (IsAlive(mGrid)) mGrid->Reposition();
}

// Takes the item out of its parent for the drag. The parent, root, grid and layout are looked up
// before SetParent, since afterwards the search would start from the drag root.
void UIDragDropItem::OnDragDropStart() {
    if (!draggedItems.Contains(this)) draggedItems.Add(this);
    // Untouchable while dragged, so that the surface below receives the drop.
    if (IsAlive(mDragScrollView)) {
        mDragScrollView->Setenabled(false);
    } else if (IsAlive(mButton)) {
        mButton->SetisEnabled(false);
    } else if (IsAlive(mCollider)) {
        mCollider->Setenabled(false);
    } else if (IsAlive(mCollider2D)) {
        mCollider2D->Setenabled(false);
    }
    Transform* const own = OwnTransform(mTrans, *this);
    if (own == nullptr) return;
    mParent = Ref<Transform>(own->parent());
    mRoot = Ref<UIRoot>(FeskTools::FindInParents<UIRoot>(mParent.Get()));
    FindContainers();
    // Keeps the world position, so the item does not jump when it changes parent.
    if (Transform* dragRoot = UIDragDropRoot::root()) own->SetParent(dragRoot, true);
    Vector3 pos = own->localPosition();
    pos.z = 0.0f;
    own->SetlocalPosition(pos);
    // A position tween or spring still running would move the item against the pointer.
    if (auto* tween = GetComponent<TweenPosition>()) {
        tween->Setenabled(false);
    } else if (auto* spring = GetComponent<SpringPosition>()) {
        spring->Setenabled(false);
    }
    // The grid and layout are still those of the old parent, so they can close the gap the item
    // left.
    Reposition();
}

void UIDragDropItem::OnDrag(const Vector2& delta) {
    if (!interactable || !mDragging || !enabled() || mTouch.get() != UICamera::currentTouch) return;
    // Scales the pointer's movement by the root's adjustment: a delta of (10, 0) at 1.5 moves the
    // item by (15, 0).
    OnDragDropMove(IsAlive(mRoot) ? delta * mRoot->pixelSizeAdjustment() : delta);
}

void UIDragDropItem::OnDragDropMove(const Vector2& delta) {
    Transform* const own = OwnTransform(mTrans, *this);
    if (own == nullptr) return;
    own->SetlocalPosition(own->localPosition() + own->InverseTransformDirection({delta.x, delta.y, 0.0f}));
}

void UIDragDropItem::OnDragEnd() {
    if (!interactable || !enabled() || mTouch.get() != UICamera::currentTouch) return;
    StopDragging(UICamera::hoveredObject());
}

void UIDragDropItem::StopDragging(GameObject* go) {
    if (!mDragging) return;
    // Cleared before the release, so that a disable caused by the release, such as by destroying a
    // clone, does not release the item a second time.
    mDragging = false;
    OnDragDropRelease(go);
}

// An item disabled in mid-drag is dropped on whatever is hovered then, without the touch check
// that OnDragEnd makes.
void UIDragDropItem::OnDisable() {
    if (mDragging) {
        mDragging = false;
        OnDragDropRelease(UICamera::hoveredObject());
    }
}

// Ends the drag on the given surface, which may be null. With cloneOnDrag set the object is
// destroyed; otherwise it is made touchable again, given a parent and laid out there.
void UIDragDropItem::OnDragDropRelease(GameObject* surface) {
    if (!cloneOnDrag) {
        // The item no longer belongs to the scroll view it was dragged out of.
        for (UIDragScrollView* dsv : gameObject()->GetComponentsInChildren<UIDragScrollView>(true))
            dsv->scrollView = nullptr;
        if (IsAlive(mButton)) {
            mButton->SetisEnabled(true);
        } else if (IsAlive(mCollider)) {
            mCollider->Setenabled(true);
        } else if (IsAlive(mCollider2D)) {
            mCollider2D->Setenabled(true);
        }
        // The surface itself or any ancestor may carry the container, so a drop on another item
        // inside it counts too.
        UIDragDropContainer* container =
            VornicEngine::IsAlive(surface) ? FeskTools::FindInParents<UIDragDropContainer>(surface) : nullptr;
        Transform* const own = OwnTransform(mTrans, *this);
        if (own == nullptr) return;
        if (container != nullptr) {
            Transform* target =
                IsAlive(container->reparentTarget) ? container->reparentTarget.Get() : container->transform();
            own->SetParent(target, true);
            Vector3 pos = own->localPosition();
            pos.z = 0.0f;
            own->SetlocalPosition(pos);
        } else {
            // With no container, the item goes back to the parent it was dragged from, or to the
            // top level if that parent is gone.
            own->SetParent(IsAlive(mParent) ? mParent.Get() : nullptr, true);
        }
        // The new parent is stored first, so that FindContainers finds its grid and layout and
        // Reposition arranges those.
        mParent = Ref<Transform>(own->parent());
        FindContainers();
        // Runs by name, so the string must match the one registered in the constructor.
        if (IsAlive(mDragScrollView)) Invoke("EnableDragScrollView", 0.001f);
        Reposition();
    } else {
        FeskTools::Destroy(gameObject());
    }
    OnDragDropEnd();
}

void UIDragDropItem::OnDragDropEnd() { draggedItems.Remove(this); }

// Called after a delay, so it checks again that the item is still active and the drag scroll view
// still alive.
void UIDragDropItem::EnableDragScrollView() {
    if (isActiveAndEnabled() && IsAlive(mDragScrollView)) mDragScrollView->Setenabled(true);
}
