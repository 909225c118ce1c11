/*
 * Creates, moves and destroys the markers of random positions. A drawer refers to its own marker,
 * while one static root is shared by all drawers and made again if it has been destroyed. Liveness
 * is tested before a stored marker is used, so one that was destroyed elsewhere counts as absent.
 */
#include "content/mapeditor/RandPos.h"

#include "engine/render/PrimitiveType.h"
#include "engine/math/Quaternion.h"

namespace MapEditor {

using VornicEngine::GameObject;

void RandPosDrawer::Init(const RandPos& randPos, const GameObject* model) {
    if (VornicEngine::IsAlive(drawerObj)) return;
    if (!VornicEngine::IsAlive(drawerRoot)) {
        auto root = MakeRef<GameObject>("RandPosDrawerRoot");
        root->SethideFlags(hideFlags);
        drawerRoot = Ref<VornicEngine::Transform>(root->transform());
    }
    drawerObj = model != nullptr ? VornicEngine::Object::Instantiate(model)
                                 : GameObject::CreatePrimitive(VornicEngine::PrimitiveType::Cube);
    drawerObj->transform()->SetPositionAndRotation(randPos.position,
                                                   VornicEngine::Quaternion::Euler(randPos.direction));
    drawerObj->transform()->SetParent(drawerRoot.Get(), true);
    drawerObj->SethideFlags(hideFlags);
}

// Without a live marker this does nothing; the pose is not lost, since the next Init reads it from
// the RandPos.
void RandPosDrawer::UpdateDrawer(const RandPos& randPos) {
    if (!VornicEngine::IsAlive(drawerObj)) return;
    drawerObj->transform()->SetPositionAndRotation(randPos.position,
                                                   VornicEngine::Quaternion::Euler(randPos.direction));
}

void RandPosDrawer::Release() {
    if (VornicEngine::IsAlive(drawerObj)) VornicEngine::Object::DestroyImmediate(drawerObj);
    drawerObj = nullptr;
}

// Takes child 0 each time, and the loop ends only because DestroyImmediate removes the child at
// once. The root stays, and drawers that still refer to a destroyed marker see it as not alive.
void RandPosDrawer::ReleaseAllDrawers() {
    if (!VornicEngine::IsAlive(drawerRoot)) return;
    while (drawerRoot->childCount() > 0) VornicEngine::Object::DestroyImmediate(drawerRoot->GetChild(0)->gameObject());
}

GameObject* RandPosDrawer::GetDrawerObj() const { return VornicEngine::IsAlive(drawerObj) ? drawerObj.Get() : nullptr; }

void RandPos::SetPositionDirection(const VornicEngine::Vector3& newPosition,
                                   const VornicEngine::Vector3& newDirection) {
    position = newPosition;
    direction = newDirection;
    // Has to follow both assignments, as the drawer reads the new pose from this object.
    drawer.UpdateDrawer(*this);
}

void RandPosList::ShowDrawer(const GameObject* model) {
    for (RandPos& pos : posList) pos.InitDrawer(model);
}

void RandPosList::HideDrawer() {
    for (RandPos& pos : posList) pos.ReleaseDrawer();
}

}  // namespace MapEditor
