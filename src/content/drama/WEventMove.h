#pragma once
// RQK::WEventMove: the drama's move event. It carries its driver (the main camera or any scene node)
// along a drama path at the speed the path gives for the current place, turns it by one of three
// rules, and with a camera driver also sets the main camera's field of view. It finishes at the
// path's end (a backward move at its start). Without a path it logs "path is null:" and never
// finishes; without a driver, or on a path of fewer than two points, it moves nothing and runs on.
#include <string>

#include "content/drama/PathMove.h"
#include "content/drama/WEvent.h"

namespace RQK {

class WEventMove : public WEvent, public PathMove {
    SYSTEM_TYPE(WEventMove, WEvent, "RQK.WEventMove")
    COMPONENT_COPY(WEventMove)
public:
    void OnStart() override;
    void OnUpdate() override;
    std::string GetEventType() const override { return "Move"; }

    void BeginMove(bool forward) { PathMove::BeginMove(forward, gameObject()->name()); }
    bool UpdateSpeed() { return PathMove::UpdateSpeed(gameObject()->name()); }

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

}  // namespace RQK
