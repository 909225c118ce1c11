/*
 * Converts the screen positions of two scene points into a normalized viewport for the camera on
 * the same object. Start finds both cameras and LateUpdate recomputes the rectangle, writing it
 * only on a change.
 */
#include "ui/toolkit/placement/UIViewport.h"

#include "engine/render/Screen.h"

SYSTEM_TYPE_CREATABLE(UIViewport);

using VornicEngine::IsAlive;
using VornicEngine::Rect;
using VornicEngine::Vector3;

void UIViewport::Start() {
    mCam = VornicEngine::WeakObject<VornicEngine::Camera>(GetComponent<VornicEngine::Camera>());
    if (!IsAlive(sourceCamera)) sourceCamera = Ref<VornicEngine::Camera>(VornicEngine::Camera::main());
}

void UIViewport::LateUpdate() {
    VornicEngine::Camera* cam = mCam.get().Get();
    if (!IsAlive(topLeft) || !IsAlive(bottomRight) || cam == nullptr) return;
    if (!topLeft->gameObject()->activeInHierarchy()) {
        cam->Setenabled(false);
        return;
    }
    if (!IsAlive(sourceCamera)) return;
    const Vector3 tl = sourceCamera->WorldToScreenPoint(topLeft->position());
    const Vector3 br = sourceCamera->WorldToScreenPoint(bottomRight->position());
    const float w = static_cast<float>(VornicEngine::Screen::width());
    const float h = static_cast<float>(VornicEngine::Screen::height());
    // The origin is the lower left corner, hence x from one point and y from the other. On a 1000
    // by 500 screen, (100, 400) and (600, 100) give x 0.1, y 0.2, width 0.5 and height 0.6.
    const Rect rect(tl.x / w, br.y / h, (br.x - tl.x) / w, (tl.y - br.y) / h);
    const Rect& old = cam->rect();
    if (old.x != rect.x || old.y != rect.y || old.width != rect.width || old.height != rect.height) {
        cam->Setrect(rect);
    }
    // fullSize belongs to a viewport of full height; scaling it keeps the drawn size of objects
    // steady as the viewport shrinks.
    const float size = fullSize * rect.height;
    if (cam->orthographicSize() != size) cam->SetorthographicSize(size);
    cam->Setenabled(true);
}
