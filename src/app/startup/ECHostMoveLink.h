#pragma once
// ECHostMoveLink: the start-up's implementation of what the host player's moves use of the app
// (ECHostMoveServices): ECUtility's movement tuning values, the game instance's shadow type, the
// joystick widget's deflection, and the move report, encoded as the game command player_move (or
// player_skill_move) and sent through the game session. The bootstrap installs it when it wakes.

#include <functional>
#include <memory>

#include "net/commands/player_move.h"
#include "world/host/ECHostMoveServices.h"

class ECHostMoveLink : public ECHostMoveServices {
public:
    // Where the commands go; the default is ECGameSession::Instance().SendGameData.
    using Sender = std::function<bool(const VASK::Command&)>;

    explicit ECHostMoveLink(Sender send = {});
    static ECHostMoveLink& Instance();

    ECHostMoveTuning Tuning() const override;
    int32_t CurShadowType() const override;
    std::optional<VornicEngine::Vector3> JoyStickValue(VornicEngine::GameObject* go) const override;
    void SendMove(const ECHostMoveReport& report) override;

    // The command for a report: the direction compressed to 16 bits (also the face direction of a
    // plain move; 0 for a skill move), the speed in 8.8 fixed point, the use time in its 16-bit
    // field (wrapping), the server time stamp and the scripts' move stamp.
    static std::unique_ptr<VASK::player_move> MakeCommand(const ECHostMoveReport& report);

private:
    Sender m_send;
};
