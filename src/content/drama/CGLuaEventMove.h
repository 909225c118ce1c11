#pragma once
// CGLuaEventMove: the cutscene's move along a drama path, with the mechanics of RQK::WEventMove.
// "DramaEvent_Start" runs first, so the scripts can set the driver, the target and the offset before
// the first placement. The driver runs at the path's point plus `mPosOffset`; turning uses the path
// itself (a curve-facing driver looks at the path's point just ahead, not at the offset one).
#include <string>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"
#include "content/drama/PathMove.h"

class CGLuaEventMove : public CGLuaEvent, public RQK::PathMove {
    CUTSCENE_KIND(CGLuaEventMove, CGLuaEvent)
public:
    using DIRECTIONTYPE = DIRTIONTYPE;

    VornicEngine::Vector3 mPosOffset;
    std::string id;
    std::string targetid;
    bool offsetYForLuoli = false;

    // Script-facing (with mDriver and mTarget).
    const VornicEngine::Vector3& GetPosOffset() const { return mPosOffset; }
    void SetPosOffset(const VornicEngine::Vector3& offset) { mPosOffset = offset; }

    void BeginMove(bool forward) { PathMove::BeginMove(forward, gameObject()->name()); }
    bool UpdateSpeed() { return PathMove::UpdateSpeed(gameObject()->name()); }

    void OnStart() override;
    void OnUpdate() override;

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};
