/*
 * Plays one camera path at a time and hands its end back to the scripts. MoveOnPath looks up the
 * path, takes over the callback and restarts a move event that is kept for later paths; Update
 * then polls that event until it has finished. isPlaying makes the end count once per start, and
 * m_cbref holds the callback until it is called, replaced or dropped. SetGameObject has to come
 * before the first MoveOnPath, since paths are searched under cgObject.
 */
#include "world/camera/CGCameraMove.h"

#include <utility>

#include "bridge/LuaDLL.h"
#include "engine/physics/LuaSceneLookup.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "content/drama/WDrama.h"
#include "content/drama/WPath.h"
#include "engine/core/Debug.h"

SYSTEM_TYPE_CREATABLE(CGCameraMove);

using LuaInterface::LuaDLL;
using LuaInterface::LuaRegistryRef;

void CGCameraMove::Awake() { gameObject()->AddComponent<RQK::WDrama>(); }

void CGCameraMove::ReleaseRef(Ref<LuaRegistryRef>& ref) {
    // The field is emptied even when the reference has no VM left to release it in.
    if (ref && ref->state() != nullptr) ref->Unref(ref->state());
    ref = Ref<LuaRegistryRef>();
}

void CGCameraMove::SetGameObject(VornicEngine::GameObject* go) {
    Clear();
    cgObject = Ref<VornicEngine::GameObject>(go);
}

void CGCameraMove::Clear() {
    ReleaseRef(m_cbref);
    // Finishing the event here does not reach the scripts, because the callback is already gone
    // and isPlaying is cleared below.
    if (VornicEngine::IsAlive(eventMove) && !eventMove->IsFinish()) eventMove->OnFinish();
    eventMove = Ref<RQK::WEventMove>();
    isPlaying = false;
    currentPath.clear();
}

void CGCameraMove::MoveOnPath(const std::string& pathname, Ref<LuaRegistryRef> cbref) {
    VornicEngine::GameObject* root = VornicEngine::IsAlive(cgObject) ? cgObject.Get() : nullptr;
    VornicEngine::GameObject* path =
        root != nullptr ? LuaInterface::LuaSceneLookup::FindChild(root, pathname) : nullptr;
    if (path == nullptr) {
        VornicEngine::Debug::LogError("failed to find path name in CameraMove prefab:" + pathname);
        // The passed reference belongs to this method even on failure, so it is released here; the
        // running path keeps its own callback.
        ReleaseRef(cbref);
        return;
    }
    ReleaseRef(m_cbref);
    m_cbref = std::move(cbref);
    currentPath = pathname;
    isPlaying = true;
    if (auto* points = path->GetComponent<RQK::WPath>()) points->InitPathPoints();
    // The event is looked up or added only when none is held, and driver and direction type are
    // set just then. Later paths change only mPath and reset it.
    if (!VornicEngine::IsAlive(eventMove)) {
        RQK::WEventMove* move = gameObject()->GetComponent<RQK::WEventMove>();
        if (move == nullptr) move = gameObject()->AddComponent<RQK::WEventMove>();
        move->mDriverType = RQK::PathMove::DRIVERTYPE::MAINCAMERA;
        move->mDirType = RQK::PathMove::DIRTIONTYPE::POINT;
        eventMove = Ref<RQK::WEventMove>(move);
    }
    eventMove->mPath = Ref<VornicEngine::Transform>(path->transform());
    eventMove->Reset();
}

void CGCameraMove::Update() {
    if (!isPlaying || !VornicEngine::IsAlive(eventMove) || !eventMove->IsFinish()) return;
    // Cleared before the call, so that a path started from inside the callback stays marked as
    // playing.
    isPlaying = false;
    // The reference leaves its field before the call, so a callback that starts the next path keeps
    // that path's callback.
    Ref<LuaRegistryRef> callback = std::move(m_cbref.get());
    m_cbref = Ref<LuaRegistryRef>();
    LuaInterface::LuaState* state = LuaInterface::wLua::L;
    lua_State* L = state != nullptr ? state->L() : nullptr;
    if (!callback || L == nullptr) {
        ReleaseRef(callback);
        return;
    }
    const std::string path = currentPath;
    // The function has to be on the stack before its reference is released, since the stack then
    // keeps it alive for the call.
    callback->PushValue(L);
    ReleaseRef(callback);
    LuaDLL::lua_pushstring(L, path);
    state->Call(1);
}

void CGCameraMove::OnDestroy() { ReleaseRef(m_cbref); }
