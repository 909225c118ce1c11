#pragma once
// CGCameraMove: flies the camera along a named drama path and calls a script function when the path
// ends. The paths are children of `cgObject`; a move event on this object follows the chosen one
// (its driver, which the scripts set on the event, is what moves). The end callback is called once,
// with the path's name; starting another path replaces it without calling it.

#include <string>

#include "bridge/LuaRegistryRef.h"
#include "content/drama/WEventMove.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class CGCameraMove : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(CGCameraMove, VornicEngine::MonoBehaviour, "CGCameraMove")
    COMPONENT_COPY(CGCameraMove)
public:
    // Clears, then takes the object whose children are the paths.
    void SetGameObject(VornicEngine::GameObject* go);
    // Starts the child path `pathname` ("/"-separated) from its beginning; an unknown name is logged
    // and changes nothing.
    void MoveOnPath(const std::string& pathname, Ref<LuaInterface::LuaRegistryRef> cbref);
    // Drops the callback without calling it, finishes and forgets the running move, forgets the path.
    void Clear();

    Ref<VornicEngine::GameObject> cgObject;
    Ref<RQK::WEventMove> eventMove;
    VornicEngine::NotCopied<bool> isPlaying{false};
    std::string currentPath;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Releases a callback reference in its own VM.
    static void ReleaseRef(Ref<LuaInterface::LuaRegistryRef>& ref);

    VornicEngine::NotCopied<Ref<LuaInterface::LuaRegistryRef>> m_cbref;
};
