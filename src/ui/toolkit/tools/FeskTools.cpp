/*
 * Finds the camera that draws a layer, computes the edge points of a camera's view, and applies
 * layers, activation and destruction to objects. The view queries all run through CameraPoints,
 * which fills one shared array, so a result holds only until the next such query. The layer and
 * panel helpers walk a hierarchy recursively, and null arguments are accepted throughout.
 */
#include "ui/toolkit/core/FeskTools.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"

using VornicEngine::Camera;
using VornicEngine::GameObject;
using VornicEngine::Transform;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

namespace {

// Returned by reference from CameraPoints, GetSides and GetWorldCorners: copy the points before
// asking for a second set.
std::array<Vector3, 4> s_sides{};

bool Renders(const Camera* cam, int32_t layer) {
    // The mask keeps the shift within 0..31: layer 5 tests bit value 32, and layer 33 tests the
    // same bit as layer 1.
    return cam != nullptr && (cam->cullingMask() & (1 << (layer & 31))) != 0;
}

}  // namespace

Camera* FeskTools::FindCameraForLayer(int32_t layer) {
    // UI cameras win in list order, then the main camera, then any other that renders the layer.
    // The default camera is the last resort and is not tested against the layer.
    for (int32_t i = 0; i < UICamera::list.size; ++i) {
        Camera* cam = UICamera::list.buffer[static_cast<size_t>(i)]->cachedCamera();
        if (Renders(cam, layer)) return cam;
    }
    Camera* main = Camera::main();
    if (Renders(main, layer)) return main;
    for (Camera* cam : Camera::allCameras()) {
        if (Renders(cam, layer)) return cam;
    }
    return UIRoot::defaultCamera();
}

Vector2 FeskTools::screenSize() {
    return {static_cast<float>(VornicEngine::Screen::width()), static_cast<float>(VornicEngine::Screen::height())};
}

const std::array<Vector3, 4>& FeskTools::CameraPoints(const Camera* cam, float depth, const Transform* relativeTo,
                                                      bool corners) {
    if (cam == nullptr) {
        s_sides.fill(Vector3::zero());
        return s_sides;
    }
    if (cam->orthographic()) {
        const float s = cam->orthographicSize();
        const Vector2 size = screenSize();
        const float rw = cam->rect().width, rh = cam->rect().height;
        // The view's share of the screen scales the ratio: 1920x1080 with a rect half as wide
        // gives 1.78 * 0.5, about 0.89. A zero height falls back to 1.
        const float aspect = size.y != 0.0f && rh != 0.0f ? (size.x / size.y) * (rw / rh) : 1.0f;
        const float x0 = -s * aspect, x1 = s * aspect, y0 = -s, y1 = s;
        Vector3 p = cam->transform()->position();
        const auto q = cam->transform()->rotation();
        // Odd pixel counts shift the points by 1/size. With 1081 rows, a full-height view and
        // orthographic size 1, a pixel is 2/1081 high, so y moves half a pixel.
        if ((static_cast<int32_t>(std::lround(size.x)) & 1) == 1) p.x -= 1.0f / size.x;
        if ((static_cast<int32_t>(std::lround(size.y)) & 1) == 1) p.y += 1.0f / size.y;
        if (corners) {
            // Corners run bottom left, top left, top right, bottom right; sides run left, top,
            // right, bottom. The perspective branches keep the same order, so callers can index
            // either kind alike.
            s_sides = {q * Vector3{x0, y0, depth} + p, q * Vector3{x0, y1, depth} + p, q * Vector3{x1, y1, depth} + p,
                       q * Vector3{x1, y0, depth} + p};
        } else {
            s_sides = {q * Vector3{x0, 0, depth} + p, q * Vector3{0, y1, depth} + p, q * Vector3{x1, 0, depth} + p,
                       q * Vector3{0, y0, depth} + p};
        }
    } else if (corners) {
        s_sides = {cam->ViewportToWorldPoint({0, 0, depth}), cam->ViewportToWorldPoint({0, 1, depth}),
                   cam->ViewportToWorldPoint({1, 1, depth}), cam->ViewportToWorldPoint({1, 0, depth})};
    } else {
        s_sides = {cam->ViewportToWorldPoint({0, 0.5f, depth}), cam->ViewportToWorldPoint({0.5f, 1, depth}),
                   cam->ViewportToWorldPoint({1, 0.5f, depth}), cam->ViewportToWorldPoint({0.5f, 0, depth})};
    }
    if (relativeTo != nullptr) {
        // Converted in place from world space to the local space of relativeTo.
        for (Vector3& v : s_sides) v = relativeTo->InverseTransformPoint(v);
    }
    return s_sides;
}

const std::array<Vector3, 4>& FeskTools::GetSides(const Camera* cam, float depth, const Transform* relativeTo) {
    return CameraPoints(cam, depth, relativeTo, false);
}

const std::array<Vector3, 4>& FeskTools::GetWorldCorners(const Camera* cam, float depth, const Transform* relativeTo) {
    return CameraPoints(cam, depth, relativeTo, true);
}

void FeskTools::SetLayer(GameObject* go, int32_t layer) {
    if (go == nullptr) return;
    go->Setlayer(layer);
    SetChildLayer(go->transform(), layer);
}

void FeskTools::SetChildLayer(Transform* t, int32_t layer) {
    if (t == nullptr) return;
    // SetLayer calls back into this method, so the whole subtree is reached; the object of `t`
    // itself keeps its layer.
    for (int32_t i = 0; i < t->childCount(); ++i) SetLayer(t->GetChild(i)->gameObject(), layer);
}

void FeskTools::SetActive(GameObject* go, bool state) {
    if (go == nullptr) return;
    if (state) {
        go->SetActive(true);
        // Runs after activation and covers the whole subtree, parents before children.
        CallCreatePanel(go->transform());
    } else {
        go->SetActive(false);
    }
}

void FeskTools::CallCreatePanel(Transform* t) {
    if (t == nullptr) return;
    // An object without a widget does not end the walk; its children are still visited.
    if (UIWidget* w = t->GetComponent<UIWidget>()) w->CreatePanel();
    for (int32_t i = 0; i < t->childCount(); ++i) CallCreatePanel(t->GetChild(i));
}

void FeskTools::Destroy(VornicEngine::Object* obj) {
    if (obj == nullptr) return;
    // A transform stands for its object, so the whole object goes. The object then leaves its
    // parent before Destroy, so the parent no longer counts it as a child; other components are
    // passed on as they are.
    if (auto* t = dynamic_cast<Transform*>(obj)) obj = t->gameObject();
    if (auto* go = dynamic_cast<GameObject*>(obj)) go->transform()->SetParent(nullptr, true);
    VornicEngine::Object::Destroy(obj);
}

void FeskTools::DestroyImmediate(VornicEngine::Object* obj) {
    if (obj != nullptr) VornicEngine::Object::DestroyImmediate(obj);
}
