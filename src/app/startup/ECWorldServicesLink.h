#pragma once
// ECWorldServicesLink: the start-up's implementation of what the world's entities use of the app
// framework (ECWorldServices): the bootstrap's frame time, the game instance's highest fly height,
// ECUtility's ground heights and the script timer and region lists. The bootstrap installs it
// when it wakes; tests install it themselves.

#include "world/entity/ECWorldServices.h"

class ECWorldServicesLink : public ECWorldServices {
public:
    static const ECWorldServicesLink& Instance();

    float DeltaTime() const override;
    float CurTime() const override;
    float TimerTime() const override;
    float MaxFlyHei() const override;
    float PlayerMoveExt() const override;
    float GetSupportPlaneHeight(const VornicEngine::Vector3& vPos, float fRadius) const override;
    float GetDestPosHeightFromCurPos(const VornicEngine::Vector3& vDestPos, const VornicEngine::Vector3& vCurPos,
                                     float fSplitDistH, float ext, float fAboveH1, float fAboveH2,
                                     float fAboveFinal) const override;
    std::unique_ptr<ECEntityTimers> MakeTimerList(VornicEngine::GameObject* owner) const override;
    std::unique_ptr<ECEntityRegions> MakeRegionList() const override;
};
