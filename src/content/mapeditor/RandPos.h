#pragma once
// The map editor's weighted random positions: a position with a direction and a weight
// (MapEditor::RandPos), lists of them (RandPosList), and the markers that show the positions of the
// selected list in the editor (RandPosDrawer: a copy of a model, or a plain cube, under the one
// "RandPosDrawerRoot" object, hidden and not saved).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace MapEditor {

struct RandPos;

struct RandPosDrawer {
    // The scene node all markers hang under; made on the first marker.
    static inline Ref<VornicEngine::Transform> drawerRoot;

    Ref<VornicEngine::GameObject> drawerObj;
    VornicEngine::HideFlags hideFlags = VornicEngine::HideFlags::HideAndDontSave;

    // Makes the marker unless one exists: a copy of `model` (a cube without one) at the position,
    // turned by the direction, under the root.
    void Init(const RandPos& randPos, const VornicEngine::GameObject* model);
    // Moves and turns an existing marker.
    void UpdateDrawer(const RandPos& randPos);
    // Destroys the marker at once; the next Init makes a new one.
    void Release();
    // Destroys every marker at once.
    static void ReleaseAllDrawers();
    VornicEngine::GameObject* GetDrawerObj() const;
};

struct RandPos {
    VornicEngine::Vector3 position;
    // Euler angles, degrees.
    VornicEngine::Vector3 direction;
    int32_t weight = 1;
    RandPosDrawer drawer;

    void SetPositionDirection(const VornicEngine::Vector3& newPosition, const VornicEngine::Vector3& newDirection);
    void InitDrawer(const VornicEngine::GameObject* model) { drawer.Init(*this, model); }
    void ReleaseDrawer() { drawer.Release(); }
    VornicEngine::GameObject* GetDrawerObj() const { return drawer.GetDrawerObj(); }
};

struct RandPosList {
    int32_t id = 1;
    std::string description;
    std::vector<RandPos> posList;

    void ShowDrawer(const VornicEngine::GameObject* model);
    void HideDrawer();
};

}  // namespace MapEditor
