#pragma once
// FeskTools: the UI toolkit's static scene-object utilities: finding components up the hierarchy,
// the camera that draws a layer, layers, activation, destruction, and the camera frustum geometry
// that anchors and panels use.

#include <array>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class FeskTools {
public:
    // The component of kind T on go, else on its nearest ancestor that has one; null for null.
    template <typename T>
    static T* FindInParents(VornicEngine::GameObject* go) {
        if (go == nullptr) return nullptr;
        for (VornicEngine::Transform* t = go->transform(); t != nullptr; t = t->parent()) {
            if (t->gameObject() == nullptr) break;
            if (T* found = t->gameObject()->template GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <typename T>
    static T* FindInParents(VornicEngine::Transform* trans) {
        return trans != nullptr ? FindInParents<T>(trans->gameObject()) : nullptr;
    }

    // The camera that renders the layer: an input camera's, else the main camera, else any enabled
    // camera whose culling mask has the layer; null when none does.
    static VornicEngine::Camera* FindCameraForLayer(int32_t layer);

    // The screen's width and height in pixels.
    static VornicEngine::Vector2 screenSize();

    // Side midpoints (left, top, right, bottom) and corners (bottom-left, top-left, top-right,
    // bottom-right) of the camera's view at a depth (default: halfway between its clip planes),
    // in world space or in relativeTo's local space. Both write into one shared array.
    static const std::array<VornicEngine::Vector3, 4>& GetSides(const VornicEngine::Camera* cam, float depth,
                                                                const VornicEngine::Transform* relativeTo);
    static const std::array<VornicEngine::Vector3, 4>& GetSides(const VornicEngine::Camera* cam) {
        return GetSides(cam, DefaultDepth(cam), nullptr);
    }
    static const std::array<VornicEngine::Vector3, 4>& GetWorldCorners(const VornicEngine::Camera* cam, float depth,
                                                                       const VornicEngine::Transform* relativeTo);
    static const std::array<VornicEngine::Vector3, 4>& GetWorldCorners(const VornicEngine::Camera* cam) {
        return GetWorldCorners(cam, DefaultDepth(cam), nullptr);
    }

    // The layer on go and all its descendants; SetChildLayer on the descendants only.
    static void SetLayer(VornicEngine::GameObject* go, int32_t layer);
    static void SetChildLayer(VornicEngine::Transform* t, int32_t layer);

    // Activates (and lets its widgets find their panels) or deactivates a scene object.
    static void SetActive(VornicEngine::GameObject* go, bool state);
    // When t has a widget, asks it to find or create its panel; then every child.
    static void CallCreatePanel(VornicEngine::Transform* t);

    // Destroys at the end of the frame (a scene object is first detached from its parent).
    static void Destroy(VornicEngine::Object* obj);
    static void DestroyImmediate(VornicEngine::Object* obj);

private:
    static float DefaultDepth(const VornicEngine::Camera* cam) {
        return cam != nullptr ? (cam->nearClipPlane() + cam->farClipPlane()) * 0.5f : 0.0f;
    }
    static const std::array<VornicEngine::Vector3, 4>& CameraPoints(const VornicEngine::Camera* cam, float depth,
                                                                    const VornicEngine::Transform* relativeTo,
                                                                    bool corners);
};
