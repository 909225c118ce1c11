/*
 * Drives a path move from the event's own start and update, leaving the mechanics to PathMove.
 * OnStart runs the script call and then StartMove; each OnUpdate advances by the frame time until
 * StepMove returns true, which finishes the event. The object's name is passed along to the
 * PathMove calls.
 */
#include "content/drama/CGLuaEventMove.h"

#include "content/drama/WDrama.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/Time.h"

using namespace CutsceneData;

SYSTEM_TYPE_CREATABLE(CGLuaEventMove);

namespace {

using Move = CGLuaEventMove;
// The driver type is an enum, pushed here as its integer value; a value is pushed in every case,
// hence the constant true.
bool PushDriverType(lua_State* L, const Move& move) {
    LuaInterface::LuaDLL::lua_pushinteger(L, static_cast<int32_t>(move.mDriverType));
    return true;
}
constexpr Key<Move> kMoveKeys[] = {
    {"id", &String<&Move::id>},
    {"driverType", &PushDriverType},
    {"targetid", &String<&Move::targetid>},
    {"offsetYForLuoli", &Boolean<&Move::offsetYForLuoli>},
};

}  // namespace

void CGLuaEventMove::PushDataToLua(lua_State* L) { PushKeys(L, *this, kMoveKeys); }

void CGLuaEventMove::OnStart() {
    CGLuaEvent::OnStart();
    StartMove(gameObject()->name());
}

void CGLuaEventMove::OnUpdate() {
    RQK::WDrama* d = drama();
    if (d == nullptr || d->isFinished) return;
    CGLuaEvent::OnUpdate();
    // The base update comes first, so an event that is finished by then is neither moved nor
    // finished again.
    if (mStatus == STATUS::FINISH) return;
    if (StepMove(VornicEngine::Time::deltaTime(), gameObject()->name(), mPosOffset)) OnFinish();
}

void CGLuaEventMove::RemapReferences(const VornicEngine::InstantiateMap& map) {
    // The three references below belong to PathMove, which is not a base of CGLuaEvent, so the
    // base call does not cover them.
    CGLuaEvent::RemapReferences(map);
    mPath = map.Map(mPath);
    mDriver = map.Map(mDriver);
    mTarget = map.Map(mTarget);
}
