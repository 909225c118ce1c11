/*
 * Turns the "OnPress", "OnDrag" and "OnScroll" messages of its object into calls on a draggable
 * camera. Each message handler unboxes its argument and passes it to the public method of the same
 * event, which forwards it only while this component is active and the camera is alive.
 */
#include "ui/toolkit/dragdrop/UIDragCamera.h"

#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/dragdrop/EventArgs.h"

SYSTEM_TYPE_CREATABLE(UIDragCamera);

using VornicEngine::IsAlive;

UIDragCamera::UIDragCamera() {
    RegisterMessage<&UIDragCamera::OnPressMessage>("OnPress");
    RegisterMessage<&UIDragCamera::OnDragMessage>("OnDrag");
    RegisterMessage<&UIDragCamera::OnScrollMessage>("OnScroll");
}

void UIDragCamera::OnPressMessage(System::Object* arg) { OnPress(EventArgs::Read<bool>(arg)); }
void UIDragCamera::OnDragMessage(System::Object* arg) { OnDrag(EventArgs::Read<VornicEngine::Vector2>(arg)); }
void UIDragCamera::OnScrollMessage(System::Object* arg) { OnScroll(EventArgs::Read<float>(arg)); }

// A camera that is already set is kept; the search upwards is only the fallback.
void UIDragCamera::Awake() {
    if (!IsAlive(draggableCamera)) {
        draggableCamera = Ref<UIDraggableCamera>(FeskTools::FindInParents<UIDraggableCamera>(gameObject()));
    }
}

void UIDragCamera::OnPress(bool isPressed) {
    if (isActiveAndEnabled() && IsAlive(draggableCamera)) draggableCamera->Press(isPressed);
}

void UIDragCamera::OnDrag(const VornicEngine::Vector2& delta) {
    if (isActiveAndEnabled() && IsAlive(draggableCamera)) draggableCamera->Drag(delta);
}

// Unlike press and drag, scrolling also needs the camera component itself to be active and
// enabled.
void UIDragCamera::OnScroll(float delta) {
    if (isActiveAndEnabled() && IsAlive(draggableCamera) && draggableCamera->isActiveAndEnabled()) {
        draggableCamera->Scroll(delta);
    }
}
