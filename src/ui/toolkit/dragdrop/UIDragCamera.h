#pragma once
// UIDragCamera: sits on the touchable object and forwards its press, drag and scroll events to
// the draggable camera (by default the nearest one above the object).

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "ui/toolkit/dragdrop/UIDraggableCamera.h"

class UIDragCamera : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDragCamera, VornicEngine::MonoBehaviour, "UIDragCamera")
    COMPONENT_COPY(UIDragCamera)
public:
    UIDragCamera();

    Ref<UIDraggableCamera> draggableCamera;

    void OnPress(bool isPressed);
    void OnDrag(const VornicEngine::Vector2& delta);
    void OnScroll(float delta);

protected:
    void Awake() override;

private:
    void OnPressMessage(System::Object* arg);
    void OnDragMessage(System::Object* arg);
    void OnScrollMessage(System::Object* arg);
};
